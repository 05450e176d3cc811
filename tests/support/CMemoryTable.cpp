/*
 * Keeps each row as an id and a shared pointer to constant cells, with one mutex around the rows
 * and the arrival counters. An update swaps in a new cell vector, so rows handed out by Select
 * keep their contents after the lock is released. Insert and InsertBulk both end in Store, which
 * counts and hashes each arrival before it keeps or discards the row; AddRow bypasses it, so
 * seeded rows do not count as arrivals. Every change to m_rows clears m_sortedBy, which tells
 * Select that its sorted copy is stale.
 */
#include "CMemoryTable.h"

#include <algorithm>
#include <functional>
#include <thread>

#include "CTestFilterMatch.h"
#include "CZxFilterInfo.h"
#include "CZxFilterItemInfo.h"
#include "CTestDriverException.h"
#include "CZxFrameworkException.h"
#include "DBTypes.h"


CMemoryTable::CMemoryTable(const CString& strName, std::vector<CString> columns)
    : m_strName(strName), m_columns(std::move(columns))
{
}

int CMemoryTable::FindColumn(const CString& strName) const
{
    for (std::size_t n = 0; n < m_columns.size(); ++n)
    {
        if (m_columns[n].CompareNoCase(strName) == 0)
            return static_cast<int>(n);
    }
    return -1;
}

// The lambda finds a cell by column name and gives null for a name the table does not have. The
// position is used unchecked, so the row must hold a cell for every column.
bool CMemoryTable::Matches(const CValues& values, const CZxFilterInfo* pFilter) const
{
    return CTestFilterMatch::Matches(pFilter, [&](const CString& strColumn) -> const CZxVariant* {
        const int nColumn = FindColumn(strColumn);
        return nColumn < 0 ? nullptr : &values[static_cast<std::size_t>(nColumn)];
    });
}

// nFrom and nCount apply to the rows left after filtering and hiding, not to positions in m_rows.
// An ordered read sorts a copy of all the rows and keeps it, so paging through a table with the
// same orderBy sorts once.
std::vector<CMemoryTable::CStoredRow> CMemoryTable::Select(const CZxFilterInfo* pFilter,
                                                           const std::vector<int>& orderBy, std::size_t nFrom,
                                                           std::size_t nCount) const
{
    std::lock_guard guard(m_lock);
    const std::vector<CStoredRow>* pRows = &m_rows;
    if (!orderBy.empty())
    {
        // A write leaves m_sortedBy empty, which can never equal the non-empty orderBy here, so
        // the next ordered read sorts afresh.
        if (m_sortedBy != orderBy || m_sorted.size() != m_rows.size())
        {
            m_sorted = m_rows;
            // Stable sorting leaves rows with equal keys in insertion order, which makes the order
            // of tied rows predictable.
            std::stable_sort(m_sorted.begin(), m_sorted.end(), [&](const CStoredRow& a, const CStoredRow& b) {
                for (int nColumn : orderBy)
                {
                    const int nOrder = CTestFilterMatch::CompareValues((*a.pValues)[static_cast<std::size_t>(nColumn)],
                                                     (*b.pValues)[static_cast<std::size_t>(nColumn)]);
                    if (nOrder != 0)
                        return nOrder < 0;
                }
                return false;
            });
            m_sortedBy = orderBy;
        }
        pRows = &m_sorted;
    }
    std::vector<CStoredRow> rows;
    // Without a filter or hidden rows a range is where it stands, as an index seeks to it.
    if (pFilter == nullptr && m_unread.empty())
    {
        const std::size_t nBegin = std::min(nFrom, pRows->size());
        // The count is limited to what remains before it is added, so the default SIZE_MAX cannot
        // overflow. With 10 rows, nFrom 8 and nCount 5 give the range 8 to 10; nFrom 20 gives 10
        // to 10, which is empty.
        const std::size_t nEnd = nBegin + std::min(nCount, pRows->size() - nBegin);
        rows.assign(pRows->begin() + static_cast<std::ptrdiff_t>(nBegin), pRows->begin() + static_cast<std::ptrdiff_t>(nEnd));
        return rows;
    }
    std::size_t nMatched = 0;
    for (const CStoredRow& row : *pRows)
    {
        // Tested before the match, so nCount 0 returns nothing and a full page ends the scan.
        if (rows.size() >= nCount)
            break;
        if (!Matches(*row.pValues, pFilter) || HasValue(m_unread, *row.pValues))
            continue;
        // nMatched holds the number of earlier matches: with nFrom 2 the first two are skipped and
        // the third is the first returned.
        if (nMatched++ >= nFrom)
            rows.push_back(row);
    }
    return rows;
}

long CMemoryTable::Count(const CZxFilterInfo* pFilter) const
{
    std::lock_guard guard(m_lock);
    return static_cast<long>(
        std::ranges::count_if(m_rows, [&](const CStoredRow& row) { return Matches(*row.pValues, pFilter); }));
}

// True when at least one column and value pair fits the row. Cells are compared as text, and a
// NULL cell fits no pair, not even one with an empty string.
bool CMemoryTable::HasValue(const std::vector<std::pair<int, CString>>& values, const CValues& row)
{
    for (const auto& [nColumn, strValue] : values)
    {
        const CZxVariant& value = row[static_cast<std::size_t>(nColumn)];
        if (!value.IsNULL() && CString(value.GetWString()) == strValue)
            return true;
    }
    return false;
}

void CMemoryTable::CheckRefused(const CValues& values) const
{
    // Each pair is tested alone so that the exception can name the value that caused the refusal.
    for (const auto& [nColumn, strValue] : m_refused)
    {
        if (HasValue({{nColumn, strValue}}, values))
            throw CTestDriverException(u"Row refused: " + strValue, u"23000");
    }
}

// Callers sleep before they take the lock; sleeping under it would make writers queue up their
// delays and would block readers too.
void CMemoryTable::Wait() const
{
    if (m_latency.count() > 0)
        std::this_thread::sleep_for(m_latency);
}

void CMemoryTable::Insert(const CValues& values)
{
    Wait();
    std::lock_guard guard(m_lock);
    // Comes before Store, so a refused row changes neither the arrival figures nor the single
    // insert count.
    CheckRefused(values);
    Store(std::make_shared<const CValues>(values));
    ++m_nSingleInserts;
}

void CMemoryTable::InsertBulk(const std::vector<const CZxVariant*>& rows)
{
    Wait();
    // The rows are copied and hashed before the lock, as a server's sessions prepare their
    // writes side by side: only storing them is one at a time.
    std::vector<std::shared_ptr<const CValues>> stored;
    std::vector<std::uint64_t> hashes;
    stored.reserve(rows.size());
    hashes.reserve(rows.size());
    for (const CZxVariant* pRow : rows)
    {
        // Each pointer must address as many consecutive cells as the table has columns; the length
        // is not passed in.
        stored.push_back(std::make_shared<const CValues>(pRow, pRow + m_columns.size()));
        hashes.push_back(RowHash(stored.back()->data(), stored.back()->size()));
    }
    std::lock_guard guard(m_lock);
    // The whole batch is checked before the first row is stored, because nothing here could take
    // back rows already counted and added.
    for (const auto& pValues : stored)
        CheckRefused(*pValues);
    for (std::size_t n = 0; n < stored.size(); ++n)
        Store(std::move(stored[n]), hashes[n]);
    m_bulkSizes.push_back(static_cast<int>(rows.size()));
}

void CMemoryTable::Store(std::shared_ptr<const CValues> pValues)
{
    // Hashed in a statement of its own because the move below empties pValues, and the order in
    // which call arguments are evaluated is not fixed.
    const std::uint64_t nHash = RowHash(pValues->data(), pValues->size());
    Store(std::move(pValues), nHash);
}

void CMemoryTable::Store(std::shared_ptr<const CValues> pValues, std::uint64_t nHash)
{
    // Counted ahead of the discard test, so the arrival figures come out the same whether or not
    // rows are kept.
    ++m_nArrived;
    // Unsigned addition wraps, exactly as in Checksum, so the running sum can be compared with the
    // Checksum of the rows that were sent.
    m_nArrivedSum += nHash;
    if (m_bDiscard)
        return;
    m_rows.push_back({m_nNextId++, std::move(pValues)});
    m_sortedBy.clear();
}

long CMemoryTable::GetArrivedCount() const
{
    std::lock_guard guard(m_lock);
    return m_nArrived;
}

std::uint64_t CMemoryTable::GetArrivedChecksum() const
{
    std::lock_guard guard(m_lock);
    return m_nArrivedSum;
}

void CMemoryTable::UpdateRow(std::int64_t nId, const CValues& values)
{
    Wait();
    std::lock_guard guard(m_lock);
    for (CStoredRow& row : m_rows)
    {
        if (row.nId == nId)
        {
            // A fresh vector is needed because readers may still share the old one outside the
            // lock.
            row.pValues = std::make_shared<const CValues>(values);
            m_sortedBy.clear();
            ++m_nUpdates;
            return;
        }
    }
    throw CZxFrameworkException(CZxFrameworkException::ZXFE_INVALID_ARGUMENT, u"No such row to update.");
}

// An unknown id is no error here, unlike in UpdateRow.
void CMemoryTable::DeleteRow(std::int64_t nId)
{
    Wait();
    std::lock_guard guard(m_lock);
    std::erase_if(m_rows, [nId](const CStoredRow& row) { return row.nId == nId; });
    m_sortedBy.clear();
}

// Short rows are padded with default values and long ones cut to the column count. The write
// latency and the refused values do not apply.
void CMemoryTable::AddRow(CValues values)
{
    values.resize(m_columns.size());
    std::lock_guard guard(m_lock);
    m_rows.push_back({m_nNextId++, std::make_shared<const CValues>(std::move(values))});
    m_sortedBy.clear();
}

void CMemoryTable::RefuseValue(int nColumn, const CString& strValue)
{
    std::lock_guard guard(m_lock);
    m_refused.emplace_back(nColumn, strValue);
}

void CMemoryTable::HideValue(int nColumn, const CString& strValue)
{
    std::lock_guard guard(m_lock);
    m_unread.emplace_back(nColumn, strValue);
}

// Copies every cell, so the result is independent of the table; hidden rows are included.
std::vector<CMemoryTable::CRow> CMemoryTable::GetRows() const
{
    std::lock_guard guard(m_lock);
    std::vector<CRow> rows;
    rows.reserve(m_rows.size());
    for (const CStoredRow& row : m_rows)
        rows.push_back({row.nId, *row.pValues});
    return rows;
}

std::vector<int> CMemoryTable::GetBulkSizes() const
{
    std::lock_guard guard(m_lock);
    return m_bulkSizes;
}

int CMemoryTable::GetSingleInserts() const
{
    std::lock_guard guard(m_lock);
    return m_nSingleInserts;
}

int CMemoryTable::GetUpdates() const
{
    std::lock_guard guard(m_lock);
    return m_nUpdates;
}

std::uint64_t CMemoryTable::RowHash(const CZxVariant* pValues, std::size_t nCount)
{
    // FNV-1a over the row's cells (NULL or text).
    std::uint64_t nHash = 1469598103934665603ULL;
    const auto mix = [&](std::uint64_t nValue) {
        nHash ^= nValue;
        nHash *= 1099511628211ULL;
    };
    for (std::size_t n = 0; n < nCount; ++n)
    {
        const CZxVariant& value = pValues[n];
        // Marks NULL and text differently, so a NULL cell and an empty string do not feed the same
        // sequence.
        mix(value.IsNULL() ? 0xFFFFu : 0x1u);
        if (value.IsNULL())
            continue;
        for (const char16_t* p = value.GetWString(); *p != 0; ++p)
            mix(*p);
        // Closes the cell so that its boundary counts: "ab", "c" and "a", "bc" hold the same
        // characters but feed different sequences.
        mix(0xFFFEu);
    }
    return nHash;
}

std::uint64_t CMemoryTable::Checksum(const std::vector<CRow>& rows)
{
    // Summed, so that the order of the rows does not count and a duplicate does.
    std::uint64_t nSum = 0;
    for (const CRow& row : rows)
        nSum += RowHash(row.values.data(), row.values.size());
    return nSum;
}
