#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "CString.h"

// Locale-independent number reading and writing: "." is always the decimal point.
// Reading follows the MSVC runtime (_wtoi, _wtoi64, wcstol, wcstod): leading white space, an
// optional sign, digits; reading stops at the first other character; integers clamp on
// overflow; no digits gives 0. Where pnEnd is given it receives the index of the first unread
// character, or 0 when nothing was read (as the runtime's end pointer does).
class CNumberText
{
public:
    static int ToInt(std::u16string_view text);
    static int ToInt(std::string_view text);
    static std::int64_t ToInt64(std::u16string_view text, std::size_t* pnEnd = nullptr);
    static std::int64_t ToInt64(std::string_view text, std::size_t* pnEnd = nullptr);
    static double ToDouble(std::u16string_view text, std::size_t* pnEnd = nullptr);
    static double ToDouble(std::string_view text, std::size_t* pnEnd = nullptr);
    // The value of one hexadecimal digit, either case; -1 for any other character.
    static int HexDigitValue(char16_t ch);

    // The shortest text that reads back to exactly the same number, with ".".
    static CString FromDouble(double dValue);
    // The same text written into szText, without a string made for it; its length. The room
    // holds the longest shortest text of a double.
    static constexpr std::size_t SHORTEST_TEXT_SIZE = 32;
    static std::size_t WriteShortest(double dValue, char (&szText)[SHORTEST_TEXT_SIZE]);
    static CString FromFloat(float fValue);
};
