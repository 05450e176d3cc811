/*
 * Answers for one existing foreign key from a private copy made at construction, so later changes
 * to the table's description do not show here. The connection and the table set are asked of the
 * owning table, which is not owned and must outlive this object.
 */
#include "CZxMSSQLForeignKey.h"

#include "CZxForeignKeyInfo.h"
#include "CZxMSSQLTable.h"

// Clone returns the general object type, hence the cast; the unique_ptr then owns the copy.
CZxMSSQLForeignKey::CZxMSSQLForeignKey(CZxMSSQLTable* pTable, const CZxForeignKeyInfo& info)
    : m_pTable(pTable), m_pInfo(static_cast<CZxForeignKeyInfo*>(info.Clone(0)))
{
}

CString CZxMSSQLForeignKey::GetForeignKeyName()
{
    return m_pInfo->GetName();
}

int CZxMSSQLForeignKey::SetForeignKeyName(const CString&, int)
{
    return TRUE;
}

ForeignActions CZxMSSQLForeignKey::GetActionUpdate()
{
    return m_pInfo->GetActionUpdate();
}

ForeignActions CZxMSSQLForeignKey::GetActionDelete()
{
    return m_pInfo->GetActionDelete();
}

int CZxMSSQLForeignKey::SetActionUpdate(ForeignActions, int)
{
    return TRUE;
}

int CZxMSSQLForeignKey::SetActionDelete(ForeignActions, int)
{
    return TRUE;
}

int CZxMSSQLForeignKey::GetFieldCount()
{
    return m_pInfo->GetForeignKeyFieldInfos().GetCount();
}

// An index out of range gives null. The returned pair belongs to m_pInfo, so it must not be
// deleted or kept longer than this object.
CZxForeignKeyFieldInfo* CZxMSSQLForeignKey::GetForeignKeyFieldInfo(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetFieldCount())
        return nullptr;
    return m_pInfo->GetForeignKeyFieldInfos().GetAt(m_pInfo->GetForeignKeyFieldInfos().FindIndex(nIndex));
}

CZxForeignKeyInfo* CZxMSSQLForeignKey::GetForeignKeyInfo()
{
    return m_pInfo.get();
}

CZxDatabaseConnection* CZxMSSQLForeignKey::GetDatabaseConnection()
{
    return m_pTable->GetDatabaseConnection();
}

CZxTableSet* CZxMSSQLForeignKey::GetTableSet()
{
    return m_pTable->GetTableSet();
}

CZxTable* CZxMSSQLForeignKey::GetTable()
{
    return m_pTable;
}
