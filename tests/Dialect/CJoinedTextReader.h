#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Reads a text constant the script writers join from pieces the way the product types and parses
// it, without the product: the value, whether each join keeps its whole length (a join of
// ordinary strings longer than the product's longest is cut or refused unless an operand is of
// the unlimited type), and how deep the parser must nest. Faults are collected, not thrown, so a
// test shows all of them.
class CJoinedTextReader
{
public:
    // What one product takes.
    struct CRules
    {
        std::u16string strOpen;          // "N'" or "'"
        std::u16string strFunction;      // "NCHAR(", "CHR("
        std::u16string strJoin;          // "+", " || "
        std::u16string strWidenOpen;     // "CONVERT(NVARCHAR(MAX), ", "CAST("
        std::u16string strWidenClose;    // ")", " AS CLOB(32672))"
        std::size_t nLongestJoin;        // the longest an ordinary string holds
        bool bCountBytes;                // lengths in UTF-8 bytes, not UTF-16 code units
        std::size_t nFunctionWidth;      // the length a character function's result is typed with
        std::size_t nLongestConstant;    // the most UTF-8 bytes one constant may hold; 0: any
        std::size_t nLongestWidened;     // the most a widened operand may hold; 0: any
    };
    static const CRules NATIONAL;   // SQL Server N'' texts
    static const CRules PLAIN;      // SQL Server '' texts
    static const CRules DB2;        // DB2, as Derby (whose CHR gives a VARCHAR(2)) types it

    struct CResult
    {
        std::u16string strValue;
        std::size_t nDepth = 0;               // joins and parentheses nested at the deepest
        std::vector<std::string> faults;
    };

    static CResult Read(const std::u16string& strLiteral, const CRules& rules);

private:
    struct COperand
    {
        std::u16string strValue;
        std::size_t nWidth = 0;
        bool bUnlimited = false;
        std::size_t nDepth = 0;
    };

    CJoinedTextReader(const std::u16string& strLiteral, const CRules& rules);
    COperand ReadJoin();
    COperand ReadOperand();
    COperand ReadConstant();
    COperand ReadFunction();
    bool Take(const std::u16string& strExpected);
    void Fault(const std::string& strWhat);
    std::size_t Width(const std::u16string& str, bool bBytes) const;

    const std::u16string& m_strLiteral;
    const CRules& m_rules;
    std::size_t m_nPos = 0;
    std::vector<std::string> m_faults;
};
