#pragma once
#include <memory>

#include "DBTypes.h"

class CZxCoreFieldTypeMapping;
class CZxDatabaseInfo;

// The destination kind's type table an element dialog keeps from one load to the next: made at
// the first load and made again only when the destination's kind changes, so that the fields it
// has retyped keep their snapshots while the user moves between elements.
class CPmxDestinationTypeTable
{
public:
    CPmxDestinationTypeTable();
    ~CPmxDestinationTypeTable();

    // The table for the destination structure's kind and version; null for a kind without one.
    CZxCoreFieldTypeMapping* Follow(DBTypes nKind, const CZxDatabaseInfo* pDestination);
    CZxCoreFieldTypeMapping* Get() const { return m_pTable.get(); }

private:
    std::unique_ptr<CZxCoreFieldTypeMapping> m_pTable;
    // The kind the table was made for; unknown before the first load.
    DBTypes m_nKind = DB_UNKNOWN;
};
