#pragma once
#include "CString.h"
#include "values/CZxVariant.h"

class CZxSerializer;

// One condition of a row filter: a column, a comparison code and a value. Backends derive
// their own class and render the condition in their SQL dialect.
class CZxFilterItemInfo
{
public:
    // Comparison codes (GetCondition).
    enum Condition : int
    {
        COND_EQUAL = 0,
        COND_NOT_EQUAL = 1,
        COND_LESS = 2,
        COND_LESS_EQUAL = 3,
        COND_GREATER = 4,
        COND_GREATER_EQUAL = 5
    };
    // How a condition joins the one before it (GetConditionAdd); any value but 0 means OR.
    enum ConditionAdd : int
    {
        JOIN_AND = 0,
        JOIN_OR = 1
    };

    CZxFilterItemInfo();
    CZxFilterItemInfo(const CZxFilterItemInfo& other);
    CZxFilterItemInfo(const CString& strFieldID, int nCondition, const CZxVariant& value, int nConditionAdd);
    CZxFilterItemInfo& operator=(const CZxFilterItemInfo& other);
    virtual ~CZxFilterItemInfo();

    // The condition in the backend's SQL.
    virtual CString BuildQuery() const = 0;
    // "FieldID", "Condition", "ConditionAdd" and the value in a "Value" section.
    virtual void Serialize(CZxSerializer* pSerializer);
    virtual void UnSerialize(CZxSerializer* pSerializer);
    // A new copy of the same kind, owned by the caller.
    virtual CZxFilterItemInfo* Clone() const = 0;

    void Set(const CString& strFieldID, int nCondition, const CZxVariant& value, int nConditionAdd);
    const CString& GetFieldID() const { return m_strFieldID; }
    int GetCondition() const { return m_nCondition; }
    int GetConditionAdd() const { return m_nConditionAdd; }
    CZxVariant* GetValue() { return &m_Value; }
    const CZxVariant* GetValue() const { return &m_Value; }
    void SetFieldID(const CString& strFieldID) { m_strFieldID = strFieldID; }
    void SetCondition(int nCondition) { m_nCondition = nCondition; }
    void SetConditionAdd(int nConditionAdd) { m_nConditionAdd = nConditionAdd; }
    void SetValue(const CZxVariant& value);
    // Parentheses opened before this condition and closed after it. Only the engine sets them,
    // to keep a group of conditions together; they are not saved with a session.
    int GetGroupOpen() const { return m_nGroupOpen; }
    int GetGroupClose() const { return m_nGroupClose; }
    void SetGroupOpen(int nOpen) { m_nGroupOpen = nOpen; }
    void SetGroupClose(int nClose) { m_nGroupClose = nClose; }

private:
    CString m_strFieldID;   // the column's name
    int m_nCondition = COND_EQUAL;
    int m_nConditionAdd = JOIN_AND;
    CZxVariant m_Value;     // NULL until set
    int m_nGroupOpen = 0;
    int m_nGroupClose = 0;
};
