/*
 * Builds filters of a given database kind, either from key values or from a table's own row
 * filter. Both ways create an empty filter through the class factory and append one item per
 * condition, each item of the same kind as the filter. The caller owns the result and must expect
 * null.
 */
#include "CZxCoreKeyFilter.h"

#include "kinds/CZxCoreClassFactory.h"
#include "CZxFieldInfo.h"
#include "CZxFilterInfo.h"
#include "CZxFilterItemInfo.h"
#include "CZxTableInfo.h"
#include "values/CZxVariant.h"

// One kind serves filter and items alike. If an item cannot be made, the whole filter is given up,
// because a key filter with a condition missing could match more than the one row.
std::unique_ptr<CZxFilterInfo> CZxCoreKeyFilter::Build(DBTypes nDBType, const std::vector<CCondition>& conditions)
{
    std::unique_ptr<CZxFilterInfo> pFilter(g_ClassFactory.CreateFilterInfo(nDBType));
    if (!pFilter)
        return nullptr;
    for (const CCondition& condition : conditions)
    {
        std::unique_ptr<CZxFilterItemInfo> pItem(g_ClassFactory.CreateFilterItemInfo(nDBType));
        if (!pItem)
            return nullptr;
        pItem->Set(condition.strColumn, CZxFilterItemInfo::COND_EQUAL,
                   condition.pValue != nullptr ? *condition.pValue : CZxVariant(), CZxFilterItemInfo::JOIN_AND);
        // The item leaves its unique_ptr here, and the filter's list holds the pointer from now
        // on.
        pFilter->GetConditions().AddTail(pItem.release());
    }
    return pFilter;
}

std::unique_ptr<CZxFilterInfo> CZxCoreKeyFilter::BuildDestinationFilter(CZxTableInfo& table, DBTypes nDstType)
{
    return BuildTableFilter(table, nDstType, DBR_DESTINATION);
}

std::unique_ptr<CZxFilterInfo> CZxCoreKeyFilter::BuildTableFilter(CZxTableInfo& table, DBTypes nDstType,
                                                                  DBRoles nNaming)
{
    const CZxFilterInfo* pSource = table.GetFilter();
    // Null here means there is nothing to restrict, while the null below means the kind has no
    // filter class. The caller cannot tell them apart by the result.
    if (pSource == nullptr || pSource->GetConditions().IsEmpty())
        return nullptr;
    std::unique_ptr<CZxFilterInfo> pFilter(g_ClassFactory.CreateFilterInfo(nDstType));
    if (!pFilter)
        return nullptr;
    POSITION pos = pSource->GetConditions().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxFilterItemInfo* pCondition = pSource->GetConditions().GetNext(pos);
        std::unique_ptr<CZxFilterItemInfo> pItem(g_ClassFactory.CreateFilterItemInfo(nDstType));
        if (pCondition == nullptr || !pItem)
            continue;
        // The destination's column may be named otherwise than the source's.
        const CZxFieldInfo* pField = table.GetFieldInfoBySrcName(pCondition->GetFieldID());
        // The condition's own column name stays when no field has it as its source name. For a
        // field read from A and written to B, a condition on A names B for the destination and A
        // for DBR_SOURCE.
        CString strColumn = pCondition->GetFieldID();
        if (pField != nullptr)
            strColumn = nNaming == DBR_SOURCE ? pField->GetSrcName() : pField->GetName();
        // Only the column name is translated; the comparison, the value and the joining word are
        // carried over.
        pItem->Set(strColumn, pCondition->GetCondition(), *pCondition->GetValue(), pCondition->GetConditionAdd());
        pFilter->GetConditions().AddTail(pItem.release());
    }
    return pFilter;
}
