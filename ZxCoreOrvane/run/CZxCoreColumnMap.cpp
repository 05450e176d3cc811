/*
 * Pairs each selected field with its positions in the source and destination tables once, so that
 * row code can work with plain indexes. The constructor looks the positions up by name, then
 * derives the key from the table's primary or unique index and the sorted list of source positions
 * from the columns. Mirrored builds the reverse map from the finished one without another lookup.
 * The field pointers are borrowed from the table description, which must outlive the map.
 */
#include "CZxCoreColumnMap.h"

#include <algorithm>

#include "CZxFieldInfo.h"
#include "CZxIndexFieldInfo.h"
#include "CZxIndexInfo.h"
#include "backend/CZxTable.h"
#include "CZxTableInfo.h"
#include "values/CZxVariant.h"

CZxCoreColumnMap::CZxCoreColumnMap(CZxTableInfo& table, CZxTable& srcTable, CZxTable& dstTable)
{
    // The two sides are searched under different names, since a field may be renamed on its way. A
    // negative index is stored as it is, and readers of the map must test for it.
    const auto columnOf = [&](CZxFieldInfo* pField) {
        return CColumn{pField, srcTable.GetFieldIndexByName(pField->GetSrcName()),
                       dstTable.GetFieldIndexByName(pField->GetName())};
    };
    POSITION pos = table.GetFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        CZxFieldInfo* pField = table.GetFieldInfos().GetNext(pos);
        if (pField != nullptr && pField->GetSelected())
            m_columns.push_back(columnOf(pField));
    }
    IndexSources();
    const CZxIndexInfo* pKey = FindKeyIndex(table);
    if (pKey == nullptr)
        return;
    pos = pKey->GetIndexFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxIndexFieldInfo* pColumn = pKey->GetIndexFieldInfos().GetNext(pos);
        CZxFieldInfo* pField = pColumn == nullptr ? nullptr : table.GetFieldInfoByID(pColumn->GetFieldID());
        // A key field that is not selected is left out, so m_key can be shorter than the index, or
        // empty.
        if (pField != nullptr && pField->GetSelected())
            m_key.push_back(columnOf(pField));
    }
}

CZxCoreColumnMap CZxCoreColumnMap::Mirrored() const
{
    CZxCoreColumnMap mirrored;
    const auto swapped = [](const CColumn& column) { return CColumn{column.pField, column.nDst, column.nSrc}; };
    for (const CColumn& column : m_columns)
        mirrored.m_columns.push_back(swapped(column));
    for (const CColumn& column : m_key)
        mirrored.m_key.push_back(swapped(column));
    // The old destination positions are now the ones read, so the source list and its uniqueness
    // must be worked out anew.
    mirrored.IndexSources();
    return mirrored;
}

void CZxCoreColumnMap::IndexSources()
{
    m_sources.clear();
    for (const CColumn& column : m_columns)
    {
        if (column.nSrc >= 0)
            m_sources.push_back(static_cast<std::size_t>(column.nSrc));
    }
    std::ranges::sort(m_sources);
    // Tested before the duplicates go, as they are the evidence. Source positions 3, -1, 0, 3 sort
    // to 0, 3, 3: not unique, and the list becomes 0, 3.
    m_bUniqueSources = std::ranges::adjacent_find(m_sources) == m_sources.end();
    m_sources.erase(std::unique(m_sources.begin(), m_sources.end()), m_sources.end());
}

bool CZxCoreColumnMap::IsKeyDst(int nDst) const
{
    return nDst >= 0 && std::ranges::any_of(m_key, [nDst](const CColumn& column) { return column.nDst == nDst; });
}

CString CZxCoreColumnMap::DescribeKey(const CValueAt& valueAt, bool bDestinationSide) const noexcept
{
    CString strList;
    try
    {
        for (const CColumn& column : m_key)
        {
            const int nPos = bDestinationSide ? column.nDst : column.nSrc;
            const CZxVariant* pValue = nPos < 0 ? nullptr : valueAt(nPos);
            // A column missing on that side reads as NULL, giving for example "[ID = 7], [CODE =
            // NULL]".
            CString strValue = pValue == nullptr || pValue->IsNULL() ? CString(u"NULL") : CString(pValue->GetWString());
            if (!strList.IsEmpty())
                strList += u", ";
            strList += u"[" + column.pField->GetSrcName() + u" = " + strValue + u"]";
        }
    }
    catch (...)
    {
        // What was gathered so far still names the row better than nothing.
    }
    return strList;
}

CZxIndexInfo* CZxCoreColumnMap::FindKeyIndex(const CZxTableInfo& table)
{
    CZxIndexInfo* pKey = table.GetPrimaryKeyIndex();
    return pKey != nullptr ? pKey : table.GetUniqueIndex();
}
