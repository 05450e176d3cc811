/*
 * Reads a DB2 table's rows, whole or in pages, and writes changes back. Create binds table, filter
 * and statements through Prepare and opens a result; m_nRow then counts the cursor's place, and
 * m_nPageRows caps the page, or is -1 for no cap. For writing, Edit, AddNew, AddBulk or
 * DeleteRecord sets m_nMode, SetFieldValue fills m_rowValues, and Update passes them to a row
 * writer made on first need. The writer can drop the result, so reading after a write may need a
 * new Create.
 */
#include "CZxDB2Recordset.h"

#include <algorithm>
#include <climits>

#include "CAdoException.h"
#include "CZxDB2DatabaseConnection.h"
#include "CZxDB2Exception.h"
#include "CZxDB2RowWriter.h"
#include "CZxDB2Table.h"
#include "CZxOdbcValueReader.h"
#include "CZxFieldInfo.h"
#include "CZxTableInfo.h"
#include "CZxFilterInfo.h"

namespace
{
const char16_t* const kNotImplemented = u"Not implemented.";

// Borrows the text of the ADO layer's own error, so running off a page reads the same as running
// off the result.
[[noreturn]] void ThrowNoCurrentRow()
{
    throw CZxDB2Exception(CAdoException::NoCurrentRecord().GetErrMessage());
}
} // namespace

CZxDB2Recordset::CZxDB2Recordset(int nArgument) : m_nArgument(nArgument)
{
}

CZxDB2Recordset::~CZxDB2Recordset() = default;

CZxDB2Table& CZxDB2Recordset::RequireTable()
{
    if (m_pTable == nullptr)
        throw CZxDB2Exception(u"Recordset is not created.");
    return *m_pTable;
}

IAdoRecordset& CZxDB2Recordset::RequireResult()
{
    if (!m_pResult)
        throw CZxDB2Exception(u"Recordset is not created.");
    return *m_pResult;
}

CZxDB2Recordset& CZxDB2Recordset::Create(CZxDB2Table& table, CZxFilterInfo* pFilter, int /*nReserved*/)
{
    Prepare(table, pFilter);
    CountRows();
    // m_sort survives Prepare, which is how SetSort applies a new order by calling Create again.
    const CString strQuery = m_pStatements->BuildQuery(m_pFilter.get(), m_sort);
    RunUnderFilter([&] { OpenResult(strQuery); });
    return *this;
}

void CZxDB2Recordset::Prepare(CZxDB2Table& table, CZxFilterInfo* pFilter)
{
    // Checked before anything is changed, so a failure here leaves the earlier result usable.
    CZxDB2DatabaseConnection* pConnection = table.GetDB2Connection();
    if (pConnection == nullptr)
        throw CZxDB2Exception(u"Connection is not established.");
    // Keys written so far must be behind DB2's numbering before the writer goes.
    if (m_pWriter)
        m_pWriter->RestartIdentity();
    // The writer was given references to the old table, connection and statements, so it goes
    // before they are replaced.
    m_pWriter.reset();
    m_pResult.reset();
    // SetSort passes the held filter back in, which is then kept without a copy. Another filter is
    // cloned, and null clears it.
    if (pFilter != m_pFilter.get())
        m_pFilter.reset(pFilter != nullptr ? pFilter->Clone() : nullptr);
    m_pTable = &table;
    m_pConnection = pConnection;
    m_pStatements = std::make_unique<CZxDB2RowStatements>(table);
    m_nFieldCount = table.GetFieldCount();
    m_nRecordCount = 0;
    m_nPageOffset = 0;
    m_nCursorOffset = 0;
    m_bPagingEnded = FALSE;
}

void CZxDB2Recordset::CountRows()
{
    const CString strCount = m_pStatements->BuildCount(m_pFilter.get());
    RunUnderFilter([&] {
        std::unique_ptr<IAdoRecordset> pCount = m_pConnection->Execute(strCount);
        m_nRecordCount = CZxDB2Exception::Translate([&] {
            return pCount->IsEOF() ? 0 : CAdoValue::AsInteger(pCount->GetValue(0));
        });
    });
}

void CZxDB2Recordset::Create(CZxTable* pTable, CZxFilterInfo* pFilter, long nChunkStart, int nChunkSize,
                             const CString& /*strExtra*/)
{
    auto* pDB2Table = dynamic_cast<CZxDB2Table*>(pTable);
    if (pDB2Table == nullptr)
        throw CZxDB2Exception(u"Recordset is not created.");
    Prepare(*pDB2Table, pFilter);
    // A negative start or size counts as 0. With size 0 one row is still requested, but the count
    // and the page limit become 0, so the set reads as empty. Start 200 and size 50 on 230 rows
    // give a count of 30.
    const LONGLONG nStart = std::max(0L, nChunkStart);
    const int nSize = std::max(0, nChunkSize);
    m_nPageSize = std::max(1, nSize);
    m_nPageOffset = nStart;
    // The server skips the rows before the range, with or without a key: passing them on a
    // cursor would fetch them all and hold them until the range begins. The range's own rows,
    // at most a page, are its count: counting under the filter would run over every row for
    // each page.
    RunUnderFilter([&] {
        OpenResult(m_pStatements->BuildPage(m_pFilter.get(), m_sort, m_nPageSize, nStart));
        m_nRecordCount = std::min<LONGLONG>(CZxDB2Exception::Translate([&] { return m_pResult->GetRecordCount(); }), nSize);
    });
    // Must follow OpenResult, which sets the limit back to -1.
    m_nPageRows = nSize;
    // The range is the whole set, so GetNextRecordset fetches nothing after it.
    m_bPagingEnded = TRUE;
}

void CZxDB2Recordset::RunUnderFilter(const std::function<void()>& fnRun)
{
    // Without SQL text in the filter, an error has another cause and passes through unchanged.
    if (!CZxDB2RowStatements::UsesFilterText(m_pFilter.get()))
    {
        fnRun();
        return;
    }
    try
    {
        fnRun();
    }
    catch (const CZxDB2Exception& e)
    {
        CString strMessage;
        strMessage.Format(u"The row filter's SQL text cannot be applied to table %s: %s",
                          RequireTable().GetTableName().GetString(), e.GetErrMessage().GetString());
        throw CZxDB2Exception(strMessage);
    }
}

void CZxDB2Recordset::OpenResult(const CString& strSql)
{
    // Dropped first, so the old result is released before the new statement runs, and none is left
    // behind if that fails.
    m_pResult.reset();
    m_pResult = m_pConnection->Execute(strSql);
    m_strResultQuery = strSql;
    m_nRow = 0;
    m_nPageRows = -1;
    m_rowValues.resize(CZxDB2Exception::Translate([&] { return m_pResult->GetFieldCount(); }));
}

long CZxDB2Recordset::GetRecordCount()
{
    return static_cast<long>(m_nRecordCount);
}

// Without bFetch, a filter starts the set again and null does nothing. With bFetch, the next page
// is opened. The return value is 0 either way, so the caller learns of the end from GetEOF.
int CZxDB2Recordset::GetNextRecordset(CZxTable* /*pTable*/, CZxFilterInfo* pFilter, int bFetch)
{
    if (!bFetch)
    {
        if (pFilter != nullptr)
            Create(RequireTable(), pFilter, 1);
        return 0;
    }
    RequireTable();
    // Null keeps the current filter here, whereas in Create it clears it.
    if (pFilter != nullptr && pFilter != m_pFilter.get())
        m_pFilter.reset(pFilter->Clone());
    if (m_bPagingEnded)
        return 0;
    // With a key each page is a query of its own. Without one, SQL promises no fixed row order
    // between queries, so a single open result is walked page by page.
    const BOOL bKeyed = !m_pStatements->GetKeyFields().empty();
    const CString strSql = bKeyed ? m_pStatements->BuildPage(m_pFilter.get(), m_sort, m_nPageSize, m_nPageOffset)
                                  : m_pStatements->BuildQuery(m_pFilter.get(), m_sort);
    RunUnderFilter([&] {
        if (bKeyed)
            OpenResult(strSql);
        else
            NextCursorPage(strSql);
    });
    // Advanced after the page is open, so a failed page can be asked for again. With 250 rows and
    // pages of 100, the third page holds 50 rows, and a fourth call finds none and ends the
    // paging.
    m_nPageOffset += m_nPageSize;
    m_bPagingEnded = CZxDB2Exception::Translate([&] { return m_pResult->IsEOF(); });
    return 0;
}

void CZxDB2Recordset::NextCursorPage(const CString& strQuery)
{
    // The records before the page start are gone: a page behind it needs the query again.
    if (!m_pResult || m_strResultQuery != strQuery || m_nPageOffset < m_nCursorOffset)
    {
        OpenResult(strQuery);
        m_nCursorOffset = 0;
    }
    CZxDB2Exception::Translate([&] {
        // The cursor stands at m_nCursorOffset + m_nRow in the whole result. For a page at 100
        // with 30 rows read from offset 0, it moves on by 70. If 40 rows were read before the
        // first page was asked for, it moves back by 40. At the end of the result there is nothing
        // left to skip.
        const LONGLONG nDelta = m_nPageOffset - (m_nCursorOffset + m_nRow);
        if (nDelta < 0 || (nDelta > 0 && !m_pResult->IsEOF()))
            m_pResult->Move(nDelta);
        m_pResult->DiscardPrevious();
    });
    // Rows are counted from the page start from here on, matching the records just discarded.
    m_nCursorOffset = m_nPageOffset;
    m_nRow = 0;
    m_nPageRows = m_nPageSize;
}

int CZxDB2Recordset::SetSort(const CString& strFieldName, int bAscending)
{
    if (m_pTable == nullptr)
        return 0;
    m_sort.nField = m_pTable->GetFieldIndexByName(strFieldName);
    if (m_sort.nField < 0)
        return 0;
    m_sort.bAscending = bAscending;
    // Running the query again puts the cursor on the first row and restarts the paging.
    if (m_pConnection != nullptr)
        Create(*m_pTable, m_pFilter.get(), 1);
    return 1;
}

int CZxDB2Recordset::SetSort(int nFieldIndex, int bAscending)
{
    m_sort.nField = nFieldIndex;
    if (m_pConnection == nullptr)
        return 1;
    m_sort.bAscending = bAscending;
    if (nFieldIndex < 0 || nFieldIndex >= GetFieldCount())
        return 0;
    Create(*m_pTable, m_pFilter.get(), 1);
    return 1;
}

int CZxDB2Recordset::GetFieldCount()
{
    return m_pResult ? CZxDB2Exception::Translate([&] { return m_pResult->GetFieldCount(); }) : 0;
}

BOOL CZxDB2Recordset::IsPastPage()
{
    if (!m_pResult)
        return TRUE;
    // On a shared result the page limit comes before the real end: with a limit of 50, row 50 is
    // past the page even if more records follow.
    return (m_nPageRows >= 0 && m_nRow >= m_nPageRows) || CZxDB2Exception::Translate([&] { return m_pResult->IsEOF(); });
}

int CZxDB2Recordset::MoveOffset(long nOffset)
{
    if (!m_pResult)
        return 0;
    LONGLONG nTarget = m_nRow + nOffset;
    // Past the page is past its end, as past the result is.
    if (m_nPageRows >= 0 && nTarget > m_nPageRows)
        nTarget = m_nPageRows;
    if (nTarget != m_nRow)
        CZxDB2Exception::Translate([&] { m_pResult->Move(nTarget - m_nRow); });
    // Places before the first row all count as -1.
    m_nRow = std::max<LONGLONG>(nTarget, -1);
    return 1;
}

int CZxDB2Recordset::MoveNext()
{
    if (!m_pResult)
        return 0;
    // The underlying result may run on into the next page, so the limit must stop the move here.
    if (m_nPageRows >= 0 && m_nRow >= m_nPageRows)
        ThrowNoCurrentRow();
    CZxDB2Exception::Translate([&] { m_pResult->MoveNext(); });
    // Counted after the move, so a move that throws does not put m_nRow ahead of the cursor.
    ++m_nRow;
    return 1;
}

int CZxDB2Recordset::MovePrev()
{
    if (!m_pResult)
        return 0;
    CZxDB2Exception::Translate([&] { m_pResult->MovePrevious(); });
    --m_nRow;
    return 1;
}

int CZxDB2Recordset::MoveFirst()
{
    if (!m_pResult)
        return 0;
    CZxDB2Exception::Translate([&] { m_pResult->MoveFirst(); });
    // The first record is the page's first, since NextCursorPage discards those before it.
    m_nRow = 0;
    return 1;
}

int CZxDB2Recordset::GetEOF()
{
    return IsPastPage() ? 1 : 0;
}

CZxVariant* CZxDB2Recordset::GetFieldValue(const CString& strFieldName)
{
    const int nIndex = RequireTable().GetFieldIndexByName(strFieldName);
    if (nIndex < 0)
    {
        CString strMessage;
        strMessage.Format(u"No field %s in table %s.", strFieldName.GetString(), m_pTable->GetTableName().GetString());
        throw CZxDB2Exception(strMessage);
    }
    return GetFieldValue(nIndex);
}

CZxVariant* CZxDB2Recordset::GetFieldValue(int nFieldIndex)
{
    if (!m_pResult)
        return nullptr;
    if (m_nPageRows >= 0 && m_nRow >= m_nPageRows)
        ThrowNoCurrentRow();
    CZxDB2Exception::Translate(
        [&] { CZxOdbcValueReader::ToVariant(m_pResult->GetValue(nFieldIndex), m_value); });
    // The one member is reused by each call, so callers must copy the value before reading the
    // next field, and must not free it.
    return &m_value;
}

CZxDatabaseConnection* CZxDB2Recordset::GetDatabaseConnection()
{
    return m_pTable != nullptr ? m_pTable->GetDatabaseConnection() : nullptr;
}

CZxTableSet* CZxDB2Recordset::GetTableSet()
{
    return m_pTable != nullptr ? m_pTable->GetTableSet() : nullptr;
}

CZxTable* CZxDB2Recordset::GetTable()
{
    return m_pTable;
}

CString CZxDB2Recordset::getDiffQuery(QUERY_TYPE /*nType*/)
{
    throw CZxDB2Exception(kNotImplemented);
}

// Sizes above INT_MAX are held at INT_MAX, since a bare cast to int could turn negative.
void CZxDB2Recordset::SetQuantizationParameters(unsigned int nMaxQuant)
{
    // A page of no rows would end the paging at once, and copy nothing.
    if (nMaxQuant > 0)
        m_nPageSize = static_cast<int>(std::min<unsigned int>(nMaxQuant, INT_MAX));
}

int CZxDB2Recordset::Edit()
{
    RequireResult();
    for (int i = 0; i < static_cast<int>(m_rowValues.size()); ++i)
        m_rowValues[i] = *GetFieldValue(i);
    // The key is taken from the row as read, so Update still finds that row after the cursor moves
    // or a key column gets a new value.
    m_editKey = CurrentKey();
    m_nMode = 1;
    return 1;
}

int CZxDB2Recordset::IsEditMode()
{
    return m_nMode == 1;
}

int CZxDB2Recordset::DeleteRecord()
{
    m_nMode = 3;
    return Update(1);
}

void CZxDB2Recordset::StartRow(CZxVariant* pRow)
{
    const CList<CZxFieldInfo*>& lstFields = RequireTable().GetTableInfo()->GetFieldInfos();
    int i = 0;
    // The row must have room for m_nFieldCount values; the bound on i keeps a longer field list
    // from writing beyond it.
    for (POSITION pos = lstFields.GetHeadPosition(); pos != nullptr && i < m_nFieldCount; ++i)
    {
        CZxFieldInfo* pField = lstFields.GetNext(pos);
        const CZxVariant* pDefault = pField != nullptr ? pField->GetDefault() : nullptr;
        pRow[i] = pDefault != nullptr ? *pDefault : CZxVariant(0);
    }
    // Defaults do not count as set; SetFieldValue marks the fields given explicitly, and the
    // inserts receive these marks.
    m_setFields.assign(m_nFieldCount, FALSE);
}

int CZxDB2Recordset::AddNew()
{
    // The row was last sized to the result's columns, which need not match the table's fields that
    // StartRow fills.
    m_rowValues.resize(m_nFieldCount);
    StartRow(m_rowValues.data());
    m_nMode = 2;
    return 1;
}

int CZxDB2Recordset::AddBulk(CZxVariant* pRow)
{
    m_nMode = 4;
    // Null switches to bulk mode but leaves the earlier marks of set fields as they were.
    if (pRow != nullptr)
        StartRow(pRow);
    return 1;
}

int CZxDB2Recordset::Update(int /*bWrite*/)
{
    // Editing and deleting leave their mode before the write, so even a failed one needs a new
    // Edit or DeleteRecord. Both insert modes stay on, so another Update inserts again.
    switch (m_nMode)
    {
    case 1:
        m_nMode = 0;
        RequireWriter().Update(m_editKey, m_rowValues.data());
        return 1;
    case 2:
        RequireWriter().Insert(m_rowValues.data(), m_setFields);
        return 1;
    case 3:
        if (m_pTable == nullptr)
            return 0;
        m_nMode = 0;
        RequireWriter().Delete(CurrentKey());
        return 1;
    case 4:
        RequireWriter().InsertBulk(m_arrBulkRows, m_setFields);
        return 1;
    default:
        throw CZxDB2Exception(u"Can`t update recordset. Unknown current recordset mode.");
    }
}

int CZxDB2Recordset::SetFieldValue(const CString& strFieldName, CZxVariant* pValue)
{
    // An unknown name gives a negative index, which the other overload turns down with 0.
    return m_pTable != nullptr ? SetFieldValue(m_pTable->GetFieldIndexByName(strFieldName), pValue) : 0;
}

int CZxDB2Recordset::SetFieldValue(int nFieldIndex, CZxVariant* pValue)
{
    if (m_rowValues.empty() || pValue == nullptr || nFieldIndex < 0 ||
        nFieldIndex >= static_cast<int>(m_rowValues.size()))
        return 0;
    m_rowValues[nFieldIndex] = *pValue;
    // The marks are sized by AddNew or AddBulk, so during an edit they can be shorter than the
    // row.
    if (nFieldIndex < static_cast<int>(m_setFields.size()))
        m_setFields[nFieldIndex] = TRUE;
    return 1;
}

void CZxDB2Recordset::RefreshRecordset()
{
    if (m_pWriter)
        m_pWriter->Refresh();
}

CZxDB2RowWriter& CZxDB2Recordset::RequireWriter()
{
    RequireTable();
    // Made on the first write and kept until the next Prepare. Its callback holds this recordset's
    // address and drops the open result when the writer calls it.
    if (!m_pWriter)
        m_pWriter = std::make_unique<CZxDB2RowWriter>(*m_pConnection, *m_pTable, *m_pStatements,
                                                      [this] { m_pResult.reset(); });
    return *m_pWriter;
}

std::vector<CZxVariant> CZxDB2Recordset::CurrentKey()
{
    RequireResult();
    std::vector<CZxVariant> key;
    // Values come in the order of the key fields, and each is copied because GetFieldValue reuses
    // one variant. A table without key fields gives an empty key.
    for (int nField : m_pStatements->GetKeyFields())
        key.push_back(*GetFieldValue(nField));
    return key;
}
