#pragma once
#include "CFakeDatabase.h"
#include "backend/CZxIndex.h"

class CFakeTableHandle;

// An index of a fake table as it stood when the table handed it out.
class CFakeIndexHandle : public CZxIndex
{
public:
    CFakeIndexHandle(CFakeTableHandle& table, CFakeIndex index) : m_table(table), m_index(std::move(index)) {}

    CString GetIndexName() override { return m_index.strName; }
    int GetPrimaryKey() override { return m_index.bPrimaryKey; }
    int GetUnique() override { return m_index.bUnique; }
    int GetFieldCount() override { return static_cast<int>(m_index.columns.size()); }
    CZxIndexFieldInfo* GetField(int /*nIndex*/) override { return nullptr; }
    CZxIndexInfo* GetIndexInfo() override { return nullptr; }
    int SetIndexName(const CString& /*strName*/, int /*bRefresh*/) override { return FALSE; }
    int SetPrimaryKey(int /*bPrimaryKey*/, int /*bRefresh*/) override { return FALSE; }
    int SetUnique(int /*bUnique*/, int /*bRefresh*/) override { return FALSE; }
    CZxDatabaseConnection* GetDatabaseConnection() override;
    CZxTableSet* GetTableSet() override;
    CZxTable* GetTable() override;

private:
    CFakeTableHandle& m_table;
    CFakeIndex m_index;
};
