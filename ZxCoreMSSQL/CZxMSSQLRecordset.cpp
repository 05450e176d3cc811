/*
 * Reads a table's rows forward over one open cursor and writes rows through statements with
 * parameters. Create comes first and sets the table and filter; a chunk opens its cursor there,
 * other reads open it when a page, a row or a value is first asked for. A page is only a countdown
 * on that cursor, and values are converted on request and forgotten when it moves. AddNew, AddBulk
 * and Edit set a mode that decides which row GetFieldValue and SetFieldValue work on; Update ends
 * the mode and sends the statement.
 */
#include "CZxMSSQLRecordset.h"

#include <algorithm>
#include <string>

#include "CAdoSqlType.h"
#include "CZxFilterInfo.h"
#include "CZxIndexFieldInfo.h"
#include "CZxIndexInfo.h"
#include "CZxMSSQLDatabaseConnection.h"
#include "CZxMSSQLFieldInfo.h"
#include "CZxMSSQLException.h"
#include "CZxMSSQLTable.h"
#include "CZxMSSQLTableInfo.h"
#include "CZxMSSQLTypes.h"
#include "CZxOdbcValueReader.h"
#include "CZxOdbcValueWriter.h"
#include "CZxSqlText.h"

namespace
{
// The alias of the row number in ranged statements.
const char16_t kRowNumber[] = u"orvane_row_number";

// Whether a type's values are written by the server alone (a row version).
BOOL IsRowVersion(const CString& strType)
{
    const CString strUpper = CZxMSSQLTypes::NormalizeType(strType);
    return strUpper == u"TIMESTAMP" || strUpper == u"ROWVERSION";
}

// The value as a whole number: an integer, or a text of digits (a driver that describes an
// aggregate's result as text); false for anything else.
bool WholeNumber(const CAdoValue& value, LONGLONG& nNumber)
{
    // NULL is what MIN and MAX give over no rows, so a chunk past the end of the table gets no key
    // range.
    if (value.IsNull())
        return false;
    if (value.GetKind() == ADO_VALUE_INTEGER)
    {
        nNumber = CAdoValue::AsInteger(value);
        return true;
    }
    const std::string strText = CAdoValue::AsText(value).ToUtf8();
    const std::size_t nDigits = strText.starts_with('-') ? 1 : 0;
    // Rejects an empty text, a lone minus sign and anything with a character other than digits:
    // "-42" gives -42, while "1.50" is refused and the chunk falls back to row numbers.
    if (strText.size() <= nDigits || strText.size() > 19 ||
        strText.find_first_not_of("0123456789", nDigits) != std::string::npos)
        return false;
    nNumber = std::stoll(strText);
    return true;
}

// SQL types a parameter may be declared with: ODBC's own. A driver's own type (SQL Server's
// datetimeoffset, time) takes its value as text, which the server converts exactly.
int ParameterType(int nSqlType)
{
    return nSqlType >= ADO_SQL_GUID && nSqlType <= ADO_SQL_TYPE_TIMESTAMP ? nSqlType : ADO_SQL_WVARCHAR;
}
} // namespace

CZxMSSQLRecordset::CZxMSSQLRecordset() = default;

CZxMSSQLRecordset::~CZxMSSQLRecordset() = default;

CZxMSSQLDatabaseConnection& CZxMSSQLRecordset::GetConnection() const
{
    // The table is null before Create, and also after a Create whose table was of another class.
    if (m_pTable == nullptr)
        throw CZxMSSQLException(u"The recordset has no table.");
    return m_pTable->GetConnection();
}

CZxFieldInfo& CZxMSSQLRecordset::FieldAt(int nIndex) const
{
    auto& fields = m_pTable->GetMSSQLTableInfo()->GetFieldInfos();
    return *fields.GetAt(fields.FindIndex(nIndex));
}

void CZxMSSQLRecordset::Create(CZxTable* pTable, CZxFilterInfo* pFilter, int)
{
    m_pTable = dynamic_cast<CZxMSSQLTable*>(pTable);
    GetConnection();
    m_pFilter.reset(pFilter != nullptr ? pFilter->Clone() : nullptr);
    m_pCommand.reset();
    m_bChunk = FALSE;
    // Comes after m_pTable is set, because it sizes the value buffers by the new table's field
    // count.
    CloseCursor();
    m_nRecordCount = -1;
}

void CZxMSSQLRecordset::Create(CZxTable* pTable, CZxFilterInfo* pFilter, long nChunkStart, int nChunkSize,
                               const CString& strKeyColumns)
{
    Create(pTable, pFilter, 0);
    m_bChunk = TRUE;
    m_nChunkStart = std::max(0L, nChunkStart);
    m_nChunkSize = std::max(0, nChunkSize);
    m_strChunkKeys = strKeyColumns;
    // The chunk's rows are counted with its key range where there is one: a count of the whole
    // table for every chunk would scan the table once per chunk.
    if (!FindKeyRange())
    {
        const long nTotal = CountRows(BuildSelectList() + BuildFromWhere());
        // Counts what is left after the start, within the chunk's size: of 25 rows, a chunk from
        // 20 with size 10 has 5, and one from 30 has 0.
        m_nRecordCount = std::clamp(nTotal - m_nChunkStart, 0L, static_cast<long>(m_nChunkSize));
    }
    OpenCursor(BuildChunkSelect(m_nChunkStart, m_nChunkSize), INT_MAX);
}

// Names the columns in field order, so that a field's index is also its position in the result;
// GetFieldValue and ColumnType rely on that.
CString CZxMSSQLRecordset::BuildSelectList() const
{
    CString strList;
    for (int i = 0; i < m_pTable->GetFieldCount(); ++i)
        strList += (i == 0 ? u"SELECT " : u", ") + GetConnection().QuoteName(FieldAt(i).GetName());
    return strList;
}

CString CZxMSSQLRecordset::BuildFromWhere() const
{
    // A filter's own SQL text is used only when it has no conditions. It becomes a derived table,
    // so the column list, the count and the row numbers can be wrapped around it as around a plain
    // table.
    if (m_pFilter != nullptr && m_pFilter->GetConditions().IsEmpty() && m_pFilter->GetUseSQLQuery() &&
        !m_pFilter->GetSQLQuery().IsEmpty())
        return u" FROM (" + m_pFilter->GetSQLQuery() + u") T";
    CString strText = u" FROM " + m_pTable->GetRowName();
    if (m_pFilter != nullptr && !m_pFilter->GetConditions().IsEmpty())
        strText += u" WHERE " + GetConnection().Guard([&] { return m_pFilter->BuildQuery(); });
    return strText;
}

CString CZxMSSQLRecordset::BuildKeyOrder() const
{
    CString strOrder;
    for (int nColumn : KeyColumns())
        strOrder += (strOrder.IsEmpty() ? u"" : u", ") + GetConnection().QuoteName(FieldAt(nColumn).GetName());
    return strOrder;
}

// The caller's sort wins over the key list passed in, and that list over the table's own key. With
// no key and bAll FALSE the result is empty, and BuildSelect leaves out ORDER BY.
CString CZxMSSQLRecordset::BuildOrder(const CString& strKeyColumns, BOOL bAll) const
{
    if (!m_strSort.IsEmpty())
        return m_strSort;
    if (!strKeyColumns.IsEmpty())
        return strKeyColumns;
    // Rows in a stable order: the key where there is one, else (for ranges, which must not
    // overlap) every column.
    const CZxIndexInfo* pKey = m_pTable->GetMSSQLTableInfo()->GetShortestKeyIndex();
    if (pKey != nullptr || bAll)
        return BuildKeyOrder();
    return CString();
}

CString CZxMSSQLRecordset::BuildSelect() const
{
    const CString strOrder = BuildOrder(CString(), FALSE);
    return BuildSelectList() + BuildFromWhere() + (strOrder.IsEmpty() ? CString() : u" ORDER BY " + strOrder);
}

// Numbers the rows by the key alone, takes those of the chunk and stores their lowest and highest
// key with their count. With keys 1, 2, 5, 9 and 12, start 1 and size 3, the numbers 2 to 4 give
// the range 2 to 9 and a count of 3. BuildChunkSelect then reads by that range; on FALSE,
// m_strRangeKey stays empty and it numbers the full rows instead.
BOOL CZxMSSQLRecordset::FindKeyRange()
{
    m_strRangeKey.Empty();
    const CString& strKey = m_strChunkKeys;
    // One key column, quoted as "name" with its quotes doubled, and no sort of the caller's.
    if (!m_strSort.IsEmpty() || strKey.GetLength() < 3 || strKey[0] != u'"' || strKey.Right(1) != u"\"" ||
        strKey.Find(u"\", \"") >= 0)
        return FALSE;
    CString strName = strKey.Mid(1, strKey.GetLength() - 2);
    strName.Replace(u"\"\"", u"\"");
    // MIN and MAX skip NULLs, so a nullable key could leave rows out of the range; such a key is
    // refused below, along with unknown and non-numeric columns.
    const int nColumn = m_pTable->GetFieldIndexByName(strName);
    // A text key's values compare as texts, which bounds written as numbers would not.
    if (nColumn < 0 || FieldAt(nColumn).GetNULLable() != 0 || FieldAt(nColumn).GetDataType() != DT_NUMBER)
        return FALSE;
    CString strRange;
    strRange.Format(u" WHERE %s > %ld AND %s <= %ld", kRowNumber, m_nChunkStart, kRowNumber,
                    m_nChunkStart + m_nChunkSize);
    std::unique_ptr<IAdoRecordset> pRows =
        GetConnection().Execute(u"SELECT MIN(" + strKey + u"), MAX(" + strKey + u"), COUNT(*) FROM (SELECT " + strKey +
                                u", ROW_NUMBER() OVER (ORDER BY " + strKey + u") AS " + kRowNumber + BuildFromWhere() +
                                u") T" + strRange);
    return GetConnection().Guard([&]() -> BOOL {
        if (pRows->IsEOF())
            return FALSE;
        const CAdoValue from = pRows->GetValue(0);
        const CAdoValue to = pRows->GetValue(1);
        if (!WholeNumber(from, m_nKeyFrom) || !WholeNumber(to, m_nKeyTo))
            return FALSE;
        m_strRangeKey = strKey;
        m_nRecordCount = static_cast<long>(CAdoValue::AsInteger(pRows->GetValue(2)));
        return TRUE;
    });
}

CString CZxMSSQLRecordset::BuildChunkSelect(long nChunkStart, int nChunkSize) const
{
    if (!m_strRangeKey.IsEmpty())
    {
        const CString strRange = u" WHERE " + m_strRangeKey + u" >= " + CString(std::to_string(m_nKeyFrom)) + u" AND " +
                                 m_strRangeKey + u" <= " + CString(std::to_string(m_nKeyTo)) + u" ORDER BY " +
                                 m_strRangeKey;
        return BuildSelectList() + u" FROM (" + BuildSelectList() + BuildFromWhere() + u") T" + strRange;
    }
    // ROW_NUMBER counts from 1 and nChunkStart from 0, hence the open lower bound: start 20 and
    // size 10 take the numbers 21 to 30.
    CString strRange;
    strRange.Format(u" WHERE %s > %ld AND %s <= %ld ORDER BY %s", kRowNumber, nChunkStart, kRowNumber,
                    nChunkStart + nChunkSize, kRowNumber);
    const CString strList = BuildSelectList();
    return strList + u" FROM (" + strList + u", ROW_NUMBER() OVER (ORDER BY " + BuildOrder(m_strChunkKeys, TRUE) +
           u") AS " + kRowNumber + BuildFromWhere() + u") T" + strRange;
}

// Takes a SELECT without ORDER BY, which SQL Server refuses in a plain derived table; callers
// therefore pass the select list and FROM part instead of BuildSelect().
long CZxMSSQLRecordset::CountRows(const CString& strSelect)
{
    std::unique_ptr<IAdoRecordset> pRows = GetConnection().Execute(u"SELECT COUNT(*) FROM (" + strSelect + u") T");
    return GetConnection().Guard([&]() -> long {
        return pRows->IsEOF() ? 0 : static_cast<long>(CAdoValue::AsInteger(pRows->GetValue(0)));
    });
}

void CZxMSSQLRecordset::OpenCursor(const CString& strSql, int nPageLeft)
{
    // The old cursor goes first: if Execute throws, the recordset is left with no cursor and the
    // next read tries again.
    CloseCursor();
    m_pRows = GetConnection().Execute(strSql);
    m_nPageLeft = nPageLeft;
}

void CZxMSSQLRecordset::CloseCursor()
{
    m_pRows.reset();
    m_nPageLeft = 0;
    ForgetValues();
}

void CZxMSSQLRecordset::ForgetValues()
{
    const std::size_t nFields = m_pTable != nullptr ? static_cast<std::size_t>(m_pTable->GetFieldCount()) : 0;
    // Resizing to the same count keeps the old values in place; m_valuesRead, not m_values, tells
    // which belong to the current row. A pointer from GetFieldValue is therefore good only until
    // the cursor moves.
    m_values.resize(nFields);
    m_valuesRead.assign(nFields, FALSE);
    m_bRowHere = FALSE;
}

long CZxMSSQLRecordset::GetRecordCount()
{
    // A negative count is one not yet taken. Once taken it is kept, also after rows are added or
    // deleted, until RefreshRecordset, Create or a new filter clears it.
    if (m_nRecordCount < 0)
        m_nRecordCount = CountRows(BuildSelectList() + BuildFromWhere());
    return m_nRecordCount;
}

int CZxMSSQLRecordset::GetNextRecordset(CZxTable*, CZxFilterInfo* pFilter, int nQuant)
{
    // Filters are compared by the text they build, so an equal filter in another object keeps the
    // cursor and its place. A null filter means no change, not the removal of the current one.
    if (pFilter != nullptr && (m_pFilter == nullptr || pFilter->BuildQuery() != m_pFilter->BuildQuery()))
    {
        m_pFilter.reset(pFilter->Clone());
        CloseCursor();
        m_nRecordCount = -1;
    }
    int nPage = nQuant > 0 ? nQuant : m_nPageSize;
    if (m_nMaxQuant > 0)
        nPage = std::min(nPage, static_cast<int>(m_nMaxQuant));
    if (m_pRows == nullptr)
        OpenCursor(m_bChunk ? BuildChunkSelect(m_nChunkStart, m_nChunkSize) : BuildSelect(), nPage);
    // MoveNext has already stepped past the last row of the page before, so the open cursor stands
    // on the first row of this one. If the caller stopped early, the page starts at the row it
    // stopped on.
    m_nPageLeft = nPage;
    ForgetValues();
    return !GetEOF();
}

int CZxMSSQLRecordset::SetSort(const CString& strFieldName, int bAscending)
{
    // Replaces any earlier sort. Closing the cursor makes the next read run a new statement; the
    // record count stays, since order does not change it.
    m_strSort = GetConnection().QuoteName(strFieldName) + (bAscending ? u" ASC" : u" DESC");
    CloseCursor();
    return TRUE;
}

int CZxMSSQLRecordset::SetSort(int nFieldIndex, int bAscending)
{
    if (nFieldIndex < 0 || nFieldIndex >= GetFieldCount())
        return FALSE;
    return SetSort(FieldAt(nFieldIndex).GetName(), bAscending);
}

int CZxMSSQLRecordset::GetFieldCount()
{
    return m_pTable != nullptr ? m_pTable->GetFieldCount() : 0;
}

int CZxMSSQLRecordset::GetEOF()
{
    if (m_pRows == nullptr)
    {
        // A recordset read without pages (a lookup under a key filter) reads all its rows.
        if (m_pTable == nullptr || m_nMode == MODE_INSERT || m_nMode == MODE_BULK)
            return TRUE;
        OpenCursor(m_bChunk ? BuildChunkSelect(m_nChunkStart, m_nChunkSize) : BuildSelect(), INT_MAX);
    }
    // Asked again for every value of a row: the answer holds until the cursor moves.
    if (m_bRowHere)
        return FALSE;
    m_bRowHere = m_nPageLeft > 0 && !GetConnection().Guard([&]() -> int { return m_pRows->IsEOF(); });
    return !m_bRowHere;
}

int CZxMSSQLRecordset::MoveNext()
{
    if (GetEOF())
        return FALSE;
    // A row passed is freed: a table of any size is read in constant memory.
    GetConnection().Guard([&] {
        m_pRows->MoveNext();
        m_pRows->DiscardPrevious();
    });
    // Counts down after the cursor has moved, so on a page of 2 the second call returns FALSE with
    // the cursor already on row 3, where the next page begins.
    --m_nPageLeft;
    ForgetValues();
    return !GetEOF();
}

int CZxMSSQLRecordset::MoveOffset(long nOffset)
{
    // Steps stay within the current page, and those made before a FALSE cannot be undone. An
    // offset of 0 just tells whether there is a current row.
    if (nOffset < 0)
        return FALSE;
    for (long i = 0; i < nOffset; ++i)
    {
        if (!MoveNext())
            return FALSE;
    }
    return !GetEOF();
}

int CZxMSSQLRecordset::MovePrev()
{
    return FALSE;
}

int CZxMSSQLRecordset::MoveFirst()
{
    return !GetEOF();
}

// The mode picks the source: the row being written in insert and edit mode, the caller's row in
// bulk mode, otherwise the cursor's row. The pointer leads into that storage and is not a copy.
CZxVariant* CZxMSSQLRecordset::GetFieldValue(int nFieldIndex)
{
    if (nFieldIndex < 0 || nFieldIndex >= GetFieldCount())
        return nullptr;
    const auto nIndex = static_cast<std::size_t>(nFieldIndex);
    if (m_nMode == MODE_INSERT || m_nMode == MODE_EDIT)
        return &m_row[nIndex];
    if (m_nMode == MODE_BULK)
        return m_pBulkRow != nullptr ? &m_pBulkRow[nIndex] : nullptr;
    if (GetEOF())
        return nullptr;
    if (!m_valuesRead[nIndex])
    {
        GetConnection().Guard([&] { CZxOdbcValueReader::ToVariant(m_pRows->GetValue(nFieldIndex), m_values[nIndex]); });
        m_valuesRead[nIndex] = TRUE;
    }
    return &m_values[nIndex];
}

// The values are indexed by field position, not by order in positions, so the vector must already
// reach past the highest position asked for: positions 0 and 4 fill values[0] and values[4].
void CZxMSSQLRecordset::TakeFieldValues(const std::vector<std::size_t>& positions, std::vector<CZxVariant>& values)
{
    // GetEOF first: it opens the cursor, which sizes the values.
    const BOOL bReading = m_nMode != MODE_INSERT && m_nMode != MODE_EDIT && m_nMode != MODE_BULK;
    if (!bReading || GetEOF())
        return CZxRecordset::TakeFieldValues(positions, values);
    const std::size_t nFields = m_valuesRead.size();
    // One guard for the row: a row copy takes every value of every row here.
    GetConnection().Guard([&] {
        for (const std::size_t nPosition : positions)
        {
            if (nPosition >= nFields)
                values[nPosition] = CZxVariant();
            else if (m_valuesRead[nPosition])
                values[nPosition] = m_values[nPosition];
            else
                CZxOdbcValueReader::ToVariant(m_pRows->GetValue(static_cast<int>(nPosition)), values[nPosition]);
        }
    });
}

CZxVariant* CZxMSSQLRecordset::GetFieldValue(const CString& strFieldName)
{
    return GetFieldValue(m_pTable != nullptr ? m_pTable->GetFieldIndexByName(strFieldName) : -1);
}

int CZxMSSQLRecordset::SetFieldValue(int nFieldIndex, CZxVariant* pValue)
{
    if (nFieldIndex < 0 || nFieldIndex >= GetFieldCount())
        return FALSE;
    const auto nIndex = static_cast<std::size_t>(nFieldIndex);
    // A null pointer puts in a fresh value of the field's own type. Otherwise the value is copied,
    // so the caller keeps pValue.
    const CZxVariant value = pValue != nullptr ? *pValue : CZxVariant(static_cast<int>(FieldAt(nFieldIndex).GetDataType()));
    switch (m_nMode)
    {
    case MODE_INSERT:
    case MODE_EDIT:
        m_row[nIndex] = value;
        m_columnsSet[nIndex] = TRUE;
        return TRUE;
    case MODE_BULK:
        if (m_pBulkRow != nullptr)
            m_pBulkRow[nIndex] = value;
        return TRUE;
    default:
        return FALSE;
    }
}

int CZxMSSQLRecordset::SetFieldValue(const CString& strFieldName, CZxVariant* pValue)
{
    return SetFieldValue(m_pTable != nullptr ? m_pTable->GetFieldIndexByName(strFieldName) : -1, pValue);
}

int CZxMSSQLRecordset::AddNew()
{
    // Starts a row with a fresh value for each field. Columns left unset stay out of the INSERT,
    // so the server's defaults apply to them.
    m_nMode = MODE_INSERT;
    m_row.clear();
    for (int i = 0; i < GetFieldCount(); ++i)
        m_row.emplace_back(static_cast<int>(FieldAt(i).GetDataType()));
    m_columnsSet.assign(m_row.size(), FALSE);
    return TRUE;
}

int CZxMSSQLRecordset::AddBulk(CZxVariant* pRow)
{
    // The row is kept as a pointer and filled by SetFieldValue, so it must stay alive meanwhile.
    // Update sends the rows of m_arrBulkRows, not this pointer.
    m_nMode = MODE_BULK;
    m_pBulkRow = pRow;
    return TRUE;
}

int CZxMSSQLRecordset::Edit()
{
    if (GetEOF())
        return FALSE;
    m_original.clear();
    for (int i = 0; i < GetFieldCount(); ++i)
        m_original.push_back(*GetFieldValue(i));
    m_row = m_original;
    m_columnsSet.assign(m_row.size(), FALSE);
    // Set last, because in edit mode GetFieldValue would give m_row instead of the cursor's values
    // copied above.
    m_nMode = MODE_EDIT;
    return TRUE;
}

int CZxMSSQLRecordset::IsEditMode()
{
    return m_nMode == MODE_EDIT;
}

// The server refuses values for row versions and computed columns, so the writing statements must
// skip them. A field that is not a CZxMSSQLFieldInfo is taken as not computed.
BOOL CZxMSSQLRecordset::IsWritable(int nColumn) const
{
    const CZxFieldInfo& field = FieldAt(nColumn);
    const auto* pFamilyField = dynamic_cast<const CZxMSSQLFieldInfo*>(&field);
    return !IsRowVersion(field.GetSQLType()) && (pFamilyField == nullptr || !pFamilyField->IsComputed());
}

CZxOdbcValueWriter::CColumn CZxMSSQLRecordset::WrittenColumn(int nColumn)
{
    const CAdoField& type = ColumnType(nColumn);
    // SQL Server reports the fraction digits of its datetime2, datetime and smalldatetime
    // columns; another driver's report is no promise of what its column keeps.
    const int nDigits = GetConnection().IsSqlServer() ? type.GetScale() : -1;
    return {type.GetName(), type.GetSqlType(), nDigits};
}

const CAdoField& CZxMSSQLRecordset::ColumnType(int nColumn)
{
    // The condition 1 = 0 brings the column descriptions without any rows. They come in field
    // order, so nColumn indexes them directly.
    if (m_columnTypes.empty())
    {
        std::unique_ptr<IAdoRecordset> pRows = GetConnection().Execute(BuildSelectList() + u" FROM " +
                                                                       m_pTable->GetRowName() + u" WHERE 1 = 0");
        GetConnection().Guard([&] {
            for (int i = 0; i < pRows->GetFieldCount(); ++i)
                m_columnTypes.push_back(pRows->GetField(i));
        });
    }
    return m_columnTypes.at(static_cast<std::size_t>(nColumn));
}

// SQL Server lets a session have IDENTITY_INSERT on for one table at a time, so leaving it on
// would make the switch for another table fail; hence the OFF on both paths.
template <class F>
void CZxMSSQLRecordset::WithIdentityInsert(BOOL bIdentity, F&& fnWrite)
{
    CZxMSSQLDatabaseConnection& connection = GetConnection();
    if (!bIdentity || !connection.IsSqlServer())
    {
        fnWrite();
        return;
    }
    const CString strTable = m_pTable->GetStructureName();
    connection.ExecuteSQL(u"SET IDENTITY_INSERT " + strTable + u" ON");
    try
    {
        fnWrite();
    }
    catch (...)
    {
        try
        {
            connection.ExecuteSQL(u"SET IDENTITY_INSERT " + strTable + u" OFF");
        }
        catch (...)
        {
            // The write's own failure is the one to report.
        }
        throw;
    }
    connection.ExecuteSQL(u"SET IDENTITY_INSERT " + strTable + u" OFF");
}

void CZxMSSQLRecordset::InsertRows(const std::vector<const CZxVariant*>& rows, const std::vector<int>& columns)
{
    // An empty column list would also divide by zero below.
    if (rows.empty() || columns.empty())
        return;
    BOOL bIdentity = FALSE;
    for (int nColumn : columns)
        bIdentity = bIdentity || FieldAt(nColumn).GetAutoIncrement();
    // With 10 columns, 2099 / 10 gives 209 rows per statement; with 2 columns, 1049 is cut to
    // 1000; more columns than parameters give 0, raised to 1 so that the loop advances.
    const std::size_t nPerStatement = static_cast<std::size_t>(
        std::max(1, std::min(MAX_VALUES_ROWS, MAX_PARAMETERS / static_cast<int>(columns.size()))));
    // The column types are read before the session is switched to identity values.
    ColumnType(columns.front());
    WithIdentityInsert(bIdentity, [&] {
        // 500 rows of 10 columns go as 209, 209 and 82; the second statement reuses the first
        // one's command and the third needs its own.
        for (std::size_t nFirst = 0; nFirst < rows.size(); nFirst += nPerStatement)
            RunInsert(rows, nFirst, std::min(nPerStatement, rows.size() - nFirst), columns);
    });
}

// The marks run row by row and, within a row, in the order of columns. RunInsert numbers its
// parameters the same way: with 2 columns, the second row's first value is parameter 2, counted
// from 0.
CString CZxMSSQLRecordset::BuildInsert(std::size_t nCount, const std::vector<int>& columns) const
{
    CString strColumns;
    CString strMarks;
    for (int nColumn : columns)
    {
        strColumns += (strColumns.IsEmpty() ? u"" : u", ") + GetConnection().QuoteName(FieldAt(nColumn).GetName());
        strMarks += strMarks.IsEmpty() ? u"(?" : u", ?";
    }
    strMarks += u")";
    CString strSql = u"INSERT INTO " + m_pTable->GetRowName() + u" (" + strColumns + u") VALUES ";
    for (std::size_t i = 0; i < nCount; ++i)
        strSql += (i == 0 ? u"" : u", ") + strMarks;
    return strSql;
}

void CZxMSSQLRecordset::RunInsert(const std::vector<const CZxVariant*>& rows, std::size_t nFirst, std::size_t nCount,
                                  const std::vector<int>& columns)
{
    CZxMSSQLDatabaseConnection& connection = GetConnection();
    // Batches of one shape (rows and columns) reuse one prepared statement, its parameters
    // declared once.
    if (m_pCommand == nullptr || m_nCommandRows != nCount || m_commandColumns != columns)
    {
        // The members below are replaced only after all parameters are declared, so a failure on
        // the way leaves no command and the next call prepares one.
        m_pCommand.reset();
        std::unique_ptr<IAdoCommand> pCommand = connection.CreateCommand(BuildInsert(nCount, columns));
        std::vector<CZxOdbcValueWriter::CColumn> writtenColumns;
        connection.Guard([&] {
            for (int nColumn : columns)
                writtenColumns.push_back(WrittenColumn(nColumn));
            for (std::size_t i = 0; i < nCount; ++i)
                for (const CZxOdbcValueWriter::CColumn& column : writtenColumns)
                    pCommand->AppendParameter(CAdoParameter(ParameterType(column.nSqlType)));
        });
        m_pCommand = std::move(pCommand);
        m_nCommandRows = nCount;
        m_commandColumns = columns;
        m_writtenColumns = std::move(writtenColumns);
    }
    connection.Guard([&] {
        int nParameter = 0;
        for (std::size_t i = 0; i < nCount; ++i)
            for (std::size_t j = 0; j < columns.size(); ++j)
                m_pCommand->SetParameterValue(nParameter++, m_valueWriter.ToAdoValue(rows[nFirst + i][columns[j]],
                                                                                     m_writtenColumns[j]));
        m_pCommand->Execute();
    });
}

int CZxMSSQLRecordset::Update(int)
{
    const int nMode = m_nMode;
    // The mode ends before anything is sent, so a failed write also leaves the recordset out of
    // edit, insert or bulk mode.
    m_nMode = MODE_NONE;
    if (nMode == MODE_EDIT)
    {
        UpdateRow();
        return TRUE;
    }
    std::vector<const CZxVariant*> rows;
    if (nMode == MODE_INSERT)
        rows.push_back(m_row.data());
    else if (nMode == MODE_BULK)
        rows.assign(m_arrBulkRows.begin(), m_arrBulkRows.end());
    else
        return FALSE;
    // Every writable column; an identity column only where a row brings its value.
    std::vector<int> columns;
    for (int i = 0; i < GetFieldCount(); ++i)
    {
        if (!IsWritable(i) || (nMode == MODE_INSERT && !m_columnsSet[static_cast<std::size_t>(i)]))
            continue;
        const BOOL bHasValue = std::any_of(rows.begin(), rows.end(), [&](const CZxVariant* pRow) { return !pRow[i].IsNULL(); });
        if (!FieldAt(i).GetAutoIncrement() || bHasValue)
            columns.push_back(i);
    }
    InsertRows(rows, columns);
    if (!rows.empty())
    {
        // A copy of the last row sent and its columns feed getDiffQuery; after a bulk write only
        // that one row is kept.
        m_lastRow.assign(rows.back(), rows.back() + GetFieldCount());
        m_lastColumns = columns;
    }
    m_pBulkRow = nullptr;
    return TRUE;
}

std::vector<int> CZxMSSQLRecordset::KeyColumns() const
{
    std::vector<int> columns;
    const CZxIndexInfo* pKey = m_pTable->GetMSSQLTableInfo()->GetShortestKeyIndex();
    if (pKey != nullptr)
    {
        POSITION pos = pKey->GetIndexFieldInfos().GetHeadPosition();
        while (pos != nullptr)
        {
            const CZxIndexFieldInfo* pColumn = pKey->GetIndexFieldInfos().GetNext(pos);
            const int nColumn = m_pTable->GetFieldIndexByName(pColumn->GetFieldName());
            if (nColumn >= 0)
                columns.push_back(nColumn);
        }
    }
    if (columns.empty())
    {
        for (int i = 0; i < m_pTable->GetFieldCount(); ++i)
            columns.push_back(i);
    }
    return columns;
}

// NULL needs IS NULL, as "= ?" matches no NULL. Each mark adds its column to parameterColumns in
// order: for key columns a and b with b NULL, the text is WHERE a = ? AND b IS NULL and the list
// holds a's index alone.
CString CZxMSSQLRecordset::BuildKeyWhere(const std::vector<CZxVariant>& row, std::vector<int>& parameterColumns)
{
    CString strWhere;
    for (int nColumn : KeyColumns())
    {
        const CString strName = GetConnection().QuoteName(FieldAt(nColumn).GetName());
        strWhere += strWhere.IsEmpty() ? u" WHERE " : u" AND ";
        if (row[static_cast<std::size_t>(nColumn)].IsNULL())
            strWhere += strName + u" IS NULL";
        else
        {
            strWhere += strName + u" = ?";
            parameterColumns.push_back(nColumn);
        }
    }
    return strWhere;
}

void CZxMSSQLRecordset::Execute(const CString& strSql, const std::vector<std::pair<int, const CZxVariant*>>& values)
{
    // The pairs must come in the order of the marks in strSql. The command is not kept, as the
    // text varies with the columns set and the NULLs in the key.
    std::unique_ptr<IAdoCommand> pCommand = GetConnection().CreateCommand(strSql);
    GetConnection().Guard([&] {
        for (const auto& [nColumn, pValue] : values)
        {
            const CAdoField& type = ColumnType(nColumn);
            const int nParameter = pCommand->AppendParameter(CAdoParameter(ParameterType(type.GetSqlType())));
            pCommand->SetParameterValue(nParameter, m_valueWriter.ToAdoValue(*pValue, WrittenColumn(nColumn)));
        }
        pCommand->Execute();
    });
}

void CZxMSSQLRecordset::UpdateRow()
{
    CString strSet;
    std::vector<std::pair<int, const CZxVariant*>> values;
    BOOL bIdentity = FALSE;
    for (int i = 0; i < GetFieldCount(); ++i)
    {
        if (!m_columnsSet[static_cast<std::size_t>(i)] || !IsWritable(i))
            continue;
        // SQL Server never changes an identity value in place.
        if (FieldAt(i).GetAutoIncrement())
        {
            bIdentity = bIdentity || m_row[static_cast<std::size_t>(i)] != m_original[static_cast<std::size_t>(i)];
            continue;
        }
        strSet += (strSet.IsEmpty() ? u" SET " : u", ") + GetConnection().QuoteName(FieldAt(i).GetName()) + u" = ?";
        values.emplace_back(i, &m_row[static_cast<std::size_t>(i)]);
    }
    // Raised before any statement goes out, so no other column is changed either. Setting an
    // identity column to the value it already has is accepted and just left out of SET.
    if (bIdentity)
        GetConnection().ThrowError(u"The value of an identity column cannot be changed.");
    if (strSet.IsEmpty())
        return;
    std::vector<int> keyColumns;
    // The row is found by the values it had when Edit was called: changing a key from 5 to 7 sets
    // 7 where the key is 5. The key values follow the SET values, matching the marks in the text.
    const CString strWhere = BuildKeyWhere(m_original, keyColumns);
    for (int nColumn : keyColumns)
        values.emplace_back(nColumn, &m_original[static_cast<std::size_t>(nColumn)]);
    Execute(u"UPDATE " + m_pTable->GetRowName() + strSet + strWhere, values);
}

int CZxMSSQLRecordset::DeleteRecord()
{
    if (GetEOF())
        return FALSE;
    std::vector<CZxVariant> row;
    for (int i = 0; i < GetFieldCount(); ++i)
        row.push_back(*GetFieldValue(i));
    std::vector<int> keyColumns;
    const CString strWhere = BuildKeyWhere(row, keyColumns);
    std::vector<std::pair<int, const CZxVariant*>> values;
    for (int nColumn : keyColumns)
        values.emplace_back(nColumn, &row[static_cast<std::size_t>(nColumn)]);
    // The cursor does not move: the deleted row stays current until MoveNext.
    Execute(u"DELETE FROM " + m_pTable->GetRowName() + strWhere, values);
    return TRUE;
}

CString CZxMSSQLRecordset::Literal(int nColumn, const CZxVariant& value) const
{
    const CZxFieldInfo& field = FieldAt(nColumn);
    bool bWarning = false;
    return CZxMSSQLTypes::FormatValue(value, field.GetDataType(), field.GetSQLType(), &bWarning);
}

CString CZxMSSQLRecordset::getDiffQuery(QUERY_TYPE nType)
{
    if (m_pTable == nullptr || m_lastRow.empty())
        return CString();
    const CString strTable = m_pTable->GetStructureName();
    if (nType == QUERY_UNDO)
    {
        CString strWhere;
        for (int nColumn : KeyColumns())
        {
            const CZxVariant& value = m_lastRow[static_cast<std::size_t>(nColumn)];
            const CString strName = CZxMSSQLTypes::QuoteName(FieldAt(nColumn).GetName());
            strWhere += (strWhere.IsEmpty() ? u" WHERE " : u" AND ") +
                        (value.IsNULL() ? strName + u" IS NULL" : strName + u" = " + Literal(nColumn, value));
        }
        return u"DELETE FROM " + strTable + strWhere;
    }
    CString strColumns;
    CString strValues;
    // These are the columns of the INSERT that was sent, so row versions, computed columns and
    // unset ones stay out of the script too.
    for (int nColumn : m_lastColumns)
    {
        const CString strSeparator = strColumns.IsEmpty() ? u"" : u", ";
        strColumns += strSeparator + CZxMSSQLTypes::QuoteName(FieldAt(nColumn).GetName());
        strValues += strSeparator + Literal(nColumn, m_lastRow[static_cast<std::size_t>(nColumn)]);
    }
    return u"INSERT INTO " + strTable + u" (" + strColumns + u") VALUES (" + strValues + u")";
}

void CZxMSSQLRecordset::RefreshRecordset()
{
    // Table, filter and sort stay. The next read runs its statement again, the next GetRecordCount
    // counts again, and a row being edited or added is dropped.
    CloseCursor();
    m_nRecordCount = -1;
    m_nMode = MODE_NONE;
}

void CZxMSSQLRecordset::SetQuantizationParameters(unsigned int nMaxQuant)
{
    m_nMaxQuant = nMaxQuant;
}

CZxDatabaseConnection* CZxMSSQLRecordset::GetDatabaseConnection()
{
    return m_pTable != nullptr ? m_pTable->GetDatabaseConnection() : nullptr;
}

CZxTableSet* CZxMSSQLRecordset::GetTableSet()
{
    return m_pTable != nullptr ? m_pTable->GetTableSet() : nullptr;
}

CZxTable* CZxMSSQLRecordset::GetTable()
{
    return m_pTable;
}
