/*
 * Keeps one type table and replaces it when another kind is asked for.
 */
#include "CPmxDestinationTypeTable.h"

#include "CZxDatabaseInfo.h"
#include "typemap/CZxCoreFieldTypeMapping.h"
#include "typemap/CZxCoreFieldTypeMappingFactory.h"

CPmxDestinationTypeTable::CPmxDestinationTypeTable() = default;

CPmxDestinationTypeTable::~CPmxDestinationTypeTable() = default;

CZxCoreFieldTypeMapping* CPmxDestinationTypeTable::Follow(DBTypes nKind, const CZxDatabaseInfo* pDestination)
{
    if (m_pTable != nullptr && m_nKind == nKind)
        return m_pTable.get();
    // Frees the earlier table, so pointers got from it end here. A new version of the same kind
    // does not come this far.
    m_pTable = CZxCoreFieldTypeMappingFactory::Create(nKind, pDestination != nullptr ? pDestination->GetVersion() : CString());
    m_nKind = nKind;
    return m_pTable.get();
}
