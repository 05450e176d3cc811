#pragma once
#include <memory>
#include <vector>

#include "CMemoryTable.h"
#include "backend/CZxRecordset.h"

class CMemoryTableObject;

// A recordset over an in-memory table, as a live backend's behaves: it covers the rows that match
// its filter (or a range of them in key order), reads them page by page, and writes single, bulk,
// edited and deleted rows. GetNextRecordset with the filter it already has loads the next page;
// with another filter it runs the query again.
class CMemoryRecordset : public CZxRecordset
{
public:
    // nChunkSize 0: the whole table; else nChunkSize rows from nChunkStart in the order of the
    // quoted columns of strOrderBy ("\"a\", \"b\"").
    CMemoryRecordset(CMemoryTableObject& table, const CZxFilterInfo* pFilter, long nChunkStart = 0, int nChunkSize = 0,
                     const CString& strOrderBy = CString());
    ~CMemoryRecordset() override;

    long GetRecordCount() override;
    int GetNextRecordset(CZxTable* pTable, CZxFilterInfo* pFilter, int bFetch) override;
    int SetSort(const CString&, int) override { return 0; }
    int SetSort(int, int) override { return 0; }
    int GetFieldCount() override;
    int MoveOffset(long nOffset) override;
    int MoveNext() override;
    int MovePrev() override;
    int MoveFirst() override;
    int GetEOF() override;
    int Edit() override;
    int IsEditMode() override { return m_nMode == 1; }
    int DeleteRecord() override;
    int AddNew() override;
    int AddBulk(CZxVariant* pRow) override;
    int Update(int bWrite) override;
    CZxVariant* GetFieldValue(const CString& strFieldName) override;
    CZxVariant* GetFieldValue(int nFieldIndex) override;
    int SetFieldValue(const CString& strFieldName, CZxVariant* pValue) override;
    int SetFieldValue(int nFieldIndex, CZxVariant* pValue) override;
    CZxDatabaseConnection* GetDatabaseConnection() override { return nullptr; }
    CZxTableSet* GetTableSet() override { return nullptr; }
    CZxTable* GetTable() override;
    // "INSERT INTO t (c, …) VALUES (v, …);" for the row last inserted, or its "DELETE FROM t
    // WHERE c = v AND …;" (first column as key).
    CString getDiffQuery(QUERY_TYPE nType) override;
    void RefreshRecordset() override;
    void SetQuantizationParameters(unsigned int nMaxQuant) override;

    // Rows GetNextRecordset loaded so far, over all pages.
    long GetLoadedRows() const { return m_nLoaded; }

private:
    void Query(const CZxFilterInfo* pFilter);
    std::vector<int> ParseOrderBy(const CString& strOrderBy) const;
    CMemoryTable::CRow* Current();
    void LoadPage(std::size_t nStart, std::size_t nEnd);
    // A chunk's page from nStart on, of the page size.
    void LoadChunkPage(std::size_t nStart);
    static CString Literal(const CZxVariant& value);

    CMemoryTableObject& m_table;
    std::unique_ptr<CZxFilterInfo> m_pFilter;
    CString m_strFilterText;
    long m_nChunkStart;
    int m_nChunkSize;
    std::vector<int> m_orderBy;
    std::vector<CMemoryTable::CStoredRow> m_rows;   // the rows the recordset covers
    std::size_t m_nPageStart = 0;
    std::size_t m_nPageEnd = 0;
    // The loaded page, copied so that the engine may change its values; the cursor counts in it.
    std::vector<CMemoryTable::CRow> m_page;
    std::size_t m_nCursor = 0;
    bool m_bLoaded = false;
    long m_nLoaded = 0;
    int m_nMode = 0;   // 0 none, 1 edit, 2 insert, 4 bulk
    CMemoryTable::CValues m_pending;
    CMemoryTable::CValues m_lastWritten;
};
