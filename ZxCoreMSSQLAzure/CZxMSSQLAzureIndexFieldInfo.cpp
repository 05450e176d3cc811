/*
 * Gives the SQL Server index column its Azure kind; the constructors only forward their arguments,
 * and Clone keeps the Azure type.
 */
#include "CZxMSSQLAzureIndexFieldInfo.h"

CZxMSSQLAzureIndexFieldInfo::CZxMSSQLAzureIndexFieldInfo(const CString& strFieldID, int nOrder, int bNullable,
                                                         long nSubPart)
    : CZxMSSQLIndexFieldInfo(strFieldID, nOrder, bNullable, nSubPart)
{
}

// Unlike the field ID constructor, this one has no default arguments, so order, nullability and
// sub-part must be given.
CZxMSSQLAzureIndexFieldInfo::CZxMSSQLAzureIndexFieldInfo(ColumnRef nRef, const CString& strText, int nOrder,
                                                         int bNullable, long nSubPart)
    : CZxMSSQLIndexFieldInfo(nRef, strText, nOrder, bNullable, nSubPart)
{
}

CZxMSSQLAzureIndexFieldInfo::~CZxMSSQLAzureIndexFieldInfo() = default;

CZxIndexFieldInfo* CZxMSSQLAzureIndexFieldInfo::Clone() const
{
    return new CZxMSSQLAzureIndexFieldInfo(*this);
}

DBTypes CZxMSSQLAzureIndexFieldInfo::GetDBType() const
{
    return DB_MSSQL_AZURE;
}
