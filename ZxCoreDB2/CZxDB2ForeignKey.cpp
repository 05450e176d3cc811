/*
 * Presents an existing foreign key through a private copy of its description, taken once in the
 * constructor, so later edits to the caller's description do not show here. The getters read that
 * copy, while the connection and table set are asked from the owning table. The table is held as a
 * plain pointer and not owned, so it must outlive this object while those two are used.
 */
#include "CZxDB2ForeignKey.h"

#include "CZxDB2Table.h"

CZxDB2ForeignKey::CZxDB2ForeignKey(CZxDB2Table* pTable, const CZxDB2ForeignKeyInfo* pInfo)
    : m_pTable(pTable),
      m_pInfo(pInfo != nullptr ? std::make_unique<CZxDB2ForeignKeyInfo>(*pInfo) : nullptr)
{
}

CZxDB2ForeignKey::~CZxDB2ForeignKey() = default;

CString CZxDB2ForeignKey::GetForeignKeyName()
{
    return m_pInfo ? m_pInfo->GetName() : CString();
}

ForeignActions CZxDB2ForeignKey::GetActionUpdate()
{
    return m_pInfo ? m_pInfo->GetActionUpdate() : FA_NO_ACTION;
}

ForeignActions CZxDB2ForeignKey::GetActionDelete()
{
    return m_pInfo ? m_pInfo->GetActionDelete() : FA_NO_ACTION;
}

int CZxDB2ForeignKey::GetFieldCount()
{
    return m_pInfo ? m_pInfo->GetForeignKeyFieldCount() : 0;
}

CZxForeignKeyFieldInfo* CZxDB2ForeignKey::GetForeignKeyFieldInfo(int nIndex)
{
    return m_pInfo ? m_pInfo->GetForeignKeyFieldInfo(nIndex) : nullptr;
}

CZxForeignKeyInfo* CZxDB2ForeignKey::GetForeignKeyInfo()
{
    // Ownership stays here: the pointer dies with this object, and a change made through it shows
    // in the getters.
    return m_pInfo.get();
}

int CZxDB2ForeignKey::SetForeignKeyName(const CString& /*strName*/, int /*bRefresh*/)
{
    // GetForeignKeyName still returns the old name afterwards.
    return TRUE;
}

int CZxDB2ForeignKey::SetActionUpdate(ForeignActions /*nAction*/, int /*bRefresh*/)
{
    return TRUE;
}

int CZxDB2ForeignKey::SetActionDelete(ForeignActions /*nAction*/, int /*bRefresh*/)
{
    return TRUE;
}

CZxDatabaseConnection* CZxDB2ForeignKey::GetDatabaseConnection()
{
    return m_pTable != nullptr ? m_pTable->GetDatabaseConnection() : nullptr;
}

CZxTableSet* CZxDB2ForeignKey::GetTableSet()
{
    return m_pTable != nullptr ? m_pTable->GetTableSet() : nullptr;
}

CZxTable* CZxDB2ForeignKey::GetTable()
{
    return m_pTable;
}
