/*
 * Renders a table's row filter; the base class's JoinConditions does the joining, and Clone copies
 * it.
 */
#include "CZxMSSQLFilterInfo.h"

CZxMSSQLFilterInfo::~CZxMSSQLFilterInfo() = default;

DBTypes CZxMSSQLFilterInfo::GetDBType() const
{
    return DB_MSSQL;
}

CString CZxMSSQLFilterInfo::BuildQuery() const
{
    return JoinConditions();
}

CZxFilterInfo* CZxMSSQLFilterInfo::Clone() const
{
    return new CZxMSSQLFilterInfo(*this);
}
