#pragma once
#include "CString.h"

// One column reference a view makes, by qualifier and column, kept for the view's correctness
// check. The further texts and ints belong to the readers.
class CFieldObject
{
public:
    CFieldObject() = default;
    CFieldObject(const CString& strTable, const CString& strColumn);
    CFieldObject(const CFieldObject& other) = default;
    CFieldObject& operator=(const CFieldObject&) = delete;
    virtual ~CFieldObject();

    // The qualifier as written; may be empty.
    const CString& GetTable() const { return m_strTable; }
    void SetTable(const CString& strTable) { m_strTable = strTable; }
    // The column as written; "*" for all columns.
    const CString& GetColumn() const { return m_strColumn; }
    void SetColumn(const CString& strColumn) { m_strColumn = strColumn; }
    const CString& GetText3() const { return m_strText3; }
    void SetText3(const CString& strText) { m_strText3 = strText; }
    int GetValue1() const { return m_nValue1; }
    void SetValue1(int nValue) { m_nValue1 = nValue; }
    int GetValue2() const { return m_nValue2; }
    void SetValue2(int nValue) { m_nValue2 = nValue; }
    const CString& GetText4() const { return m_strText4; }
    void SetText4(const CString& strText) { m_strText4 = strText; }

protected:
    CString m_strTable;
    CString m_strColumn;
    CString m_strText3;
    int m_nValue1 = 0;
    int m_nValue2 = 0;
    CString m_strText4;
};
