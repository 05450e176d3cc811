/*
 * Reads a fake table in pages and writes single or bulk rows back to it. The first fetch copies
 * the matching rows in key order, and later fetches cut pages from that copy. Edit, AddNew or
 * AddBulk sets a mode, SetFieldValue fills the pending row, and Update carries out the mode
 * through CFakeHistory. Writes change the table but not the copy or the current page, so they show
 * up only after a refresh or a new filter.
 */
#include "CFakeRecordset.h"

#include <algorithm>

#include "CFakeException.h"
#include "CFakeHistory.h"
#include "CFakeTableHandle.h"
#include "CTestFilterMatch.h"

namespace
{
// Numbers by value, everything else by its text; NULL first.
bool Less(const CZxVariant& left, const CZxVariant& right)
{
    if (left.IsNULL() || right.IsNULL())
        return left.IsNULL() && !right.IsNULL();
    if (left.GetType() == DT_NUMBER && right.GetType() == DT_NUMBER)
        return left.GetDouble() < right.GetDouble();
    // Compared unit by unit, so the text "10" sorts before "9", unlike the numbers.
    return std::u16string_view(left.GetWString()) < std::u16string_view(right.GetWString());
}
} // namespace

// Keeps its own clone of the filter, and its query text to recognise a different filter later.
CFakeRecordset::CFakeRecordset(CFakeTableHandle& table, const CZxFilterInfo* pFilter, long nRangeStart,
                               int nRangeSize)
    : m_table(table), m_pFilter(pFilter != nullptr ? pFilter->Clone() : nullptr),
      m_strFilterText(pFilter != nullptr ? pFilter->BuildQuery() : CString()), m_nRangeStart(nRangeStart),
      m_nRangeSize(nRangeSize)
{
    // Traced before any row is read, so an injected failure stops the construction here.
    m_table.GetServer().Call("Recordset " + table.GetTableName().ToUtf8());
    // A range stands on its rows at once, as a kind that reads ranges opens its cursor over the
    // whole range: the row copy reads a range without asking for pages.
    if (m_nRangeSize > 0)
        GetNextRecordset(nullptr, nullptr, 1);
}

std::vector<std::vector<CZxVariant>> CFakeRecordset::ReadRange()
{
    auto lock = m_table.GetServer().Lock();
    const CFakeTable& table = m_table.Data();
    std::vector<std::vector<CZxVariant>> rows;
    for (const auto& row : table.rows)
    {
        // A filter column the table lacks is reported as null, leaving the verdict to the matcher.
        const bool bMatches = CTestFilterMatch::Matches(m_pFilter.get(), [&](const CString& strColumn) -> const CZxVariant* {
            const int nColumn = table.FindColumn(strColumn);
            return nColumn < 0 ? nullptr : &row[static_cast<std::size_t>(nColumn)];
        });
        if (bMatches)
            rows.push_back(row);
    }
    const std::vector<int> key = table.KeyColumns();
    // Being stable, the sort leaves the rows of a table without a key in stored order, as the
    // comparison then finds no difference.
    std::ranges::stable_sort(rows, [&](const auto& a, const auto& b) {
        for (int n : key)
        {
            if (Less(a[n], b[n]))
                return true;
            if (Less(b[n], a[n]))
                return false;
        }
        return false;
    });
    // The range counts positions among the filtered, sorted rows. With 12 rows, start 10 and size
    // 5 give rows 10 and 11; a start past the end gives none, and size 0 reads to the end.
    const auto nFirst = std::min<std::size_t>(static_cast<std::size_t>(std::max(0L, m_nRangeStart)), rows.size());
    const auto nEnd = m_nRangeSize > 0 ? std::min(rows.size(), nFirst + static_cast<std::size_t>(m_nRangeSize)) : rows.size();
    return {rows.begin() + static_cast<long>(nFirst), rows.begin() + static_cast<long>(nEnd)};
}

// Counts the live table at each call, so the figure can differ from the rows copied for paging.
long CFakeRecordset::GetRecordCount()
{
    return static_cast<long>(ReadRange().size());
}

int CFakeRecordset::GetNextRecordset(CZxTable* /*pTable*/, CZxFilterInfo* pFilter, int /*bFetch*/)
{
    // Filters are compared by query text, so passing an equal one continues the paging instead of
    // starting over.
    if (pFilter != nullptr && pFilter->BuildQuery() != m_strFilterText)
    {
        m_pFilter.reset(pFilter->Clone());
        m_strFilterText = pFilter->BuildQuery();
        m_bQueried = false;
    }
    // Paging from one copy keeps rows from being skipped or repeated when the table changes
    // between fetches.
    if (!m_bQueried)
    {
        m_rows = ReadRange();
        m_bQueried = true;
        m_nNextRow = 0;
    }
    const auto& rows = m_rows;
    // Comes before the position moves, so after an injected failure the next call returns the page
    // that was missed.
    m_table.GetServer().Call("GetNextRecordset " + m_table.GetTableName().ToUtf8());
    const auto nFirst = std::min<std::size_t>(static_cast<std::size_t>(m_nNextRow), rows.size());
    // A range is one page, so the fetch after it is empty. Otherwise 7 rows with a page size of 3
    // come as 3, 3, 1 and then none.
    const int nPage = m_nRangeSize > 0 ? m_nRangeSize : std::max(1, m_nPageSize);
    const auto nEnd = std::min(rows.size(), nFirst + static_cast<std::size_t>(nPage));
    m_page.assign(rows.begin() + static_cast<long>(nFirst), rows.begin() + static_cast<long>(nEnd));
    m_nNextRow = static_cast<long>(nEnd);
    m_nCurrent = 0;
    // TRUE even for an empty page; GetEOF tells the reader that the rows have run out.
    return TRUE;
}

int CFakeRecordset::GetFieldCount()
{
    return m_table.GetFieldCount();
}

int CFakeRecordset::MoveOffset(long nOffset)
{
    const long nTarget = static_cast<long>(m_nCurrent) + nOffset;
    // One past the last row is allowed, as that is the position GetEOF reports; anything further
    // is refused and the position stays.
    if (nTarget < 0 || nTarget > static_cast<long>(m_page.size()))
        return FALSE;
    m_nCurrent = static_cast<std::size_t>(nTarget);
    return TRUE;
}

int CFakeRecordset::MoveNext()
{
    return MoveOffset(1);
}

int CFakeRecordset::MovePrev()
{
    return MoveOffset(-1);
}

int CFakeRecordset::MoveFirst()
{
    m_nCurrent = 0;
    return !m_page.empty();
}

int CFakeRecordset::GetEOF()
{
    return m_nCurrent >= m_page.size();
}

int CFakeRecordset::Edit()
{
    if (GetEOF())
        throw CFakeException(u"No current row.");
    m_nMode = 1;
    // The untouched copy lets Write find the row by its old key even if the edit changes that key.
    m_original = m_page[m_nCurrent];
    m_pending = m_original;
    return TRUE;
}

int CFakeRecordset::DeleteRecord()
{
    if (GetEOF())
        throw CFakeException(u"No current row.");
    auto lock = m_table.GetServer().Lock();
    m_table.GetServer().Call("DeleteRecord " + m_table.GetTableName().ToUtf8());
    // The row stays in the page and remains current, so the caller moves on itself.
    Write(&m_page[m_nCurrent], nullptr);
    return TRUE;
}

void CFakeRecordset::Write(const std::vector<CZxVariant>* pOld, const std::vector<CZxVariant>* pNew)
{
    CFakeHistory::Write(m_table.Database(), m_table.Data(), pOld, pNew, m_table.GetServer().GetClock());
}

int CFakeRecordset::AddNew()
{
    m_nMode = 2;
    // Sized to the table so that values can be set by position.
    m_pending.assign(static_cast<std::size_t>(m_table.GetFieldCount()), CZxVariant());
    return TRUE;
}

int CFakeRecordset::AddBulk(CZxVariant* /*pRow*/)
{
    // The argument is not used; Update takes the rows from m_arrBulkRows.
    m_nMode = 4;
    return TRUE;
}

int CFakeRecordset::Update(int /*bWrite*/)
{
    // Held to the end, so no other connection can come between the checks and the writes.
    auto lock = m_table.GetServer().Lock();
    m_table.GetServer().Call("Update " + m_table.GetTableName().ToUtf8());
    const std::size_t nColumns = m_table.Data().columns.size();
    switch (m_nMode)
    {
    case 1:
        Write(&m_original, &m_pending);
        break;
    case 2:
        Write(nullptr, &m_pending);
        break;
    case 4:
    {
        // One statement: a row refused refuses them all.
        std::vector<std::vector<CZxVariant>> rows;
        for (CZxVariant* pRow : m_arrBulkRows)
        {
            // Each pointer must lead to at least as many values as the table has columns.
            rows.emplace_back(pRow, pRow + nColumns);
            m_table.Database().CheckKeys(m_table.Data(), rows.back());
        }
        // Starts only after every row has passed, which keeps a refusal from leaving half the
        // batch behind.
        for (const auto& row : rows)
            Write(nullptr, &row);
        break;
    }
    default:
        throw CFakeException(u"Nothing to write.");
    }
    // Reached only on success; after an exception the mode and the pending row remain, so Update
    // can be called again.
    m_nMode = 0;
    return TRUE;
}

CZxVariant* CFakeRecordset::GetFieldValue(const CString& strFieldName)
{
    return GetFieldValue(m_table.GetFieldIndexByName(strFieldName));
}

CZxVariant* CFakeRecordset::GetFieldValue(int nFieldIndex)
{
    // Null covers the end of the page and an unknown column, whose index is negative.
    if (GetEOF() || nFieldIndex < 0 || nFieldIndex >= static_cast<int>(m_page[m_nCurrent].size()))
        return nullptr;
    // Points into the current page, so it is good only until the next fetch or refresh.
    return &m_page[m_nCurrent][static_cast<std::size_t>(nFieldIndex)];
}

int CFakeRecordset::SetFieldValue(const CString& strFieldName, CZxVariant* pValue)
{
    return SetFieldValue(m_table.GetFieldIndexByName(strFieldName), pValue);
}

int CFakeRecordset::SetFieldValue(int nFieldIndex, CZxVariant* pValue)
{
    if (nFieldIndex < 0 || nFieldIndex >= static_cast<int>(m_pending.size()) || pValue == nullptr)
        return FALSE;
    // Changes the pending row alone; GetFieldValue goes on returning the page's old value.
    m_pending[static_cast<std::size_t>(nFieldIndex)] = *pValue;
    return TRUE;
}

CZxDatabaseConnection* CFakeRecordset::GetDatabaseConnection()
{
    return m_table.GetDatabaseConnection();
}

CZxTableSet* CFakeRecordset::GetTableSet()
{
    return m_table.GetTableSet();
}

CZxTable* CFakeRecordset::GetTable()
{
    return &m_table;
}

// Drops the page and any unfinished edit. The next GetNextRecordset reads the table anew, and
// until then GetEOF is true, for a range as well.
void CFakeRecordset::RefreshRecordset()
{
    m_bQueried = false;
    m_nNextRow = 0;
    m_page.clear();
    m_nCurrent = 0;
    m_nMode = 0;
}

void CFakeRecordset::SetQuantizationParameters(unsigned int nMaxQuant)
{
    // Zero restores the default size. A recordset over a range ignores this setting.
    m_nPageSize = nMaxQuant > 0 ? static_cast<int>(nMaxQuant) : DEFAULT_PAGE_SIZE;
}
