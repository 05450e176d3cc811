#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "CZxDB2RowStatements.h"
#include "backend/CZxRecordset.h"
#include "values/CZxVariant.h"
#include "IAdoRecordset.h"

class CZxDB2DatabaseConnection;
class CZxDB2RowWriter;
class CZxDB2Table;

// A cursor over one live DB2 table. As a copy source it reads the table page by page: a table
// with a key (primary key, else the first unique index) by statements ordered by the sort
// column and the key with LIMIT and OFFSET; a table without one from a single open cursor, page
// after page, since OFFSET over an unordered result may repeat or skip rows. Rows are fetched
// only as the cursor reaches them, so a large table is never held in memory. As a destination
// it inserts rows one by one or in bulk through prepared statements, and updates and deletes
// the current row by its key (see CZxDB2RowWriter). Every failure is a CZxDB2Exception. Used by
// one thread at a time.
class CZxDB2Recordset : public CZxRecordset
{
public:
    explicit CZxDB2Recordset(int nArgument = 0);
    CZxDB2Recordset(const CZxDB2Recordset&) = delete;
    CZxDB2Recordset& operator=(const CZxDB2Recordset&) = delete;
    ~CZxDB2Recordset() override;

    // Counts the rows of the table under the filter and runs the query that reads them; the
    // filter is copied and kept for SetSort. Starts paging afresh. The third argument is not used.
    CZxDB2Recordset& Create(CZxDB2Table& table, CZxFilterInfo* pFilter, int nReserved);
    // nChunkSize rows from row nChunkStart (counted from 0) of the rows under the filter, read at
    // once by the page statement alone (LIMIT and OFFSET; in key order where the table has a key,
    // in the server's order where it has none), so that the rows before the range never reach
    // the client and no count runs over the others. The recordset covers that range only
    // (GetRecordCount: the rows it holds) and pages no further. The last argument is not used.
    void Create(CZxTable* pTable, CZxFilterInfo* pFilter, long nChunkStart, int nChunkSize,
                const CString& strExtra) override;

    // The count of the last Create.
    long GetRecordCount() override;
    // With bFetch, loads the next page (pFilter, when given, replaces the kept filter); a page
    // that yields no row ends the paging. Without bFetch but with a filter, reads the table
    // again under that filter from the first page. Returns 0.
    int GetNextRecordset(CZxTable* pTable, CZxFilterInfo* pFilter, int bFetch) override;
    // Sorts by the column (name ignoring case, or position) and reads the table again under
    // the kept filter; 0 for a column the table lacks.
    int SetSort(const CString& strFieldName, int bAscending) override;
    int SetSort(int nFieldIndex, int bAscending) override;
    // Columns of the open result; 0 without one.
    int GetFieldCount() override;
    // The moves stay within the loaded page; 0 without an open result.
    int MoveOffset(long nOffset) override;
    int MoveNext() override;
    int MovePrev() override;
    int MoveFirst() override;
    // 1 past the last row of the page, or without an open result.
    int GetEOF() override;
    int Edit() override;
    int IsEditMode() override;
    int DeleteRecord() override;
    int AddNew() override;
    int AddBulk(CZxVariant* pRow) override;
    int Update(int bWrite) override;
    // The current row's value of the column, converted into the one value slot the recordset
    // keeps (each call overwrites it); null without an open result. The name is looked up in
    // the table, ignoring case.
    CZxVariant* GetFieldValue(const CString& strFieldName) override;
    CZxVariant* GetFieldValue(int nFieldIndex) override;
    int SetFieldValue(const CString& strFieldName, CZxVariant* pValue) override;
    int SetFieldValue(int nFieldIndex, CZxVariant* pValue) override;
    CZxDatabaseConnection* GetDatabaseConnection() override;
    CZxTableSet* GetTableSet() override;
    CZxTable* GetTable() override;
    // Throws "Not implemented.": the live backend writes no difference scripts.
    CString getDiffQuery(QUERY_TYPE nType) override;
    void RefreshRecordset() override;
    void SetQuantizationParameters(unsigned int nMaxQuant) override;

private:
    // Takes the table and a copy of the filter; nothing is open, no row counted.
    void Prepare(CZxDB2Table& table, CZxFilterInfo* pFilter);
    // Counts the rows under the kept filter (GetRecordCount).
    void CountRows();
    IAdoRecordset& RequireResult();
    CZxDB2Table& RequireTable();
    // Runs fnRun; when the filter's own SQL text makes the rows, a driver's failure says so.
    void RunUnderFilter(const std::function<void()>& fnRun);
    // Opens strSql as the result the cursor reads, standing on its first row.
    void OpenResult(const CString& strSql);
    // The next page from the open cursor of strQuery, for a table without a key.
    void NextCursorPage(const CString& strQuery);
    // Whether the cursor stands past the last row of the page (or of the result).
    BOOL IsPastPage();
    // Fills a new row with the fields' defaults; no column counts as set yet.
    void StartRow(CZxVariant* pRow);
    CZxDB2RowWriter& RequireWriter();
    // The key columns' values of the current row.
    std::vector<CZxVariant> CurrentKey();

    int m_nArgument;
    CZxDB2Table* m_pTable = nullptr;
    CZxDB2DatabaseConnection* m_pConnection = nullptr;
    std::unique_ptr<CZxFilterInfo> m_pFilter;
    std::unique_ptr<CZxDB2RowStatements> m_pStatements;
    CZxDB2RowStatements::CSort m_sort;
    LONGLONG m_nRecordCount = 0;
    int m_nFieldCount = 0;

    std::unique_ptr<IAdoRecordset> m_pResult;
    CString m_strResultQuery;
    // Position of the cursor within the page, and the rows the page holds (-1: the whole result).
    LONGLONG m_nRow = 0;
    LONGLONG m_nPageRows = -1;
    // For a table without a key: where the open cursor stands in the whole result.
    LONGLONG m_nCursorOffset = 0;
    BOOL m_bPagingEnded = FALSE;
    CZxVariant m_value;

    int m_nMode = 0;
    std::vector<CZxVariant> m_rowValues;
    // The columns given a value since the row was started.
    std::vector<BOOL> m_setFields;
    // The key of the row being edited, as read.
    std::vector<CZxVariant> m_editKey;
    std::unique_ptr<CZxDB2RowWriter> m_pWriter;
};
