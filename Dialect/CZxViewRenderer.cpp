/*
 * Turns a query model into SELECT text by recursive descent. RenderQuery writes the clauses in
 * order, the list helpers pass each node to Render, and Render picks a writer by the node's kind,
 * which comes back to Render for its children. Nested queries re-enter RenderQuery, so the tree is
 * walked depth first and the text is joined on the way up. The dialect supplies quoting, constants
 * and row limits. A node whose origin differs from the dialect's goes to the translation tables or
 * is refused by an exception, which abandons the whole text.
 */
#include "CZxViewRenderer.h"

#include <vector>

#include "CZxViewDialect.h"
#include "CZxViewMoment.h"
#include "query/CZxQueryInfo.h"
#include "CZxSqlText.h"
#include "CZxViewReadError.h"
#include "CZxViewTranslation.h"
#include "query/SelectItemField.h"
#include "query/SelectItemSubQuery.h"

namespace
{
// The value of GetTopKind at which the row count is passed to the dialect as a percentage.
constexpr int TOP_KIND_PERCENT = 4;

// Child lists may hold null entries. They are dropped here and the gaps closed, so an index into
// the result counts present children only: A, null, B puts B at index 1. The vector borrows the
// pointers and frees nothing.
std::vector<SelectItem*> PresentChildren(const SelectItem& item)
{
    std::vector<SelectItem*> children;
    POSITION pos = item.GetChildren().GetHeadPosition();
    while (pos != nullptr)
    {
        if (SelectItem* pChild = item.GetChildren().GetNext(pos); pChild != nullptr)
            children.push_back(pChild);
    }
    return children;
}

// Compares the whole text without regard to case: "desc" matches DESC, "DESC " with a space does
// not.
bool IsWord(const CString& strText, const char16_t* pszWord)
{
    return strText.CompareNoCase(pszWord) == 0;
}

// The two texts a column reference's readers may fill with the alias of its source and the
// alias name of the column.
const CString& SourceAlias(const SelectItemField& field)
{
    return field.GetText5();
}

const CString& AliasColumn(const SelectItemField& field)
{
    return field.GetText6();
}

// Takes a copy, so the node's own text stays unchanged. Each double quote is replaced wherever it
// stands: "abc" becomes 'abc'.
CString DoubleQuotesAsApostrophes(CString strText)
{
    strText.Replace(u'"', u'\'');
    return strText;
}

// A keyword the reader marked as such (a sort direction), never a constant or a name that
// reads the same.
bool IsKeyword(const SelectItem& item, const char16_t* pszWord)
{
    return item.GetKind() == SelectItem::KIND_RAW && IsWord(item.GetText(), pszWord);
}

// Must stay noreturn: RenderCall ends on it without a return value, and other callers go on to use
// the pointer they tested just before it.
[[noreturn]] void CannotWrite(const CString& strConstruct)
{
    throw CZxViewReadError(CZxViewReadError::UNSUPPORTED, strConstruct);
}

// The constant of a LIKE pattern: the string itself, or the one before its ESCAPE.
SelectItem* PatternConstant(SelectItem& pattern)
{
    if (pattern.GetKind() == SelectItem::KIND_STRING)
        return &pattern;
    const std::vector<SelectItem*> children = PresentChildren(pattern);
    // An ESCAPE clause arrives as a group of three children: the pattern, the keyword and the
    // escape character, as in 'a!%' ESCAPE '!'. The keyword must be a raw node, so a string
    // constant reading ESCAPE does not match.
    if (pattern.GetKind() == SelectItem::KIND_GROUP && children.size() == 3 && IsKeyword(*children[1], u"ESCAPE") &&
        children[0]->GetKind() == SelectItem::KIND_STRING)
        return children[0];
    return nullptr;
}
} // namespace

// Only a reference is kept, so the dialect has to outlive the renderer.
CZxViewRenderer::CZxViewRenderer(const CZxViewDialect& dialect)
    : m_rDialect(dialect)
{
}

CString CZxViewRenderer::RenderQuery(CZxQueryInfo& query) const
{
    // Runs before any text is built, because it changes the model in place and RenderField reads
    // the names from there. A nested query gets its own call when RenderNested reaches it.
    query.ResolveNames();
    CString strSql = u"SELECT ";
    // Quantifier 1 is ALL, 2 and 3 both give DISTINCT, and other values write nothing.
    if (query.GetQuantifier() == 1)
        strSql += u"ALL ";
    else if (query.GetQuantifier() == 2 || query.GetQuantifier() == 3)
        strSql += u"DISTINCT ";
    int nTopExpr = 0;
    int nTopCount = 0;
    query.GetTop(nTopExpr, nTopCount);
    const bool bTop = query.HasTop() != 0;
    const bool bPercent = query.GetTopKind() == TOP_KIND_PERCENT;
    // The row limit is offered to the dialect twice, here and after the last clause through
    // BuildViewLimit, because products place it at different ends of the statement.
    strSql += m_rDialect.BuildViewTop(bTop, nTopCount, bPercent, !query.GetOrderByList().IsEmpty());
    strSql += RenderList(query.GetSelectList(), u",");
    if (!query.GetFromList().IsEmpty())
        strSql += u" FROM " + RenderList(query.GetFromList(), u",");
    // The WHERE node's children are joined without a separator, so the spacing between them has to
    // come from their own text.
    if (SelectItem* pWhere = query.GetWhere(); pWhere != nullptr && !pWhere->GetChildren().IsEmpty())
        strSql += u" WHERE " + RenderList(pWhere->GetChildren(), u"");
    if (!query.GetGroupByList().IsEmpty())
        strSql += u" GROUP BY " + RenderList(query.GetGroupByList(), u",");
    if (!query.GetOrderByList().IsEmpty())
        strSql += u" ORDER BY " + RenderOrder(query.GetOrderByList(), bTop);
    return strSql + m_rDialect.BuildViewLimit(bTop, nTopCount, bPercent);
}

CString CZxViewRenderer::Render(SelectItem& item) const
{
    switch (item.GetKind())
    {
    case SelectItem::KIND_RAW:
        return DoubleQuotesAsApostrophes(item.GetText());
    case SelectItem::KIND_STRING:
        return m_rDialect.FormatViewConstant(item.GetText());
    case SelectItem::KIND_DATETIME:
        return RenderDate(item.GetText());
    case SelectItem::KIND_FUNCTION:
        return RenderFunction(item);
    case SelectItem::KIND_FIELD:
    case SelectItem::KIND_FIELD_KEPT:
        // The kind alone does not prove the class. A field node of another class is written from
        // its children instead.
        if (auto* pField = dynamic_cast<SelectItemField*>(&item); pField != nullptr)
            return RenderField(*pField);
        return RenderChildren(item);
    case SelectItem::KIND_SUBQUERY:
        return u"(" + RenderNested(item) + u")";
    case SelectItem::KIND_USER_FUNCTION:
        return RenderUserFunction(item);
    case SelectItem::KIND_TYPE:
        return RenderType(item);
    case SelectItem::KIND_REGISTER:
        return RenderRegister(item);
    // Unlike a subquery, a union part gets no parentheses. The spaces keep it apart from the
    // clause text it follows, since that list may be joined without a separator.
    case SelectItem::KIND_UNION:
        return u" " + RenderNested(item) + u" ";
    default:
        return RenderChildren(item);
    }
}

CString CZxViewRenderer::RenderOrder(CList<SelectItem*>& items, bool bTop) const
{
    CString strResult;
    for (SelectItem* pItem : items)
    {
        if (pItem == nullptr)
            continue;
        const std::vector<SelectItem*> children = PresentChildren(*pItem);
        // A key with a direction has exactly two children, the expression and the keyword.
        // Anything else, ASC included, counts as ascending.
        const bool bDescending = children.size() == 2 && IsKeyword(*children[1], u"DESC");
        const int nFrom = pItem->GetOrigin();
        const bool bFromLow = CZxViewTranslation::SortsNullsLow(nFrom);
        // Where NULL goes only matters to the rows when the order picks them: a view's order
        // is no promise in either product.
        const bool bMoveNulls = bTop && IsForeign(*pItem) && !children.empty() &&
                                bFromLow != CZxViewTranslation::SortsNullsLow(m_rDialect.GetOrigin());
        const CString strItem = Render(*pItem);
        // The last argument is true when the source puts NULL first: low NULLs ascending or high
        // NULLs descending. Low NULLs with DESC give true != true, which is false, so NULL goes
        // last. The dialect gets both the full key with its direction and the bare expression.
        strResult += (strResult.IsEmpty() ? CString() : CString(u",")) +
                     (bMoveNulls ? m_rDialect.OrderNulls(strItem, Render(*children[0]), bFromLow != bDescending) : strItem);
    }
    return strResult;
}

CString CZxViewRenderer::RenderList(CList<SelectItem*>& items, const char16_t* pszSeparator) const
{
    CString strResult;
    bool bFirst = true;
    POSITION pos = items.GetHeadPosition();
    while (pos != nullptr)
    {
        SelectItem* pItem = items.GetNext(pos);
        // Null entries are passed over before the separator is added, so they leave no doubled
        // comma.
        if (pItem == nullptr)
            continue;
        if (!bFirst)
            strResult += pszSeparator;
        strResult += Render(*pItem);
        bFirst = false;
    }
    return strResult;
}

CString CZxViewRenderer::RenderChildren(SelectItem& item) const
{
    const std::vector<SelectItem*> children = PresentChildren(item);
    // A node without children is a leaf and gives its own text; once it has children, that text is
    // not used. Three children are typically operand, operator, operand, so a, =, b becomes "a =
    // b".
    switch (children.size())
    {
    case 0:
        return DoubleQuotesAsApostrophes(item.GetText());
    case 1:
        return Render(*children[0]);
    case 3:
        return Render(*children[0]) + u" " + Render(*children[1]) + u" " + Render(*children[2]);
    default:
        // Two children, or the first two of more.
        return Render(*children[0]) + u" " + Render(*children[1]);
    }
}

// The order of the tests matters. Names with a syntax of their own come first, then nameless
// groups, then infix operators, and what is left is written as a call. The early forms return at
// once and so skip the node text and sort direction handled at the end.
CString CZxViewRenderer::RenderFunction(SelectItem& item) const
{
    const CString& strName = item.GetName();
    const std::vector<SelectItem*> children = PresentChildren(item);
    CString strResult;
    if (IsWord(strName, u"CASE"))
        return RenderCase(item, children);
    if (IsWord(strName, u"IF"))
    {
        // An ELSE that is absent or renders as the empty constant '' is left out.
        const CString strElse = ChildText(item, 2);
        if (!strElse.IsEmpty() && strElse != u"''")
            strResult.Format(u"IF %s  %s ELSE %s", ChildText(item, 0), ChildText(item, 1), strElse);
        else
            strResult.Format(u"IF %s  %s", ChildText(item, 0), ChildText(item, 1));
        return strResult;
    }
    if (strName == u"(")
    {
        strResult = u"(" + ChildText(item, 0) + u")";
        // The direction belongs outside the brackets: (a) DESC.
        if (children.size() > 1 && IsKeyword(*children.back(), u"DESC"))
            strResult += u" " + Render(*children.back());
        return strResult;
    }
    if (IsWord(strName, u"BETWEEN"))
    {
        strResult.Format(u"%s BETWEEN %s AND %s", ChildText(item, 0), ChildText(item, 1), ChildText(item, 2));
        return strResult;
    }
    if (strName.IsEmpty())
        // A node without a name is a group: its children make it.
        return RenderChildren(item);
    if (item.GetInfix())
    {
        // The first child is the value tested and the rest form the list, so x, 1, 2 gives "x IN
        // (1, 2)".
        if (IsWord(strName, u"IN"))
        {
            CString strList;
            for (std::size_t nChild = 1; nChild < children.size(); ++nChild)
                strList += (nChild > 1 ? CString(u", ") : CString()) + Render(*children[nChild]);
            strResult.Format(u"%s %s (%s)", ChildText(item, 0), strName, strList);
            return strResult;
        }
        // Tested before the foreign check, because a foreign LIKE keeps its operator and only its
        // pattern needs care. RenderLike sees to that without looking up a rule.
        if (IsWord(strName, u"LIKE") || IsWord(strName, u"NOT LIKE"))
            return RenderLike(item, strName, children);
        // An operator of another product may need a different form altogether, so it takes the
        // same table lookup as a function.
        if (IsForeign(item))
            return RenderCall(item, children);
        // The model's || stands for joining texts and is replaced by the dialect's own operator;
        // other names pass unchanged.
        strResult = RenderOperator(item, strName == u"||" ? m_rDialect.ConcatOperator() : strName);
    }
    else
        strResult = RenderCall(item, children);
    // The node's own text follows what was rendered as it stands, or is written as a constant when
    // nothing was rendered.
    if (!item.GetText().IsEmpty())
        strResult = strResult.IsEmpty() ? m_rDialect.FormatViewConstant(item.GetText()) : strResult + item.GetText();
    if (!children.empty() && IsKeyword(*children.back(), u"DESC"))
        strResult += u" " + Render(*children.back());
    return strResult;
}

// Nodes of ORIGIN_MODEL belong to no product and are never foreign. A DB2 node is foreign to a SQL
// Server dialect but not to a DB2 one.
bool CZxViewRenderer::IsForeign(const SelectItem& item) const
{
    return item.GetOrigin() != SelectItem::ORIGIN_MODEL && item.GetOrigin() != m_rDialect.GetOrigin();
}

CString CZxViewRenderer::RenderCall(SelectItem& item, const std::vector<SelectItem*>& children) const
{
    // Arguments are rendered before the rule is looked up, so when both an inner and an outer call
    // lack an equivalent, the exception names the inner one.
    std::vector<CString> arguments;
    for (SelectItem* pChild : children)
        arguments.push_back(Render(*pChild));
    const CString& strName = item.GetName();
    if (!IsForeign(item))
    {
        CString strList;
        for (std::size_t nArg = 0; nArg < arguments.size(); ++nArg)
            strList += (nArg > 0 ? CString(u",") : CString()) + arguments[nArg];
        return strName + u"(" + strList + u")";
    }
    // The keyword a rule may ask for: CONVERT's style, or a unit of time as the first argument.
    const bool bConvert = IsWord(strName, u"CONVERT");
    // CONVERT has a key only when it has exactly three children; other names take their first
    // child.
    const SelectItem* pKey = bConvert ? (children.size() == 3 ? children[2] : nullptr)
                                      : (children.empty() ? nullptr : children.front());
    // Only a raw node can be a key. A column or constant in that place leaves it empty, while
    // DATEDIFF(day, a, b) looks up its rule with three arguments and the key day.
    const CString strKey = pKey != nullptr && pKey->GetKind() == SelectItem::KIND_RAW ? pKey->GetText() : CString();
    const int nArgs = static_cast<int>(children.size());
    const CZxViewTranslation::CFunctionRule* pRule =
        CZxViewTranslation::FindFunction(item.GetOrigin(), m_rDialect.GetOrigin(), strName, nArgs, strKey);
    // A rule with a text length applies only if the first argument passes HoldsText; otherwise the
    // call fails as if it had no rule. Such a rule must be for one argument or more, since the
    // first child is read here.
    if (pRule != nullptr && pRule->nTextLength > 0 && !CZxViewTranslation::HoldsText(children[0]->GetText(), pRule->nTextLength))
        pRule = nullptr;
    if (pRule != nullptr)
        return CZxViewTranslation::Fill(pRule->pszForm, arguments);
    if (bConvert)
        CannotWrite(u"CONVERT with the style " + strKey);
    if (item.GetInfix())
        CannotWrite(u"the operator " + strName);
    CString strFunction = u"the function " + CString(strName).MakeUpper();
    // A unit of time the table has no row for is named with it: DATEDIFF by WEEK.
    if (!strKey.IsEmpty() && CZxViewTranslation::TakesKey(item.GetOrigin(), m_rDialect.GetOrigin(), strName))
        strFunction += u" by " + strKey;
    CannotWrite(strFunction);
}

CString CZxViewRenderer::RenderUserFunction(SelectItem& item) const
{
    const CString& strSchema = item.GetText();
    // A function of the database itself is refused outright when foreign, as the translation
    // tables are not asked about it. The message carries the schema, when there is one, to
    // identify it.
    if (IsForeign(item))
        CannotWrite(u"the function " + (strSchema.IsEmpty() ? CString() : strSchema + u".") + item.GetName());
    const CString strName = (strSchema.IsEmpty() ? CString() : m_rDialect.QuoteName(strSchema) + u".") +
                            m_rDialect.QuoteName(item.GetName());
    return strName + u"(" + RenderList(item.GetChildren(), u",") + u")";
}

CString CZxViewRenderer::RenderType(const SelectItem& item) const
{
    if (!IsForeign(item))
        return item.GetText();
    const CString strType = CZxViewTranslation::TranslateType(item.GetOrigin(), m_rDialect.GetOrigin(), item.GetText());
    // TranslateType reports a type without an equivalent by an empty text.
    if (strType.IsEmpty())
        CannotWrite(u"the type " + item.GetText());
    return strType;
}

CString CZxViewRenderer::RenderRegister(const SelectItem& item) const
{
    if (!IsForeign(item))
        return item.GetText();
    // The count -1 marks a register, which has no argument list, and keeps it apart from a
    // function called with none, which is looked up with 0. With no arguments to fill in, the
    // rule's form is returned as it is.
    const CZxViewTranslation::CFunctionRule* pRule =
        CZxViewTranslation::FindFunction(item.GetOrigin(), m_rDialect.GetOrigin(), item.GetText(), -1, CString());
    if (pRule == nullptr)
        CannotWrite(u"the special register " + item.GetText());
    return pRule->pszForm;
}

CString CZxViewRenderer::RenderLike(SelectItem& item, const CString& strName,
                                    const std::vector<SelectItem*>& children) const
{
    // With the same origin the pattern already means what the dialect reads, so the plain operator
    // will do.
    if (!IsForeign(item) || children.size() != 2)
        return RenderOperator(item, strName);
    // T-SQL reads [...] in a pattern as a class of characters, DB2 and SQLite as themselves.
    SelectItem* pConstant = PatternConstant(*children[1]);
    // The brackets can only be judged in a pattern known now. A column or an expression could hold
    // them at run time.
    if (pConstant == nullptr)
        CannotWrite(u"a LIKE pattern that is not a constant");
    const bool bFromClasses = item.GetOrigin() == SelectItem::ORIGIN_MSSQL;
    // A class such as 'a[bc]%' matches ab and ac in SQL Server, which the other two cannot express
    // in LIKE, so it is refused.
    if (bFromClasses && pConstant->GetText().Find(u'[') >= 0)
        CannotWrite(u"a LIKE pattern with [...]");
    // Past this point the source takes "[" literally and the target is SQL Server; in the other
    // cases the pattern reads the same on both sides.
    if (bFromClasses || m_rDialect.GetOrigin() != SelectItem::ORIGIN_MSSQL)
        return RenderOperator(item, strName);
    const CString strPattern = pConstant->GetText();
    CString strEscaped = strPattern;
    // "[[]" is a class holding only the opening bracket, so 'a[1]%' becomes 'a[[]1]%' and still
    // matches a[1]. A closing bracket without an open class is literal and needs no change.
    strEscaped.Replace(u"[", u"[[]");
    // RenderOperator reads the pattern from the node, so the escaped text is lent to the model for
    // that call and the saved copy put back afterwards. Otherwise a second rendering would escape
    // it again.
    pConstant->SetText(strEscaped);
    const CString strResult = RenderOperator(item, strName);
    pConstant->SetText(strPattern);
    return strResult;
}

CString CZxViewRenderer::RenderCase(SelectItem& item, const std::vector<SelectItem*>& children) const
{
    // Its branches as written ("WHEN a THEN b ELSE c"), or with flag P a choice by number:
    // CASE x WHEN 1 THEN a WHEN 2 THEN b END. Both products read both; neither has CASE(...).
    if (!item.GetFlag())
        return u"CASE " + RenderList(item.GetChildren(), u" ") + u" END";
    CString strBranches;
    // Child 0 is the value tested, so the loop starts at 1 and the index serves as the WHEN
    // number.
    for (std::size_t nChild = 1; nChild < children.size(); ++nChild)
        strBranches.AppendFormat(u" WHEN %d THEN %s", static_cast<int>(nChild), Render(*children[nChild]));
    CString strResult;
    strResult.Format(u"CASE %s %s END", ChildText(item, 0), strBranches);
    return strResult;
}

CString CZxViewRenderer::RenderOperator(SelectItem& item, const CString& strName) const
{
    const CString strLeft = ChildText(item, 0);
    const CString strRight = ChildText(item, 1);
    CString strResult;
    // The flag asks for brackets and is tested first, so it wins over the special forms below.
    // "as" quotes its second operand as a name, and "on" may be written with its condition only,
    // followed by a space.
    if (item.GetFlag())
        strResult.Format(u"(%s %s %s)", strLeft, strName, strRight);
    else if (IsWord(strName, u"as"))
        strResult.Format(u"%s %s %s", strLeft, strName, m_rDialect.QuoteName(AliasName(item)));
    else if (IsWord(strName, u"on") && m_rDialect.WritesJoinConditionAlone())
        strResult.Format(u"%s %s ", strName, strLeft);
    else if (m_rDialect.WritesThirdOperand())
        strResult.Format(u"%s %s %s %s", strLeft, strName, strRight, ChildText(item, 2));
    else
        strResult.Format(u"%s %s %s", strLeft, strName, strRight);
    return strResult;
}

CString CZxViewRenderer::RenderField(SelectItemField& field) const
{
    const CString strTable = field.GetTable();
    const CString strColumn = field.GetColumn();
    SelectItem* pFirst = field.GetFirstChild();
    // A star is recognised by the first child's text, not by the column name.
    const bool bStar = pFirst != nullptr && pFirst->GetText() == u"*";
    // Either alias text is enough to take this path, which RenderAliasedField relies on.
    if (m_rDialect.WritesColumnAliases() && (!SourceAlias(field).IsEmpty() || !AliasColumn(field).IsEmpty()))
        return RenderAliasedField(field);
    if (strTable.IsEmpty() && strColumn.IsEmpty())
        return bStar ? CString(u"*") : CString();
    if (strColumn.IsEmpty())
    {
        // Without children the node names the source itself, as in FROM. With a star it means all
        // its columns, and with another first child it writes nothing.
        if (field.GetChildren().IsEmpty())
            return m_rDialect.QuoteName(strTable);
        return bStar ? m_rDialect.QuoteName(strTable) + u".*" : CString();
    }
    if (strTable.IsEmpty())
        return m_rDialect.QuoteName(strColumn);
    return m_rDialect.QuoteName(strTable) + u"." + m_rDialect.QuoteName(strColumn);
}

CString CZxViewRenderer::RenderAliasedField(const SelectItemField& field) const
{
    // The caller has checked that one of the two texts is filled, so without a source alias there
    // is a column alias to write.
    if (SourceAlias(field).IsEmpty())
        return m_rDialect.QuoteName(AliasColumn(field));
    // The column alias takes precedence over the field's own column name.
    const CString strColumn = AliasColumn(field).IsEmpty() ? field.GetColumn() : AliasColumn(field);
    const SelectItem* pFirst = field.GetFirstChild();
    // All columns of the aliased source ("a.*"): an empty name in brackets is no name.
    if (strColumn.IsEmpty() || strColumn == u"*")
        return m_rDialect.QuoteName(SourceAlias(field)) +
               (strColumn == u"*" || (pFirst != nullptr && pFirst->GetText() == u"*") ? CString(u".*") : CString());
    return m_rDialect.QuoteName(SourceAlias(field)) + u"." + m_rDialect.QuoteName(strColumn);
}

CString CZxViewRenderer::RenderNested(SelectItem& item) const
{
    auto* pNested = dynamic_cast<SelectItemSubQuery*>(&item);
    // A node without a query behind it is written from its children. Brackets are left to Render,
    // which adds them for subqueries only.
    if (pNested == nullptr || pNested->GetQueryInfo() == nullptr)
        return RenderChildren(item);
    return RenderQuery(*pNested->GetQueryInfo());
}

CString CZxViewRenderer::RenderDate(const CString& strText) const
{
    // Text with none of the three delimiters is returned before the cut below, which would
    // otherwise take off real characters.
    if (strText.FindOneOf(u"\"'#") < 0)
        return strText;
    // Drops one character at each end, whichever delimiter it is: #2005-12-31# has 12 characters,
    // and the 10 from position 1 are kept.
    CString strInner = strText.Mid(1, strText.GetLength() - 2);
    strInner.Trim();
    const CString strIso = CZxViewMoment::ToIso(SelectItem::ORIGIN_MODEL, strInner, CZxViewMoment::ShapeOfText(strInner));
    // A constant no date rule reads stays a text, for the product to refuse.
    if (strIso.IsEmpty())
        return m_rDialect.FormatViewConstant(strInner);
    return CZxSqlText::QuoteLiteral(strIso);
}

CString CZxViewRenderer::AliasName(SelectItem& item) const
{
    // A raw alias is a name, not SQL: it is quoted as it stands.
    const std::vector<SelectItem*> children = PresentChildren(item);
    if (children.size() < 2)
        return CString();
    SelectItem& alias = *children[1];
    // RenderOperator quotes the result. Sending a raw alias through Render would turn a double
    // quote inside the name into an apostrophe.
    return alias.GetKind() == SelectItem::KIND_RAW ? alias.GetText() : Render(alias);
}

// The index counts present children and must not be negative, since only the upper end is checked.
// Each call renders the child's whole subtree again, so keep the result if it is needed twice.
CString CZxViewRenderer::ChildText(SelectItem& item, int nIndex) const
{
    const std::vector<SelectItem*> children = PresentChildren(item);
    return nIndex < static_cast<int>(children.size()) ? Render(*children[static_cast<std::size_t>(nIndex)])
                                                      : CString();
}
