/*
 * Renders one column reference as quoted SQL text from its table and column names, falling back on
 * the child items when the column is empty.
 */
#include "SelectItemField.h"

SelectItemField::SelectItemField()
{
    m_nKind = KIND_FIELD;
}

SelectItemField::SelectItemField(const SelectItemField& other)
    : SelectItem(other),
      m_strMatchName(other.m_strMatchName),
      m_strFieldName(other.m_strFieldName),
      m_strTable(other.m_strTable),
      m_strColumn(other.m_strColumn),
      m_strText5(other.m_strText5),
      m_strText6(other.m_strText6),
      m_strText7(other.m_strText7),
      m_strText8(other.m_strText8)
{
    // Only the second sort of column reference survives copying; anything else is a reference.
    if (m_nKind != KIND_FIELD_KEPT)
        m_nKind = KIND_FIELD;
}

SelectItemField::~SelectItemField() = default;

// The caller owns the copy, whose kind is KIND_FIELD unless this one is KIND_FIELD_KEPT.
SelectItem* SelectItemField::Clone() const
{
    return new SelectItemField(*this);
}

CString SelectItemField::Build()
{
    CString strResult;
    if (m_strTable.IsEmpty() && m_strColumn.IsEmpty())
        return FirstChildIsStar() ? CString(u"*") : CString();
    // With quotes [ and ], table T gives [T] without children and [T].* when the first child is a
    // star; other children leave the result empty.
    if (m_strColumn.IsEmpty())
    {
        if (m_Children.IsEmpty())
            strResult.Format(u"%s%s%s", m_strQuoteOpen, m_strTable, m_strQuoteClose);
        else if (FirstChildIsStar())
            strResult.Format(u"%s%s%s.%s", m_strQuoteOpen, m_strTable, m_strQuoteClose, u"*");
        return strResult;
    }
    // Each name is quoted apart from the dot: T and C give [T].[C], C alone [C].
    if (m_strTable.IsEmpty())
        strResult.Format(u"%s%s%s", m_strQuoteOpen, m_strColumn, m_strQuoteClose);
    else
        strResult.Format(u"%s%s%s.%s%s%s", m_strQuoteOpen, m_strTable, m_strQuoteClose, m_strQuoteOpen, m_strColumn, m_strQuoteClose);
    return strResult;
}
