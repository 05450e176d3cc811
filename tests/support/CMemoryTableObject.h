/*
 * Answers questions about columns from a shared CMemoryTable at each call, caching nothing, and
 * gives fixed empty answers for indexes, foreign keys and triggers. No field objects exist, so
 * callers have to work with field names and positions. Rows are outside this interface and are
 * reached through GetMemoryTable or GetShared.
 */
#pragma once
#include <memory>

#include "CMemoryTable.h"
#include "backend/CZxTable.h"

// The backend table object over an in-memory table: its columns by position and name. It changes
// no structure; those operations answer 0.
class CMemoryTableObject : public CZxTable
{
public:
    // The pointer must not be null, as the column methods dereference it without a test. Shared
    // ownership keeps the table alive for as long as this object exists.
    explicit CMemoryTableObject(std::shared_ptr<CMemoryTable> pTable) : m_pTable(std::move(pTable)) {}

    // The reference does not extend the table's life; a caller that may outlast this object takes
    // GetShared instead.
    CMemoryTable& GetMemoryTable() const { return *m_pTable; }
    const std::shared_ptr<CMemoryTable>& GetShared() const { return m_pTable; }

    int GetFieldIndexByName(const CString& strName) override { return m_pTable->FindColumn(strName); }
    int GetIndexIndexByName(const CString&) override { return -1; }
    int GetFieldCount() override { return m_pTable->GetColumnCount(); }
    int GetIndexCount() override { return 0; }
    int GetForeignKeyCount() override { return 0; }
    // Null even for a position below GetFieldCount, so a loop over the fields must not dereference
    // the result.
    CZxField* GetField(int) override { return nullptr; }
    CZxIndex* GetIndex(int) override { return nullptr; }
    CZxForeignKey* GetForeignKey(int) override { return nullptr; }
    // With three columns, 0 to 2 give names, while 3 and -1 give an empty string. The test for
    // negatives must precede the cast, which would turn -1 into a huge index.
    CString GetFieldName(int nIndex) override
    {
        return nIndex >= 0 && nIndex < m_pTable->GetColumnCount() ? m_pTable->GetColumns()[static_cast<std::size_t>(nIndex)]
                                                                 : CString();
    }
    CString GetIndexName(int) override { return CString(); }
    CString GetForeignKeyName(int) override { return CString(); }
    CString GetTableName() override { return m_pTable->GetName(); }
    // From here on, requests to change the structure ignore their arguments and leave the memory
    // table as it was.
    int SetTableName(const CString&) override { return 0; }
    int AddFieldEx(CZxFieldInfo*, int) override { return 0; }
    int AddIndexEx(CZxIndexInfo*, int) override { return 0; }
    int AddForeignKeyEx(CZxForeignKeyInfo*, int) override { return 0; }
    int RemoveField(int, int) override { return 0; }
    int RemoveField(const CString&, int) override { return 0; }
    int RemoveIndex(int, int) override { return 0; }
    int RemoveIndex(const CString&, int) override { return 0; }
    int RemoveForeignKey(int, int) override { return 0; }
    int RemoveForeignKey(const CString&, int) override { return 0; }
    int RenameField(int, const CString&, int) override { return 0; }
    int RenameField(const CString&, const CString&, int) override { return 0; }
    int ClearAll() override { return 0; }
    CZxTableInfo* GetTableInfo() override { return nullptr; }
    CZxDatabaseConnection* GetDatabaseConnection() override { return nullptr; }
    CZxTableSet* GetTableSet() override { return nullptr; }
    int IsExistTrigger(const CString&) override { return 0; }
    void CreateInsertTrigger(const CString&, int) override {}
    void CreateUpdateTrigger(const CString&, int) override {}
    void CreateDeleteTrigger(const CString&, int) override {}
    void DropTrigger(const CString&) override {}

private:
    std::shared_ptr<CMemoryTable> m_pTable;
};
