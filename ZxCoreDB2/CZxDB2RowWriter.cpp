/*
 * Inserts, updates and deletes rows of one table through prepared statements kept by their SQL
 * text: each write builds its text, finds or prepares the command, binds the values in the order
 * of the marks and runs it. Inserts that carry their own identity values leave a note, and the
 * numbering is restarted after them only later: before an insert that lets DB2 number a row, on
 * Refresh, or in the destructor. The connection, table and statements must therefore still be
 * alive when the writer is destroyed.
 */
#include "CZxDB2RowWriter.h"

#include <algorithm>

#include "CAdoParameter.h"
#include "CPlatformException.h"
#include "CZxDB2DatabaseConnection.h"
#include "CZxDB2Exception.h"
#include "CZxDB2Parameter.h"
#include "CZxDB2RowStatements.h"
#include "CZxDB2Table.h"
#include "CZxDB2Types.h"
#include "CZxFieldInfo.h"
#include "CZxSQLFieldInfo.h"
#include "CZxSqlText.h"
#include "CZxTableInfo.h"
#include "values/CZxVariant.h"
#include "IAdoConnection.h"

namespace
{
// The magnitude's digits one more ("99" gives "100").
std::u16string DigitsPlusOne(std::u16string digits)
{
    // Trailing nines turn to zeros until a digit can take the carry: "199" gives "200". If all are
    // nines, the index ends at -1 and a leading 1 is added.
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0 && digits[i] == u'9'; --i)
        digits[i] = u'0';
    if (i >= 0)
        ++digits[i];
    else
        digits.insert(digits.begin(), u'1');
    return digits;
}

// The magnitude's digits one less, of a magnitude above 0 ("100" gives "99").
std::u16string DigitsMinusOne(std::u16string digits)
{
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0 && digits[i] == u'0'; --i)
        digits[i] = u'9';
    // The loop stopped at a digit above 0, which lends the one; for "0" there would be none, hence
    // the precondition.
    --digits[i];
    // Borrowing can leave a zero in front ("100" becomes "099"), which is cut off; "1" becomes "0"
    // and stays a single zero.
    const std::size_t nFirst = digits.find_first_not_of(u'0');
    return nFirst == std::u16string::npos ? u"0" : digits.substr(nFirst);
}

// The integer after a whole number's text ("41" gives "42", or "40" counting down), digit by
// digit in either direction, so that an identity of DECIMAL(31,0) goes on past the range of 64
// bits and no end of 64 bits wraps round to the other.
CString NextNumber(const CString& strNumber, BOOL bCountsDown)
{
    CString strText = strNumber;
    strText.Trim();
    // A decimal column's value may come with a fraction, as in "41.000"; only the whole part
    // counts.
    const int nPoint = strText.Find(u'.');
    if (nPoint >= 0)
        strText = strText.Left(nPoint);
    const bool bNegative = !strText.IsEmpty() && strText[0] == u'-';
    std::u16string digits(strText.Mid(bNegative || (!strText.IsEmpty() && strText[0] == u'+') ? 1 : 0).View());
    // Leading zeros are dropped so that zero has the one form "0", which the comparisons below
    // rely on.
    const std::size_t nFirst = digits.find_first_not_of(u'0');
    digits = nFirst == std::u16string::npos ? u"0" : digits.substr(nFirst);
    // Away from zero the magnitude grows; towards it, it shrinks, crossing to 1 on the other side.
    const bool bGrows = digits == u"0" || bNegative == static_cast<bool>(bCountsDown);
    // Counting down, "-5" gives "-6" and "0" gives "-1"; counting up, "5" gives "6".
    if (bGrows)
        return CString(((bNegative || (digits == u"0" && bCountsDown)) ? u"-" : u"") + DigitsPlusOne(digits));
    const std::u16string smaller = DigitsMinusOne(digits);
    // Counting up, "-5" gives "-4", and "-1" gives "0" without a sign.
    return CString((bNegative && smaller != u"0" ? u"-" : u"") + smaller);
}

} // namespace

CZxDB2RowWriter::CZxDB2RowWriter(CZxDB2DatabaseConnection& connection, CZxDB2Table& table,
                                 CZxDB2RowStatements& statements, std::function<void()> fnReleaseReading)
    : m_connection(connection), m_table(table), m_statements(statements), m_fnReleaseReading(std::move(fnReleaseReading))
{
    // The field pointers are kept in table order, so one index serves for the field, the row's
    // value and the set flag. They still belong to the table info.
    const CList<CZxFieldInfo*>& lstFields = table.GetTableInfo()->GetFieldInfos();
    for (POSITION pos = lstFields.GetHeadPosition(); pos != nullptr;)
        m_fields.push_back(lstFields.GetNext(pos));
}

CZxDB2RowWriter::~CZxDB2RowWriter()
{
    // An exception leaving a destructor would end the program, so a failed restart is shown to the
    // user instead.
    try
    {
        RestartIdentity();
    }
    catch (const CZxException& e)
    {
        e.DoMessageBox(nullptr);
    }
}

// Picks the columns an INSERT names for this row. An identity column that is NULL is left out so
// that DB2 numbers the row; other NULL values stay in and are written as NULL.
std::vector<int> CZxDB2RowWriter::InsertColumns(const CZxVariant* pRow, const std::vector<BOOL>& set) const
{
    const BOOL bAnySet = std::find(set.begin(), set.end(), TRUE) != set.end();
    std::vector<int> columns;
    for (int i = 0; i < static_cast<int>(m_fields.size()); ++i)
    {
        const CZxFieldInfo& field = Field(i);
        // If no column is flagged, the row counts as given in full. Once one is flagged, a column
        // without a flag, or beyond the end of the flags, is left out.
        const BOOL bSet = !bAnySet || (i < static_cast<int>(set.size()) && set[i]);
        if (!field.GetSelected() || !bSet || (field.GetAutoIncrement() && pRow[i].IsNULL()))
            continue;
        columns.push_back(i);
    }
    return columns;
}

// True also when the identity column was left out because it is not selected or not set, since DB2
// generates its value then too.
BOOL CZxDB2RowWriter::OmitsIdentity(const std::vector<int>& columns) const
{
    for (int i = 0; i < static_cast<int>(m_fields.size()); ++i)
    {
        if (Field(i).GetAutoIncrement() && std::find(columns.begin(), columns.end(), i) == columns.end())
            return TRUE;
    }
    return FALSE;
}

void CZxDB2RowWriter::Insert(const CZxVariant* pRow, const std::vector<BOOL>& set)
{
    InsertRun(&pRow, 1, InsertColumns(pRow, set));
}

// A multi-row INSERT has one column list, so only neighbouring rows with equal columns share a
// run, and the order of the rows is kept. Identity values 1, 2, NULL, NULL, 5 give three runs: two
// rows from 0, two from 2 and one from 4.
std::vector<CZxDB2RowWriter::CRun> CZxDB2RowWriter::SplitRuns(const CZxBulkRows& rows,
                                                               const std::vector<BOOL>& set) const
{
    std::vector<CRun> runs;
    std::size_t nFirst = 0;
    while (nFirst < rows.size())
    {
        std::vector<int> columns = InsertColumns(rows[nFirst], set);
        std::size_t nEnd = nFirst + 1;
        // The run also ends at MAX_BULK_ROWS, which bounds the marks in one statement; the rest
        // starts a new run.
        while (nEnd < rows.size() && nEnd - nFirst < MAX_BULK_ROWS && InsertColumns(rows[nEnd], set) == columns)
            ++nEnd;
        runs.push_back({nFirst, static_cast<int>(nEnd - nFirst), std::move(columns)});
        nFirst = nEnd;
    }
    return runs;
}

// A single run is one statement, which succeeds or fails as a whole. Several runs go through a
// transaction; no rows means nothing to do.
void CZxDB2RowWriter::InsertBulk(const CZxBulkRows& rows, const std::vector<BOOL>& set)
{
    const std::vector<CRun> runs = SplitRuns(rows, set);
    if (runs.size() == 1)
        InsertRun(&rows[0], runs[0].nCount, runs[0].columns);
    else if (runs.size() > 1)
        InsertRunsTogether(rows, runs);
}

void CZxDB2RowWriter::InsertRunsTogether(const CZxBulkRows& rows, const std::vector<CRun>& runs)
{
    // The runs can set the identity note or, through RestartIdentity, clear it. The state from
    // before is kept so that a failure can put it back and the note does not speak of rows from
    // the failed batch.
    const int nIdentityField = m_nIdentityField;
    const BOOL bIdentityPending = m_bIdentityPending;
    try
    {
        m_connection.InTransaction([&] {
            for (const CRun& run : runs)
                InsertRun(&rows[run.nFirst], run.nCount, run.columns);
        });
    }
    catch (...)
    {
        m_nIdentityField = nIdentityField;
        m_bIdentityPending = bIdentityPending;
        throw;
    }
}

// The rows must all use the same columns, as SplitRuns arranges, because one column list and one
// set of parameter types serve them all.
void CZxDB2RowWriter::InsertRun(const CZxVariant* const* ppRows, int nCount, const std::vector<int>& columns)
{
    // DB2 is about to number a row itself: it must go on past the keys written so far.
    if (OmitsIdentity(columns))
        RestartIdentity();
    const CString strSql = m_statements.BuildInsert(columns, nCount);
    // One entry per mark, row after row: columns 0 and 2 for two rows give 0, 2, 0, 2.
    std::vector<int> parameters;
    for (int r = 0; r < nCount; ++r)
        parameters.insert(parameters.end(), columns.begin(), columns.end());
    IAdoCommand& command = Prepare(strSql, parameters);
    int nParameter = 0;
    for (int r = 0; r < nCount; ++r)
        nParameter = Bind(command, nParameter, ppRows[r], columns);
    Run(strSql, command);
    // Noted only after the statement has succeeded, so a failed insert leaves no restart pending
    // for its values.
    for (int r = 0; r < nCount; ++r)
        NoteIdentity(ppRows[r], columns);
}

// The text is the cache key: equal text means the same columns, rows and key marks, so the
// parameters are declared once and later calls only set new values. The reference holds until the
// command is dropped by a failed Run or by Refresh.
IAdoCommand& CZxDB2RowWriter::Prepare(const CString& strSql, const std::vector<int>& parameterFields)
{
    auto it = m_commands.find(strSql);
    if (it != m_commands.end())
        return *it->second;
    IAdoConnection* pConnection = m_connection.GetDB2();
    if (pConnection == nullptr)
        throw CZxDB2Exception(u"Connection is not established.");
    std::unique_ptr<IAdoCommand> pCommand = CZxDB2Exception::Translate([&] { return pConnection->CreateCommand(strSql); });
    for (int nField : parameterFields)
        pCommand->AppendParameter(CAdoParameter(CZxDB2Parameter::GetSqlType(Field(nField))));
    return *m_commands.emplace(strSql, std::move(pCommand)).first->second;
}

// Returns the position after the last one it filled, so that further rows or the key values can
// follow on in the same command.
int CZxDB2RowWriter::Bind(IAdoCommand& command, int nFirst, const CZxVariant* pRow, const std::vector<int>& columns)
{
    for (int nField : columns)
    {
        const CAdoValue value = CZxDB2Parameter::ToAdoValue(pRow[nField], Field(nField));
        CZxDB2Exception::Translate([&] { command.SetParameterValue(nFirst, value); });
        ++nFirst;
    }
    return nFirst;
}

int CZxDB2RowWriter::BindKey(IAdoCommand& command, int nFirst, const std::vector<CZxVariant>& keyValues)
{
    const std::vector<int>& keys = RequireKey();
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        // A NULL key value has no mark in the text, so it must not use up a position. The key 7,
        // NULL, 9 bound from position 3 puts 7 at 3 and 9 at 4, and returns 5.
        if (keyValues[i].IsNULL())
            continue;
        const CAdoValue value = CZxDB2Parameter::ToAdoValue(keyValues[i], Field(keys[i]));
        CZxDB2Exception::Translate([&] { command.SetParameterValue(nFirst, value); });
        ++nFirst;
    }
    return nFirst;
}

// Returns what the command reports as its number of rows. After a failure the command passed in no
// longer exists, so the caller must not touch its reference again.
LONGLONG CZxDB2RowWriter::Run(const CString& strSql, IAdoCommand& command)
{
    return CZxDB2Exception::Translate([&] {
        try
        {
            return command.Execute();
        }
        catch (const CPlatformException&)
        {
            // The failed statement is prepared afresh for the next row.
            m_commands.erase(strSql);
            // Passed on as the platform's exception, for the surrounding Translate to handle.
            throw;
        }
    });
}

// Only the column is remembered, not the value: RestartIdentity asks the table itself for the end,
// which also covers rows that were there before.
void CZxDB2RowWriter::NoteIdentity(const CZxVariant* pRow, const std::vector<int>& columns)
{
    for (int nField : columns)
    {
        if (Field(nField).GetAutoIncrement() && !pRow[nField].IsNULL())
        {
            m_nIdentityField = nField;
            m_bIdentityPending = TRUE;
        }
    }
}

void CZxDB2RowWriter::RestartIdentity()
{
    if (!m_bIdentityPending)
        return;
    // Cleared before the work starts, so one note leads to one attempt; a later insert with its
    // own identity value sets it again.
    m_bIdentityPending = FALSE;
    const auto* pField = dynamic_cast<const CZxSQLFieldInfo*>(&Field(m_nIdentityField));
    // A field that carries no step information is taken to count up.
    const BOOL bCountsDown = pField != nullptr && pField->GetAutoIncrementStepValue() < 0;
    std::unique_ptr<IAdoRecordset> pEnd =
        m_connection.Execute(m_statements.BuildIdentityEnd(m_nIdentityField, bCountsDown));
    const CString strEnd = CZxDB2Exception::Translate(
        [&] { return pEnd->IsEOF() ? CString() : CAdoValue::AsText(pEnd->GetValue(0)); });
    // Without an end value there is nothing to number after, and the numbering stays as it is.
    if (strEnd.IsEmpty())
        return;
    // The result just read and, through the callback, the reading side are let go first, because
    // the statement below alters the very table they read.
    pEnd.reset();
    m_fnReleaseReading();
    // Past the column's last value nothing can be inserted anyway: no restart is asked for there.
    const CString strNext = NextNumber(strEnd, bCountsDown);
    // A SMALLINT column that ends at 32767 would need 32768, which does not fit.
    if (!CZxDB2Types::FitsIntegerType(strNext, Field(m_nIdentityField).GetSQLType()))
        return;
    m_connection.ExecuteSQL(m_statements.BuildRestartIdentity(m_nIdentityField, strNext));
}

// A pending restart is carried out first; after that each statement is prepared again on its next
// use.
void CZxDB2RowWriter::Refresh()
{
    RestartIdentity();
    m_commands.clear();
}

// Guards every update and delete: without key columns their WHERE clause would be empty, so this
// must throw before the statement is run.
const std::vector<int>& CZxDB2RowWriter::RequireKey() const
{
    if (m_statements.GetKeyFields().empty())
    {
        CString strMessage;
        strMessage.Format(u"Table %s has neither a primary key nor a unique index: its rows cannot be updated or deleted.",
                          m_table.GetTableName().GetString());
        throw CZxDB2Exception(strMessage);
    }
    return m_statements.GetKeyFields();
}

// Lists the columns of the key marks in the order BindKey fills them; both skip NULL values and
// must keep doing so alike. One value per key column is expected.
std::vector<int> CZxDB2RowWriter::KeyParameterFields(const std::vector<CZxVariant>& keyValues) const
{
    const std::vector<int>& keys = RequireKey();
    std::vector<int> fields;
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        if (!keyValues[i].IsNULL())
            fields.push_back(keys[i]);
    }
    return fields;
}

std::vector<BOOL> CZxDB2RowWriter::NullKeys(const std::vector<CZxVariant>& keyValues) const
{
    std::vector<BOOL> nullKeys;
    for (const CZxVariant& value : keyValues)
        nullKeys.push_back(value.IsNULL());
    return nullKeys;
}

void CZxDB2RowWriter::RequireRowFound(LONGLONG nRows, const std::vector<CZxVariant>& keyValues) const
{
    // A count of 0 means that no row has the key as it was read, for instance because it was
    // deleted or its key changed since. Any other count passes, even a negative one.
    if (nRows != 0)
        return;
    const std::vector<int>& keys = RequireKey();
    CString strKey;
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        const CString strValue = keyValues[i].IsNULL() ? CString(u"NULL") : CString(keyValues[i].GetWString());
        strKey += (i == 0 ? u"" : u", ") + CZxSqlText::QuoteName(m_fields[keys[i]]->GetName()) + u" = " + strValue;
    }
    CString strMessage;
    strMessage.Format(u"No row of table %s has the key %s.", m_table.GetTableName().GetString(), strKey.GetString());
    throw CZxDB2Exception(strMessage);
}

void CZxDB2RowWriter::Update(const std::vector<CZxVariant>& keyValues, const CZxVariant* pRow)
{
    // Every column is written, as it stands in the row.
    std::vector<int> columns(m_fields.size());
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        columns[i] = i;
    // The written columns come first and the key after them, as in the text: three columns with
    // the key in column 0 give 0, 1, 2, 0. The key column appears twice because its new value and
    // the value to search for may differ, as when a row's key changes from 7 to 8.
    std::vector<int> parameters = columns;
    const std::vector<int> keyParameters = KeyParameterFields(keyValues);
    parameters.insert(parameters.end(), keyParameters.begin(), keyParameters.end());
    const CString strSql = m_statements.BuildUpdate(columns, NullKeys(keyValues));
    IAdoCommand& command = Prepare(strSql, parameters);
    // The inner call fills the written columns and returns the position of the first key mark,
    // where BindKey goes on.
    BindKey(command, Bind(command, 0, pRow, columns), keyValues);
    RequireRowFound(Run(strSql, command), keyValues);
}

void CZxDB2RowWriter::Delete(const std::vector<CZxVariant>& keyValues)
{
    const CString strSql = m_statements.BuildDelete(NullKeys(keyValues));
    // KeyParameterFields throws for a table without a key, before anything is prepared or run.
    IAdoCommand& command = Prepare(strSql, KeyParameterFields(keyValues));
    BindKey(command, 0, keyValues);
    RequireRowFound(Run(strSql, command), keyValues);
}
