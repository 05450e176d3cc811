/*
 * Gives the SQL Server column pair its Azure kind; both constructors only forward to the base
 * class, and Clone copies the pair with its Azure type.
 */
#include "CZxMSSQLAzureForeignKeyFieldInfo.h"

CZxMSSQLAzureForeignKeyFieldInfo::CZxMSSQLAzureForeignKeyFieldInfo(const CString& strFieldID,
                                                                   const CString& strRefFieldID)
    : CZxMSSQLForeignKeyFieldInfo(strFieldID, strRefFieldID)
{
}

// The ColumnRef in front sets this overload apart from the one that takes two field IDs.
CZxMSSQLAzureForeignKeyFieldInfo::CZxMSSQLAzureForeignKeyFieldInfo(ColumnRef nRef, const CString& strText,
                                                                   const CString& strRefText)
    : CZxMSSQLForeignKeyFieldInfo(nRef, strText, strRefText)
{
}

CZxMSSQLAzureForeignKeyFieldInfo::~CZxMSSQLAzureForeignKeyFieldInfo() = default;

CZxForeignKeyFieldInfo* CZxMSSQLAzureForeignKeyFieldInfo::Clone() const
{
    return new CZxMSSQLAzureForeignKeyFieldInfo(*this);
}

DBTypes CZxMSSQLAzureForeignKeyFieldInfo::GetDBType() const
{
    return DB_MSSQL_AZURE;
}
