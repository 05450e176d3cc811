#pragma once
#include <memory>
#include <vector>

#include "CString.h"

class CZxChunkedRows;
class CZxDatabaseConnection;
class CZxFilterInfo;
class CZxTable;
class CZxTableSet;
class CZxVariant;

// Which statement getDiffQuery gives for the row just written.
enum QUERY_TYPE : int
{
    QUERY_APPLY = 0,   // the statement that applies the row
    QUERY_UNDO = 2     // the statement that undoes it
};

// Rows buffered for one bulk Update: each an array of one CZxVariant per table field. The
// arrays belong to whoever collected them; a recordset never deletes them.
using CZxBulkRows = std::vector<CZxVariant*>;

// A cursor over one table of a backend: reads a table page by page as a copy source, and writes
// rows (single, edited, deleted or in bulk) as a copy destination. Database errors are thrown as
// the backend's subclass of CZxException. Modes shared by every backend: 0 no pending row,
// 1 edit, 2 insert, 3 delete, 4 bulk.
class CZxRecordset
{
public:
    static constexpr int DEFAULT_PAGE_SIZE = 100;

    CZxRecordset() = default;
    CZxRecordset(const CZxRecordset&) = default;
    CZxRecordset& operator=(const CZxRecordset&) = default;
    // Frees the list of bulk rows, never the rows themselves.
    virtual ~CZxRecordset();

    // Opens the recordset on one chunk of the table (nChunkSize rows from row nChunkStart). Only
    // kinds that read in chunks open themselves this way; the base does nothing.
    virtual void Create(CZxTable* pTable, CZxFilterInfo* pFilter, long nChunkStart, int nChunkSize,
                        const CString& strExtra);
    // Rows the recordset covers; 0 for an empty result.
    virtual long GetRecordCount() = 0;
    // Loads the next page (or runs the query again with the new filter) and stands on its first
    // row; the end shows through GetEOF.
    virtual int GetNextRecordset(CZxTable* pTable, CZxFilterInfo* pFilter, int bFetch) = 0;
    virtual int SetSort(const CString& strFieldName, int bAscending) = 0;
    virtual int SetSort(int nFieldIndex, int bAscending) = 0;
    virtual int GetFieldCount() = 0;
    // The move operations return nonzero on success.
    virtual int MoveOffset(long nOffset) = 0;
    virtual int MoveNext() = 0;
    virtual int MovePrev() = 0;
    virtual int MoveFirst() = 0;
    // Nonzero when no current row remains in the loaded page.
    virtual int GetEOF() = 0;
    virtual int Edit() = 0;
    virtual int IsEditMode() = 0;
    virtual int DeleteRecord() = 0;
    virtual int AddNew() = 0;
    // Starts a bulk row in the caller's array (one value per table field).
    virtual int AddBulk(CZxVariant* pRow) = 0;
    // Writes the pending new row, the edited row or the buffered bulk rows.
    virtual int Update(int bWrite) = 0;
    // The current row's value, owned by the recordset and valid until the cursor moves; may be
    // null.
    virtual CZxVariant* GetFieldValue(const CString& strFieldName) = 0;
    virtual CZxVariant* GetFieldValue(int nFieldIndex) = 0;
    // Hands the current row's value at each of positions over into values at the same position,
    // whose memory the recordset may keep for its next values; where GetFieldValue gives null,
    // the value is set empty. A row copy takes each value once, so a recordset may set it
    // straight into values; by default it is exchanged with GetFieldValue's, which then holds the
    // old value until the cursor moves. values is at least as long as the last position needs.
    virtual void TakeFieldValues(const std::vector<std::size_t>& positions, std::vector<CZxVariant>& values);
    // Sets a column of the row being built or edited; the recordset copies the value.
    virtual int SetFieldValue(const CString& strFieldName, CZxVariant* pValue) = 0;
    virtual int SetFieldValue(int nFieldIndex, CZxVariant* pValue) = 0;
    virtual CZxDatabaseConnection* GetDatabaseConnection() = 0;
    virtual CZxTableSet* GetTableSet() = 0;
    virtual CZxTable* GetTable() = 0;
    // The SQL that applies or undoes the row just written.
    virtual CString getDiffQuery(QUERY_TYPE nType) = 0;
    // Replaces the rows of the next bulk Update; the rows stay the caller's.
    virtual void SetBulkRows(CZxBulkRows arrRows);
    // The engine's word that the rows this recordset writes for its table end here: what the
    // kind keeps back is written now, so that a failure to write it (a full disk) is thrown here,
    // as the table's error, and never met later where nobody can report it. Kinds that write
    // each row at once keep nothing back; the base does nothing.
    virtual void EndRows();
    // Rows that Update took but the kind keeps back, not yet at the destination: they count as
    // written only once they are gone out, and never when their write fails. Kinds that write
    // each row at once keep nothing back: the base answers 0.
    virtual long GetRowsKeptBack();
    // On the recordset that writes a table's rows, before several workers write its chunks at
    // once (each starting at one of firstRows, in ascending order): what puts their rows into the
    // destination in chunk order, for a destination that is one ordered stream (a script). Null
    // where each worker writes straight to the destination, in any order (a live database): what
    // the base answers.
    virtual std::unique_ptr<CZxChunkedRows> BeginChunkedRows(const std::vector<long>& firstRows);
    // Reads a cached recordset again before it is reused.
    virtual void RefreshRecordset() = 0;
    // Sets the page-size limit of GetNextRecordset.
    virtual void SetQuantizationParameters(unsigned int nMaxQuant) = 0;

    int GetPageSize() const { return m_nPageSize; }
    int GetPageOffset() const { return m_nPageOffset; }
    // The history run sets the offset to 1 on a destination before it writes; what it means is
    // the backend's.
    void SetPageOffset(int nPageOffset) { m_nPageOffset = nPageOffset; }
    const CZxBulkRows& GetBulkRows() const { return m_arrBulkRows; }

protected:
    int m_nPageSize = DEFAULT_PAGE_SIZE;
    int m_nPageOffset = 0;
    CZxBulkRows m_arrBulkRows;
};
