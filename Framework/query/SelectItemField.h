#pragma once
#include "SelectItem.h"

// A column reference of a view: the names as written in the source query, the names to
// render (filled in by the view's name resolution), and texts the readers keep. Kind 5 from
// construction; a copy of a kind-10 node stays kind 10.
class SelectItemField : public SelectItem
{
public:
    SelectItemField();
    SelectItemField(const SelectItemField& other);
    ~SelectItemField() override;

    SelectItem* Clone() const override;
    // "[t].[c]", "[c]", "[t]", "[t].*" or "*" with the node's quotes.
    CString Build() override;

    // The name compared first when the reference is resolved (the qualifier as written).
    const CString& GetMatchName() const { return m_strMatchName; }
    void SetMatchName(const CString& strName) { m_strMatchName = strName; }
    // The column as written in the source query; may be "*".
    const CString& GetFieldName() const { return m_strFieldName; }
    void SetFieldName(const CString& strName) { m_strFieldName = strName; }
    // The source to render: table name or alias.
    const CString& GetTable() const { return m_strTable; }
    void SetTable(const CString& strTable) { m_strTable = strTable; }
    // The column to render.
    const CString& GetColumn() const { return m_strColumn; }
    void SetColumn(const CString& strColumn) { m_strColumn = strColumn; }
    const CString& GetText5() const { return m_strText5; }
    void SetText5(const CString& strText) { m_strText5 = strText; }
    const CString& GetText6() const { return m_strText6; }
    void SetText6(const CString& strText) { m_strText6 = strText; }
    // Non-empty once the column is resolved: the name under which a view outputs it.
    const CString& GetText7() const { return m_strText7; }
    void SetText7(const CString& strText) { m_strText7 = strText; }
    // The schema of the resolved source.
    const CString& GetText8() const { return m_strText8; }
    void SetText8(const CString& strText) { m_strText8 = strText; }

protected:
    // The name between the node's quotes, the closing quote doubled inside it when both quotes
    // are single characters.
    CString Quoted(const CString& strName) const;

    CString m_strMatchName;
    CString m_strFieldName;
    CString m_strTable;
    CString m_strColumn;
    CString m_strText5;
    CString m_strText6;
    CString m_strText7;
    CString m_strText8;
};
