/*
 * Parses the text of a view's definition by recursive descent into a CZxQueryInfo. A CReader cuts
 * the text into tokens once, and ReadDefinition takes the head, the query and the tail in that
 * order. The read functions share two pieces of state, the position m_nPos and the current query
 * m_pQuery: those for expressions and tables return owned SelectItem trees, those for clauses hang
 * these trees in the query's lists. What the model cannot hold or the reader cannot follow throws
 * CZxViewReadError and ends the reading.
 */
#include "CZxViewReader.h"

#include <memory>
#include <utility>
#include <vector>

#include "query/CZxAliasInfo.h"
#include "query/CZxQueryInfo.h"
#include "query/CZxUnionEntry.h"
#include "CZxViewReadError.h"
#include "CZxViewSyntax.h"
#include "CZxViewTokenizer.h"
#include "CZxViewTranslation.h"
#include "query/SelectItem.h"
#include "query/SelectItemField.h"
#include "query/SelectItemSubQuery.h"
#include "query/SelectItemUnion.h"

namespace
{
using CToken = CZxViewTokenizer::CToken;
using Type = CZxViewTokenizer::Type;
using PItem = std::unique_ptr<SelectItem>;
using CNames = std::vector<CString>;

constexpr int TOP_PERCENT = 4;
constexpr int QUANTIFIER_ALL = 1;
constexpr int QUANTIFIER_DISTINCT = 2;
constexpr int UNION_DISTINCT = 1;
constexpr int UNION_ALL = 2;
constexpr int CHECK_OPTION = 1;
// The model's name of the operator that joins texts; each renderer writes its product's.
constexpr const char16_t* CONCAT = u"||";

// Words that end an expression where an alias may follow without AS.
const char16_t* const s_reserved[] = {
    u"FROM", u"WHERE", u"GROUP", u"HAVING", u"ORDER", u"UNION", u"EXCEPT", u"INTERSECT", u"INTO", u"FETCH",
    u"LIMIT", u"OFFSET", u"FOR", u"OPTION", u"WITH", u"ON", u"JOIN", u"INNER", u"LEFT", u"RIGHT", u"FULL",
    u"OUTER", u"CROSS", u"NATURAL", u"PIVOT", u"UNPIVOT", u"AS", u"AND", u"OR", u"NOT", u"IS", u"IN", u"LIKE",
    u"BETWEEN", u"ESCAPE", u"THEN", u"ELSE", u"END", u"WHEN", u"SELECT", u"USING", u"WINDOW", u"TABLESAMPLE"};

// Works on its own copy, so a token's text passed in keeps the case it was written in.
CString Upper(CString strText)
{
    return strText.MakeUpper();
}

// The node belongs to the caller until release() hands it to a parent's AddChild or to one of the
// query's lists; ownership moves this way through the whole reader.
PItem Node(int nKind, const CString& strText, const CString& strName = CString())
{
    auto pItem = std::make_unique<SelectItem>();
    pItem->SetKind(nKind);
    pItem->SetText(strText);
    pItem->SetName(strName);
    return pItem;
}

PItem Raw(const CString& strText)
{
    return Node(SelectItem::KIND_RAW, strText);
}

// Children made one expression, written one after the other with blanks: the renderer writes at
// most three, so longer runs nest.
PItem Group(PItem pFirst, PItem pSecond, PItem pThird = nullptr)
{
    // Only the third part may be left out. What needs five parts, such as left JOIN right ON
    // condition, is a group of three whose last part is again a group of three.
    PItem pGroup = Node(SelectItem::KIND_GROUP, CString());
    pGroup->AddChild(pFirst.release());
    pGroup->AddChild(pSecond.release());
    if (pThird != nullptr)
        pGroup->AddChild(pThird.release());
    return pGroup;
}

PItem Call(const CString& strName, std::vector<PItem> arguments, int nKind = SelectItem::KIND_FUNCTION)
{
    PItem pCall = Node(nKind, CString(), strName);
    for (PItem& pArgument : arguments)
        pCall->AddChild(pArgument.release());
    return pCall;
}

PItem Infix(const CString& strName, PItem pLeft, PItem pRight)
{
    // Kind, infix mark and name together are how IsText, IsAliasNode and IsCondition know a node
    // again, so strName must be spelled exactly as they compare it. A third operand, as BETWEEN
    // has, is added by the caller.
    PItem pItem = Node(SelectItem::KIND_FUNCTION, CString(), strName);
    pItem->SetInfix(1);
    pItem->AddChild(pLeft.release());
    pItem->AddChild(pRight.release());
    return pItem;
}

// Parentheses as written, kept so the destination groups as the source did.
PItem Parenthesized(PItem pInner)
{
    // A function named "(" without the infix mark. CZxViewOperands looks through such a node when
    // it asks whether an operand is a text.
    PItem pItem = Node(SelectItem::KIND_FUNCTION, CString(), u"(");
    pItem->AddChild(pInner.release());
    return pItem;
}

PItem Alias(PItem pExpression, const CString& strAlias)
{
    // The alias is the last child and the name is a lower-case "as": OutputNames, AddOutputColumns
    // and the scope in CZxViewOperands rely on that place and that spelling.
    return Infix(u"as", std::move(pExpression), Raw(strAlias));
}

// Whether the node is evidently a text, so that T-SQL's + beside it joins texts: a string
// constant or a join of texts. Anything else + adds, as the reader cannot know column types.
bool IsText(const SelectItem& item)
{
    // Parentheses are not looked through here: in ('a') + b the + stays an addition until
    // CZxViewOperands settles the operators by their operands.
    return item.GetKind() == SelectItem::KIND_STRING ||
           (item.GetKind() == SelectItem::KIND_FUNCTION && item.GetInfix() && item.GetName() == CONCAT);
}

bool IsAliasNode(const SelectItem& item)
{
    return item.GetKind() == SelectItem::KIND_FUNCTION && item.GetInfix() && item.GetName() == u"as";
}

std::unique_ptr<SelectItemField> Star(const CString& strQualifier)
{
    auto pField = std::make_unique<SelectItemField>();
    pField->SetMatchName(strQualifier);
    pField->SetTable(strQualifier);
    pField->SetFieldName(u"*");
    pField->AddChild(Raw(u"*").release());
    return pField;
}

// Reads one definition into one view. Each nested query is read with the same reader, its
// clauses going to its own view (m_pQuery); sources go to that view and to the top one, which
// the views' order and the check of missing sources read.
class CReader
{
public:
    CReader(const CZxViewSyntax& syntax, const CString& strText, CZxQueryInfo& view)
        : m_rSyntax(syntax), m_strText(strText), m_tokens(CZxViewTokenizer::Tokenize(syntax, strText)),
          m_rTop(view), m_pQuery(&view)
    {
    }

    void ReadDefinition()
    {
        // The head comes first because its column list names the select list. It also uses up a
        // WITH that holds view options, so a WITH standing after it can only open a common table
        // expression.
        const CNames columns = ReadHead();
        if (IsWord(u"WITH"))
            Unsupported(u"a common table expression (WITH ... AS)");
        // Parentheses around the whole query are counted, and the same number must close it before
        // the tail: ((SELECT a FROM t)) counts 2 and then expects two closing ones.
        int nParentheses = 0;
        while (TakeSymbol(u"("))
            ++nParentheses;
        ReadQueryExpression(m_rTop, columns);
        for (; nParentheses > 0; --nParentheses)
            ExpectSymbol(u")");
        ReadTail();
    }

private:
    // --- tokens
    const CToken& Peek(int nAhead = 0) const
    {
        // Positions beyond the end give the last token again, so looking ahead needs no length
        // check. Peek(-1) is the token just taken and has a meaning only after one was taken.
        const std::size_t nIndex = std::min(m_tokens.size() - 1, static_cast<std::size_t>(m_nPos + nAhead));
        return m_tokens[nIndex];
    }
    bool IsWord(const char16_t* pszWord, int nAhead = 0) const
    {
        // Only undelimited words match, in any case: a delimited name spelled like a keyword stays
        // a name.
        const CToken& token = Peek(nAhead);
        return token.nType == Type::Word && token.strText.CompareNoCase(pszWord) == 0;
    }
    bool IsSymbol(const char16_t* pszSymbol, int nAhead = 0) const
    {
        const CToken& token = Peek(nAhead);
        return token.nType == Type::Symbol && token.strText == pszSymbol;
    }
    // Whether a query starts here, behind any number of parentheses.
    bool IsAtQuery() const
    {
        int nAhead = 0;
        while (IsSymbol(u"(", nAhead))
            ++nAhead;
        return IsWord(u"SELECT", nAhead);
    }
    bool TakeWord(const char16_t* pszWord)
    {
        // Moves on only when the word matches and otherwise leaves the position alone, so optional
        // words can be tried one after another. ExpectWord and ExpectSymbol throw where these give
        // false.
        if (!IsWord(pszWord))
            return false;
        ++m_nPos;
        return true;
    }
    bool TakeSymbol(const char16_t* pszSymbol)
    {
        if (!IsSymbol(pszSymbol))
            return false;
        ++m_nPos;
        return true;
    }
    void ExpectWord(const char16_t* pszWord)
    {
        if (!TakeWord(pszWord))
            Unexpected(pszWord);
    }
    void ExpectSymbol(const char16_t* pszSymbol)
    {
        if (!TakeSymbol(pszSymbol))
            Unexpected(CString(u"\"") + pszSymbol + u"\"");
    }
    bool IsName(int nAhead = 0) const
    {
        const CToken& token = Peek(nAhead);
        // A reserved word is a name only when delimited. This keeps WHERE in "FROM t WHERE a = 1"
        // from being taken as an alias of t.
        return token.nType == Type::QuotedName || (token.nType == Type::Word && !IsReserved(token.strText));
    }
    static bool IsReserved(const CString& strWord)
    {
        for (const char16_t* pszWord : s_reserved)
        {
            if (strWord.CompareNoCase(pszWord) == 0)
                return true;
        }
        return false;
    }
    // DB2 reads an unquoted name in capitals: so is it kept, that the view's columns keep
    // their names.
    CString TakeName()
    {
        if (!IsName())
            Unexpected(u"a name");
        // Delimited names keep their case even where plain ones are folded: with folding on, a
        // plain Total becomes TOTAL and a delimited one stays Total.
        const CToken& token = m_tokens[static_cast<std::size_t>(m_nPos++)];
        return m_rSyntax.bFoldsToUpper && token.nType == Type::Word ? Upper(token.strText) : token.strText;
    }
    // A name of one or more parts joined by dots.
    CNames TakeNameParts()
    {
        CNames parts{TakeName()};
        // The dot is taken only when a name follows it, so for t.* the parts end at t, and the dot
        // and the star are left for ReadSelectItem.
        while (IsSymbol(u".") && IsName(1))
        {
            ++m_nPos;
            parts.push_back(TakeName());
        }
        return parts;
    }
    int TakeCount()
    {
        const CToken& token = Peek();
        bool bNumber = token.nType == Type::Number && !token.strText.IsEmpty();
        int nCount = 0;
        for (int nChar = 0; bNumber && nChar < token.strText.GetLength(); ++nChar)
        {
            // Each character must be a digit, so 10.5 or 1e3 is refused rather than cut short to
            // 10 or 1.
            const char16_t ch = token.strText[nChar];
            bNumber = ch >= u'0' && ch <= u'9' && nCount < 100000000;
            nCount = nCount * 10 + (ch - u'0');
        }
        if (!bNumber)
            Unexpected(u"a whole number");
        ++m_nPos;
        return nCount;
    }

    [[noreturn]] static void Unsupported(const CString& strConstruct)
    {
        throw CZxViewReadError(CZxViewReadError::UNSUPPORTED, strConstruct);
    }
    [[noreturn]] void Unexpected(const CString& strWanted) const
    {
        const CToken& token = Peek();
        // The found text is cut from the definition by the token's offsets, so the message shows
        // it as it stands in the source. The position given is counted from 1.
        CString strFound = token.nType == Type::End ? CString(u"the end of the text")
                                                    : u"\"" + m_strText.Mid(token.nStart, token.nEnd - token.nStart) + u"\"";
        CString strConstruct;
        strConstruct.Format(u"%s where %s was expected, at character %d", strFound, strWanted, token.nStart + 1);
        throw CZxViewReadError(CZxViewReadError::UNREADABLE, strConstruct);
    }

    // --- the statement around the query
    // CREATE [OR REPLACE | OR ALTER] [TEMP] VIEW [IF NOT EXISTS] name [(columns)] [WITH options] AS;
    // gives the column names.
    CNames ReadHead()
    {
        // CREATE and ALTER lead to the same reading, and the view's name is passed over further
        // down: only the column list leaves this function. Once OR is taken, REPLACE or ALTER must
        // follow.
        if (!TakeWord(u"ALTER"))
            ExpectWord(u"CREATE");
        if (TakeWord(u"OR") && !TakeWord(u"REPLACE"))
            ExpectWord(u"ALTER");
        if (!TakeWord(u"TEMP"))
            TakeWord(u"TEMPORARY");
        ExpectWord(u"VIEW");
        if (TakeWord(u"IF"))
        {
            ExpectWord(u"NOT");
            ExpectWord(u"EXISTS");
        }
        TakeNameParts();
        CNames columns;
        if (TakeSymbol(u"("))
            columns = ReadNameList();
        if (TakeWord(u"WITH"))
        {
            // The options, names such as SCHEMABINDING, are read past and not kept in the view.
            do
                TakeName();
            while (TakeSymbol(u","));
        }
        ExpectWord(u"AS");
        return columns;
    }
    // name, name ... ) : the closing parenthesis taken.
    CNames ReadNameList()
    {
        CNames names;
        do
            names.push_back(TakeName());
        while (TakeSymbol(u","));
        ExpectSymbol(u")");
        return names;
    }
    // [WITH [CASCADED | LOCAL] CHECK OPTION] [;] and nothing after.
    void ReadTail()
    {
        // FOR XML, FOR JSON and OPTION are looked for before the check for the end, so that the
        // error names the construct instead of an unexpected word.
        if (IsWord(u"FOR") && (IsWord(u"XML", 1) || IsWord(u"JSON", 1)))
            Unsupported(IsWord(u"XML", 1) ? u"FOR XML" : u"FOR JSON");
        if (IsWord(u"OPTION") && IsSymbol(u"(", 1))
            Unsupported(u"a query hint (OPTION)");
        // A WITH left at this point must open the check option: view options were used up in
        // ReadHead and table hints in WithHints. CASCADED, LOCAL and neither of them set the same
        // value.
        if (TakeWord(u"WITH"))
        {
            if (!TakeWord(u"CASCADED"))
                TakeWord(u"LOCAL");
            ExpectWord(u"CHECK");
            ExpectWord(u"OPTION");
            m_rTop.SetQueryOption(CHECK_OPTION);
        }
        TakeSymbol(u";");
        if (Peek().nType != Type::End)
            Unexpected(u"the end of the definition");
    }

    // --- queries
    // A query with its UNION parts, ORDER BY and row limit. columns, when given, name its output.
    void ReadQueryExpression(CZxQueryInfo& query, const CNames& columns)
    {
        // m_pQuery tells AddSource, ReadNamed and ReadNestedQuery which query they add to. It is
        // switched to this query and put back at the end, so that the enclosing query goes on
        // collecting its own references.
        CZxQueryInfo* const pOuter = m_pQuery;
        m_pQuery = &query;
        ReadSelect(query, columns);
        // An ORDER BY after UNION parts is read here and not with the last part, so it lands in
        // the first part's query: in "SELECT a FROM t UNION SELECT a FROM u ORDER BY a" the key
        // belongs to the query that reads t.
        if (TakeWord(u"ORDER"))
        {
            ExpectWord(u"BY");
            do
                query.GetOrderByList().AddTail(ReadOrderItem().release());
            while (TakeSymbol(u","));
        }
        ReadLimit(query);
        // The query object also stands for the first part of its UNION. A limit on the whole
        // result and a TOP in the first part would be kept in the same place and could not be told
        // apart, so both are refused.
        if (query.HasTop() && !query.GetUnions().IsEmpty())
            Unsupported(u"a row limit on a UNION");
        m_pQuery = pOuter;
    }

    // SELECT ... [FROM] [WHERE] [GROUP BY] [HAVING], then the UNION parts that follow it.
    void ReadSelect(CZxQueryInfo& query, const CNames& columns)
    {
        ExpectWord(u"SELECT");
        if (TakeWord(u"DISTINCT"))
            query.SetQuantifier(QUANTIFIER_DISTINCT);
        else if (TakeWord(u"ALL"))
            query.SetQuantifier(QUANTIFIER_ALL);
        // Where the product has no TOP, the word is left to be read as a column's name.
        if (m_rSyntax.bTop && TakeWord(u"TOP"))
            ReadTop(query);
        ReadSelectList(query, columns);
        if (IsWord(u"INTO"))
            Unexpected(u"FROM");
        if (TakeWord(u"FROM"))
        {
            do
                query.GetFromList().AddTail(ReadJoinedTable().release());
            while (TakeSymbol(u","));
        }
        if (TakeWord(u"WHERE"))
        {
            // The condition is wrapped in a group so that the WHERE has a list of children:
            // AddAfterLastClause replaces the last child there when a HAVING or UNION follows.
            PItem pWhere = Node(SelectItem::KIND_GROUP, CString());
            pWhere->AddChild(ReadExpression().release());
            query.SetWhere(pWhere.release());
        }
        if (TakeWord(u"GROUP"))
        {
            ExpectWord(u"BY");
            do
                query.GetGroupByList().AddTail(ReadExpression().release());
            while (TakeSymbol(u","));
        }
        // HAVING must be attached before the UNION parts are read. In this order "GROUP BY a
        // HAVING c UNION ..." becomes Group(Group(a, HAVING, c), UNION, part), which keeps the
        // clauses as they were written.
        if (TakeWord(u"HAVING"))
            AddAfterLastClause(query, u"HAVING", ReadExpression());
        ReadUnion(query);
    }

    void ReadTop(CZxQueryInfo& query)
    {
        const bool bParenthesized = TakeSymbol(u"(");
        const int nCount = TakeCount();
        if (bParenthesized)
            ExpectSymbol(u")");
        const bool bPercent = TakeWord(u"PERCENT");
        // TOP 100 PERCENT is no limit: SQL Server's way to let a view be ordered.
        if (!bPercent || nCount < 100)
            query.SetTop(1, nCount);
        // TOP 10 sets the count alone, and TOP 50 PERCENT the count 50 and then the percent kind.
        // TOP 100 PERCENT sets neither, so it does not stand in the way of a UNION.
        if (bPercent && nCount < 100)
            query.SetTopKind(TOP_PERCENT);
        if (IsWord(u"WITH") && IsWord(u"TIES", 1))
            Unsupported(u"TOP ... WITH TIES");
    }

    // FETCH FIRST n ROWS ONLY or LIMIT n, as the product writes it.
    void ReadLimit(CZxQueryInfo& query)
    {
        if (IsWord(u"OFFSET"))
            Unsupported(u"OFFSET");
        if (m_rSyntax.bFetchFirst && TakeWord(u"FETCH"))
        {
            if (!TakeWord(u"FIRST"))
                ExpectWord(u"NEXT");
            // The count may be left out: FETCH FIRST ROW ONLY asks for one row.
            const int nCount = Peek().nType == Type::Number ? TakeCount() : 1;
            if (!TakeWord(u"ROWS"))
                ExpectWord(u"ROW");
            ExpectWord(u"ONLY");
            query.SetTop(1, nCount);
        }
        else if (m_rSyntax.bLimit && TakeWord(u"LIMIT"))
        {
            query.SetTop(1, TakeCount());
            // In LIMIT 5, 10 the first number is the offset, so a comma is refused just like the
            // word OFFSET. The count set just before does not matter then, as the error ends the
            // whole reading.
            if (IsWord(u"OFFSET") || IsSymbol(u","))
                Unsupported(u"OFFSET");
        }
    }

    void ReadUnion(CZxQueryInfo& query)
    {
        if (!TakeWord(u"UNION"))
        {
            if (IsWord(u"EXCEPT") || IsWord(u"INTERSECT") || IsWord(u"MINUS"))
                Unsupported(Upper(Peek().strText));
            return;
        }
        const bool bAll = TakeWord(u"ALL");
        if (!bAll)
            TakeWord(u"DISTINCT");
        // ReadSelect reads a further UNION itself, so a UNION b UNION c nests to the right: c
        // belongs to b's part and takes its names from b, which has already taken them from a.
        auto pPart = std::make_unique<CZxQueryInfo>();
        pPart->SetDatabaseInfo(m_rTop.GetDatabaseInfo());
        CZxQueryInfo* const pOuter = m_pQuery;
        m_pQuery = pPart.get();
        // SQL Server names a union's columns after its first part; DB2 leaves a column unnamed
        // when the parts name it differently, so every part gets the first part's names.
        ReadSelect(*pPart, OutputNames(query));
        m_pQuery = pOuter;
        // Only the part's own TOP can have set this, since ReadLimit is called for the whole query
        // expression and not for each part.
        if (pPart->HasTop())
            Unsupported(u"a row limit on a UNION");
        // Copies are made only now that the part has been read whole: one for the union entry and
        // one for the nested items, while the item that holds the part itself goes into the
        // clause.
        query.GetUnions().AddTail(
            new CZxUnionEntry(static_cast<CZxQueryInfo*>(pPart->Clone(0)), bAll ? UNION_ALL : UNION_DISTINCT));
        query.GetUnions().GetTail()->SetText(bAll ? u"UNION ALL" : u"UNION");
        auto pItem = std::make_unique<SelectItemUnion>(pPart.release());
        // m_pQuery is already back at the query that holds the UNION, so the part is listed there
        // and not in itself.
        m_pQuery->GetNestedItems().AddTail(pItem->Clone());
        AddAfterLastClause(query, bAll ? u"UNION ALL" : u"UNION", std::move(pItem));
    }

    // The names of the select list's columns in order; none when one of them has no name.
    static CNames OutputNames(const CZxQueryInfo& query)
    {
        // With an empty result the next part keeps its own names. Otherwise NameColumns demands as
        // many columns in that part as there are names here.
        CNames names;
        for (SelectItem* pItem : query.GetSelectList())
        {
            const auto* pField = dynamic_cast<const SelectItemField*>(pItem);
            // An alias goes before the column's own name: "a AS b" gives b and t.a gives a. One
            // star or unnamed expression, such as a + 1, gives up the whole list, since names are
            // matched by position.
            if (IsAliasNode(*pItem))
                names.push_back(pItem->GetChildren().GetTail()->GetText());
            else if (pField != nullptr && pField->GetFieldName() != u"*")
                names.push_back(pField->GetFieldName());
            else
                return {};
        }
        return names;
    }

    // A clause the renderer has no place for rides at the end of the last clause it writes
    // before it: "GROUP BY a HAVING ...", "WHERE ... UNION SELECT ...".
    static void AddAfterLastClause(CZxQueryInfo& query, const char16_t* pszKeyword, PItem pClause)
    {
        // The latest clause present is chosen, looking at GROUP BY, then WHERE, then FROM, then
        // the select list. The select list is never empty here, because ReadSelectList adds at
        // least one item before this is called.
        CList<SelectItem*>* pList = &query.GetSelectList();
        if (!query.GetGroupByList().IsEmpty())
            pList = &query.GetGroupByList();
        else if (query.GetWhere() != nullptr && !query.GetWhere()->GetChildren().IsEmpty())
            pList = &query.GetWhere()->GetChildren();
        else if (!query.GetFromList().IsEmpty())
            pList = &query.GetFromList();
        // The last entry leaves its list, is owned here and goes back inside the group: "FROM t
        // UNION SELECT ..." ends with the one entry Group(t, UNION, part).
        PItem pLast(pList->RemoveTail());
        pList->AddTail(Group(std::move(pLast), Raw(pszKeyword), std::move(pClause)).release());
    }

    // --- the select list
    void ReadSelectList(CZxQueryInfo& query, const CNames& columns)
    {
        std::vector<CString> texts;
        do
        {
            // An item's source text runs from its first token to the last one taken, alias
            // included. It is cut out here because the tree does not hold the spacing as written.
            const int nStart = Peek().nStart;
            query.GetSelectList().AddTail(ReadSelectItem(query).release());
            texts.push_back(m_strText.Mid(nStart, Peek(-1).nEnd - nStart));
        } while (TakeSymbol(u","));
        // Renaming comes first, so the output columns get the final names. NameColumns keeps the
        // count and the order, so texts still matches the list item by item.
        if (!columns.empty())
            NameColumns(query, columns);
        AddOutputColumns(query, texts);
    }

    PItem ReadSelectItem(CZxQueryInfo& query)
    {
        if (TakeSymbol(u"*"))
        {
            query.AddFieldRef(CString(), u"*");
            return Star(CString());
        }
        if (IsStarReference())
        {
            const CNames parts = TakeNameParts();
            ExpectSymbol(u".");
            ExpectSymbol(u"*");
            // The longest form allowed is schema.table.*, and only the table's name is kept as the
            // qualifier.
            CheckQualifier(parts, 2);
            query.AddFieldRef(parts.back(), u"*");
            return Star(parts.back());
        }
        // Tested before ReadExpression, which would take "total = a + b" for a comparison instead
        // of a column named total with the value a + b.
        if (m_rSyntax.bAliasAssignment && IsName() && IsSymbol(u"=", 1))
        {
            const CString strAlias = TakeName();
            ++m_nPos;
            return Alias(ReadExpression(), strAlias);
        }
        PItem pExpression = AsValue(ReadExpression());
        if (TakeWord(u"AS") || IsName() || Peek().nType == Type::String)
        {
            // An alias may also be written as a string constant, as T-SQL allows: a AS 'Net
            // price'. If AS is followed by neither a string nor a name, TakeName throws.
            if (Peek().nType != Type::String)
                return Alias(std::move(pExpression), TakeName());
            return Alias(std::move(pExpression), m_tokens[static_cast<std::size_t>(m_nPos++)].strText);
        }
        return pExpression;
    }

    // A condition where a value stands (SQLite's "a = b AS same") is the CASE that gives its
    // value, 1, 0 or NULL, in both products: T-SQL would read "a = b" as a column named a.
    static PItem AsValue(PItem pExpression)
    {
        if (!IsCondition(*pExpression))
            return pExpression;
        // The condition is needed twice. For a = b, true meets the first WHEN and gives 1, false
        // meets NOT (a = b) and gives 0, and unknown meets neither and gives NULL. A plain ELSE 0
        // would turn that NULL into 0.
        PItem pNegated(pExpression->Clone());
        PItem pCase = Node(SelectItem::KIND_FUNCTION, CString(), u"CASE");
        pCase->AddChild(Raw(u"WHEN").release());
        pCase->AddChild(pExpression.release());
        pCase->AddChild(Raw(u"THEN").release());
        pCase->AddChild(Raw(u"1").release());
        pCase->AddChild(Raw(u"WHEN").release());
        pCase->AddChild(Group(Raw(u"NOT"), Parenthesized(std::move(pNegated))).release());
        pCase->AddChild(Raw(u"THEN").release());
        pCase->AddChild(Raw(u"0").release());
        return pCase;
    }

    // Whether the node is a condition as the reader builds them: a comparison, LIKE, BETWEEN,
    // IN, AND, OR, NOT, IS [NOT] NULL or EXISTS.
    static bool IsCondition(const SelectItem& item)
    {
        // The names must be spelled as ReadExpression, ReadAnd and ReadPredicate give them to
        // their nodes. An operator added there and not here would stay a bare condition in the
        // select list.
        static const char16_t* const s_conditions[] = {u"=",  u"<>",   u"<",        u">",  u"<=", u">=",
                                                       u"LIKE", u"NOT LIKE", u"BETWEEN", u"IN", u"AND", u"OR"};
        if (item.GetKind() == SelectItem::KIND_FUNCTION && item.GetInfix())
        {
            for (const char16_t* pszName : s_conditions)
            {
                if (item.GetName() == pszName)
                    return true;
            }
            return false;
        }
        if (item.GetKind() != SelectItem::KIND_GROUP || item.GetChildren().IsEmpty())
            return false;
        // Conditions built as groups are known by a raw word at their start, end or middle: NOT x,
        // x IS NULL, x IN (SELECT ...). The test for KIND_RAW keeps a string constant with the
        // same text from counting.
        const CString& strFirst = item.GetChildren().GetHead()->GetText();
        const CString& strLast = item.GetChildren().GetTail()->GetText();
        if (item.GetChildren().GetHead()->GetKind() == SelectItem::KIND_RAW && (strFirst == u"NOT" || strFirst == u"EXISTS"))
            return true;
        if (item.GetChildren().GetTail()->GetKind() == SelectItem::KIND_RAW &&
            (strLast == u"IS NULL" || strLast == u"IS NOT NULL"))
            return true;
        // Only IN with a query has this form; IN with a list is an infix function and was found
        // above.
        if (item.GetChildren().GetCount() == 3)
        {
            const SelectItem* pMiddle = item.GetChildren().GetAt(item.GetChildren().FindIndex(1));
            return pMiddle->GetKind() == SelectItem::KIND_RAW && (pMiddle->GetText() == u"IN" || pMiddle->GetText() == u"NOT IN");
        }
        return false;
    }

    // name[.name...].* ahead
    bool IsStarReference() const
    {
        // Moves by two tokens, a name and its dot, and takes nothing. In s.t.* the pair at 0 is
        // followed by t, and the pair at 2 by the star.
        int nAhead = 0;
        while (IsName(nAhead) && IsSymbol(u".", nAhead + 1))
        {
            if (IsSymbol(u"*", nAhead + 2))
                return true;
            nAhead += 2;
        }
        return false;
    }

    // The view's column list given in its head names the select list's columns in order.
    static void NameColumns(CZxQueryInfo& query, const CNames& columns)
    {
        CList<SelectItem*>& list = query.GetSelectList();
        if (static_cast<std::size_t>(list.GetCount()) != columns.size())
            throw CZxViewReadError(CZxViewReadError::UNREADABLE,
                                   u"a column list whose length differs from the select list's");
        CList<SelectItem*> named;
        for (const CString& strColumn : columns)
        {
            // Items leave the head of the list, are renamed and wait in a second list, which is
            // then emptied back in the same order. A star is refused because the number of its
            // columns is not known here.
            PItem pItem(list.RemoveHead());
            if (auto* pField = dynamic_cast<SelectItemField*>(pItem.get()); pField != nullptr && pField->GetFieldName() == u"*")
                Unsupported(u"a column list over *");
            // An item's own alias is replaced, not doubled: under the column list (x), "a AS b"
            // becomes "a AS x". The expression is cloned because the old alias node owns it and is
            // destroyed by reset.
            if (IsAliasNode(*pItem))
                pItem.reset(pItem->GetFirstChild()->Clone());
            named.AddTail(Alias(std::move(pItem), strColumn).release());
        }
        while (!named.IsEmpty())
            list.AddTail(named.RemoveHead());
    }

    // One output column per named item of the select list ("*" gives its sources' columns).
    static void AddOutputColumns(CZxQueryInfo& query, const std::vector<CString>& texts)
    {
        std::size_t nIndex = 0;
        for (SelectItem* pItem : query.GetSelectList())
        {
            const CString& strText = texts[nIndex++];
            CString strName;
            SelectItem* pExpression = pItem;
            if (IsAliasNode(*pItem))
            {
                strName = pItem->GetChildren().GetTail()->GetText();
                pExpression = pItem->GetFirstChild();
            }
            else if (auto* pField = dynamic_cast<SelectItemField*>(pItem); pField != nullptr && pField->GetFieldName() != u"*")
                strName = pField->GetFieldName();
            // A star or an unnamed expression adds no column, but nIndex has already moved on, so
            // the texts stay in step with the items.
            if (strName.IsEmpty())
                continue;
            auto pColumn = std::make_unique<CZxAliasInfo>();
            pColumn->SetName(strName);
            pColumn->SetSrcName(strName);
            pColumn->SetAlias(strName);
            pColumn->SetExpressionText(strText);
            // A copy, so that a HAVING or UNION attached later to the last select item leaves the
            // column's expression as it is.
            pColumn->SetExpression(pExpression->Clone());
            query.AddColumn(strName, pColumn.release());
        }
    }

    // A sort key with its direction, marked with the product whose place for NULL it keeps.
    PItem ReadOrderItem()
    {
        PItem pItem = Node(SelectItem::KIND_GROUP, CString());
        pItem->AddChild(ReadExpression().release());
        if (IsWord(u"ASC") || IsWord(u"DESC"))
            pItem->AddChild(Raw(Upper(m_tokens[static_cast<std::size_t>(m_nPos++)].strText)).release());
        if (TakeWord(u"NULLS"))
        {
            if (!TakeWord(u"FIRST"))
                ExpectWord(u"LAST");
            Unsupported(u"NULLS FIRST or NULLS LAST");
        }
        // SQL Server sorts NULL below all values and DB2 above them, so the key has to carry the
        // rule it was written under.
        pItem->SetOrigin(m_rSyntax.nOrigin);
        return pItem;
    }

    // --- FROM
    PItem ReadJoinedTable()
    {
        PItem pLeft = ReadTableReference();
        for (;;)
        {
            // Tested before CROSS is taken, as CROSS APPLY begins like CROSS JOIN.
            if ((IsWord(u"CROSS") || IsWord(u"OUTER")) && IsWord(u"APPLY", 1))
                Unsupported(u"APPLY");
            CString strJoin;
            if (TakeWord(u"CROSS"))
                strJoin = u"CROSS JOIN";
            else if (TakeWord(u"INNER") || IsWord(u"JOIN"))
                strJoin = u"INNER JOIN";
            else if (IsWord(u"LEFT") || IsWord(u"RIGHT") || IsWord(u"FULL"))
            {
                // Each join gets one spelling: LEFT JOIN and LEFT OUTER JOIN both give "LEFT OUTER
                // JOIN", just as a bare JOIN gives "INNER JOIN".
                strJoin = Upper(m_tokens[static_cast<std::size_t>(m_nPos++)].strText) + u" OUTER JOIN";
                TakeWord(u"OUTER");
            }
            else
                return pLeft;
            ExpectWord(u"JOIN");
            PItem pRight = ReadTableReference();
            if (strJoin == u"CROSS JOIN")
            {
                pLeft = Group(std::move(pLeft), Raw(strJoin), std::move(pRight));
                continue;
            }
            ExpectWord(u"ON");
            PItem pCondition = ReadExpression();
            // The joins read so far become the left side of the next: "a JOIN b ON p JOIN c ON q"
            // gives Group(Group(a, INNER JOIN, b ON p), INNER JOIN, c ON q).
            pLeft = Group(std::move(pLeft), Raw(strJoin), Group(std::move(pRight), Raw(u"ON"), std::move(pCondition)));
        }
    }

    PItem ReadTableReference()
    {
        PItem pTable;
        if (IsSymbol(u"(") && IsAtQuery())
        {
            ++m_nPos;
            // The names stand behind the query but are needed while its select list is read:
            // "(SELECT x, y FROM t) AS d (a, b)" is held as "(SELECT x AS a, y AS b FROM t) AS d".
            const CNames columns = DerivedColumnNames();
            PItem pQuery = ReadNestedQuery(columns);
            ExpectSymbol(u")");
            TakeWord(u"AS");
            if (!IsName())
                return WithHints(std::move(pQuery));
            pQuery = Alias(std::move(pQuery), TakeName());
            if (TakeSymbol(u"("))
                ReadNameList();   // taken ahead by DerivedColumnNames
            return WithHints(std::move(pQuery));
        }
        if (TakeSymbol(u"("))
        {
            PItem pInner = ReadJoinedTable();
            ExpectSymbol(u")");
            return Parenthesized(std::move(pInner));
        }
        const CNames parts = TakeNameParts();
        // At most schema.table is accepted, and the schema is dropped: dbo.Orders becomes the
        // source Orders.
        if (parts.size() > 2)
            Unsupported(u"a name in another database");
        // "FROM t (NOLOCK)" and "FROM f (x)" begin alike, so the word inside the parenthesis
        // decides between a hint and a function.
        if (IsSymbol(u"(") && !IsHintAhead())
            Unsupported(u"a table function");
        const CString& strName = parts.back();
        AddSource(strName);
        // A field node with a table's name and no field name stands for the table itself; the
        // scope in CZxViewOperands knows it by that.
        auto pField = std::make_unique<SelectItemField>();
        pField->SetMatchName(strName);
        pField->SetTable(strName);
        pTable = std::move(pField);
        TakeWord(u"AS");
        if (IsName())
            pTable = Alias(std::move(pTable), TakeName());
        return WithHints(std::move(pTable));
    }

    // SQL Server's hints in parentheses after a table, with or without WITH.
    bool IsHintAhead() const
    {
        static const char16_t* const s_hints[] = {
            u"NOLOCK",   u"READUNCOMMITTED", u"READCOMMITTED", u"REPEATABLEREAD", u"SERIALIZABLE", u"HOLDLOCK",
            u"UPDLOCK",  u"TABLOCK",         u"TABLOCKX",      u"PAGLOCK",        u"ROWLOCK",      u"NOWAIT",
            u"READPAST", u"XLOCK",           u"INDEX",         u"NOEXPAND",       u"FORCESEEK",    u"FORCESCAN",
            u"SNAPSHOT", u"READCOMMITTEDLOCK"};
        if (!m_rSyntax.bTableHints)
            return false;
        // After WITH the parenthesis alone is enough, whatever stands in it. WITH CHECK OPTION has
        // none there and is left for ReadTail; without WITH, a known hint must follow the
        // parenthesis.
        if (IsWord(u"WITH") && IsSymbol(u"(", 1))
            return true;
        if (!IsSymbol(u"("))
            return false;
        for (const char16_t* pszHint : s_hints)
        {
            if (IsWord(pszHint, 1))
                return true;
        }
        return false;
    }

    // A table hint changes how the server locks and reads, never which rows come: it goes.
    PItem WithHints(PItem pTable)
    {
        // Called once the alias has been read, so hints behind it are found too: FROM t AS x WITH
        // (NOLOCK).
        if (IsHintAhead())
        {
            TakeWord(u"WITH");
            SkipParenthesized();
        }
        if (IsWord(u"PIVOT") || IsWord(u"UNPIVOT"))
            Unsupported(u"PIVOT");
        return pTable;
    }

    // ( ... ) with whatever nests in it.
    void SkipParenthesized()
    {
        ExpectSymbol(u"(");
        // The depth starts at 1 for the parenthesis just taken, and the position moves past each
        // token, the last closing one included: (INDEX(ix)) goes 1, 2, 1, 0. Without the test for
        // the end an unclosed text would loop for ever, since Peek goes on giving the last token.
        for (int nDepth = 1; nDepth > 0; ++m_nPos)
        {
            if (Peek().nType == Type::End)
                Unexpected(u"\")\"");
            nDepth += IsSymbol(u"(") ? 1 : IsSymbol(u")") ? -1 : 0;
        }
    }

    void AddSource(const CString& strName)
    {
        // The top view is asked for the ID whichever query names the source, and a source it does
        // not know is entered with an empty ID.
        const CZxSourceInfo* pSource = m_rTop.FindSourceByName(strName);
        const CString strID = pSource != nullptr ? pSource->GetID() : CString();
        m_pQuery->GetSources().SetAt(strName, strID);
        m_rTop.GetSources().SetAt(strName, strID);
    }

    // The column names a derived table gets after its alias: "(SELECT ...) AS d (a, b)", read
    // ahead of the query, since they name its select list. The parenthesis is taken.
    CNames DerivedColumnNames()
    {
        const int nStart = m_nPos;
        // Runs to just past the parenthesis that closes the query. If there is none, it stops at
        // the end token and finds no names, and the reading proper then reports the error.
        for (int nDepth = 1; nDepth > 0 && Peek().nType != Type::End; ++m_nPos)
            nDepth += IsSymbol(u"(") ? 1 : IsSymbol(u")") ? -1 : 0;
        TakeWord(u"AS");
        CNames columns;
        if (IsName() && IsSymbol(u"(", 1))
        {
            ++m_nPos;
            ++m_nPos;
            columns = ReadNameList();
        }
        // Back to the start: the query and the list of names are both read again in their turn by
        // ReadTableReference.
        m_nPos = nStart;
        return columns;
    }

    // ( already taken: a whole query, nested in the current one.
    PItem ReadNestedQuery(const CNames& columns = {})
    {
        auto pQuery = std::make_unique<CZxQueryInfo>();
        pQuery->SetDatabaseInfo(m_rTop.GetDatabaseInfo());
        // On return m_pQuery is the enclosing query again, so the copy made below is listed there.
        // The closing parenthesis is left to the caller.
        ReadQueryExpression(*pQuery, columns);
        auto pItem = std::make_unique<SelectItemSubQuery>(pQuery.release());
        pItem->SetKind(SelectItem::KIND_SUBQUERY);
        m_pQuery->GetNestedItems().AddTail(pItem->Clone());
        return pItem;
    }

    // --- expressions, loosest first
    PItem ReadExpression()
    {
        // Each level reads its operands with the next tighter one: OR, AND, NOT, predicates, then
        // + - ||, then * / %, signs and single values. So a OR b AND c = d + e * f comes out as a
        // OR (b AND (c = (d + (e * f)))).
        PItem pLeft = ReadAnd();
        while (TakeWord(u"OR"))
            pLeft = Infix(u"OR", std::move(pLeft), ReadAnd());
        return pLeft;
    }

    PItem ReadAnd()
    {
        PItem pLeft = ReadNot();
        while (TakeWord(u"AND"))
            pLeft = Infix(u"AND", std::move(pLeft), ReadNot());
        return pLeft;
    }

    PItem ReadNot()
    {
        // NOT covers a whole predicate, so NOT a = b negates the comparison; it reads itself
        // again, so NOT NOT a nests.
        if (TakeWord(u"NOT"))
            return Group(Raw(u"NOT"), ReadNot());
        return ReadPredicate();
    }

    PItem ReadPredicate()
    {
        PItem pLeft = ReadAdditive();
        if (const CString strOperator = ComparisonOperator(); !strOperator.IsEmpty())
        {
            ++m_nPos;
            // The quantifier and its query become one operand, so the comparison keeps two
            // children.
            if ((IsWord(u"ALL") || IsWord(u"ANY") || IsWord(u"SOME")) && IsSymbol(u"(", 1))
            {
                PItem pQuantifier = Raw(Upper(m_tokens[static_cast<std::size_t>(m_nPos)].strText));
                m_nPos += 2;
                PItem pQuery = ReadNestedQuery();
                ExpectSymbol(u")");
                return Infix(strOperator, std::move(pLeft), Group(std::move(pQuantifier), std::move(pQuery)));
            }
            // The right side is an additive expression and not a whole one, so that in a = b AND c
            // = d the AND is left for ReadAnd.
            return Infix(strOperator, std::move(pLeft), ReadAdditive());
        }
        if (TakeWord(u"IS"))
        {
            const bool bNot = TakeWord(u"NOT");
            ExpectWord(u"NULL");
            return Group(std::move(pLeft), Raw(bNot ? u"IS NOT NULL" : u"IS NULL"));
        }
        // Looks at the word behind NOT before taking it, so a NOT that belongs to no predicate
        // here is left where it stands.
        const bool bNot = IsWord(u"NOT") && (IsWord(u"BETWEEN", 1) || IsWord(u"IN", 1) || IsWord(u"LIKE", 1));
        if (bNot)
            ++m_nPos;
        PItem pPredicate;
        if (TakeWord(u"BETWEEN"))
        {
            // Bounds are additive expressions, which do not take AND: in a BETWEEN 1 AND 5 AND b =
            // 2 the first AND parts the bounds and the second goes back to ReadAnd. The value
            // stays the first child with the bounds after it, as CZxViewOperands expects when it
            // settles dates.
            PItem pLow = ReadAdditive();
            ExpectWord(u"AND");
            pPredicate = Infix(u"BETWEEN", std::move(pLeft), std::move(pLow));
            pPredicate->AddChild(ReadAdditive().release());
        }
        else if (TakeWord(u"IN"))
            return ReadIn(std::move(pLeft), bNot);
        else if (TakeWord(u"LIKE"))
            return ReadLike(std::move(pLeft), bNot);
        else
            return pLeft;
        // NOT BETWEEN has no node of its own: NOT over the parenthesized predicate means the same.
        return bNot ? Group(Raw(u"NOT"), Parenthesized(std::move(pPredicate))) : std::move(pPredicate);
    }

    CString ComparisonOperator() const
    {
        // Other spellings are brought to the model's: != becomes <>, !< (not less) becomes >= and
        // !> becomes <=. The operator is not taken here, and an empty result means there is none.
        static const char16_t* const s_operators[][2] = {{u"=", u"="},   {u"<>", u"<>"}, {u"!=", u"<>"}, {u"<", u"<"},
                                                         {u">", u">"},   {u"<=", u"<="}, {u">=", u">="}, {u"!<", u">="},
                                                         {u"!>", u"<="}};
        for (const auto& pair : s_operators)
        {
            if (IsSymbol(pair[0]))
                return pair[1];
        }
        return CString();
    }

    PItem ReadIn(PItem pLeft, bool bNot)
    {
        ExpectSymbol(u"(");
        // With a query, IN is a group of three and NOT IN stands as one word in its middle. With a
        // list it is an infix function whose first child is the value, so a IN (1, 2, 3) has four
        // children.
        if (IsAtQuery())
        {
            PItem pQuery = ReadNestedQuery();
            ExpectSymbol(u")");
            return Group(std::move(pLeft), Raw(bNot ? u"NOT IN" : u"IN"), std::move(pQuery));
        }
        PItem pIn = Node(SelectItem::KIND_FUNCTION, CString(), u"IN");
        pIn->SetInfix(1);
        pIn->AddChild(pLeft.release());
        do
            pIn->AddChild(ReadExpression().release());
        while (TakeSymbol(u","));
        ExpectSymbol(u")");
        // NOT IN (list) has no node of its own: NOT over the parenthesized predicate means the same.
        return bNot ? Group(Raw(u"NOT"), Parenthesized(std::move(pIn))) : std::move(pIn);
    }

    PItem ReadLike(PItem pLeft, bool bNot)
    {
        // An ESCAPE part is grouped with the pattern, so LIKE has two children with or without it.
        PItem pPattern = ReadAdditive();
        if (TakeWord(u"ESCAPE"))
            pPattern = Group(std::move(pPattern), Raw(u"ESCAPE"), ReadAdditive());
        // Each product reads a pattern its own way (T-SQL's [...] classes).
        PItem pLike = Infix(bNot ? u"NOT LIKE" : u"LIKE", std::move(pLeft), std::move(pPattern));
        pLike->SetOrigin(m_rSyntax.nOrigin);
        return pLike;
    }

    PItem ReadAdditive()
    {
        PItem pLeft = ReadMultiplicative();
        for (;;)
        {
            CString strOperator;
            if (IsSymbol(u"+") || IsSymbol(u"-") || IsSymbol(u"||"))
                strOperator = Peek().strText;
            else
                return pLeft;
            ++m_nPos;
            PItem pRight = ReadMultiplicative();
            // A unit behind the right operand makes it a length of time. The loop goes on with the
            // result as its left side, so d + 1 MONTH - 1 DAY gives DATEADD(DAY, - (1),
            // DATEADD(MONTH, 1, d)).
            if (m_rSyntax.bLabelledDurations && strOperator != u"||" && IsDurationUnit())
            {
                pLeft = Duration(std::move(pLeft), strOperator, std::move(pRight));
                continue;
            }
            // A join is itself a text: in 'x' + a + b the first + joins, so the second does too.
            // In a + b + 'x' the first stays an addition here, and CZxViewOperands settles it by
            // the columns.
            if (strOperator == u"||" || (strOperator == u"+" && m_rSyntax.bPlusConcatenates &&
                                         (IsText(*pLeft) || IsText(*pRight))))
                strOperator = CONCAT;
            pLeft = Infix(strOperator, std::move(pLeft), std::move(pRight));
        }
    }

    // DB2's labelled duration after + or -: YEAR(S), MONTH(S), DAY(S), HOUR(S), MINUTE(S),
    // SECOND(S); MICROSECOND(S) is refused, as T-SQL's dates hold none.
    bool IsDurationUnit() const
    {
        // MICROSECOND is in the list so that Duration can refuse it by name; otherwise the word
        // could be taken for an alias.
        for (const char16_t* pszUnit : {u"YEAR", u"MONTH", u"DAY", u"HOUR", u"MINUTE", u"SECOND", u"MICROSECOND"})
        {
            if (IsWord(pszUnit) || IsWord(CString(pszUnit) + u"S"))
                return true;
        }
        return false;
    }

    // moment + n UNITS as T-SQL's DATEADD(UNIT, n, moment), which the model writes in each
    // product (DB2 gives back the labelled duration); minus adds the negated count.
    PItem Duration(PItem pMoment, const CString& strOperator, PItem pCount)
    {
        CString strUnit = Upper(m_tokens[static_cast<std::size_t>(m_nPos++)].strText);
        // None of the units ends in S by itself, so only the plural's S goes: DAYS becomes DAY,
        // the form ReadDatePart gives as well.
        if (strUnit.Right(1) == u"S")
            strUnit = strUnit.Left(strUnit.GetLength() - 1);
        if (strUnit == u"MICROSECOND")
            Unsupported(u"a duration in microseconds");
        // The parentheses put the whole count under the minus: d - n * 7 DAYS gives the count - (n
        // * 7).
        if (strOperator == u"-")
            pCount = Group(Raw(u"-"), Parenthesized(std::move(pCount)));
        std::vector<PItem> arguments;
        arguments.push_back(Raw(strUnit));
        arguments.push_back(std::move(pCount));
        arguments.push_back(std::move(pMoment));
        PItem pCall = Call(u"DATEADD", std::move(arguments));
        // Marked as SQL Server's although the source wrote a duration, because the name and the
        // order of the arguments are now T-SQL's.
        pCall->SetOrigin(SelectItem::ORIGIN_MSSQL);
        return pCall;
    }

    PItem ReadMultiplicative()
    {
        PItem pLeft = ReadUnary();
        while (IsSymbol(u"*") || IsSymbol(u"/") || IsSymbol(u"%"))
        {
            const CString strOperator = Peek().strText;
            ++m_nPos;
            pLeft = Infix(strOperator, std::move(pLeft), ReadUnary());
            // T-SQL's remainder is an operator DB2 lacks.
            if (strOperator == u"%")
                pLeft->SetOrigin(m_rSyntax.nOrigin);
        }
        return pLeft;
    }

    PItem ReadUnary()
    {
        if (IsSymbol(u"-") || IsSymbol(u"+"))
        {
            const CString strSign = Peek().strText;
            ++m_nPos;
            // Signs may repeat. As a group is written with blanks, - -5 stays two signs and does
            // not run together into --, which would start a comment.
            return Group(Raw(strSign), ReadUnary());
        }
        return ReadPrimary();
    }

    PItem ReadPrimary()
    {
        // The reference stays valid after m_nPos moves on, as m_tokens is not changed once it is
        // filled.
        const CToken& token = Peek();
        switch (token.nType)
        {
        case Type::Number:
            ++m_nPos;
            // A number keeps its written text and is not turned into a binary value, so 0.10 keeps
            // its digits.
            return Raw(token.strText);
        case Type::String:
            ++m_nPos;
            return Node(SelectItem::KIND_STRING, token.strText);
        case Type::Symbol:
            // Symbols other than an opening parenthesis are refused there by ExpectSymbol.
            return ReadParenthesized();
        case Type::QuotedName:
            return ReadNamed();
        case Type::Word:
            return ReadWord();
        case Type::End:
            break;
        }
        Unexpected(u"an expression");
    }

    PItem ReadParenthesized()
    {
        ExpectSymbol(u"(");
        if (IsAtQuery())
        {
            PItem pQuery = ReadNestedQuery();
            ExpectSymbol(u")");
            return pQuery;
        }
        PItem pInner = ReadExpression();
        ExpectSymbol(u")");
        return Parenthesized(std::move(pInner));
    }

    PItem ReadWord()
    {
        static const char16_t* const s_niladic[] = {u"CURRENT_TIMESTAMP", u"CURRENT_DATE", u"CURRENT_TIME",
                                                    u"CURRENT_USER",      u"SESSION_USER", u"SYSTEM_USER"};
        const CString strWord = Peek().strText;
        // Calls come first, so that reserved words which also name functions can be read:
        // LEFT(name, 3) is a call, while a bare LEFT is refused further down. CAST, CONVERT and
        // EXISTS are left to their own branches.
        if (IsSymbol(u"(", 1) && !IsWord(u"CAST") && !IsWord(u"CONVERT") && !IsWord(u"EXISTS"))
        {
            m_nPos += 2;
            return ReadCall({strWord}, false);
        }
        if (TakeWord(u"NULL"))
            return Raw(u"NULL");
        if (TakeWord(u"CASE"))
            return ReadCase();
        if (IsSymbol(u"(", 1) && (IsWord(u"CAST") || IsWord(u"CONVERT")))
            return ReadCast();
        if (TakeWord(u"EXISTS"))
        {
            ExpectSymbol(u"(");
            PItem pQuery = ReadNestedQuery();
            ExpectSymbol(u")");
            return Group(Raw(u"EXISTS"), std::move(pQuery));
        }
        // Only a string behind the word makes a typed constant; a column called DATE is read as a
        // name. The text goes between # signs, the form CZxViewOperands also gives the moments it
        // settles.
        if ((IsWord(u"DATE") || IsWord(u"TIME") || IsWord(u"TIMESTAMP")) && Peek(1).nType == Type::String)
        {
            m_nPos += 2;
            return Node(SelectItem::KIND_DATETIME, u"#" + Peek(-1).strText + u"#");
        }
        // DB2 can write CURRENT DATE as two words; both spellings end in the same register name,
        // CURRENT_DATE.
        if (IsWord(u"CURRENT") && Peek(1).nType == Type::Word &&
            (IsWord(u"DATE", 1) || IsWord(u"TIME", 1) || IsWord(u"TIMESTAMP", 1) || IsWord(u"TIMEZONE", 1)))
        {
            m_nPos += 2;
            return Register(u"CURRENT_" + Upper(Peek(-1).strText));
        }
        for (const char16_t* pszNiladic : s_niladic)
        {
            if (TakeWord(pszNiladic))
                return Register(pszNiladic);
        }
        if (IsReserved(strWord))
            Unexpected(u"an expression");
        return ReadNamed();
    }

    // A value the server gives, in the source's vocabulary.
    PItem Register(const CString& strName) const
    {
        PItem pRegister = Node(SelectItem::KIND_REGISTER, strName);
        pRegister->SetOrigin(m_rSyntax.nOrigin);
        return pRegister;
    }

    // A column, or a function when a parenthesis follows the name.
    PItem ReadNamed()
    {
        const CNames parts = TakeNameParts();
        const bool bQuoted = Peek(-1).nType == Type::QuotedName;
        if (TakeSymbol(u"("))
            return ReadCall(parts, bQuoted);
        CheckQualifier(parts, 3);
        auto pField = std::make_unique<SelectItemField>();
        // The part before the last is the qualifier: dbo.Orders.id gives Orders and id, the schema
        // being dropped, and a bare id gives an empty qualifier.
        const CString strQualifier = parts.size() > 1 ? parts[parts.size() - 2] : CString();
        pField->SetMatchName(strQualifier);
        pField->SetTable(strQualifier);
        pField->SetFieldName(parts.back());
        pField->SetColumn(parts.back());
        m_pQuery->AddFieldRef(strQualifier, parts.back());
        return pField;
    }

    // A qualified name of more parts than nMost names a table of another database.
    static void CheckQualifier(const CNames& parts, std::size_t nMost)
    {
        if (parts.size() > nMost)
            Unsupported(u"a name in another database");
    }

    // Methods called on a value, which neither the model nor the other product has: SQL Server's
    // XML methods and those of its CLR types (geography, geometry, hierarchyid).
    static CString MethodConstruct(const CString& strName)
    {
        // Compared with regard to case, as SQL Server does for method names: value is the XML
        // method, while a function called VALUE passes.
        static const char16_t* const s_xml[] = {u"value", u"nodes", u"query", u"exist", u"modify"};
        static const char16_t* const s_clr[] = {
            u"ToString", u"GetAncestor", u"GetDescendant", u"GetLevel", u"GetRoot", u"IsDescendantOf",
            u"GetReparentedValue", u"Lat", u"Long", u"Reduce", u"MakeValid", u"EnvelopeCenter", u"EnvelopeAngle",
            u"BufferWithTolerance", u"AsGml", u"AsTextZM", u"HasZ", u"HasM", u"Filter", u"InstanceOf", u"NumRings",
            u"RingN", u"IsNull"};
        for (const char16_t* pszName : s_xml)
        {
            if (strName == pszName)
                return u"an XML method";
        }
        // Spatial methods begin with ST and a capital letter, as STArea does; Stock, or ST alone,
        // does not count.
        const bool bSpatial = strName.GetLength() > 2 && strName.Left(2) == u"ST" && strName[2] >= u'A' && strName[2] <= u'Z';
        for (const char16_t* pszName : s_clr)
        {
            if (strName == pszName)
                return u"a method of a CLR type";
        }
        return bSpatial ? CString(u"a method of a CLR type") : CString();
    }

    // T-SQL's functions whose first argument is a unit of time, a keyword.
    bool TakesDatePart(const CNames& parts) const
    {
        if (!m_rSyntax.bDatePartArguments || parts.size() != 1)
            return false;
        for (const char16_t* pszName : {u"DATEADD", u"DATEDIFF", u"DATEDIFF_BIG", u"DATEPART", u"DATENAME", u"DATETRUNC"})
        {
            if (parts[0].CompareNoCase(pszName) == 0)
                return true;
        }
        return false;
    }

    // A unit of time by its full name, whichever of T-SQL's abbreviations wrote it.
    PItem ReadDatePart()
    {
        static const char16_t* const s_units[][2] = {
            {u"YY", u"YEAR"},       {u"YYYY", u"YEAR"},       {u"QQ", u"QUARTER"},    {u"Q", u"QUARTER"},
            {u"MM", u"MONTH"},      {u"M", u"MONTH"},         {u"DY", u"DAYOFYEAR"},  {u"Y", u"DAYOFYEAR"},
            {u"DD", u"DAY"},        {u"D", u"DAY"},           {u"WK", u"WEEK"},       {u"WW", u"WEEK"},
            {u"DW", u"WEEKDAY"},    {u"HH", u"HOUR"},         {u"MI", u"MINUTE"},     {u"N", u"MINUTE"},
            {u"SS", u"SECOND"},     {u"S", u"SECOND"},        {u"MS", u"MILLISECOND"}, {u"MCS", u"MICROSECOND"},
            {u"NS", u"NANOSECOND"}};
        if (Peek().nType != Type::Word)
            Unexpected(u"a unit of time");
        CString strUnit = Upper(m_tokens[static_cast<std::size_t>(m_nPos++)].strText);
        // Full names and words not in the table pass unchanged. An abbreviation must match as a
        // whole, since M is a month but MI a minute.
        for (const auto& unit : s_units)
        {
            if (strUnit == unit[0])
                strUnit = unit[1];
        }
        return Raw(strUnit);
    }

    // name( already taken; bQuoted: the name was written delimited.
    PItem ReadCall(const CNames& parts, bool bQuoted)
    {
        // Tested before the number of parts, so that t.doc.value(...) is reported as an XML method
        // and not as a name in another database.
        if (parts.size() > 1 && !MethodConstruct(parts.back()).IsEmpty())
            Unsupported(MethodConstruct(parts.back()));
        if (parts.size() > 2)
            Unsupported(u"a name in another database");
        std::vector<PItem> arguments;
        if (TakeSymbol(u"*"))
            arguments.push_back(Raw(u"*"));
        else if (!IsSymbol(u")"))
        {
            // Read apart from the other arguments, since ReadExpression would take day in
            // DATEADD(day, 1, d) for a column and record a reference to it.
            if (TakesDatePart(parts))
            {
                arguments.push_back(ReadDatePart());
                ExpectSymbol(u",");
            }
            do
            {
                // The quantifier is grouped with its argument, so COUNT(DISTINCT a) still has one
                // argument.
                if (IsWord(u"DISTINCT") || IsWord(u"ALL"))
                {
                    PItem pQuantifier = Raw(Upper(m_tokens[static_cast<std::size_t>(m_nPos++)].strText));
                    arguments.push_back(Group(std::move(pQuantifier), ReadExpression()));
                }
                else
                    arguments.push_back(ReadExpression());
            } while (TakeSymbol(u","));
        }
        ExpectSymbol(u")");
        // OVER and WITHIN are not reserved here, so in a select list they would be taken for the
        // call's alias; hence the look right behind the closing parenthesis.
        if (IsWord(u"OVER"))
            Unsupported(u"a window function (OVER)");
        if (IsWord(u"WITHIN"))
            Unsupported(u"an ordered aggregate (WITHIN GROUP)");
        // A method called on the result of a call is refused whatever its name; one that
        // MethodConstruct does not know is reported as a CLR method.
        if (IsSymbol(u".") && IsName(1) && IsSymbol(u"(", 2))
            Unsupported(MethodConstruct(Peek(1).strText).IsEmpty() ? CString(u"a method of a CLR type")
                                                                  : MethodConstruct(Peek(1).strText));
        // A function of a schema, or one whose name is delimited, is the database's own
        // (user-defined): its name is kept as parts, each quoted when written.
        PItem pCall;
        // dbo.Tax(a) gives the name Tax with the schema dbo as its text; a delimited name without
        // a schema gives an empty text.
        if (parts.size() == 2 || bQuoted)
        {
            pCall = Call(parts.back(), std::move(arguments), SelectItem::KIND_USER_FUNCTION);
            pCall->SetText(parts.size() == 2 ? parts[0] : CString());
        }
        else
            pCall = Call(parts[0], std::move(arguments));
        pCall->SetOrigin(m_rSyntax.nOrigin);
        return pCall;
    }

    // CAST(x AS type), and CONVERT(type, x) which means the same without a style. With a style,
    // CONVERT(type, x, style) stays T-SQL's own.
    PItem ReadCast()
    {
        const bool bConvert = IsWord(u"CONVERT");
        m_nPos += 2;
        PItem pValue;
        PItem pType;
        if (bConvert)
        {
            pType = ReadType();
            ExpectSymbol(u",");
            pValue = ReadExpression();
            if (TakeSymbol(u","))
            {
                std::vector<PItem> arguments;
                arguments.push_back(std::move(pType));
                arguments.push_back(std::move(pValue));
                CString strStyle;
                // The style has to be a whole number written out; TakeCount refuses an expression
                // there.
                strStyle.Format(u"%d", TakeCount());
                arguments.push_back(Raw(strStyle));
                ExpectSymbol(u")");
                PItem pConvert = Call(u"CONVERT", std::move(arguments));
                pConvert->SetOrigin(m_rSyntax.nOrigin);
                return pConvert;
            }
        }
        else
        {
            pValue = ReadExpression();
            ExpectWord(u"AS");
            pType = ReadType();
        }
        ExpectSymbol(u")");
        std::vector<PItem> arguments;
        // One child grouping the value, AS and the type is the form CZxViewOperands looks for when
        // a string is cast to a date. CONVERT(DATE, a) without a style ends here too, its two
        // arguments swapped.
        arguments.push_back(Group(std::move(pValue), Raw(u"AS"), std::move(pType)));
        return Call(u"CAST", std::move(arguments));
    }

    // A type of the source's product, its name in capitals and its size as written; a name the
    // product does not know as a type is refused, whatever its quotes hold.
    PItem ReadType()
    {
        const CString strType = ReadTypeName();
        CString strBase = CZxViewTranslation::BaseName(strType);
        if (!CZxViewTranslation::IsKnownType(m_rSyntax.nOrigin, strBase))
            Unsupported(u"the type " + strBase);
        // The size is put back behind the checked name as ReadTypeName built it: decimal(10, 2)
        // becomes DECIMAL(10,2).
        const int nOpen = strType.Find(u'(');
        PItem pType = Node(SelectItem::KIND_TYPE, strBase.MakeUpper() + (nOpen < 0 ? CString() : strType.Mid(nOpen)));
        pType->SetOrigin(m_rSyntax.nOrigin);
        return pType;
    }

    // A type as written: its words and its size, "DECIMAL(10,2)", "DOUBLE PRECISION".
    CString ReadTypeName()
    {
        CString strType;
        // All words up to the next symbol belong to the type and are joined by single blanks,
        // which is how the two words of DOUBLE PRECISION stay together.
        while (Peek().nType == Type::Word || Peek().nType == Type::QuotedName)
            strType += (strType.IsEmpty() ? CString() : CString(u" ")) + m_tokens[static_cast<std::size_t>(m_nPos++)].strText;
        if (strType.IsEmpty())
            Unexpected(u"a type");
        if (TakeSymbol(u"("))
        {
            strType += u"(";
            do
            {
                // MAX is the only word accepted as a size; anything else must be a number.
                const CToken& size = Peek();
                if (size.nType != Type::Number && !IsWord(u"MAX"))
                    Unexpected(u"a size");
                strType += size.strText;
                ++m_nPos;
                if (IsSymbol(u","))
                    strType += u",";
            } while (TakeSymbol(u","));
            ExpectSymbol(u")");
            strType += u")";
        }
        return strType;
    }

    // CASE taken: [operand] WHEN ... THEN ... [ELSE ...] END, written back as read.
    PItem ReadCase()
    {
        PItem pCase = Node(SelectItem::KIND_FUNCTION, CString(), u"CASE");
        // An operand, as in CASE a WHEN 1 THEN ..., becomes the first child; without one the first
        // child is the raw WHEN. Either way at least one WHEN must follow.
        if (!IsWord(u"WHEN"))
            pCase->AddChild(ReadExpression().release());
        if (!IsWord(u"WHEN"))
            Unexpected(u"WHEN");
        while (TakeWord(u"WHEN"))
        {
            pCase->AddChild(Raw(u"WHEN").release());
            pCase->AddChild(ReadExpression().release());
            ExpectWord(u"THEN");
            pCase->AddChild(Raw(u"THEN").release());
            pCase->AddChild(ReadExpression().release());
        }
        if (TakeWord(u"ELSE"))
        {
            pCase->AddChild(Raw(u"ELSE").release());
            pCase->AddChild(ReadExpression().release());
        }
        // END is taken but gets no child, just as AsValue adds none to the CASE it builds.
        ExpectWord(u"END");
        return pCase;
    }

    // The syntax and the text are held by reference and must outlive the reader. The text must not
    // change meanwhile, as the tokens' nStart and nEnd are offsets into it.
    const CZxViewSyntax& m_rSyntax;
    const CString& m_strText;
    std::vector<CToken> m_tokens;
    CZxQueryInfo& m_rTop;
    // The query whose clauses are being read at the moment, the top one or a nested one; not
    // owned.
    CZxQueryInfo* m_pQuery;
    // Index in m_tokens of the next token to take. It moves only forward, except in
    // DerivedColumnNames, which puts it back after looking ahead.
    int m_nPos = 0;
};
} // namespace

void CZxViewReader::Read(const CZxViewSyntax& syntax, const CString& strDefinition, CZxQueryInfo& view)
{
    // Read once into a scratch view, so that a definition the reader cannot hold leaves the
    // caller's view as it was; the second reading of the same text cannot fail.
    {
        CZxQueryInfo scratch;
        // Nested queries and UNION parts take their database from the top view, so the scratch
        // view needs the same one as the caller's.
        scratch.SetDatabaseInfo(view.GetDatabaseInfo());
        CReader(syntax, strDefinition, scratch).ReadDefinition();
    }
    // The reader adds to the view's lists and clears nothing, so whatever the view held before
    // would stay beside the new query.
    CReader(syntax, strDefinition, view).ReadDefinition();
    view.SetQueryText(strDefinition);
}
