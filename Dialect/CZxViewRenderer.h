#pragma once
#include <vector>

#include "CList.h"
#include "CString.h"

class CZxViewDialect;
class CZxQueryInfo;
class SelectItem;
class SelectItemField;

// Renders a view's query model as the SELECT text of a dialect, for the live backends and the
// script writers alike: the clause lists and each expression node by its kind, whatever node
// classes the model is made of. Names are quoted by the dialect and string constants escaped by
// its literal rules, so no name or constant of the source can end its quoting; only raw text
// nodes (the source's own SQL) pass as they are, with double quotes read as string quotes.
// Functions, registers, operators and types named in another product's vocabulary are written
// through the translation tables (CZxViewTranslation); one without an exact equivalent stops
// the rendering with a CZxViewReadError naming it, so that no view is written to answer
// otherwise than its source.
class CZxViewRenderer
{
public:
    explicit CZxViewRenderer(const CZxViewDialect& dialect);

    // Resolves the query's names (in place) and renders it: SELECT [ALL|DISTINCT] [TOP] items
    // [FROM] [WHERE] [GROUP BY] [ORDER BY] [the dialect's row limit].
    CString RenderQuery(CZxQueryInfo& query) const;
    // One node and its children.
    CString Render(SelectItem& item) const;

private:
    CString RenderList(CList<SelectItem*>& items, const char16_t* pszSeparator) const;
    // The ORDER BY keys, each with NULL where its source puts it when the dialect puts it
    // elsewhere and the order picks rows (bTop).
    CString RenderOrder(CList<SelectItem*>& items, bool bTop) const;
    CString RenderChildren(SelectItem& item) const;
    CString RenderFunction(SelectItem& item) const;
    CString RenderCase(SelectItem& item, const std::vector<SelectItem*>& children) const;
    CString RenderOperator(SelectItem& item, const CString& strName) const;
    // Whether the node names a function, register, operator or type of another product than
    // the dialect's, which only the translation tables write.
    bool IsForeign(const SelectItem& item) const;
    // A function call, or an operator of another product, in the dialect's words; throws
    // CZxViewReadError naming it when the dialect has no exact equivalent.
    CString RenderCall(SelectItem& item, const std::vector<SelectItem*>& children) const;
    // A function of the database itself, each part of its name quoted.
    CString RenderUserFunction(SelectItem& item) const;
    CString RenderType(const SelectItem& item) const;
    CString RenderRegister(const SelectItem& item) const;
    // LIKE, its pattern read as the dialect reads it.
    CString RenderLike(SelectItem& item, const CString& strName, const std::vector<SelectItem*>& children) const;
    CString RenderField(SelectItemField& field) const;
    // A column reference by its source alias and alias column name.
    CString RenderAliasedField(const SelectItemField& field) const;
    CString RenderNested(SelectItem& item) const;
    // The date constant #2005-12-31# or #12/31/2005# as '2005-12-31', the ISO form DB2 always
    // reads and SQL Server reads year first under its usual mdy and the script's ymd; with a
    // time '2005-12-31 10:00:00[.fraction]', a time alone '10:00:00'. A constant without
    // delimiters stands as it is.
    CString RenderDate(const CString& strText) const;
    // The name an "as" node gives its first operand.
    CString AliasName(SelectItem& item) const;
    // The i-th present child's rendering; empty when there is none.
    CString ChildText(SelectItem& item, int nIndex) const;

    const CZxViewDialect& m_rDialect;
};
