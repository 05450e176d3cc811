#pragma once
#include <vector>

#include "CList.h"
#include "CString.h"
#include "PlatformTypes.h"

// One node of a view's expression tree: a literal, a function or operator, a column reference,
// a nested query or a group of sub-expressions. A node owns its children. The framework renders
// only generically; each script writer derives node classes that render its own dialect.
class SelectItem
{
public:
    // Node kinds as the readers and the script writers treat them.
    enum Kind : int
    {
        KIND_GROUP = 0,        // its children make the expression
        KIND_RAW = 1,
        KIND_STRING = 2,
        KIND_DATETIME = 3,
        KIND_FUNCTION = 4,     // function call or operator
        KIND_FIELD = 5,        // column reference
        KIND_SUBQUERY = 6,
        KIND_USER_FUNCTION = 7,
        KIND_UNION = 8,
        KIND_FIELD_KEPT = 10,  // column reference that copies keep as such
        KIND_TYPE = 11,        // a type named in a CAST or CONVERT, its size included
        KIND_REGISTER = 12     // a value the server gives without arguments: CURRENT_DATE
    };
    // The SQL product whose vocabulary a function, register or type node is named in. A view
    // keeps the names its source wrote, and a destination of another product writes each
    // through its translation table or cannot write the view; the model's own nodes (a cast to
    // VARCHAR(40) made for a join of texts) are written as they stand.
    enum Origin : int
    {
        ORIGIN_MODEL = 0,
        ORIGIN_MSSQL = 1,
        ORIGIN_DB2 = 2,
        ORIGIN_SQLITE = 3
    };

    SelectItem();
    // Deep copy; null entries of the child list are not carried over.
    SelectItem(const SelectItem& other);
    SelectItem& operator=(const SelectItem&) = delete;
    virtual ~SelectItem();

    // A new node of the same class, deep copy, owned by the caller.
    virtual SelectItem* Clone() const;
    // The node's rendering: its literal text here. Not const, as a dialect's rendering may
    // settle the node (a boolean constant becomes raw text).
    virtual CString Build();
    // "name(child,child)" for a function, "first name last" for an infix operator; an infix
    // node that lacks operands renders those it has.
    virtual CString BuildFunction();

    BYTE GetFlag() const { return m_bFlag; }
    void SetFlag(BYTE bFlag) { m_bFlag = bFlag; }
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& strName) { m_strName = strName; }
    int GetValue() const { return m_nValue; }
    void SetValue(int nValue) { m_nValue = nValue; }
    const CString& GetText() const { return m_strText; }
    void SetText(const CString& strText) { m_strText = strText; }
    int GetKind() const { return m_nKind; }
    void SetKind(int nKind) { m_nKind = nKind; }
    int GetInfix() const { return m_bInfix; }
    void SetInfix(int bInfix) { m_bInfix = bInfix; }
    const CString& GetQuoteOpen() const { return m_strQuoteOpen; }
    void SetQuoteOpen(const CString& strQuote) { m_strQuoteOpen = strQuote; }
    void SetQuoteClose(const CString& strQuote) { m_strQuoteClose = strQuote; }
    int GetExtra() const { return m_nExtra; }
    void SetExtra(int nExtra) { m_nExtra = nExtra; }
    int GetOrigin() const { return m_nOrigin; }
    void SetOrigin(int nOrigin) { m_nOrigin = nOrigin; }

    // The owned children in source order; entries may be null.
    CList<SelectItem*>& GetChildren() { return m_Children; }
    const CList<SelectItem*>& GetChildren() const { return m_Children; }
    // Appends a child and takes ownership.
    void AddChild(SelectItem* pChild) { m_Children.AddTail(pChild); }
    // Deletes every child.
    void RemoveChildren();
    // The first child, or null when there is none.
    SelectItem* GetFirstChild() const;
    // Whether the node is an alias item (name "ALIAS").
    BOOL IsAliasItem() const;

    // Deep copies of the non-null items of source appended to target.
    static void CloneList(const CList<SelectItem*>& source, CList<SelectItem*>& target);

protected:
    // Whether the first child's literal text is "*" (an all-columns reference).
    BOOL FirstChildIsStar() const;

    BYTE m_bFlag = 0;
    CString m_strName;
    int m_nValue = 0;
    CString m_strText;
    int m_nKind = KIND_GROUP;
    int m_bInfix = 0;
    CString m_strQuoteOpen;
    CString m_strQuoteClose;
    int m_nExtra = 0;
    int m_nOrigin = ORIGIN_MODEL;
    CList<SelectItem*> m_Children;

private:
    // The non-null children in order.
    std::vector<SelectItem*> PresentChildren() const;
    CString BuildInfix();
    CString BuildCall();
};
