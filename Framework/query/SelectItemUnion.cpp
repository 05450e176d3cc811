/*
 * Gives a nested query node the union kind; holding, cloning and deleting the query stay with the
 * base.
 */
#include "SelectItemUnion.h"

SelectItemUnion::SelectItemUnion(CZxQueryInfo* pQueryInfo)
    : SelectItemSubQuery(KIND_UNION, pQueryInfo)
{
}

SelectItemUnion::SelectItemUnion(const SelectItemUnion& other) = default;

SelectItemUnion::~SelectItemUnion() = default;

SelectItem* SelectItemUnion::Clone() const
{
    return new SelectItemUnion(*this);
}
