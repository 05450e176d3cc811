#pragma once
#include "CString.h"
#include "CZxCoreThread.h"

class CZxTableInfo;
class IZxCoreTableCopier;

// A worker of the table pass: copies the rows of one table, or of one chunk of it, through the
// backend objects of its slot. Whatever the copy does, the table is marked processed afterwards,
// so that the pass never waits for it forever.
class CZxCopyTableDataThread : public CZxCoreThread
{
public:
    CZxCopyTableDataThread() = default;
    // The whole table.
    CZxCopyTableDataThread(IZxCoreTableCopier* pCopier, CZxTableInfo* pTable, int nSlot);
    // One chunk.
    CZxCopyTableDataThread(IZxCoreTableCopier* pCopier, CZxTableInfo* pTable, int nSlot, long nChunkStart,
                           int nChunkSize, const CString& strExtra);
    // The parameters only: a copy has a thread and events of its own.
    CZxCopyTableDataThread(const CZxCopyTableDataThread& other) = default;
    CZxCopyTableDataThread& operator=(const CZxCopyTableDataThread& other) = default;
    ~CZxCopyTableDataThread() override;

    CZxTableInfo* GetTable() const { return m_pTable; }
    int GetSlot() const { return m_nSlot; }

protected:
    // The copy's result; an exception passes on after the table is marked processed.
    int Run() override;

private:
    // Lets the table pass see the table done, whether its copy succeeded or not.
    void MarkProcessed();

    IZxCoreTableCopier* m_pCopier = nullptr;   // not owned
    CZxTableInfo* m_pTable = nullptr;          // not owned
    int m_nSlot = 0;
    int m_bChunk = 0;
    long m_nChunkStart = 0;
    int m_nChunkSize = 0;
    CString m_strExtra;
};
