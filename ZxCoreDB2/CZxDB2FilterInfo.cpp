/*
 * Supplies the DB2 variant of a row filter: JoinConditions makes the query text, and Clone returns
 * a new object for the caller to delete.
 */
#include "CZxDB2FilterInfo.h"

CZxDB2FilterInfo::CZxDB2FilterInfo() = default;

CZxDB2FilterInfo::CZxDB2FilterInfo(const CZxDB2FilterInfo& other) = default;

CZxDB2FilterInfo::~CZxDB2FilterInfo() = default;

DBTypes CZxDB2FilterInfo::GetDBType() const
{
    return DB_DB2;
}

CString CZxDB2FilterInfo::BuildQuery() const
{
    return JoinConditions();
}

CZxFilterInfo* CZxDB2FilterInfo::Clone() const
{
    return new CZxDB2FilterInfo(*this);
}
