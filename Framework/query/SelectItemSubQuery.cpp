/*
 * Ties the life of a nested query to its node: copying clones the query, because both destructors
 * would otherwise delete the same pointer.
 */
#include "SelectItemSubQuery.h"

#include "CZxQueryInfo.h"

SelectItemSubQuery::SelectItemSubQuery(CZxQueryInfo* pQueryInfo)
    : SelectItemSubQuery(KIND_SUBQUERY, pQueryInfo)
{
}

SelectItemSubQuery::SelectItemSubQuery(int nKind, CZxQueryInfo* pQueryInfo)
    : m_pQueryInfo(pQueryInfo)
{
    m_nKind = nKind;
}

SelectItemSubQuery::SelectItemSubQuery(const SelectItemSubQuery& other)
    : SelectItem(other),
      m_pQueryInfo(other.m_pQueryInfo != nullptr ? static_cast<CZxQueryInfo*>(other.m_pQueryInfo->Clone(0)) : nullptr)
{
}

SelectItemSubQuery::~SelectItemSubQuery()
{
    delete m_pQueryInfo;
}

SelectItem* SelectItemSubQuery::Clone() const
{
    return new SelectItemSubQuery(*this);
}

void SelectItemSubQuery::SetQueryInfo(CZxQueryInfo* pQueryInfo)
{
    // Setting the query already held must stop here, or the delete below would leave the node with
    // a dangling pointer.
    if (pQueryInfo == m_pQueryInfo)
        return;
    delete m_pQueryInfo;
    m_pQueryInfo = pQueryInfo;
}
