/*
 * Moves rows from a source into a destination recordset by the positions of a column map. A row is
 * either inserted at once, written over a matching row, or buffered for a bulk insert, from where
 * InsertBufferedRow can still send it on its own. Inserting and buffering empty the source values
 * at the end, so those values can't be read again afterwards. UpdateRow leaves them in place but
 * may change their type. The functions keep no state of their own.
 */
#include "CZxCoreRowWriter.h"

#include <algorithm>
#include <vector>

#include "CZxCoreColumnMap.h"
#include "CZxCoreRecordsetRow.h"
#include "backend/CZxField.h"
#include "CZxFieldInfo.h"
#include "backend/CZxRecordset.h"
#include "backend/CZxTable.h"

CZxVariant* CZxCoreRowWriter::SourceValue(IZxCoreSourceRow& src, int nSrc)
{
    return nSrc < 0 ? nullptr : src.GetValue(nSrc);
}

void CZxCoreRowWriter::CopyValues(IZxCoreSourceRow& src, CZxRecordset& dst, const CZxCoreColumnMap& map)
{
    for (const CZxCoreColumnMap::CColumn& column : map.GetColumns())
    {
        CZxVariant* pValue = SourceValue(src, column.nSrc);
        // A field the destination lacks is passed over, while one the source lacks is still
        // written, as NULL.
        if (column.nDst < 0)
            continue;
        if (pValue == nullptr)
        {
            CZxVariant null;
            dst.SetFieldValue(column.nDst, &null);
            continue;
        }
        dst.SetFieldValue(column.nDst, pValue);
    }
}

void CZxCoreRowWriter::ReleaseValues(IZxCoreSourceRow& src, const CZxCoreColumnMap& map)
{
    for (const CZxCoreColumnMap::CColumn& column : map.GetColumns())
    {
        // Values of fields without a destination are left alone, as they were not taken.
        CZxVariant* pValue = column.nDst < 0 ? nullptr : SourceValue(src, column.nSrc);
        if (pValue != nullptr)
            pValue->SetBuffer(nullptr, 0, DT_BINARY);
    }
}

void CZxCoreRowWriter::InsertRow(CZxRecordset& src, CZxRecordset& dst, const CZxCoreColumnMap& map)
{
    CZxCoreRecordsetRow row(src);
    InsertRow(row, dst, map);
}

void CZxCoreRowWriter::InsertRow(IZxCoreSourceRow& src, CZxRecordset& dst, const CZxCoreColumnMap& map)
{
    dst.AddNew();
    // Columns no selected field fills get NULL, as they would in a bulk row.
    const int nDstColumns = dst.GetFieldCount();
    // The count is raised to at least 0 before the cast, since a negative one would turn into a
    // huge size. With four destination columns and a map that writes 0 and 2, columns 1 and 3 stay
    // false and get NULL below.
    std::vector<bool> written(static_cast<std::size_t>(std::max(nDstColumns, 0)), false);
    for (const CZxCoreColumnMap::CColumn& column : map.GetColumns())
    {
        if (column.nDst >= 0 && column.nDst < nDstColumns)
            written[static_cast<std::size_t>(column.nDst)] = true;
    }
    for (int nDst = 0; nDst < nDstColumns; ++nDst)
    {
        if (!written[static_cast<std::size_t>(nDst)])
        {
            CZxVariant null;
            dst.SetFieldValue(nDst, &null);
        }
    }
    CopyValues(src, dst, map);
    dst.Update(1);
    // Stands after Update, so if that throws, the source row still holds its key for the error
    // report.
    ReleaseValues(src, map);
}

void CZxCoreRowWriter::UpdateRow(CZxRecordset& src, CZxRecordset& match, const CZxCoreColumnMap& map)
{
    CZxCoreRecordsetRow row(src);
    match.Edit();
    for (const CZxCoreColumnMap::CColumn& column : map.GetColumns())
    {
        if (column.nDst < 0 || map.IsKeyDst(column.nDst))
            continue;
        CZxVariant* pValue = SourceValue(row, column.nSrc);
        if (pValue == nullptr)
        {
            CZxVariant null;
            match.SetFieldValue(column.nDst, &null);
            continue;
        }
        // The destination reads the value as its own column's kind.
        if (const CZxVariant* pOld = match.GetFieldValue(column.nDst))
            pValue->SetType(pOld->GetType());
        match.SetFieldValue(column.nDst, pValue);
    }
    match.Update(1);
}

CZxCoreRowWriter::CRowValues CZxCoreRowWriter::NewRow(int nDstColumns)
{
    // At least one element is made, so a buffer exists even for a count of zero.
    return CRowValues(new CZxVariant[static_cast<std::size_t>(std::max(nDstColumns, 1))]);
}

void CZxCoreRowWriter::BufferRow(IZxCoreSourceRow& src, CZxRecordset& dst, const CZxCoreColumnMap& map, CZxVariant* pRow,
                                 int nDstColumns)
{
    // A column the map leaves out must not keep an earlier row's value.
    const CZxVariant empty;
    for (int nDst = 0; nDst < nDstColumns; ++nDst)
        pRow[nDst] = empty;
    // The bulk row has to be open before CopyValues, whose SetFieldValue calls fill it.
    dst.AddBulk(pRow);
    CopyValues(src, dst, map);
    // Only once every column is set, since a failure report reads the key from the source row:
    // the values then move into the kept row instead of being copied a second time.
    for (const CZxCoreColumnMap::CColumn& column : map.GetColumns())
    {
        CZxVariant* pValue = SourceValue(src, column.nSrc);
        if (pValue == nullptr || column.nDst < 0 || column.nDst >= nDstColumns)
            continue;
        // A swap leaves the source with the buffer's empty value, which is fine only if nobody
        // reads that position again. If source position 3 feeds destinations 1 and 4, a swap for 1
        // would leave nothing for 4, so shared sources are copied.
        if (map.HasUniqueSources())
            pRow[static_cast<std::size_t>(column.nDst)].Swap(*pValue);
        else
            pRow[static_cast<std::size_t>(column.nDst)] = *pValue;
    }
    ReleaseValues(src, map);
}

void CZxCoreRowWriter::InsertBufferedRow(CZxRecordset& dst, CZxVariant* pRow, int nDstColumns)
{
    dst.AddNew();
    // Columns the map leaves out are sent too, with the empty value that BufferRow put there.
    for (int nDst = 0; nDst < nDstColumns; ++nDst)
        dst.SetFieldValue(nDst, &pRow[nDst]);
    dst.Update(1);
}

void CZxCoreRowWriter::MarkDestinationColumns(CZxRecordset& dst, const CZxCoreColumnMap& map, DBTypes nDstType)
{
    static constexpr int s_markingKinds[] = {DB_MSSQL, DB_MSSQL_AZURE, DB_MYSQL, DB_POSTGRESQL, 22, DB_FIREBIRD};
    // Other kinds leave before the table description is touched.
    if (std::ranges::find(s_markingKinds, static_cast<int>(nDstType)) == std::end(s_markingKinds))
        return;
    CZxTable* pTable = dst.GetTable();
    if (pTable == nullptr)
        return;
    for (const CZxCoreColumnMap::CColumn& column : map.GetColumns())
    {
        CZxField* pField = column.nDst < 0 ? nullptr : pTable->GetField(column.nDst);
        CZxFieldInfo* pInfo = pField == nullptr ? nullptr : pField->GetFieldInfo();
        // Marks are only added; a column that was selected before stays so even if the map doesn't
        // write it.
        if (pInfo != nullptr)
            pInfo->SetSelected(1);
    }
}
