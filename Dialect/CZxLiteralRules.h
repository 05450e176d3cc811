#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "CString.h"
#include "DBTypes.h"
#include "PlatformTypes.h"

class CZxVariant;

// The literal rules both SQL products share: which texts may stand unquoted as numbers, how a
// boolean is written, how bytes become hexadecimal digits and how a text holding control
// characters is cut into quoted pieces joined by the product's concatenation. No value can end
// its statement or break its line: every control character leaves the quotes.
class CZxLiteralRules
{
public:
    // How a product writes one text piece and one control character, and how it keeps a long
    // join whole: a join of ordinary strings is cut (or refused) past nLongestJoin, so a group
    // that may grow longer starts with an operand widened to the product's unlimited type.
    struct CTextForm
    {
        const char16_t* pszOpen;         // "N'" or "'"
        const char16_t* pszCharFormat;   // "NCHAR(%d)", "CHR(%d)"
        const char16_t* pszJoin;         // "+", " || "
        const char16_t* pszWidenOpen;    // "CONVERT(NVARCHAR(MAX), ", "CAST("
        const char16_t* pszWidenClose;   // ")", " AS CLOB(32672))"
        std::size_t nLongestJoin;        // the longest a join without a widened operand holds
        bool bCountBytes;                // lengths count UTF-8 bytes, not UTF-16 code units
        std::size_t nCharWidth;          // the length a character function's result is typed with
        std::size_t nLongestPiece;       // the most bytes one quoted piece may take written; 0: any
    };
    // What a product's rules make of a column, resolved once per table from its kind and type,
    // so that a row's values are written without looking the type up again.
    enum class ValueShape
    {
        Plain,
        Date,          // a date column: the date part of a timestamp
        Time,          // a time column: the time of day
        LargeObject    // a binary large object, which its bytes are cast to
    };
    struct CColumnForm
    {
        DataTypes nKind;
        const CTextForm* pTextForm;   // how its texts, and values written as text, are written
        bool bApproximate;            // numbers as given, not in plain decimal form (IsApproximateType)
        ValueShape nShape;
    };
    // Chains of more operands than this are joined as parenthesized groups of at most this many,
    // so that the nesting a parser or server goes through stays small however long the text.
    static constexpr std::size_t GROUP_OPERANDS = 32;

    // Whether a type name given (any case, blanks around it) is the table's upper-case name:
    // compared without making a copy, as every value of a row asks.
    static bool IsTypeName(std::u16string_view given, const char16_t* pszName);
    // Whether the text is exactly "YYYY-MM-DD HH:MM:SS" with an optional fraction, a real day and
    // time: the form the readers give, which needs no parsing. nYear receives the year.
    static bool IsIsoTimestamp(std::u16string_view text, int& nYear);

    // The whole text of a value, NUL characters included; empty for NULL.
    static CString TextOf(const CZxVariant& value);
    // TextOf without a copy: the value's own UTF-16 text, or an ASCII text widened into
    // strScratch (which the caller keeps from value to value). Valid while both are unchanged.
    static std::u16string_view TextView(const CZxVariant& value, std::u16string& strScratch);
    // A number as it may stand unquoted: [+-]digits[.digits][E[+-]digits] after trimming, a
    // decimal comma read as a point only when there is no point. Empty when the text is none.
    static CString NumberText(const CString& strText);
    // The number in plain decimal form, its exponent applied: 1.2345E+2 is 123.45, -5E-3 is
    // -0.005. Both products read a constant with an exponent as a float, which loses digits on the
    // way into an exact column. A text without an exponent comes back as it is, and so does one
    // whose plain form would need more than nMaxDigits digits: no exact column holds it anyway.
    static CString ExactNumberText(const CString& strNumber, int nMaxDigits);
    // NumberText for a column of type strType: exact (ExactNumberText) unless the type is one of
    // the approximate ones both products name alike, FLOAT, REAL, DOUBLE and DOUBLE PRECISION.
    static CString NumberTextFor(const CString& strText, const CString& strType, int nMaxDigits);
    // Whether the type is one of those approximate ones.
    static bool IsApproximateType(const CString& strType);
    // NumberTextFor appended to strOut, bApproximate standing for the type; false, with nothing
    // appended, when the text is no number. A plain number is appended with no copy made.
    static bool AppendNumber(std::u16string& strOut, std::u16string_view text, bool bApproximate, int nMaxDigits);
    // 1 or 0 for the spellings of true and false (a number is true when not 0); empty otherwise.
    static CString BooleanText(const CString& strText);
    // BooleanText appended to strOut; false, with nothing appended, when it is empty.
    static bool AppendBoolean(std::u16string& strOut, std::u16string_view text);
    // Two lowercase hexadecimal digits per byte.
    static CString HexDigits(const BYTE* pBytes, int nLength);
    static void AppendHexDigits(std::u16string& strOut, const BYTE* pBytes, int nLength);
    // Whether the character must be written as a character function: every control character
    // below a blank except the tab, which keeps neither a line nor a statement from ending.
    static bool IsControl(char16_t ch);
    // The text as quoted pieces with apostrophes doubled and control characters as the form's
    // function, joined by the form's operator: 'a' || CHR(10) || 'b'. An empty text is ''. A
    // quoted piece is cut where it would pass the form's longest piece, never inside a surrogate
    // pair. A chain of more than GROUP_OPERANDS operands is joined as a balanced tree of
    // parenthesized groups; the first operand of every group (and of a flat chain) longer than
    // the longest join is widened, which makes the whole group of the unlimited type.
    static CString FormatText(const CString& strText, const CTextForm& form);
    // FormatText appended to strOut: a row's values go straight into its statement.
    static void AppendText(std::u16string& strOut, std::u16string_view text, const CTextForm& form);
    // A value of a column that is neither binary nor a date or time, as both products write it:
    // a number or boolean unquoted when it is one, every other value a text. A number or
    // boolean that is none is written as a text and *pbWarning is set.
    static void AppendScalar(std::u16string& strOut, std::u16string_view text, const CColumnForm& form,
                             int nMaxDigits, bool* pbWarning);
};
