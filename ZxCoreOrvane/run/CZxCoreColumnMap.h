#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "CString.h"

class CZxFieldInfo;
class CZxIndexInfo;
class CZxTable;
class CZxTableInfo;
class CZxVariant;

// Where the selected fields of a target table sit in the source and in the destination
// recordsets, and which of them form the row's key. A position is -1 where the side lacks the
// column.
class CZxCoreColumnMap
{
public:
    struct CColumn
    {
        CZxFieldInfo* pField;
        int nSrc;
        int nDst;
    };
    // The value at a position of one side, or null.
    using CValueAt = std::function<CZxVariant*(int)>;

    // Every selected field in list order; the key is the primary key, else the first unique
    // index, through its selected fields in key order.
    CZxCoreColumnMap(CZxTableInfo& table, CZxTable& srcTable, CZxTable& dstTable);

    const std::vector<CColumn>& GetColumns() const { return m_columns; }
    const std::vector<CColumn>& GetKey() const { return m_key; }
    bool HasKey() const { return !m_key.empty(); }
    // The source positions the columns read, each once, in ascending order.
    const std::vector<std::size_t>& GetSourcePositions() const { return m_sources; }
    // Whether no source position feeds two columns, so that a value may move out of the source
    // row once its column is written.
    bool HasUniqueSources() const { return m_bUniqueSources; }
    // Whether the destination position belongs to a key column.
    bool IsKeyDst(int nDst) const;
    // "[name = value], …" for the key columns (source names), each value read through valueAt
    // at the column's position on that side. Never throws, so an error can always be reported.
    CString DescribeKey(const CValueAt& valueAt, bool bDestinationSide) const noexcept;

    // The same columns with the two sides exchanged, for rows that go from the destination
    // back to the source.
    CZxCoreColumnMap Mirrored() const;

    // The primary key, else the first unique index; null when the table has neither.
    static CZxIndexInfo* FindKeyIndex(const CZxTableInfo& table);

private:
    CZxCoreColumnMap() = default;
    // Sets m_sources and m_bUniqueSources from the columns.
    void IndexSources();

    std::vector<CColumn> m_columns;
    std::vector<CColumn> m_key;
    std::vector<std::size_t> m_sources;
    bool m_bUniqueSources = true;
};
