/*
 * Renders a column reference as SQL from the table and column set for rendering; the names as
 * written in the source take no part. Build chooses the form by which of the two is empty and
 * whether the first child is a star, and Quoted wraps each name.
 */
#include "SelectItemField.h"

#include "CZxSqlText.h"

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

SelectItem* SelectItemField::Clone() const
{
    return new SelectItemField(*this);
}

CString SelectItemField::Build()
{
    if (m_strTable.IsEmpty() && m_strColumn.IsEmpty())
        return FirstChildIsStar() ? CString(u"*") : CString();
    if (m_strColumn.IsEmpty())
    {
        // With a table t and no column, no children give [t], a leading star gives [t].*, and
        // other children give an empty text.
        if (m_Children.IsEmpty())
            return Quoted(m_strTable);
        return FirstChildIsStar() ? Quoted(m_strTable) + u".*" : CString();
    }
    if (m_strTable.IsEmpty())
        return Quoted(m_strColumn);
    return Quoted(m_strTable) + u"." + Quoted(m_strColumn);
}

CString SelectItemField::Quoted(const CString& strName) const
{
    // A name holding the closing quote would otherwise end its own quoting.
    if (m_strQuoteOpen.GetLength() == 1 && m_strQuoteClose.GetLength() == 1)
        return CZxSqlText::QuoteName(strName, m_strQuoteOpen[0], m_strQuoteClose[0]);
    // Empty quotes leave the name bare here.
    return m_strQuoteOpen + strName + m_strQuoteClose;
}
