/*
 * Presents one column of an open table and changes it in the database. The field owns a clone of
 * the column's description, which the getters read, and only points to its table, which must
 * outlive it. Changes go through SetFieldInfo, which runs its statements through the table and
 * then has the table refresh itself.
 */
#include "CZxMSSQLField.h"

#include "CZxFieldInfo.h"
#include "CZxMSSQLDatabaseConnection.h"
#include "CZxMSSQLException.h"
#include "CZxMSSQLStatements.h"
#include "CZxMSSQLTable.h"
#include "CZxMSSQLTableInfo.h"
#include "values/CZxVariant.h"

CZxMSSQLField::CZxMSSQLField(CZxMSSQLTable* pTable, const CZxFieldInfo& info)
    : m_pTable(pTable), m_pInfo(static_cast<CZxFieldInfo*>(info.Clone(0)))
{
}

void CZxMSSQLField::Create(CZxTable* pTable, const CString& strName)
{
    // A null table or one of another family becomes null here, and RequireTable then throws.
    m_pTable = dynamic_cast<CZxMSSQLTable*>(pTable);
    CZxMSSQLTable& table = RequireTable();
    const int nIndex = table.GetFieldIndexByName(strName);
    if (nIndex < 0)
    {
        CString strMessage;
        strMessage.Format(u"No field %s in table %s.", strName, table.GetTableName());
        table.GetConnection().ThrowError(strMessage);
    }
    CZxMSSQLTableInfo& info = *table.GetMSSQLTableInfo();
    // The clone keeps the field independent of the table's own list of descriptions.
    m_pInfo.reset(static_cast<CZxFieldInfo*>(info.GetFieldInfos().GetAt(info.GetFieldInfos().FindIndex(nIndex))->Clone(0)));
}

CZxMSSQLTable& CZxMSSQLField::RequireTable() const
{
    // Thrown directly, because without a table there is no connection whose ThrowError could be
    // used.
    if (m_pTable == nullptr)
        throw CZxMSSQLException(u"Invalid argument.");
    return *m_pTable;
}

CString CZxMSSQLField::GetFieldName()
{
    return m_pInfo != nullptr ? m_pInfo->GetName() : CString();
}

CString CZxMSSQLField::GetSQLType()
{
    return m_pInfo != nullptr ? m_pInfo->GetSQLType() : CString();
}

int CZxMSSQLField::GetSQLLength()
{
    return m_pInfo != nullptr ? m_pInfo->GetSQLLength() : 0;
}

int CZxMSSQLField::GetSQLScale()
{
    return m_pInfo != nullptr ? m_pInfo->GetSQLScale() : 0;
}

CZxVariant* CZxMSSQLField::GetDefault()
{
    return m_pInfo != nullptr ? m_pInfo->GetDefault() : nullptr;
}

int CZxMSSQLField::GetNullable()
{
    return m_pInfo != nullptr ? m_pInfo->GetNULLable() : 0;
}

int CZxMSSQLField::GetAutoIncrement()
{
    return m_pInfo != nullptr ? m_pInfo->GetAutoIncrement() : 0;
}

int CZxMSSQLField::GetUnsigned()
{
    return 0;
}

CZxFieldInfo* CZxMSSQLField::GetFieldInfo()
{
    return m_pInfo.get();
}

// This setter and the four after it ignore their arguments, run no statement and report success.
int CZxMSSQLField::SetFieldName(const CString&, int)
{
    return TRUE;
}

int CZxMSSQLField::SetDefault(CZxVariant*, int)
{
    return TRUE;
}

int CZxMSSQLField::SetSQLType(const CString&, int)
{
    return TRUE;
}

int CZxMSSQLField::SetSQLLength(int, int)
{
    return TRUE;
}

int CZxMSSQLField::SetNullable(int, int)
{
    return TRUE;
}

int CZxMSSQLField::SetFieldInfo(CZxFieldInfo* pInfo, int bRefresh)
{
    CZxMSSQLTable& table = RequireTable();
    if (pInfo == nullptr || m_pInfo == nullptr)
        table.GetConnection().ThrowError(u"Invalid argument.");
    // Checked before the first statement, so a refusal leaves the column and its default
    // untouched.
    if (pInfo->GetAutoIncrement() && !m_pInfo->GetAutoIncrement())
    {
        CString strMessage;
        strMessage.Format(u"SQL Server cannot make the existing column %s.%s an identity column.",
                          table.GetTableName(), m_pInfo->GetName());
        table.GetConnection().ThrowError(strMessage);
    }
    const CString strColumn = m_pInfo->GetName();
    // In SQL Server a default is a constraint that depends on the column and can make ALTER COLUMN
    // fail, so it goes first and is added again afterwards. Changing an int with default 0 to a
    // bigint with default 5 drops the old default, alters the type, then adds 5.
    table.DropDefaultConstraint(strColumn);
    table.RunChange(CZxMSSQLStatements::AlterColumn(table.GetStructureName(), *pInfo), FALSE);
    const CZxVariant* pDefault = pInfo->GetDefault();
    // No constraint is added for a missing or NULL default, nor for an identity column, which SQL
    // Server does not allow to have one.
    if (pDefault != nullptr && !pDefault->IsNULL() && !pInfo->GetAutoIncrement())
        table.RunChange(CZxMSSQLStatements::AddDefault(table.GetStructureName(), *pInfo), FALSE);
    table.Refresh();
    // Without bRefresh the field goes on showing the old description, although the table has been
    // refreshed.
    if (bRefresh)
        Create(&table, strColumn);
    return TRUE;
}

CZxDatabaseConnection* CZxMSSQLField::GetDatabaseConnection()
{
    return m_pTable != nullptr ? m_pTable->GetDatabaseConnection() : nullptr;
}

CZxTableSet* CZxMSSQLField::GetTableSet()
{
    return m_pTable != nullptr ? m_pTable->GetTableSet() : nullptr;
}

CZxTable* CZxMSSQLField::GetTable()
{
    return m_pTable;
}
