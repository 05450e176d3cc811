/*
 * Answers questions about one index from a private copy of its description, and passes questions
 * about the connection, table set and table on to the table. The setters change nothing and return
 * TRUE.
 */
#include "CZxMSSQLIndex.h"

#include "CZxIndexInfo.h"
#include "CZxMSSQLTable.h"

// Clone makes a copy this object owns, so info may go away afterwards. The table is only borrowed
// and must outlive the index.
CZxMSSQLIndex::CZxMSSQLIndex(CZxMSSQLTable* pTable, const CZxIndexInfo& info) : m_pTable(pTable), m_pInfo(static_cast<CZxIndexInfo*>(info.Clone(0)))
{
}

CString CZxMSSQLIndex::GetIndexName()
{
    return m_pInfo->GetName();
}

int CZxMSSQLIndex::GetPrimaryKey()
{
    return m_pInfo->GetPrimaryKey();
}

int CZxMSSQLIndex::GetUnique()
{
    return m_pInfo->GetUnique();
}

int CZxMSSQLIndex::GetFieldCount()
{
    return m_pInfo->GetIndexFieldInfos().GetCount();
}

CZxIndexFieldInfo* CZxMSSQLIndex::GetField(int nIndex)
{
    // The range check comes first because GetAt needs a valid position. The returned column still
    // belongs to the copy.
    if (nIndex < 0 || nIndex >= GetFieldCount())
        return nullptr;
    return m_pInfo->GetIndexFieldInfos().GetAt(m_pInfo->GetIndexFieldInfos().FindIndex(nIndex));
}

CZxIndexInfo* CZxMSSQLIndex::GetIndexInfo()
{
    return m_pInfo.get();
}

int CZxMSSQLIndex::SetIndexName(const CString&, int)
{
    return TRUE;
}

int CZxMSSQLIndex::SetPrimaryKey(int, int)
{
    return TRUE;
}

int CZxMSSQLIndex::SetUnique(int, int)
{
    return TRUE;
}

CZxDatabaseConnection* CZxMSSQLIndex::GetDatabaseConnection()
{
    return m_pTable->GetDatabaseConnection();
}

CZxTableSet* CZxMSSQLIndex::GetTableSet()
{
    return m_pTable->GetTableSet();
}

CZxTable* CZxMSSQLIndex::GetTable()
{
    return m_pTable;
}
