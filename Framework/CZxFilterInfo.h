#pragma once
#include "CList.h"
#include "CString.h"
#include "DBTypes.h"

class CZxClassFactory;
class CZxFilterItemInfo;
class CZxSerializer;

// A row filter: a list of conditions joined by AND or OR, or a free SQL text. Backends derive
// their own class of their kind and render the filter in their dialect.
class CZxFilterInfo
{
public:
    CZxFilterInfo();
    // Deep: every condition is cloned.
    CZxFilterInfo(const CZxFilterInfo& other);
    CZxFilterInfo& operator=(const CZxFilterInfo&) = delete;
    virtual ~CZxFilterInfo();

    virtual DBTypes GetDBType() const = 0;
    // The conditions joined into one SQL condition.
    virtual CString BuildQuery() const = 0;
    // "SQLQuery", "UseSQLQuery", then one section "Condition1", "Condition2", ... per condition.
    virtual void Serialize(CZxSerializer* pSerializer);
    // Replaces the conditions by those read, created through the factory for GetDBType().
    virtual void UnSerialize(CZxSerializer* pSerializer, CZxClassFactory* pFactory);
    // A new deep copy of the same kind, owned by the caller.
    virtual CZxFilterInfo* Clone() const = 0;

    // The owned conditions in order, never null; callers append conditions and so hand them over.
    CList<CZxFilterItemInfo*>& GetConditions() { return m_lstConditions; }
    const CList<CZxFilterItemInfo*>& GetConditions() const { return m_lstConditions; }
    const CString& GetSQLQuery() const { return m_strSQLQuery; }
    void SetSQLQuery(const CString& strSQLQuery) { m_strSQLQuery = strSQLQuery; }
    int GetUseSQLQuery() const { return m_bUseSQLQuery; }
    void SetUseSQLQuery(int bUseSQLQuery) { m_bUseSQLQuery = bUseSQLQuery; }
    // Deletes every condition.
    void Clear();
    // Appends copies of the other filter's conditions as one parenthesized group joined with
    // AND, so that an OR inside it cannot widen what the conditions before it select; the
    // group's own first joiner is not used. Nothing is appended for a filter without conditions.
    void AddGroup(const CZxFilterInfo& other);

protected:
    // The rendered conditions in order, " AND " or " OR " before each but the first as its own
    // join says, with the parentheses of groups (AddGroup). Backends build their BuildQuery on it.
    CString JoinConditions() const;

private:
    CList<CZxFilterItemInfo*> m_lstConditions;
    CString m_strSQLQuery;
    int m_bUseSQLQuery = 0;
};
