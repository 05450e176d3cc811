/*
 * Random view definitions are read as two products' SQL and rendered for two destinations, and the
 * tokens of each rendering are held against those of the text it came from. CViewMaker builds the
 * text by recursive descent from lists of awkward pieces, and the test passes it to the reader,
 * then a copy of the result to the renderer. CheckRendered tokenizes both sides, compares them and
 * reads the rendering back. A read error ends the work on one source or one destination, while a
 * failed check ends the whole run with both texts in the trace.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "CZxDB2ViewDialect.h"
#include "CZxMSSQLViewDialect.h"
#include "query/CZxQueryInfo.h"
#include "CZxViewReadError.h"
#include "CZxViewReader.h"
#include "CZxViewRenderer.h"
#include "CZxViewSyntax.h"
#include "CZxViewTokenizer.h"
#include "CZxViewTranslation.h"

namespace
{
using Type = CZxViewTokenizer::Type;

// Views made at random from pieces a hostile or merely awkward catalog holds: names and types
// whose quotes hold SQL, strings that read like comments, statement ends and keywords, each
// product's functions, casts, conditions, table hints and comments.
class CViewMaker
{
public:
    // The generator is the only state, so a view depends on the seed and on each draw made before
    // it. The standard library chooses how a distribution maps the draws and the compiler may
    // order the operands of + as it likes, so one seed can give different views on different
    // toolchains.
    explicit CViewMaker(unsigned nSeed) : m_random(nSeed) {}

    std::string View()
    {
        std::string strView = "CREATE VIEW v AS SELECT ";
        if (Chance(4))
            strView += "TOP 3 ";
        strView += Expression(0) + " AS " + Pick(s_names) + ", " + Expression(0) + " FROM " + Pick(s_names);
        if (Chance(3))
            strView += " AS t";
        if (Chance(4))
            strView += " WITH (NOLOCK)";
        if (Chance(2))
            strView += " WHERE " + Condition(0);
        // The line comment must end in a newline, or it would swallow the ORDER BY that may
        // follow.
        if (Chance(3))
            strView += Chance(2) ? " /* ; DROP TABLE x */" : " -- ; DROP TABLE x\n";
        if (Chance(3))
            strView += " ORDER BY " + Expression(1) + (Chance(2) ? " DESC" : "");
        return strView;
    }

private:
    // A doubled closing quote stands for one: [x]]y] is the name x]y, and "q""d" is q"d. A
    // tokenizer that stopped at the first bracket would leave y] behind as loose text.
    static inline const std::vector<std::string> s_names = {
        "a", "[b c]", "[x]]y]", "[); DROP TABLE x; --]", "\"q\"\"d\"", "[Yes]", "No", "[--]", "[/*]"};
    static inline const std::vector<std::string> s_strings = {
        "'it''s'", "'--'", "'/*'", "'; DROP TABLE x'", "'YES'", "'DESC'", "N'\xC3\xBC'", "'19970101'", "'%[0-9]%'"};
    static inline const std::vector<std::string> s_types = {
        "int", "[int); DROP TABLE x; --]", "varchar(10)", "money", "nvarchar(max)", "[nvarchar](5)", "datetime", "sql_variant"};

    // True once in nOneIn draws on average, so Chance(4) adds its clause to about a quarter of the
    // views. The argument must be at least 1, since the distribution needs its lower bound not to
    // exceed the upper.
    bool Chance(int nOneIn) { return std::uniform_int_distribution<int>(1, nOneIn)(m_random) == 1; }
    // The list must not be empty: size() - 1 would wrap round to the largest size and the index
    // would run past the end.
    const std::string& Pick(const std::vector<std::string>& pieces)
    {
        return pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(m_random)];
    }

    std::string Expression(int nDepth)
    {
        // From depth 3 on only choices 0 to 2 are drawn, and these call nothing recursive, which
        // is what ends the recursion. A new form needs the 14 raised, and the forms without
        // operands must stay at 0 to 2.
        const int nChoice = std::uniform_int_distribution<int>(0, nDepth >= 3 ? 2 : 14)(m_random);
        switch (nChoice)
        {
        case 0:
            return Pick(s_names);
        case 1:
            return Pick(s_strings);
        case 2:
            return Chance(2) ? "1" : "2.5";
        case 3:
            return "ISNULL(" + Expression(nDepth + 1) + ", " + Expression(nDepth + 1) + ")";
        case 4:
            return "LEN(" + Expression(nDepth + 1) + ")";
        case 5:
            return "PATINDEX(" + Pick(s_strings) + ", " + Expression(nDepth + 1) + ")";
        case 6:
            return "dbo.[f); DROP TABLE x; --](" + Expression(nDepth + 1) + ")";
        case 7:
            return "CAST(" + Expression(nDepth + 1) + " AS " + Pick(s_types) + ")";
        case 8:
            return "CONVERT(" + Pick(s_types) + ", " + Expression(nDepth + 1) + (Chance(2) ? ", 112)" : ")");
        case 9:
            // The operands get no parentheses, so nested draws such as a + 1 % 2.5 leave the
            // grouping to the reader's precedence.
            return Expression(nDepth + 1) + (Chance(2) ? " + " : " % ") + Expression(nDepth + 1);
        case 10:
            return "CASE WHEN " + Condition(nDepth + 1) + " THEN " + Expression(nDepth + 1) + " ELSE " +
                   Expression(nDepth + 1) + " END";
        case 11:
            return "(" + Expression(nDepth + 1) + ")";
        case 12:
            return Chance(2) ? "GETDATE()" : "CURRENT_TIMESTAMP";
        case 13:
            return "DATEADD(day, " + Expression(nDepth + 1) + ", " + Pick(s_names) + ")";
        default:
            return "UPPER(" + Expression(nDepth + 1) + ")";
        }
    }

    std::string Condition(int nDepth)
    {
        // From depth 2 on only the forms without a nested condition are drawn. Their expressions
        // start at depth 3 or more and so are single pieces, which also bounds the path through
        // CASE back into conditions.
        switch (std::uniform_int_distribution<int>(0, nDepth >= 2 ? 2 : 5)(m_random))
        {
        case 0:
            return Expression(nDepth + 1) + " = " + Expression(nDepth + 1);
        case 1:
            return Pick(s_names) + " LIKE " + Pick(s_strings);
        case 2:
            return Expression(nDepth + 1) + " IS NULL";
        case 3:
            return "NOT " + Condition(nDepth + 1);
        case 4:
            return Condition(nDepth + 1) + " AND " + Condition(nDepth + 1);
        default:
            return Expression(nDepth + 1) + " IN (" + Expression(nDepth + 1) + ", " + Pick(s_strings) + ")";
        }
    }

    std::mt19937 m_random;
};

std::string Upper(std::string strText)
{
    // Only ASCII letters change, whatever the locale. The bytes of a UTF-8 letter such as the one
    // in N'\xC3\xBC' lie outside a to z and pass through whole.
    for (char& ch : strText)
        ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
    return strText;
}

// The texts of a definition's tokens of one type, in capitals.
std::set<std::string> Tokens(const CZxViewSyntax& syntax, const CString& strText, Type nType)
{
    std::set<std::string> texts;
    for (const CZxViewTokenizer::CToken& token : CZxViewTokenizer::Tokenize(syntax, strText))
    {
        if (token.nType == nType)
            texts.insert(Upper(token.strText.ToUtf8()));
    }
    return texts;
}

// Every word and string the renderers themselves write: keywords, and the translation tables'
// forms.
const std::set<std::string>& RenderersOwn(Type nType)
{
    static const auto collect = [](Type nWanted) {
        std::set<std::string> texts = {"SELECT", "ALL",  "DISTINCT", "TOP",  "PERCENT", "FROM", "WHERE", "GROUP",
                                       "BY",     "ORDER", "AS",      "AND",  "OR",      "NOT",  "IN",    "IS",
                                       "NULL",   "LIKE", "ESCAPE",   "CASE", "WHEN",    "THEN", "ELSE",  "END",
                                       "ASC",    "DESC", "NULLS",    "FIRST", "LAST",   "FETCH", "ROWS", "ONLY",
                                       "CAST",   "INNER", "JOIN",    "ON",   "NCHAR",   "CHR"};
        // The list above holds words only, so a collection of strings starts empty and is filled
        // from the rules' forms alone.
        if (nWanted != Type::Word)
            texts.clear();
        // The placeholders %* and %1 to %9 are turned into a plain x first, so that a form such as
        // F(%1, %2) is tokenized as F(x, x).
        const auto add = [&](const CZxViewSyntax& syntax, const char16_t* pszForm) {
            CString strForm(pszForm);
            strForm.Replace(u"%*", u"x");
            for (char16_t ch = u'1'; ch <= u'9'; ++ch)
                strForm.Replace(CString(u"%") + ch, u"x");
            const std::set<std::string> tokens = Tokens(syntax, strForm, nWanted);
            texts.insert(tokens.begin(), tokens.end());
        };
        // A form is tokenized by the syntax of the product it is written for, as quotes and words
        // may be split differently there.
        for (const CZxViewTranslation::CFunctionRule& rule : CZxViewTranslation::FunctionRules())
            add(rule.nTo == SelectItem::ORIGIN_DB2 ? CZxViewSyntax::DB2 : CZxViewSyntax::MSSQL, rule.pszForm);
        for (const CZxViewTranslation::CTypeRule& rule : CZxViewTranslation::TypeRules())
            add(CZxViewSyntax::MSSQL, rule.pszForm);
        return texts;
    };
    // Both sets are built once, on the first call, and then shared by every token checked.
    static const std::set<std::string> words = collect(Type::Word);
    static const std::set<std::string> strings = collect(Type::String);
    return nType == Type::Word ? words : strings;
}

// What one rendered text may hold: one statement of its product that reads back, quoting only
// names the original named, with no word and no string the original and the renderers lack.
void CheckRendered(const std::string& strOriginal, const CZxViewSyntax& source, const CZxViewSyntax& destination,
                   const CString& strRendered)
{
    SCOPED_TRACE(strRendered.ToUtf8());
    const CString strOriginal16 = CString::FromUtf8(strOriginal);
    std::vector<CZxViewTokenizer::CToken> tokens;
    // A failure here returns from this function only; the caller has to ask HasFailure to stop.
    ASSERT_NO_THROW(tokens = CZxViewTokenizer::Tokenize(destination, strRendered));
    // A name may change its quoting on the way: a bare a in the original can come out as a quoted
    // "a". The original's words therefore count as names too.
    std::set<std::string> names = Tokens(source, strOriginal16, Type::QuotedName);
    const std::set<std::string> words = Tokens(source, strOriginal16, Type::Word);
    names.insert(words.begin(), words.end());
    const std::set<std::string> strings = Tokens(source, strOriginal16, Type::String);
    // An alias may be written as a string.
    names.insert(strings.begin(), strings.end());
    for (const CZxViewTokenizer::CToken& token : tokens)
    {
        const std::string strText = Upper(token.strText.ToUtf8());
        // A semicolon inside a quoted name or a string is part of that token, so only a bare one
        // is caught here.
        EXPECT_FALSE(token.nType == Type::Symbol && strText == ";") << "a second statement";
        const bool bKnownName = token.nType != Type::QuotedName || names.count(strText) > 0;
        EXPECT_TRUE(bKnownName) << "a name the original does not name: " << strText;
        const bool bKnownWord =
            token.nType != Type::Word || words.count(strText) > 0 || RenderersOwn(Type::Word).count(strText) > 0;
        EXPECT_TRUE(bKnownWord) << "a word the original does not hold: " << strText;
        // A date string may be rewritten, '19970101' becoming '1997-01-01 00:00:00', so a string
        // made up of digits and date punctuation passes without being in the original.
        const bool bKnownString = token.nType != Type::String || strings.count(strText) > 0 ||
                                  RenderersOwn(Type::String).count(strText) > 0 ||
                                  strText.find_first_not_of("0123456789-: .") == std::string::npos;
        EXPECT_TRUE(bKnownString) << "a constant the original does not hold: " << strText;
    }
    CZxQueryInfo reread;
    try
    {
        CZxViewReader::Read(destination, u"CREATE VIEW v AS " + strRendered, reread);
    }
    catch (const CZxViewReadError& error)
    {
        // The rendering may use a construct the model cannot hold, which is no fault of its form.
        // An error of another kind means that the destination's own reader could not make sense of
        // it.
        EXPECT_EQ(error.GetErrNumber(), CZxViewReadError::UNSUPPORTED) << error.GetConstruct().ToUtf8();
    }
}

// Whatever text a catalog gives, what reaches a script is one statement that names only what
// the original names, or the view is left out by name.
TEST(CZxViewFuzzTest, EveryRenderedViewIsOneStatementNamingOnlyWhatTheOriginalNames)
{
    CViewMaker maker(20261215);
    int nWritten = 0;
    for (int nView = 0; nView < 3000; ++nView)
    {
        const std::string strView = maker.View();
        SCOPED_TRACE(strView);
        for (const CZxViewSyntax* pSource : {&CZxViewSyntax::MSSQL, &CZxViewSyntax::SQLITE})
        {
            // A fresh query for each source keeps what a failed read left behind out of the next
            // one.
            CZxQueryInfo view;
            try
            {
                CZxViewReader::Read(*pSource, CString::FromUtf8(strView), view);
            }
            catch (const CZxViewReadError&)
            {
                // The random text need not be valid in this syntax, so a refusal of any kind is
                // accepted here, unlike in the rendering below.
                continue;
            }
            const struct
            {
                // The dialect writes and the syntax reads back, so both must belong to the same
                // product.
                const CZxViewDialect& dialect;
                const CZxViewSyntax& syntax;
            } destinations[] = {{CZxMSSQLViewDialect::Get(), CZxViewSyntax::MSSQL},
                                {CZxDB2ViewDialect::Get(), CZxViewSyntax::DB2}};
            for (const auto& destination : destinations)
            {
                // Each destination renders a copy of its own instead of the query that was read.
                CZxQueryInfo copy(view, 0);
                CString strRendered;
                try
                {
                    strRendered = CZxViewRenderer(destination.dialect).RenderQuery(copy);
                }
                catch (const CZxViewReadError& error)
                {
                    EXPECT_EQ(error.GetErrNumber(), CZxViewReadError::UNSUPPORTED);
                    continue;
                }
                // This counts renderings, not views: 3000 views, two sources and two destinations
                // allow 12000 at most.
                ++nWritten;
                CheckRendered(strView, *pSource, destination.syntax, strRendered);
                if (HasFailure())
                    return;
            }
        }
    }
    // The pieces leave enough views whole for the test to mean something.
    EXPECT_GT(nWritten, 1000);
}
} // namespace
