#pragma once
#include "SelectItemSubQuery.h"

// The second half of a UNION (kind 8): a nested query node of its own kind, so that whoever
// walks nested queries reaches both sorts through SelectItemSubQuery.
class SelectItemUnion : public SelectItemSubQuery
{
public:
    // Takes ownership of pQueryInfo (may be null).
    explicit SelectItemUnion(CZxQueryInfo* pQueryInfo = nullptr);
    SelectItemUnion(const SelectItemUnion& other);
    ~SelectItemUnion() override;

    SelectItem* Clone() const override;
};
