#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CZxDumpDialect.h"
#include "CZxLiteralRules.h"
#include "backend/CZxRecordset.h"
#include "values/CZxVariant.h"
#include "DBTypes.h"
#include "PlatformTypes.h"

class CZxDumpDatabaseConnection;
class CZxDumpTable;
class CZxFieldInfo;

// The write-only recordset of a script: each new row, or each bulk of rows, becomes one INSERT
// statement in the script, its values written by the column's type (the dialect's literals),
// never by what the value itself claims to be. Where the dialect has batches, a large table's
// rows are cut into batches of ROWS_PER_BATCH statements, which a loader takes one at a time. A
// table's rows are framed by the dialect's statements (its own batch, explicit identity values);
// the framing ends when the next statement that is no row is written or when EndRows is called,
// never in a destructor. Rows are gathered by the connection and written together; EndRows
// writes them, so that a failed write is thrown to whoever ends the table's rows. Reading,
// moving and editing throw code 1; a call in the wrong mode code 4.
//
// Several workers may write one table's chunks at once (BeginChunkedRows): each chunk's
// recordset writes only its rows, into a stage of its own, without the framing, the batches or
// the identity restart, which stay with this table's own recordset as its stages come in.
class CZxDumpRecordset : public CZxRecordset
{
public:
    explicit CZxDumpRecordset(const CZxDumpDialect& dialect);
    // The row buffer has one owner.
    CZxDumpRecordset(const CZxDumpRecordset&) = delete;
    CZxDumpRecordset& operator=(const CZxDumpRecordset&) = delete;
    ~CZxDumpRecordset() override;

    // Binds the recordset to the table: its columns, the data comment and the start of the rows.
    void Create(CZxDumpTable* pTable);
    // Binds the recordset to the table's columns for one chunk of its rows, written to the stage
    // connection pStage: the rows alone, as records (see CZxDumpStageFile).
    void CreateChunk(CZxDumpTable* pTable, CZxDumpDatabaseConnection* pStage);
    // Puts a stage's statement into the script as this table's next, counted into its batches
    // as when it had been written here (nRows 0: a line that is no row statement).
    void WriteStaged(std::string_view bytes, int nRows);
    // The furthest explicit identity value a chunk wrote, as the table's own rows would have
    // met it; false when it wrote none.
    bool GetFurthestIdentity(LONGLONG& nValue) const;
    // Takes a chunk's furthest identity value as if its row had been written here.
    void TakeIdentity(LONGLONG nValue);
    std::unique_ptr<CZxChunkedRows> BeginChunkedRows(const std::vector<long>& firstRows) override;
    const CZxDumpDialect& GetDialect() const { return m_rDialect; }
    CZxDumpTable* GetDumpTable() const { return m_pTable; }
    // Whether a column of the table is an identity column.
    BOOL IsIdentity() const;
    // Ends the framing of this table's rows now and writes the rows gathered before it.
    void EndRows() override;
    // The rows of the statements the connection gathered and has not written yet.
    long GetRowsKeptBack() override;

    long GetRecordCount() override;
    int GetNextRecordset(CZxTable* pTable, CZxFilterInfo* pFilter, int bFetch) override;
    int SetSort(const CString& strFieldName, int bAscending) override;
    int SetSort(int nFieldIndex, int bAscending) override;
    int GetFieldCount() override;
    int MoveOffset(long nOffset) override;
    int MoveNext() override;
    int MovePrev() override;
    int MoveFirst() override;
    // Always 1: a script has no rows to read.
    int GetEOF() override;
    int Edit() override;
    int IsEditMode() override;
    int DeleteRecord() override;
    // A new row, each value the column's default (NULL for a default of "now").
    int AddNew() override;
    // A bulk row in the caller's array, filled with the columns' defaults.
    int AddBulk(CZxVariant* pRow) override;
    // Writes the new row or the bulk (an empty bulk writes nothing); bWrite 0 drops it.
    int Update(int bWrite) override;
    // Null for a name the table lacks.
    CZxVariant* GetFieldValue(const CString& strFieldName) override;
    CZxVariant* GetFieldValue(int nFieldIndex) override;
    // Copies the value with the column's kind; an unknown column throws CODE_NO_COLUMN, a value
    // no date and time of a datetime column CODE_BAD_VALUE.
    int SetFieldValue(const CString& strFieldName, CZxVariant* pValue) override;
    int SetFieldValue(int nFieldIndex, CZxVariant* pValue) override;
    CZxDatabaseConnection* GetDatabaseConnection() override;
    CZxTableSet* GetTableSet() override;
    CZxTable* GetTable() override;
    CString getDiffQuery(QUERY_TYPE nType) override;
    void RefreshRecordset() override;
    void SetQuantizationParameters(unsigned int nMaxQuant) override;

private:
    struct CColumn
    {
        CString strName;
        CString strType;
        DataTypes nKind = DT_TEXT;
        bool bIdentity = false;
        bool bFitted = false;     // the dialect fits values of this type (FitsRowValues)
        CZxLiteralRules::CColumnForm form{};   // how its values are written (ResolveRowColumn)
        long nStep = 1;
        CZxVariant defaultValue;  // what a new row starts with
        long nLongest = 0;        // the most characters (bytes of a binary) a value holds; 0: no bound
    };

    // The columns and the texts around the rows, without writing anything.
    void BindColumns(CZxDumpTable* pTable);
    int Unsupported() const;
    void RequireRow() const;
    const CColumn& RequireColumn(int nIndex) const;
    // The column's default as a row value.
    CZxVariant DefaultOf(const CZxFieldInfo& field, DataTypes nKind) const;
    // Gives the value its column's kind and fits it to the column; warns or throws as it must.
    void FitValue(int nIndex, CZxVariant& value);
    // Refuses a value its column cannot take (too long, or unreadable as the column's type, which
    // is warned about); otherwise how it fits, its fitted form in m_strFitted. Warns of nothing
    // else and changes nothing, so that a bulk row's value is checked when it is set and fitted
    // and warned about once, when the bulk is written.
    CZxDumpDialect::ValueFit CheckValue(int nIndex, const CZxVariant& value);
    // A value longer than its column holds is an error of its row naming table and column: the
    // server would refuse or cut it, and a script never cuts a value.
    void CheckLength(int nIndex, const CZxVariant& value);
    // Appends the values of one row to the statement as the dialect writes them, joined by ",".
    void AppendValues(const CZxVariant* pValues);
    void WriteNewRow();
    void WriteBulk();
    // Writes the statement built with the nRows rows it holds, opening a new batch first when
    // this one holds ROWS_PER_BATCH statements.
    void WriteStatement(int nRows);
    // Counts the next row statement into its batch, ending the batch first when it is full.
    void BeginStatement();
    // Keeps the furthest explicit identity value and what ends the rows after it.
    void NoteIdentity(const CZxVariant* pValues);
    void WarnValue(int nIndex, const CZxVariant& value, int nMessageId, const CString& strExtra) const;

    const CZxDumpDialect& m_rDialect;
    CZxDumpTable* m_pTable = nullptr;
    CZxDumpDatabaseConnection* m_pConnection = nullptr;
    int m_nMode = 0;
    std::vector<CColumn> m_columns;
    std::vector<CZxVariant> m_values;
    // The dialect's texts around the rows of this table, asked once.
    CString m_strInsertHead;
    CString m_strInsertEnd;
    CString m_strBulkHead;
    CString m_strFirstBulkRowStart;
    CString m_strBulkRowStart;
    CString m_strBulkEnd;
    CString m_strBatchEnd;
    // Row statements written since the rows or their last batch began.
    int m_nBatchRows = 0;
    // The statement being built, and a value's text where it must be widened, kept between rows
    // so that their memory is reused.
    std::u16string m_strStatement;
    std::u16string m_strValueText;
    // A value's text before and after it is fitted to its column, kept from value to value.
    std::u16string m_strFitText;
    std::u16string m_strFitted;
    // A chunk's recordset: rows only, into a stage.
    bool m_bChunk = false;
    int m_nIdentityColumn = -1;
    bool m_bExplicitIdentity = false;
    LONGLONG m_nFurthestIdentity = 0;
};
