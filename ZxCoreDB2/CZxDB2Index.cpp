/*
 * Presents an existing index through a private copy of its description, taken in the constructor,
 * so later edits to the caller's description do not show here. The getters read that copy; the
 * connection and table set come from the owning table, a plain pointer that is not owned and must
 * outlive their use.
 */
#include "CZxDB2Index.h"

#include "CZxDB2Table.h"

CZxDB2Index::CZxDB2Index(CZxDB2Table* pTable, const CZxDB2IndexInfo* pInfo)
    : m_pTable(pTable),
      m_pInfo(pInfo != nullptr ? std::make_unique<CZxDB2IndexInfo>(*pInfo) : nullptr)
{
}

CZxDB2Index::~CZxDB2Index() = default;

CString CZxDB2Index::GetIndexName()
{
    return m_pInfo ? m_pInfo->GetName() : CString();
}

int CZxDB2Index::GetPrimaryKey()
{
    return m_pInfo ? m_pInfo->GetPrimaryKey() : 0;
}

int CZxDB2Index::GetUnique()
{
    return m_pInfo ? m_pInfo->GetUnique() : 0;
}

int CZxDB2Index::GetFieldCount()
{
    return m_pInfo ? m_pInfo->GetIndexFieldCount() : 0;
}

CZxIndexFieldInfo* CZxDB2Index::GetField(int nIndex)
{
    return m_pInfo ? m_pInfo->GetIndexFieldInfo(nIndex) : nullptr;
}

CZxIndexInfo* CZxDB2Index::GetIndexInfo()
{
    // Still owned here: the pointer dies with this object, and changes through it show in the
    // getters.
    return m_pInfo.get();
}

int CZxDB2Index::SetIndexName(const CString& /*strName*/, int /*bRefresh*/)
{
    return TRUE;
}

int CZxDB2Index::SetPrimaryKey(int /*bPrimaryKey*/, int /*bRefresh*/)
{
    // GetPrimaryKey still returns the old flag afterwards.
    return TRUE;
}

int CZxDB2Index::SetUnique(int /*bUnique*/, int /*bRefresh*/)
{
    return TRUE;
}

CZxDatabaseConnection* CZxDB2Index::GetDatabaseConnection()
{
    return m_pTable != nullptr ? m_pTable->GetDatabaseConnection() : nullptr;
}

CZxTableSet* CZxDB2Index::GetTableSet()
{
    return m_pTable != nullptr ? m_pTable->GetTableSet() : nullptr;
}

CZxTable* CZxDB2Index::GetTable()
{
    return m_pTable;
}
