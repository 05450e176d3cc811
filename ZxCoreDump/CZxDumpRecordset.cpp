/*
 * Turns rows set by a caller into the INSERT or bulk statements of a script. Create or CreateChunk
 * comes first, as it binds the columns and prepares the statement texts; then rows pass through
 * AddNew or AddBulk, SetFieldValue and Update. Values are fitted to their column's type, appended
 * as literals to one reused statement buffer and handed to the connection. Explicit identity
 * values are watched on the way, so that the text after the rows can restart the identity. A
 * chunk's recordset writes to a stage and leaves batches and restart to the table's own recordset.
 */
#include "CZxDumpRecordset.h"

#include <string>

#include "CZxDumpChunkedRows.h"
#include "CZxDumpDatabaseConnection.h"
#include "CZxDumpDefaultParser.h"
#include "CZxDumpDialect.h"
#include "CZxDumpException.h"
#include "CZxDumpFieldInfo.h"
#include "CZxDumpMessages.h"
#include "CZxDumpTable.h"
#include "CZxDumpText.h"
#include "CZxLiteralRules.h"
#include "CZxSQLFieldInfo.h"
#include "CZxTableInfo.h"

namespace
{
// Thrown by RequireRow when no row has been opened by AddNew or AddBulk.
constexpr int CODE_WRONG_MODE = 4;
constexpr int MODE_IDLE = 0;
constexpr int MODE_NEW = 2;
constexpr int MODE_DELETE = 3;
constexpr int MODE_BULK = 4;

const char16_t* KindName(DataTypes nKind)
{
    // Fills the last placeholder of the warning that a value is written as text; each kind other
    // than boolean is called a number there.
    return nKind == DT_BOOLEAN ? u"boolean" : u"number";
}

// The length a text or binary column's written type gives it, "VARCHAR(1019)" 1019; 0 for one
// without a bound in characters ("CLOB(1G)", "NVARCHAR(MAX)", a type without a size). Texts are
// counted in UTF-16 units, which no product's character count of the type exceeds.
long LongestValue(const CZxFieldInfo& field, DataTypes nKind)
{
    // The result 0 means no limit, and CheckValue then skips the length check.
    const auto* pField = dynamic_cast<const CZxDumpFieldInfo*>(&field);
    if (pField == nullptr || (nKind != DT_TEXT && nKind != DT_BINARY))
        return 0;
    const CString strType = pField->BuildTypeString();
    const int nOpen = strType.ReverseFind(u'(');
    // The last condition turns away empty brackets. "VARCHAR(1019)" has its bracket at 7 and a
    // length of 13, so 9 is below 13 and the digits at 8 to 11 are read.
    if (nOpen < 0 || strType.Right(1) != u")" || nOpen + 2 >= strType.GetLength())
        return 0;
    long nLength = 0;
    for (int nAt = nOpen + 1; nAt < strType.GetLength() - 1; ++nAt)
    {
        if (strType[nAt] < u'0' || strType[nAt] > u'9')
            return 0;
        // For "1019" the value grows 1, 10, 101, 1019.
        nLength = nLength * 10 + (strType[nAt] - u'0');
    }
    return nLength;
}
} // namespace

CZxDumpRecordset::CZxDumpRecordset(const CZxDumpDialect& dialect)
    : m_rDialect(dialect)
{
}

CZxDumpRecordset::~CZxDumpRecordset() = default;

void CZxDumpRecordset::Create(CZxDumpTable* pTable)
{
    m_pConnection = pTable->GetDumpConnection();
    // Must come before IsIdentity is asked, since binding is what finds the identity column.
    BindColumns(pTable);
    const CZxDumpDialect& dialect = GetDialect();
    const CString strTable = pTable->GetTableName();
    if (m_pConnection->GetInsertComments())
        m_pConnection->WriteQuery(
            dialect.GetMessages().Format(CZxDumpMessages::IDS_DATA_COMMENT, CZxDumpText::ForComment(strTable)));
    const bool bIdentity = IsIdentity() != FALSE;
    // The text that ends the rows is handed over before the first row. Its column and next value
    // are empty for now; TakeIdentity replaces it once a row brings an explicit identity value.
    m_pConnection->BeginRows(dialect.BuildRowsEnd(pTable->GetSchemaName(), strTable, bIdentity, CString(), CString()));
    for (const CString& strStatement : dialect.BuildRowsStart(pTable->GetSchemaName(), strTable, bIdentity))
        m_pConnection->WriteRowQuery(strStatement);
}

// Binds the same columns as Create but writes to the stage, with no data comment and no start or
// end statements, because those surround the table's rows as a whole and not each chunk.
void CZxDumpRecordset::CreateChunk(CZxDumpTable* pTable, CZxDumpDatabaseConnection* pStage)
{
    m_pConnection = pStage;
    m_bChunk = true;
    BindColumns(pTable);
}

std::unique_ptr<CZxChunkedRows> CZxDumpRecordset::BeginChunkedRows(const std::vector<long>& firstRows)
{
    return std::make_unique<CZxDumpChunkedRows>(*this, firstRows);
}

void CZxDumpRecordset::WriteStaged(std::string_view bytes, int nRows)
{
    // The batch end, if one is due, has to go out before the staged bytes. The whole piece counts
    // as one statement, and an empty piece must not count at all.
    if (nRows > 0)
        BeginStatement();
    m_pConnection->WriteStaged(bytes, nRows);
}

bool CZxDumpRecordset::GetFurthestIdentity(LONGLONG& nValue) const
{
    // The value means something only when the result is true, that is, when at least one explicit
    // identity value was noted.
    nValue = m_nFurthestIdentity;
    return m_bExplicitIdentity;
}

// Gathers per column what the row path needs, so that writing a row does not ask the table's model
// again. Binding starts afresh: columns, identity state, values and the batch count of an earlier
// table are all replaced.
void CZxDumpRecordset::BindColumns(CZxDumpTable* pTable)
{
    m_pTable = pTable;
    m_columns.clear();
    m_nIdentityColumn = -1;
    m_bExplicitIdentity = false;
    const CZxDumpDialect& dialect = GetDialect();
    CZxTableInfo* pInfo = pTable->GetTableInfo();
    CString strColumnList;
    if (pInfo != nullptr)
    {
        POSITION pos = pInfo->GetFieldInfos().GetHeadPosition();
        while (pos != nullptr)
        {
            CZxFieldInfo* pField = pInfo->GetFieldInfos().GetNext(pos);
            if (pField == nullptr)
                continue;
            CColumn column;
            column.strName = pField->GetName();
            column.strType = pField->GetSQLType();
            column.nKind = static_cast<DataTypes>(pField->GetDataType());
            column.bIdentity = pField->GetAutoIncrement() != 0;
            // A step of 0 is taken as 1, because the next value is the furthest one plus the step
            // and a 0 would repeat it.
            if (const auto* pSQLField = dynamic_cast<const CZxSQLFieldInfo*>(pField); pSQLField != nullptr)
                column.nStep = pSQLField->GetAutoIncrementStepValue() != 0 ? pSQLField->GetAutoIncrementStepValue() : 1;
            column.bFitted = dialect.FitsRowValues(column.strType);
            column.form = dialect.ResolveRowColumn(column.nKind, column.strType);
            column.defaultValue = DefaultOf(*pField, column.nKind);
            column.nLongest = LongestValue(*pField, column.nKind);
            // The first identity column is the one followed; a later one does not replace it.
            if (column.bIdentity && m_nIdentityColumn < 0)
                m_nIdentityColumn = static_cast<int>(m_columns.size());
            // Has to run before the column is added, as an empty list is what tells that no comma
            // is needed. The list's order is also the order in which AppendValues writes the
            // values.
            strColumnList += (m_columns.empty() ? CString() : CString(u",")) + dialect.QuoteName(column.strName);
            m_columns.push_back(column);
        }
    }
    // One value per column, each given its column's kind, so that indexes into both lists match.
    // Pointers handed out earlier by GetFieldValue no longer hold after this.
    m_values.assign(m_columns.size(), CZxVariant());
    for (std::size_t nColumn = 0; nColumn < m_columns.size(); ++nColumn)
        m_values[nColumn].SetType(m_columns[nColumn].nKind);
    const CString strTable = pTable->GetTableName();
    const CString strQualifiedTable = dialect.QualifyName(pTable->GetSchemaName(), strTable);
    // The texts around the values are the same for each row of the table, so they are built once
    // here.
    m_strInsertHead = dialect.BuildInsertHead(strQualifiedTable, strColumnList);
    m_strInsertEnd = dialect.GetInsertEnd();
    m_strBulkHead = dialect.BuildBulkHead(strQualifiedTable, strColumnList);
    m_strFirstBulkRowStart = dialect.GetBulkRowStart(true);
    m_strBulkRowStart = dialect.GetBulkRowStart(false);
    m_strBulkEnd = dialect.GetBulkEnd();
    m_strBatchEnd = dialect.GetBatchEnd();
    m_nBatchRows = 0;
}

BOOL CZxDumpRecordset::IsIdentity() const
{
    return m_nIdentityColumn >= 0;
}

void CZxDumpRecordset::EndRows()
{
    if (m_pConnection != nullptr)
        m_pConnection->EndRows();
}

// For example, a stage with 300 rows written and 20 gathered gives 320, while a connection that is
// no stage gives 20 for the same numbers.
long CZxDumpRecordset::GetRowsKeptBack()
{
    if (m_pConnection == nullptr)
        return 0;
    // A stage's rows are kept back until they are in the script, however many it has written.
    const int64_t nStaged = m_pConnection->IsStage() ? m_pConnection->GetRowsWritten() : 0;
    return static_cast<long>(nStaged + m_pConnection->GetRowsGathered());
}

// There is nothing to read back from a script: the count is 0, GetEOF reports the end at once, and
// moving, sorting, editing and deleting throw through Unsupported.
long CZxDumpRecordset::GetRecordCount()
{
    return 0;
}

int CZxDumpRecordset::GetNextRecordset(CZxTable* /*pTable*/, CZxFilterInfo* /*pFilter*/, int /*bFetch*/)
{
    return 0;
}

int CZxDumpRecordset::SetSort(const CString& /*strFieldName*/, int /*bAscending*/)
{
    return Unsupported();
}

int CZxDumpRecordset::SetSort(int /*nFieldIndex*/, int /*bAscending*/)
{
    return Unsupported();
}

int CZxDumpRecordset::GetFieldCount()
{
    return static_cast<int>(m_columns.size());
}

int CZxDumpRecordset::MoveOffset(long /*nOffset*/)
{
    return Unsupported();
}

int CZxDumpRecordset::MoveNext()
{
    return Unsupported();
}

int CZxDumpRecordset::MovePrev()
{
    return Unsupported();
}

int CZxDumpRecordset::MoveFirst()
{
    return Unsupported();
}

int CZxDumpRecordset::GetEOF()
{
    return 1;
}

int CZxDumpRecordset::Edit()
{
    return Unsupported();
}

int CZxDumpRecordset::IsEditMode()
{
    return m_nMode != MODE_IDLE;
}

int CZxDumpRecordset::DeleteRecord()
{
    return Unsupported();
}

int CZxDumpRecordset::AddNew()
{
    m_nMode = MODE_NEW;
    // Each value starts again from its default, so a column the caller does not set cannot carry
    // over the previous row's value.
    for (std::size_t nColumn = 0; nColumn < m_columns.size(); ++nColumn)
        m_values[nColumn] = m_columns[nColumn].defaultValue;
    return 1;
}

// Prepares a row that belongs to the caller, which must have room for one value per bound column.
// With a null row just the mode changes.
int CZxDumpRecordset::AddBulk(CZxVariant* pRow)
{
    m_nMode = MODE_BULK;
    for (std::size_t nColumn = 0; pRow != nullptr && nColumn < m_columns.size(); ++nColumn)
        pRow[nColumn] = m_columns[nColumn].defaultValue;
    return 1;
}

// Finishes what AddNew or AddBulk opened. The result is 1 after a write and 0 when the caller
// gives the row up with bWrite 0; without an open row it throws.
int CZxDumpRecordset::Update(int bWrite)
{
    RequireRow();
    const int nMode = m_nMode;
    // Reset before writing, so that a value refused during the write leaves the recordset idle and
    // ready for another AddNew.
    m_nMode = MODE_IDLE;
    if (!bWrite)
        return 0;
    if (nMode == MODE_NEW)
        WriteNewRow();
    else if (nMode == MODE_BULK)
        WriteBulk();
    else
        return 0;
    return 1;
}

// Gives null for an unknown name where SetFieldValue throws. The pointer leads into the
// recordset's own values, so the caller must not delete it.
CZxVariant* CZxDumpRecordset::GetFieldValue(const CString& strFieldName)
{
    if (m_nMode == MODE_DELETE || m_pTable == nullptr)
        return nullptr;
    const int nIndex = m_pTable->GetFieldIndexByName(strFieldName);
    return nIndex >= 0 ? GetFieldValue(nIndex) : nullptr;
}

CZxVariant* CZxDumpRecordset::GetFieldValue(int nFieldIndex)
{
    if (nFieldIndex < 0 || nFieldIndex >= static_cast<int>(m_values.size()))
        return nullptr;
    return &m_values[static_cast<std::size_t>(nFieldIndex)];
}

int CZxDumpRecordset::SetFieldValue(const CString& strFieldName, CZxVariant* pValue)
{
    RequireRow();
    // A name the table does not have gives a negative index, which RequireColumn refuses with its
    // own error.
    return SetFieldValue(m_pTable->GetFieldIndexByName(strFieldName), pValue);
}

int CZxDumpRecordset::SetFieldValue(int nFieldIndex, CZxVariant* pValue)
{
    RequireRow();
    const CColumn& column = RequireColumn(nFieldIndex);
    // A bulk row's values are the caller's, fitted when the bulk is written: here a value is
    // only checked, so that a row its column cannot take is refused before it joins the bulk.
    if (m_nMode == MODE_BULK)
    {
        if (pValue != nullptr)
            CheckValue(nFieldIndex, *pValue);
        return 1;
    }
    CZxVariant& slot = m_values[static_cast<std::size_t>(nFieldIndex)];
    // A null pointer stores a null of the column's kind, not the column's default.
    if (pValue == nullptr)
        slot = CZxVariant(static_cast<int>(column.nKind));
    else
    {
        // Fitting may change the value, so it works on the stored copy and the caller's value
        // stays as it was.
        slot = *pValue;
        FitValue(nFieldIndex, slot);
    }
    return 1;
}

CZxDatabaseConnection* CZxDumpRecordset::GetDatabaseConnection()
{
    return m_pConnection;
}

CZxTableSet* CZxDumpRecordset::GetTableSet()
{
    return m_pTable != nullptr ? m_pTable->GetTableSet() : nullptr;
}

CZxTable* CZxDumpRecordset::GetTable()
{
    return m_pTable;
}

CString CZxDumpRecordset::getDiffQuery(QUERY_TYPE /*nType*/)
{
    return CString();
}

void CZxDumpRecordset::RefreshRecordset()
{
}

void CZxDumpRecordset::SetQuantizationParameters(unsigned int /*nMaxQuant*/)
{
}

int CZxDumpRecordset::Unsupported() const
{
    // ThrowError always throws; the value only satisfies the callers' signatures.
    m_rDialect.ThrowError(CZxDumpDialect::CODE_UNSUPPORTED);
    return 0;
}

// Guards the calls that need an open row, so a value set before AddNew or AddBulk is refused
// instead of being lost when the defaults are filled in.
void CZxDumpRecordset::RequireRow() const
{
    if (m_nMode == MODE_IDLE || m_nMode == MODE_DELETE)
        m_rDialect.ThrowError(CODE_WRONG_MODE);
}

const CZxDumpRecordset::CColumn& CZxDumpRecordset::RequireColumn(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_columns.size()))
        m_rDialect.ThrowError(CZxDumpException::CODE_NO_COLUMN);
    return m_columns[static_cast<std::size_t>(nIndex)];
}

// Gives the value a new row starts with. Fields without a default, with a null one or with the
// current moment as default start as a null of the column's kind.
CZxVariant CZxDumpRecordset::DefaultOf(const CZxFieldInfo& field, DataTypes nKind) const
{
    const auto* pField = dynamic_cast<const CZxSQLFieldInfo*>(&field);
    CZxVariant value(static_cast<int>(nKind));
    if (pField == nullptr || pField->GetDefaultValue().IsNULL())
        return value;
    // "Now" is the server's to fill in; as a value it would be a text no column reads.
    const CString strDefault = CZxLiteralRules::TextOf(pField->GetDefaultValue());
    if (!CZxDumpDefaultParser::FindCurrentMoment(strDefault).IsEmpty())
        return value;
    value = pField->GetDefaultValue();
    // The default may be stored in another kind than its column, so it is converted after copying.
    value.SetType(nKind);
    return value;
}

// Brings a value into the form its column can hold, in place: unchanged when it fits, otherwise
// replaced by the text that CheckValue left in m_strFitted, with a warning when it was clamped or
// rounded.
void CZxDumpRecordset::FitValue(int nIndex, CZxVariant& value)
{
    const CColumn& column = m_columns[static_cast<std::size_t>(nIndex)];
    // Converted first, so that length and range are judged on the value as the column's kind reads
    // it.
    value.SetType(column.nKind);
    const CZxDumpDialect::ValueFit nFit = CheckValue(nIndex, value);
    if (nFit == CZxDumpDialect::ValueFit::Kept)
        return;
    // The warnings come before the value is replaced, because they quote the original next to the
    // fitted text.
    if (nFit == CZxDumpDialect::ValueFit::Clamped)
        WarnValue(nIndex, value, CZxDumpMessages::IDS_WARN_DATE_CLAMPED, CString(m_strFitted));
    if (nFit == CZxDumpDialect::ValueFit::Rounded)
        WarnValue(nIndex, value, CZxDumpMessages::IDS_WARN_TIME_ROUNDED, CString(m_strFitted));
    value.SetString(m_strFitted.c_str(), column.nKind);
}

// Judges a value without changing it, which is why bulk rows can be checked before they are
// stored. A result other than Kept leaves the fitted text in m_strFitted, valid until the next
// check overwrites it. Nulls pass both tests.
CZxDumpDialect::ValueFit CZxDumpRecordset::CheckValue(int nIndex, const CZxVariant& value)
{
    const CColumn& column = m_columns[static_cast<std::size_t>(nIndex)];
    if (column.nLongest > 0 && !value.IsNULL())
        CheckLength(nIndex, value);
    if (!column.bFitted || value.IsNULL())
        return CZxDumpDialect::ValueFit::Kept;
    // The text may lie in the shared buffer m_strFitText, so it has to be used before another
    // value is read through that buffer.
    const std::u16string_view text = CZxLiteralRules::TextView(value, m_strFitText);
    const CZxDumpDialect::ValueFit nFit = GetDialect().FitRowValue(column.strType, text, m_strFitted);
    if (nFit == CZxDumpDialect::ValueFit::Unreadable)
    {
        // The warning goes first since nothing after the throw runs; it names the value, column
        // and table.
        WarnValue(nIndex, value, CZxDumpMessages::IDS_WARN_BAD_VALUE, CString());
        m_rDialect.ThrowError(CZxDumpException::CODE_BAD_VALUE);
    }
    return nFit;
}

void CZxDumpRecordset::CheckLength(int nIndex, const CZxVariant& value)
{
    const CColumn& column = m_columns[static_cast<std::size_t>(nIndex)];
    int nBytes = 0;
    const bool bBinary = column.nKind == DT_BINARY;
    // Binary values are measured in bytes and a missing buffer counts as 0; texts are measured in
    // UTF-16 units.
    const long nLength = bBinary ? (value.GetBuffer(nBytes) != nullptr ? nBytes : 0)
                                 : static_cast<long>(CZxLiteralRules::TextView(value, m_strFitText).size());
    // The limit itself still fits: with VARCHAR(10), 10 characters pass and 11 throw.
    if (nLength <= column.nLongest)
        return;
    CString strDetail;
    strDetail.Format(u"column %s of table %s: %ld %s, the column holds %ld", column.strName, m_pTable->GetTableName(),
                     nLength, bBinary ? u"bytes" : u"characters", column.nLongest);
    m_rDialect.ThrowError(CZxDumpException::CODE_VALUE_TOO_LONG, strDetail);
}

// Appends one row's literals, separated by commas, to the statement under construction. The array
// must hold one value per bound column in the bound order, which is the order of the column list
// in the statement head.
void CZxDumpRecordset::AppendValues(const CZxVariant* pValues)
{
    const CZxDumpDialect& dialect = GetDialect();
    for (std::size_t nColumn = 0; nColumn < m_columns.size(); ++nColumn)
    {
        if (nColumn > 0)
            m_strStatement += u',';
        // Declared inside the loop so that one value's warning is not repeated for the columns
        // after it.
        bool bWarning = false;
        const CColumn& column = m_columns[nColumn];
        dialect.AppendRowValueLiteral(m_strStatement, pValues[nColumn], column.form, m_strValueText, &bWarning);
        if (bWarning)
            WarnValue(static_cast<int>(nColumn), pValues[nColumn], CZxDumpMessages::IDS_WARN_VALUE_AS_TEXT,
                      KindName(column.nKind));
    }
    // Both new and bulk rows pass here, so an explicit identity value is noted whichever way its
    // row came.
    NoteIdentity(pValues);
}

void CZxDumpRecordset::WriteNewRow()
{
    // Assigning starts a new statement in the same buffer, dropping whatever an earlier or
    // broken-off one left there.
    m_strStatement.assign(m_strInsertHead.View());
    AppendValues(m_values.data());
    m_strStatement += m_strInsertEnd.View();
    WriteStatement(1);
}

// Writes the gathered rows as one statement. If a value is refused, the throw comes before
// WriteStatement, so none of the bulk's rows are written.
void CZxDumpRecordset::WriteBulk()
{
    m_strStatement.assign(m_strBulkHead.View());
    int nRows = 0;
    for (CZxVariant* pRow : m_arrBulkRows)
    {
        // Null entries are not counted, so the first row that exists still gets the text for a
        // first row.
        if (pRow == nullptr)
            continue;
        // Bulk values come as the caller set them: each takes its column's kind here.
        for (std::size_t nColumn = 0; nColumn < m_columns.size(); ++nColumn)
            FitValue(static_cast<int>(nColumn), pRow[nColumn]);
        m_strStatement += (nRows == 0 ? m_strFirstBulkRowStart : m_strBulkRowStart).View();
        AppendValues(pRow);
        m_strStatement += u')';
        ++nRows;
    }
    m_strStatement += m_strBulkEnd.View();
    // An empty bulk writes nothing.
    if (nRows > 0)
        WriteStatement(nRows);
}

void CZxDumpRecordset::WriteStatement(int nRows)
{
    // A chunk's batches are cut where its stage goes into the script.
    if (!m_bChunk)
        BeginStatement();
    m_pConnection->WriteRows(m_strStatement, nRows);
}

// Counts statements, not rows: a single INSERT, a whole bulk and a staged piece each add one.
// After ROWS_PER_BATCH statements the next call first writes the batch end and then starts
// counting again at 1. A dialect with an empty batch end never splits.
void CZxDumpRecordset::BeginStatement()
{
    // The batch is ended before the row that would pass the limit, so that the rows' own end
    // never follows a batch end with an empty batch.
    if (!m_strBatchEnd.IsEmpty() && m_nBatchRows == CZxDumpDialect::ROWS_PER_BATCH)
    {
        m_pConnection->WriteRowQuery(m_strBatchEnd);
        m_nBatchRows = 0;
    }
    ++m_nBatchRows;
}

void CZxDumpRecordset::NoteIdentity(const CZxVariant* pValues)
{
    if (m_nIdentityColumn < 0)
        return;
    const CZxVariant& value = pValues[m_nIdentityColumn];
    // A null, or a text that is no number, leaves the identity's position as it was.
    const CString strNumber = value.IsNULL() ? CString() : CZxLiteralRules::NumberText(CZxLiteralRules::TextOf(value));
    if (!strNumber.IsEmpty())
        TakeIdentity(value.GetInt64());
}

// Keeps the furthest explicit identity value and updates the restart text to follow it. With step
// 1 the values 5, 3 and 9 give the next values 6, still 6, and then 10; with step -1 the values 5
// and 3 give 4 and then 2.
void CZxDumpRecordset::TakeIdentity(LONGLONG nValue)
{
    if (m_nIdentityColumn < 0)
        return;
    const CColumn& column = m_columns[static_cast<std::size_t>(m_nIdentityColumn)];
    // The furthest value in the direction the identity counts.
    const bool bFurther = !m_bExplicitIdentity || (column.nStep > 0 ? nValue > m_nFurthestIdentity
                                                                     : nValue < m_nFurthestIdentity);
    if (!bFurther)
        return;
    m_bExplicitIdentity = true;
    m_nFurthestIdentity = nValue;
    // A chunk keeps its furthest value for the table's own recordset, which restarts the identity.
    if (m_bChunk)
        return;
    // No value follows the last one of 64 bits (either way): then nothing restarts the identity,
    // rather than a restart that wraps round to the other end.
    LONGLONG nNext = 0;
    // The builtin returns true when the sum does not fit into 64 bits, and the next value then
    // goes out as an empty string.
    const bool bPastRange = __builtin_add_overflow(m_nFurthestIdentity, static_cast<LONGLONG>(column.nStep), &nNext);
    const CString strNext = bPastRange ? CString() : CString(std::to_string(nNext));
    // Replaces the end text given in Create, so the last call made before the rows end decides the
    // restart.
    m_pConnection->SetRowsEnd(GetDialect().BuildRowsEnd(m_pTable->GetSchemaName(), m_pTable->GetTableName(), true,
                                                        column.strName, strNext));
}

// The message chosen must match the arguments: without extra text it has three placeholders for
// value, column and table, and with extra text a fourth for the fitted value or the kind's name.
void CZxDumpRecordset::WarnValue(int nIndex, const CZxVariant& value, int nMessageId, const CString& strExtra) const
{
    const CColumn& column = m_columns[static_cast<std::size_t>(nIndex)];
    const CZxDumpMessages& messages = GetDialect().GetMessages();
    // The value is arbitrary data, so it passes through ForComment before it goes into a warning.
    const CString strValue = CZxDumpText::ForComment(CZxLiteralRules::TextOf(value));
    const CString strTable = m_pTable->GetTableName();
    m_pConnection->Warn(strExtra.IsEmpty() ? messages.Format(nMessageId, strValue, column.strName, strTable)
                                           : messages.Format(nMessageId, strValue, column.strName, strTable, strExtra));
}
