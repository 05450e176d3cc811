#pragma once
#include "CString.h"

class CZxQueryInfo;

// One part of a view's UNION: the part's own view, owned by the entry.
class CZxUnionEntry
{
public:
    // Takes ownership of pQueryInfo (may be null).
    explicit CZxUnionEntry(CZxQueryInfo* pQueryInfo = nullptr, int nKind = 0);
    // Clones the view (Clone(0)) and copies the kind; the text starts empty.
    CZxUnionEntry(const CZxUnionEntry& other);
    CZxUnionEntry& operator=(const CZxUnionEntry&) = delete;
    virtual ~CZxUnionEntry();

    // A heap copy owned by the caller.
    CZxUnionEntry* Copy() const;

    CZxQueryInfo* GetQueryInfo() const { return m_pQueryInfo; }
    int GetKind() const { return m_nKind; }
    void SetKind(int nKind) { m_nKind = nKind; }
    const CString& GetText() const { return m_strText; }
    void SetText(const CString& strText) { m_strText = strText; }

protected:
    CZxQueryInfo* m_pQueryInfo = nullptr;
    int m_nKind = 0;
    CString m_strText;
};
