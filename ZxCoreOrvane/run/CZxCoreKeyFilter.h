#pragma once
#include <memory>
#include <vector>

#include "CString.h"
#include "DBTypes.h"

class CZxFilterInfo;
class CZxTableInfo;
class CZxVariant;

// A filter that finds one row by its key: column = value for every key column, joined by AND.
class CZxCoreKeyFilter
{
public:
    struct CCondition
    {
        CString strColumn;
        const CZxVariant* pValue;   // null stands for NULL
    };

    // A filter of that kind, or null when the kind has no filter class.
    static std::unique_ptr<CZxFilterInfo> Build(DBTypes nDBType, const std::vector<CCondition>& conditions);
    // The table's row filter (written over source columns) as a filter of the destination kind
    // over the destination's names; null when the table has no conditions or the kind has no
    // filter class (script kinds).
    static std::unique_ptr<CZxFilterInfo> BuildDestinationFilter(CZxTableInfo& table, DBTypes nDstType);
    // The same over the names of either side (DBR_SOURCE: the fields' source names).
    static std::unique_ptr<CZxFilterInfo> BuildTableFilter(CZxTableInfo& table, DBTypes nDBType, DBRoles nNaming);
};
