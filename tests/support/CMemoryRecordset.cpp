/*
 * Walks and changes the rows of an in-memory table through a list of matching rows and a copied
 * page of them. A query fills the list, a page load copies a stretch of it, and the cursor counts
 * within that page. Without a chunk size nothing is current until GetNextRecordset loads a page;
 * with one, the constructor loads the first page and MoveNext fetches the later ones. Writes go in
 * two steps: Edit, AddNew or AddBulk sets the mode, then Update carries it out and ends it. The
 * last inserted row is kept for getDiffQuery.
 */
#include "CMemoryRecordset.h"

#include <algorithm>

#include "CMemoryTableObject.h"
#include "CZxFilterInfo.h"
#include "CZxFrameworkException.h"

CMemoryRecordset::CMemoryRecordset(CMemoryTableObject& table, const CZxFilterInfo* pFilter, long nChunkStart,
                                   int nChunkSize, const CString& strOrderBy)
    : m_table(table), m_nChunkStart(nChunkStart), m_nChunkSize(nChunkSize), m_orderBy(ParseOrderBy(strOrderBy))
{
    if (m_nChunkSize > 0)
    {
        // A chunk is one ranged query, standing on its first row; as a server's cursor it hands
        // its rows over a page at a time, so that the chunks of several workers are read side by
        // side rather than each copied whole before its first row.
        m_pFilter.reset(pFilter != nullptr ? pFilter->Clone() : nullptr);
        m_strFilterText = pFilter != nullptr ? pFilter->BuildQuery() : CString();
        m_rows = m_table.GetMemoryTable().Select(m_pFilter.get(), m_orderBy, static_cast<std::size_t>(m_nChunkStart),
                                                 static_cast<std::size_t>(m_nChunkSize));
        LoadChunkPage(0);
    }
    else
        Query(pFilter);
}

CMemoryRecordset::~CMemoryRecordset() = default;

std::vector<int> CMemoryRecordset::ParseOrderBy(const CString& strOrderBy) const
{
    // For "a", "b" with their quotes, the first pass takes the text between positions 0 and 2, the
    // second that between 5 and 7. An unclosed quote ends the parse, and a name the table lacks is
    // passed over.
    std::vector<int> columns;
    int nPos = 0;
    while ((nPos = strOrderBy.Find(u'"', nPos)) >= 0)
    {
        const int nEnd = strOrderBy.Find(u'"', nPos + 1);
        if (nEnd < 0)
            break;
        const int nColumn = m_table.GetMemoryTable().FindColumn(strOrderBy.Mid(nPos + 1, nEnd - nPos - 1));
        if (nColumn >= 0)
            columns.push_back(nColumn);
        nPos = nEnd + 1;
    }
    return columns;
}

void CMemoryRecordset::Query(const CZxFilterInfo* pFilter)
{
    m_pFilter.reset(pFilter != nullptr ? pFilter->Clone() : nullptr);
    m_strFilterText = pFilter != nullptr ? pFilter->BuildQuery() : CString();
    m_rows = m_table.GetMemoryTable().Select(m_pFilter.get(), m_orderBy);
    m_nPageStart = m_nPageEnd = m_nCursor = 0;
    m_page.clear();
    // Leaves the recordset at its end until a page is loaded, and makes GetNextRecordset start
    // again from row 0.
    m_bLoaded = false;
}

void CMemoryRecordset::LoadPage(std::size_t nStart, std::size_t nEnd)
{
    m_page.clear();
    // The values are copied, so a change to the page reaches the table only through Update.
    // Loading drops the former page, and with it the pointers GetFieldValue gave out.
    for (std::size_t n = nStart; n < nEnd; ++n)
        m_page.push_back({m_rows[n].nId, *m_rows[n].pValues});
    m_nPageStart = nStart;
    m_nPageEnd = nEnd;
    m_nCursor = 0;
    m_bLoaded = true;
    m_nLoaded += static_cast<long>(nEnd - nStart);
}

long CMemoryRecordset::GetRecordCount()
{
    // Counts all rows the query matched, not just the loaded page, plus the surplus the table is
    // set to report.
    return static_cast<long>(m_rows.size()) + m_table.GetMemoryTable().GetCountSurplus();
}

int CMemoryRecordset::GetNextRecordset(CZxTable*, CZxFilterInfo* pFilter, int)
{
    const CString strText = pFilter != nullptr ? pFilter->BuildQuery() : CString();
    // Filters are compared by their query text, so another filter object with the same text goes
    // on to the next page.
    if (!(strText == m_strFilterText))
        Query(pFilter);
    const std::size_t nStart = m_bLoaded ? m_nPageEnd : 0;
    // With 250 rows and a page size of 100, successive calls load rows 0-99, 100-199 and 200-249,
    // then an empty page, which returns 0.
    LoadPage(nStart, std::min(m_rows.size(), nStart + static_cast<std::size_t>(std::max(m_nPageSize, 1))));
    return !m_page.empty();
}

int CMemoryRecordset::GetFieldCount()
{
    return m_table.GetMemoryTable().GetColumnCount();
}

int CMemoryRecordset::MoveOffset(long nOffset)
{
    // Moves relative to the cursor and within the loaded page: from 3, an offset of -5 stops at 0,
    // while one past the page's end gives EOF.
    m_nCursor = static_cast<std::size_t>(std::max<long>(0, static_cast<long>(m_nCursor) + nOffset));
    return !GetEOF();
}

void CMemoryRecordset::LoadChunkPage(std::size_t nStart)
{
    LoadPage(nStart, std::min(m_rows.size(), nStart + static_cast<std::size_t>(std::max(m_nPageSize, 1))));
}

int CMemoryRecordset::MoveNext()
{
    if (m_nCursor < m_page.size())
        ++m_nCursor;
    // Only a chunk rolls over to its next page by itself; otherwise the end of the page is EOF
    // until GetNextRecordset is called.
    if (m_nChunkSize > 0 && m_nCursor >= m_page.size() && m_nPageEnd < m_rows.size())
        LoadChunkPage(m_nPageEnd);
    return !GetEOF();
}

int CMemoryRecordset::MovePrev()
{
    if (m_nCursor > 0)
        --m_nCursor;
    return !GetEOF();
}

int CMemoryRecordset::MoveFirst()
{
    // A chunk that has moved on loads its first page again; without a chunk the cursor returns to
    // the start of the current page.
    if (m_nChunkSize > 0 && m_nPageStart > 0)
        LoadChunkPage(0);
    m_nCursor = 0;
    return !GetEOF();
}

int CMemoryRecordset::GetEOF()
{
    return !m_bLoaded || m_nCursor >= m_page.size();
}

CMemoryTable::CRow* CMemoryRecordset::Current()
{
    return GetEOF() ? nullptr : &m_page[m_nCursor];
}

int CMemoryRecordset::Edit()
{
    if (Current() == nullptr)
        throw CZxFrameworkException(CZxFrameworkException::ZXFE_INVALID_ARGUMENT, u"No current row to edit.");
    // Changes gather in a copy of the row. Update writes them to the row then under the cursor, so
    // the cursor must stay put in between.
    m_pending = Current()->values;
    m_nMode = 1;
    return 1;
}

int CMemoryRecordset::DeleteRecord()
{
    CMemoryTable::CRow* pRow = Current();
    if (pRow == nullptr)
        throw CZxFrameworkException(CZxFrameworkException::ZXFE_INVALID_ARGUMENT, u"No current row to delete.");
    // Only the table loses the row; page and cursor stay, so MoveNext goes on to the row after it.
    m_table.GetMemoryTable().DeleteRow(pRow->nId);
    return 1;
}

int CMemoryRecordset::AddNew()
{
    m_pending.assign(static_cast<std::size_t>(GetFieldCount()), CZxVariant());
    m_nMode = 2;
    return 1;
}

int CMemoryRecordset::AddBulk(CZxVariant*)
{
    m_nMode = 4;
    return 1;
}

int CMemoryRecordset::Update(int)
{
    CMemoryTable& table = m_table.GetMemoryTable();
    // The mode is cleared before the write, so a write that throws leaves no edit or insert open.
    const int nMode = std::exchange(m_nMode, 0);
    if (nMode == 1)
    {
        table.UpdateRow(Current()->nId, m_pending);
        // Keeps the loaded page in step with the table, so reading the row again gives the new
        // values.
        Current()->values = m_pending;
    }
    else if (nMode == 2)
    {
        table.Insert(m_pending);
        m_lastWritten = m_pending;
    }
    else if (nMode == 4)
    {
        std::vector<const CZxVariant*> rows(m_arrBulkRows.begin(), m_arrBulkRows.end());
        table.InsertBulk(rows);
        // The last bulk row is copied whole, so each row pointer must lead to as many values as
        // the table has columns.
        if (!rows.empty())
            m_lastWritten.assign(rows.back(), rows.back() + table.GetColumnCount());
    }
    return 1;
}

CZxVariant* CMemoryRecordset::GetFieldValue(const CString& strFieldName)
{
    return GetFieldValue(m_table.GetMemoryTable().FindColumn(strFieldName));
}

CZxVariant* CMemoryRecordset::GetFieldValue(int nFieldIndex)
{
    CMemoryTable::CRow* pRow = Current();
    if (pRow == nullptr || nFieldIndex < 0 || nFieldIndex >= GetFieldCount())
        return nullptr;
    return &pRow->values[static_cast<std::size_t>(nFieldIndex)];
}

int CMemoryRecordset::SetFieldValue(const CString& strFieldName, CZxVariant* pValue)
{
    return SetFieldValue(m_table.GetMemoryTable().FindColumn(strFieldName), pValue);
}

int CMemoryRecordset::SetFieldValue(int nFieldIndex, CZxVariant* pValue)
{
    // In bulk mode single fields are refused, as the values come from the bulk rows.
    if (m_nMode == 4 || nFieldIndex < 0 || nFieldIndex >= static_cast<int>(m_pending.size()))
        return 0;
    m_pending[static_cast<std::size_t>(nFieldIndex)] = pValue != nullptr ? *pValue : CZxVariant();
    return 1;
}

CZxTable* CMemoryRecordset::GetTable()
{
    return &m_table;
}

CString CMemoryRecordset::Literal(const CZxVariant& value)
{
    if (value.IsNULL())
        return CString(u"NULL");
    CString strText(value.GetWString());
    // Doubles quotes so that the value stays one literal: O'Neil becomes 'O''Neil'. Numbers are
    // quoted too.
    strText.Replace(u"'", u"''");
    return u"'" + strText + u"'";
}

CString CMemoryRecordset::getDiffQuery(QUERY_TYPE nType)
{
    const CMemoryTable& table = m_table.GetMemoryTable();
    CString strQuery;
    if (nType == QUERY_UNDO)
    {
        strQuery = u"DELETE FROM " + table.GetName() + u" WHERE " + table.GetColumns()[0] + u" = " +
                   Literal(m_lastWritten.empty() ? CZxVariant() : m_lastWritten[0]) + u";";
        return strQuery;
    }
    CString strColumns;
    CString strValues;
    for (std::size_t n = 0; n < m_lastWritten.size(); ++n)
    {
        strColumns += (n == 0 ? u"" : u", ") + table.GetColumns()[n];
        strValues += (n == 0 ? u"" : u", ") + Literal(m_lastWritten[n]);
    }
    return u"INSERT INTO " + table.GetName() + u" (" + strColumns + u") VALUES (" + strValues + u");";
}

void CMemoryRecordset::RefreshRecordset()
{
    // Query replaces m_pFilter and then still reads its argument, so it is given a clone that
    // lives until the call ends.
    Query(m_pFilter.get() != nullptr ? std::unique_ptr<CZxFilterInfo>(m_pFilter->Clone()).get() : nullptr);
}

void CMemoryRecordset::SetQuantizationParameters(unsigned int nMaxQuant)
{
    m_nPageSize = static_cast<int>(std::max(nMaxQuant, 1u));
}
