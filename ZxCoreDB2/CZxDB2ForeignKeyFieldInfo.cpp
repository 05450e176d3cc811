/*
 * Makes a foreign key's column pair a DB2 one: it is identified by column names rather than field
 * IDs, and Clone returns a new object the caller owns.
 */
#include "CZxDB2ForeignKeyFieldInfo.h"

CZxDB2ForeignKeyFieldInfo::CZxDB2ForeignKeyFieldInfo() = default;

CZxDB2ForeignKeyFieldInfo::CZxDB2ForeignKeyFieldInfo(const CString& strFieldName, const CString& strRefFieldName)
    : CZxForeignKeyFieldInfo(BY_COLUMN_NAME, strFieldName, strRefFieldName)
{
}

CZxDB2ForeignKeyFieldInfo::~CZxDB2ForeignKeyFieldInfo() = default;

CZxForeignKeyFieldInfo* CZxDB2ForeignKeyFieldInfo::Clone() const
{
    return new CZxDB2ForeignKeyFieldInfo(*this);
}

DBTypes CZxDB2ForeignKeyFieldInfo::GetDBType() const
{
    return DB_DB2;
}
