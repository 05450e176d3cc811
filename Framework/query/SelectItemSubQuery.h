#pragma once
#include "SelectItem.h"

class CZxQueryInfo;

// A node that holds a nested query (kind 6). The node owns the query; a copy holds a clone.
class SelectItemSubQuery : public SelectItem
{
public:
    // Takes ownership of pQueryInfo (may be null).
    explicit SelectItemSubQuery(CZxQueryInfo* pQueryInfo = nullptr);
    SelectItemSubQuery(const SelectItemSubQuery& other);
    ~SelectItemSubQuery() override;

    SelectItem* Clone() const override;

    CZxQueryInfo* GetQueryInfo() const { return m_pQueryInfo; }
    // Replaces (and deletes) the held query; takes ownership.
    void SetQueryInfo(CZxQueryInfo* pQueryInfo);

protected:
    // For node classes that hold a query under another kind (the union part).
    SelectItemSubQuery(int nKind, CZxQueryInfo* pQueryInfo);

    CZxQueryInfo* m_pQueryInfo = nullptr;
};
