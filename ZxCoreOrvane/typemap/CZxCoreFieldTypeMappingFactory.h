#pragma once
#include <memory>

#include "CString.h"
#include "CZxCoreFieldTypeMapping.h"
#include "DBTypes.h"

// Picks the type map of a destination kind, so that the base map knows none of its subclasses.
class CZxCoreFieldTypeMappingFactory
{
public:
    // The map the field editor uses for a destination kind; null for a kind without one.
    static std::unique_ptr<CZxCoreFieldTypeMapping> Create(DBTypes nDBType, const CString& strVersion);
};
