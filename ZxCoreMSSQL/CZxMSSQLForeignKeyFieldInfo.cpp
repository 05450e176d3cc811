/*
 * Gives the base class's column pair its SQL Server kind and its own Clone; the constructors
 * differ only in how the two texts are read.
 */
#include "CZxMSSQLForeignKeyFieldInfo.h"

CZxMSSQLForeignKeyFieldInfo::CZxMSSQLForeignKeyFieldInfo(const CString& strFieldID, const CString& strRefFieldID)
    : CZxForeignKeyFieldInfo(BY_FIELD_ID, strFieldID, strRefFieldID)
{
}

// One nRef governs both texts, so an ID cannot be combined with a name here.
CZxMSSQLForeignKeyFieldInfo::CZxMSSQLForeignKeyFieldInfo(ColumnRef nRef, const CString& strText,
                                                         const CString& strRefText)
    : CZxForeignKeyFieldInfo(nRef, strText, strRefText)
{
}

CZxMSSQLForeignKeyFieldInfo::~CZxMSSQLForeignKeyFieldInfo() = default;

CZxForeignKeyFieldInfo* CZxMSSQLForeignKeyFieldInfo::Clone() const
{
    return new CZxMSSQLForeignKeyFieldInfo(*this);
}

DBTypes CZxMSSQLForeignKeyFieldInfo::GetDBType() const
{
    return DB_MSSQL;
}
