#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "CString.h"
#include "values/CZxVariant.h"

class CZxFilterInfo;

// One table of an in-memory database: named columns and rows of typed values. Workers on several
// connections read and write it at once, so every operation takes the table's lock. Tests can make
// chosen rows fail on insert, slow down every write, and read what arrived.
class CMemoryTable
{
public:
    using CValues = std::vector<CZxVariant>;
    struct CRow
    {
        std::int64_t nId;
        CValues values;
    };
    // A row as stored: readers share it until a write replaces it.
    struct CStoredRow
    {
        std::int64_t nId;
        std::shared_ptr<const CValues> pValues;
    };

    CMemoryTable(const CString& strName, std::vector<CString> columns);

    const CString& GetName() const { return m_strName; }
    const std::vector<CString>& GetColumns() const { return m_columns; }
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    // The column's position, without regard to case; -1 when there is none.
    int FindColumn(const CString& strName) const;

    // Rows that match the filter (all for none), in insertion order, or ordered by the named
    // columns when orderBy is not empty; nCount of them from the nFrom-th on.
    std::vector<CStoredRow> Select(const CZxFilterInfo* pFilter, const std::vector<int>& orderBy = {},
                                   std::size_t nFrom = 0, std::size_t nCount = SIZE_MAX) const;
    long Count(const CZxFilterInfo* pFilter) const;
    // Writes; an insert of a refused row throws CZxFrameworkException, a bulk insert with a refused
    // row inserts nothing. Each write sleeps the write latency first.
    void Insert(const CValues& values);
    void InsertBulk(const std::vector<const CZxVariant*>& rows);
    void UpdateRow(std::int64_t nId, const CValues& values);
    void DeleteRow(std::int64_t nId);

    // Test controls.
    void AddRow(CValues values);
    // Inserts of a row with that value throw with SQLSTATE 23000, as a server refusing it.
    void RefuseValue(int nColumn, const CString& strValue);
    // Readers never see a row with that value, while counts still take it: a source that drops
    // rows silently.
    void HideValue(int nColumn, const CString& strValue);
    void SetWriteLatency(std::chrono::microseconds latency) { m_latency = latency; }
    // GetRecordCount of a recordset over this table reports that many rows more than it holds.
    void SetCountSurplus(long nSurplus) { m_nCountSurplus = nSurplus; }
    long GetCountSurplus() const { return m_nCountSurplus; }
    std::vector<CRow> GetRows() const;
    // A destination that keeps no row, only how many arrived and their checksum.
    void SetDiscard(bool bDiscard) { m_bDiscard = bDiscard; }
    long GetArrivedCount() const;
    std::uint64_t GetArrivedChecksum() const;
    // Sizes of the bulk writes the table accepted, and single inserts, in order.
    std::vector<int> GetBulkSizes() const;
    int GetSingleInserts() const;
    int GetUpdates() const;

    // One number over every row and column, equal for equal row multisets whatever their order.
    static std::uint64_t Checksum(const std::vector<CRow>& rows);
    static std::uint64_t RowHash(const CZxVariant* pValues, std::size_t nCount);
    // Whether the row passes the filter's conditions (equality and order on numbers or text).
    bool Matches(const CValues& values, const CZxFilterInfo* pFilter) const;

private:
    static bool HasValue(const std::vector<std::pair<int, CString>>& values, const CValues& row);
    void CheckRefused(const CValues& values) const;
    void Wait() const;
    // Stores the row, or only counts it when discarding; under the lock.
    void Store(std::shared_ptr<const CValues> pValues);
    void Store(std::shared_ptr<const CValues> pValues, std::uint64_t nHash);

    CString m_strName;
    std::vector<CString> m_columns;
    mutable std::mutex m_lock;
    std::vector<CStoredRow> m_rows;
    // The rows in the order last asked for, until the next write.
    mutable std::vector<int> m_sortedBy;
    mutable std::vector<CStoredRow> m_sorted;
    std::int64_t m_nNextId = 1;
    std::vector<std::pair<int, CString>> m_refused;
    std::vector<std::pair<int, CString>> m_unread;
    std::chrono::microseconds m_latency{0};
    std::atomic<long> m_nCountSurplus{0};
    std::vector<int> m_bulkSizes;
    bool m_bDiscard = false;
    long m_nArrived = 0;
    std::uint64_t m_nArrivedSum = 0;
    int m_nSingleInserts = 0;
    int m_nUpdates = 0;
};
