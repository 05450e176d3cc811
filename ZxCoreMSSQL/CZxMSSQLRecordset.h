#pragma once
#include <climits>
#include <memory>
#include <vector>

#include "CAdoField.h"
#include "CString.h"
#include "CZxOdbcValueWriter.h"
#include "backend/CZxRecordset.h"
#include "values/CZxVariant.h"
#include "IAdoCommand.h"
#include "IAdoRecordset.h"

class CZxFieldInfo;
class CZxMSSQLDatabaseConnection;
class CZxMSSQLTable;

// The rows of one table: read forward, page by page over one open cursor, or one chunk of them
// as the rows numbered by ROW_NUMBER() OVER (ORDER BY key) that SQL Server 2005 and later,
// SQLite and PostgreSQL all run; and written one by one (AddNew, Edit, DeleteRecord) or in
// bulk (AddBulk with SetBulkRows) through prepared statements whose values travel as
// parameters in their exact form. A bulk write sends multi-row INSERT statements of at most
// 2099 parameters and 1000 rows (SQL Server's limits). Values of an identity column are
// written with IDENTITY_INSERT switched on for the statement and off after it, also when it
// fails. Names are quoted with the driver's quote.
class CZxMSSQLRecordset : public CZxRecordset
{
public:
    // SQL Server's limits: parameters of one statement (less one for good measure) and rows of
    // one VALUES list.
    static constexpr int MAX_PARAMETERS = 2099;
    static constexpr int MAX_VALUES_ROWS = 1000;

    CZxMSSQLRecordset();
    CZxMSSQLRecordset(const CZxMSSQLRecordset&) = delete;
    CZxMSSQLRecordset& operator=(const CZxMSSQLRecordset&) = delete;
    ~CZxMSSQLRecordset() override;

    // The whole table under the filter (copied; null for every row). Nothing is read until the
    // first page is asked for; the last argument is not used.
    void Create(CZxTable* pTable, CZxFilterInfo* pFilter, int nFlag);
    // nChunkSize rows from row nChunkStart (counted from 0) in the order of strKeyColumns (the
    // engine's quoted key list; the table's key, else every column, when empty), read at once.
    void Create(CZxTable* pTable, CZxFilterInfo* pFilter, long nChunkStart, int nChunkSize,
                const CString& strKeyColumns) override;

    long GetRecordCount() override;
    // Stands on the first row of the next page of nQuant rows (the page size when 0, at most
    // the limit of SetQuantizationParameters); a filter that differs from the current one
    // starts the rows anew under it. Nonzero when the page has a row.
    int GetNextRecordset(CZxTable* pTable, CZxFilterInfo* pFilter, int nQuant) override;
    // The order of the rows read from now on; the reading starts anew.
    int SetSort(const CString& strFieldName, int bAscending) override;
    int SetSort(int nFieldIndex, int bAscending) override;
    int GetFieldCount() override;
    // The cursor goes forward only: MovePrev fails, MoveFirst stays on the current row.
    int MoveOffset(long nOffset) override;
    int MoveNext() override;
    int MovePrev() override;
    int MoveFirst() override;
    int GetEOF() override;
    int Edit() override;
    int IsEditMode() override;
    int DeleteRecord() override;
    int AddNew() override;
    int AddBulk(CZxVariant* pRow) override;
    int Update(int bWrite) override;
    CZxVariant* GetFieldValue(const CString& strFieldName) override;
    CZxVariant* GetFieldValue(int nFieldIndex) override;
    // A value of a row read is converted straight into values (copied, where it was asked for
    // already), and stays the recordset's to give again.
    void TakeFieldValues(const std::vector<std::size_t>& positions, std::vector<CZxVariant>& values) override;
    int SetFieldValue(const CString& strFieldName, CZxVariant* pValue) override;
    int SetFieldValue(int nFieldIndex, CZxVariant* pValue) override;
    CZxDatabaseConnection* GetDatabaseConnection() override;
    CZxTableSet* GetTableSet() override;
    CZxTable* GetTable() override;
    // QUERY_APPLY: the INSERT of the row last written; QUERY_UNDO: the DELETE that removes it.
    CString getDiffQuery(QUERY_TYPE nType) override;
    void RefreshRecordset() override;
    void SetQuantizationParameters(unsigned int nMaxQuant) override;

    // The statements, as texts, for tests and the script of differences.
    CString BuildSelect() const;
    CString BuildChunkSelect(long nChunkStart, int nChunkSize) const;

private:
    enum Mode : int
    {
        MODE_NONE = 0,
        MODE_EDIT = 1,
        MODE_INSERT = 2,
        MODE_BULK = 4
    };

    CZxMSSQLDatabaseConnection& GetConnection() const;
    CZxFieldInfo& FieldAt(int nIndex) const;
    // The select list and the FROM and WHERE clauses every reading statement shares.
    CString BuildSelectList() const;
    CString BuildFromWhere() const;
    // The columns that order the rows: the sort, the key given, the primary key, the first
    // unique index, or (bAll) every column; empty when none applies.
    CString BuildOrder(const CString& strKeyColumns, BOOL bAll) const;
    CString BuildKeyOrder() const;
    void OpenCursor(const CString& strSql, int nPageLeft);
    void CloseCursor();
    void ForgetValues();
    long CountRows(const CString& strSelect);
    // For a chunk ordered by one key column that holds whole numbers and no NULL: the chunk's
    // first and last key, read over the key alone, so that its rows are then read as a range of
    // the key's index rather than numbered over the whole table each time; the chunk's rows are
    // counted with them. FALSE, with no range, for any other chunk.
    BOOL FindKeyRange();
    BOOL IsWritable(int nColumn) const;
    // The column's SQL type and value kind as the driver describes it (read once).
    const CAdoField& ColumnType(int nColumn);
    // The column as the value writer sends a parameter of it.
    CZxOdbcValueWriter::CColumn WrittenColumn(int nColumn);
    // Writes rows of values (one CZxVariant per field) into the given columns, in statements
    // of as many rows as the limits allow.
    void InsertRows(const std::vector<const CZxVariant*>& rows, const std::vector<int>& columns);
    void RunInsert(const std::vector<const CZxVariant*>& rows, std::size_t nFirst, std::size_t nCount,
                   const std::vector<int>& columns);
    // "INSERT INTO t (c1, c2) VALUES (?, ?), (?, ?) …" for nCount rows of the columns.
    CString BuildInsert(std::size_t nCount, const std::vector<int>& columns) const;
    // Runs fnWrite with IDENTITY_INSERT on when bIdentity (on SQL Server), and off after it.
    template <class F>
    void WithIdentityInsert(BOOL bIdentity, F&& fnWrite);
    void UpdateRow();
    // " WHERE k1 = ? AND k2 IS NULL …" over the key columns for the row's values, and the
    // values of its parameters appended to params.
    CString BuildKeyWhere(const std::vector<CZxVariant>& row, std::vector<int>& parameterColumns);
    std::vector<int> KeyColumns() const;
    void Execute(const CString& strSql, const std::vector<std::pair<int, const CZxVariant*>>& values);
    // The literal of one value for the script of differences.
    CString Literal(int nColumn, const CZxVariant& value) const;

    CZxMSSQLTable* m_pTable = nullptr;
    std::unique_ptr<CZxFilterInfo> m_pFilter;
    CString m_strSort;
    CString m_strChunkKeys;
    BOOL m_bChunk = FALSE;
    long m_nChunkStart = 0;
    int m_nChunkSize = 0;
    // The chunk's key range (FindKeyRange): the key column and its first and last value.
    CString m_strRangeKey;
    LONGLONG m_nKeyFrom = 0;
    LONGLONG m_nKeyTo = 0;
    long m_nRecordCount = -1;
    unsigned int m_nMaxQuant = 0;
    std::unique_ptr<IAdoRecordset> m_pRows;
    int m_nPageLeft = 0;
    std::vector<CZxVariant> m_values;
    std::vector<BOOL> m_valuesRead;
    // Whether the cursor was found on a row since it last moved (GetEOF).
    BOOL m_bRowHere = FALSE;
    int m_nMode = MODE_NONE;
    std::vector<CZxVariant> m_row;
    std::vector<BOOL> m_columnsSet;
    std::vector<CZxVariant> m_original;
    CZxVariant* m_pBulkRow = nullptr;
    std::vector<CAdoField> m_columnTypes;
    // SQL Server's rules: a time keeps its fraction, a timestamp goes with the digits its
    // column holds (rounded, with a warning).
    CZxOdbcValueWriter m_valueWriter{CZxOdbcValueWriter::CRules{.bTimeKeepsFraction = TRUE, .bRoundToColumnDigits = TRUE}};
    // The INSERT prepared last, the shape it was prepared for, and its columns as the value
    // writer sends them.
    std::unique_ptr<IAdoCommand> m_pCommand;
    std::size_t m_nCommandRows = 0;
    std::vector<int> m_commandColumns;
    std::vector<CZxOdbcValueWriter::CColumn> m_writtenColumns;
    std::vector<CZxVariant> m_lastRow;
    std::vector<int> m_lastColumns;
};
