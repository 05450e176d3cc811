#pragma once
#include <memory>

#include "values/CZxVariant.h"
#include "DBTypes.h"

class CZxCoreColumnMap;
class CZxRecordset;
class IZxCoreSourceRow;

// Writes a source row (a recordset's current row or a row read ahead) into a destination
// recordset through a column map.
// Every destination column that receives no value from the source gets NULL, in single-row and
// in bulk mode alike. Backend failures pass on as the backend's exception.
class CZxCoreRowWriter
{
public:
    // Rows buffered for a bulk insert: one value per destination column.
    using CRowValues = std::unique_ptr<CZxVariant[]>;

    // Inserts the row at once (AddNew, values, Update).
    static void InsertRow(IZxCoreSourceRow& src, CZxRecordset& dst, const CZxCoreColumnMap& map);
    // The same for the source recordset's current row.
    static void InsertRow(CZxRecordset& src, CZxRecordset& dst, const CZxCoreColumnMap& map);
    // Rewrites the match's current row from the source row: every mapped column but the key
    // columns (the row was found by them), each value read as the destination column's kind.
    static void UpdateRow(CZxRecordset& src, CZxRecordset& match, const CZxCoreColumnMap& map);
    // A buffer for one bulk row of nDstColumns values.
    static CRowValues NewRow(int nDstColumns);
    // Opens a bulk row in the destination and copies the row into it and into pRow (from
    // NewRow), which the caller keeps until the bulk Update has sent it. pRow may hold a row
    // sent before: every value is set again, in the memory it already has, so that a buffer
    // used batch after batch allocates nothing for its rows.
    static void BufferRow(IZxCoreSourceRow& src, CZxRecordset& dst, const CZxCoreColumnMap& map, CZxVariant* pRow,
                          int nDstColumns);
    // Inserts a buffered row on its own (AddNew, every column, Update).
    static void InsertBufferedRow(CZxRecordset& dst, CZxVariant* pRow, int nDstColumns);
    // Marks the destination columns the map writes as selected in the destination table's own
    // description, for the kinds whose writers insert only selected columns.
    static void MarkDestinationColumns(CZxRecordset& dst, const CZxCoreColumnMap& map, DBTypes nDstType);

private:
    // Empties the source values the row took, so that their memory goes before the next row is
    // read; only once the row is written or buffered, since a failure report still reads the
    // key from them.
    static void ReleaseValues(IZxCoreSourceRow& src, const CZxCoreColumnMap& map);
    // The source value that goes to the destination column, or null for none.
    static CZxVariant* SourceValue(IZxCoreSourceRow& src, int nSrc);
    // Sets each mapped destination column from the source (NULL where none).
    static void CopyValues(IZxCoreSourceRow& src, CZxRecordset& dst, const CZxCoreColumnMap& map);
};
