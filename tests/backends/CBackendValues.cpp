/*
 * Builds the list of values a test database must hold and turns whatever a product prints back
 * into one comparable text. Small helpers wrap raw characters and bytes into typed variants; four
 * adders append cases that pair such a variant with its expected text and its special needs.
 * Printed values and values read through a recordset meet in one normalizing function, which also
 * makes the expected text of dates and times. The functions share no changing state, so they can
 * be called in any order.
 */
#include "CBackendValues.h"

#include <algorithm>
#include <cctype>

namespace
{
// Past 32 KB, the longest VARCHAR of DB2 and the largest literal some tools take.
constexpr std::size_t LONG_LENGTH = 33000;
// Nine different digits in rising order, so that a lost, rounded or swapped fraction digit changes
// the text.
constexpr const char FRACTION_DIGITS[] = "123456789";

CZxVariant Text(const std::u16string& str)
{
    // The length is passed because a bare pointer would end the text at its first U+0000.
    return CZxVariant(CString(str.data(), static_cast<int>(str.size())), DT_TEXT);
}

// The number travels as characters, since a double keeps only about 17 of its 31 or 38 digits.
CZxVariant Number(const char* psz)
{
    return CZxVariant(psz, CZxVariant::CHARSET_ASCII, DT_NUMBER);
}

// Serves dates, timestamps and times of day alike; only the shape of the text tells them apart.
CZxVariant Moment(const std::string& str)
{
    return CZxVariant(str.c_str(), CZxVariant::CHARSET_ASCII, DT_DATETIME);
}

CZxVariant Bytes(const std::string& strBytes)
{
    static const BYTE NONE = 0;
    // The length alone says that there are no bytes; the pointer is valid even then.
    return CZxVariant(strBytes.empty() ? &NONE : reinterpret_cast<const BYTE*>(strBytes.data()),
                      static_cast<int>(strBytes.size()), DT_BINARY);
}

std::string Utf8(const std::u16string& str)
{
    return CString(str.data(), static_cast<int>(str.size())).ToUtf8();
}

// Every control character but NUL, and DEL.
std::u16string ControlCharacters()
{
    // The angle brackets keep the control characters off both ends, so that trimming at the ends
    // cannot pass for losing one of them.
    std::u16string str = u"<";
    for (char16_t ch = 1; ch < 0x20; ++ch)
        str += ch;
    return str + u'\x7F' + u">";
}

// A text past 32 KB whose pieces are the ones a literal must escape, so that a literal cut or
// split anywhere shows.
std::u16string LongText()
{
    // Twelve UTF-16 units, the emoji taking two. With the letter added below, each round appends
    // 13 units, so the loop ends after 2539 rounds at 33007 units.
    const std::u16string strPiece = u"x'y]\r\n\t\x01\u00e9\u2028\U0001F600";
    std::u16string str;
    while (str.size() < LONG_LENGTH)
        str += strPiece + std::u16string(1, static_cast<char16_t>(u'A' + str.size() % 26));
    return str;
}

std::string EveryByte()
{
    std::string str;
    for (int n = 0; n < 256; ++n)
        str += static_cast<char>(n);
    return str;
}

std::string LongBytes()
{
    std::string str;
    // As 7 is odd, each full run of 256 bytes holds every byte value once, and n / 256 shifts each
    // run by one: byte 0 is 00, byte 1 is 07, byte 256 is 01. No two runs are equal, so a dropped
    // or repeated block shows.
    for (std::size_t n = 0; n < LONG_LENGTH; ++n)
        str += static_cast<char>((n * 7 + n / 256) % 256);
    return str;
}

// Three digits give ".123", or ".999" with chDigit '9'; zero digits give no point at all. Without
// chDigit, nDigits must not exceed 9, the length of FRACTION_DIGITS.
std::string Fraction(int nDigits, char chDigit = 0)
{
    if (nDigits <= 0)
        return std::string();
    return "." + (chDigit == 0 ? std::string(FRACTION_DIGITS, static_cast<std::size_t>(nDigits))
                               : std::string(static_cast<std::size_t>(nDigits), chDigit));
}

void AddTexts(std::vector<CValueCase>& cases)
{
    // The text with NUL needs its explicit count of 3, or it would end after "a". In T-SQL a
    // backslash right before a line break continues the literal and both vanish, which the
    // backslash text would reveal.
    const struct
    {
        const char* pszName;
        std::u16string str;
        EValueNeed nNeed;
    } texts[] = {
        {"text with quotes", u"O'Brien said \"it''s\"", EValueNeed::Nothing},
        {"text with closing brackets", u"a]b]]c[d", EValueNeed::Nothing},
        {"text with line breaks", u"one\r\ntwo\nthree\rfour\n", EValueNeed::Nothing},
        {"text with backslashes before line ends", u"C:\\temp\\\nnext\\\r\nlast\\", EValueNeed::Nothing},
        {"text with NUL", std::u16string(u"a\0b", 3), EValueNeed::NulInText},
        {"text with every control character", ControlCharacters(), EValueNeed::Nothing},
        {"text with line and paragraph separators", u"a\u2028b\u2029c", EValueNeed::Nothing},
        {"text beyond the BMP", u"\U0001F600 \U0001D11E \U00020000 Zo\u00eb", EValueNeed::Nothing},
        {"empty text", u"", EValueNeed::Nothing},
        {"text past 32 KB", LongText(), EValueNeed::DenseLongText},
    };
    // Nothing becomes an empty list, so a case without needs is never looked up among the things a
    // kind lacks. Length is counted in UTF-16 units, not in UTF-8 bytes.
    for (const auto& text : texts)
        cases.push_back({text.pszName, EValueColumn::Text,
                         text.nNeed == EValueNeed::Nothing ? std::vector<EValueNeed>{} : std::vector{text.nNeed},
                         Text(text.str), Utf8(text.str), text.str.size() >= LONG_LENGTH});
}

void AddBinaries(std::vector<CValueCase>& cases)
{
    // The first value starts with a zero byte, so it too needs its count.
    const struct
    {
        const char* pszName;
        std::string strBytes;
    } binaries[] = {
        {"bytes 00 27 FF", std::string("\x00\x27\xFF", 3)},
        {"every byte", EveryByte()},
        {"no bytes", std::string()},
        {"bytes past 32 KB", LongBytes()},
    };
    // One length test sets both the need and the long flag, so the two cannot disagree. The
    // expected text is the hexadecimal form: 00 27 FF becomes "0027ff".
    for (const auto& binary : binaries)
        cases.push_back({binary.pszName, EValueColumn::Binary,
                         binary.strBytes.size() >= LONG_LENGTH ? std::vector{EValueNeed::LongBytesReadBack}
                                                               : std::vector<EValueNeed>{},
                         Bytes(binary.strBytes),
                         CBackendValues::Hex(binary.strBytes), binary.strBytes.size() >= LONG_LENGTH});
}

void AddNumbers(std::vector<CValueCase>& cases)
{
    const std::vector<EValueNeed> exact{EValueNeed::ExactDecimal};
    // The order matters for the report: the fixture gives the reason for the first need a kind
    // lacks, here ExactDecimal before Decimal38.
    const std::vector<EValueNeed> wide{EValueNeed::ExactDecimal, EValueNeed::Decimal38};
    // The expected texts are written out rather than computed, so they also check NumberForm. They
    // differ from the given ones where a fraction ends in zero or the value is minus zero.
    const struct
    {
        const char* pszName;
        EValueColumn nColumn;
        std::vector<EValueNeed> needs;
        const char* pszGiven;
        const char* pszReadBack;
    } numbers[] = {
        {"DECIMAL(31,10) with every digit", EValueColumn::Decimal31, exact, "123456789012345678901.0123456789",
         "123456789012345678901.0123456789"},
        {"DECIMAL(31,10) negative with every digit", EValueColumn::Decimal31, exact,
         "-987654321098765432109.9876543210", "-987654321098765432109.987654321"},
        {"DECIMAL(31,10) largest", EValueColumn::Decimal31, exact, "999999999999999999999.9999999999",
         "999999999999999999999.9999999999"},
        {"DECIMAL(31,10) smallest step", EValueColumn::Decimal31, exact, "0.0000000001", "0.0000000001"},
        {"DECIMAL(31,10) minus zero", EValueColumn::Decimal31, exact, "-0", "0"},
        {"DECIMAL(38,10) with every digit", EValueColumn::Decimal38, wide, "1234567890123456789012345678.0123456789",
         "1234567890123456789012345678.0123456789"},
        {"DECIMAL(38,10) most negative", EValueColumn::Decimal38, wide, "-9999999999999999999999999999.9999999999",
         "-9999999999999999999999999999.9999999999"},
        {"BIGINT largest", EValueColumn::BigInt, {}, "9223372036854775807", "9223372036854775807"},
        {"BIGINT smallest", EValueColumn::BigInt, {}, "-9223372036854775808", "-9223372036854775808"},
        {"BIGINT minus zero", EValueColumn::BigInt, {}, "-0", "0"},
    };
    for (const auto& number : numbers)
        cases.push_back({number.pszName, number.nColumn, number.needs, Number(number.pszGiven), number.pszReadBack});
}

void AddMoments(std::vector<CValueCase>& cases, const CBackendKind& kind)
{
    // All nines at the kind's own precision: with 3 digits it ends in ".999". Rounding up anywhere
    // would leave year 9999.
    const std::string strLast = "9999-12-31 23:59:59" + Fraction(kind.nTimestampDigits, '9');
    const std::string strEvery = "2001-02-03 04:05:06" + Fraction(kind.nTimestampDigits);
    const std::string strTime = "12:34:56" + Fraction(kind.nTimeDigits);
    const struct
    {
        const char* pszName;
        EValueColumn nColumn;
        std::vector<EValueNeed> needs;
        std::string strGiven;
    } moments[] = {
        {"DATE first day", EValueColumn::Date, {}, "0001-01-01"},
        {"DATE last day", EValueColumn::Date, {}, "9999-12-31"},
        {"DATE leap day", EValueColumn::Date, {}, "2000-02-29"},
        {"TIMESTAMP first moment", EValueColumn::Timestamp, {}, "0001-01-01 00:00:00"},
        {"TIMESTAMP last moment", EValueColumn::Timestamp, {}, strLast},
        {"TIMESTAMP with every fraction digit", EValueColumn::Timestamp, {}, strEvery},
        {"TIME midnight", EValueColumn::Time, {}, "00:00:00"},
        {"TIME last second", EValueColumn::Time, {}, "23:59:59"},
        {"TIME with every fraction digit", EValueColumn::Time, {EValueNeed::TimeFraction}, strTime},
    };
    // The expected text goes through the same normalizing as the product's output, so both sides
    // drop trailing zeros alike.
    for (const auto& moment : moments)
        cases.push_back({moment.pszName, moment.nColumn, moment.needs, Moment(moment.strGiven),
                         CBackendValues::ReadBackForm(moment.nColumn, moment.strGiven)});
}

// "-000.500" as "-0.5", "-0" as "0".
std::string NumberForm(const std::string& strPrinted)
{
    std::string str = strPrinted;
    // When only spaces are left, both searches return npos: the first erase then clears the
    // string, and npos + 1 wraps to 0 in the second.
    str.erase(0, str.find_first_not_of(' '));
    str.erase(str.find_last_not_of(' ') + 1);
    std::string strSign;
    if (!str.empty() && (str[0] == '-' || str[0] == '+'))
    {
        strSign = str[0] == '-' ? "-" : "";
        str.erase(0, 1);
    }
    const std::size_t nPoint = str.find('.');
    std::string strWhole = str.substr(0, nPoint);
    std::string strFraction = nPoint == std::string::npos ? std::string() : str.substr(nPoint + 1);
    // A whole part of zeros only is emptied here and becomes "0" below, which also turns ".5" into
    // "0.5". "+007.250" ends as "7.25".
    strWhole.erase(0, std::min(strWhole.find_first_not_of('0'), strWhole.size()));
    strFraction.erase(strFraction.find_last_not_of('0') + 1);
    if (strWhole.empty())
        strWhole = "0";
    // The sign can be judged only after the zeros are gone: "-0.000" loses it, "-0.5" keeps it.
    if (strWhole == "0" && strFraction.empty())
        strSign.clear();
    return strSign + strWhole + (strFraction.empty() ? "" : "." + strFraction);
}

// "12:34:56.500" as "12:34:56.5", "12:34:56.000" as "12:34:56".
std::string MomentForm(std::string str)
{
    std::replace(str.begin(), str.end(), 'T', ' ');
    const std::size_t nPoint = str.find('.');
    if (nPoint == std::string::npos)
        return str;
    // Reached only when there is a point, which stops the search; without that check "12:30:00"
    // would lose the zeros of its seconds.
    str.erase(str.find_last_not_of('0') + 1);
    if (str.back() == '.')
        str.pop_back();
    return str;
}
} // namespace

// A case's position here, plus one, is its row's id in the test. Cases the kind cannot hold stay
// in the list, and the fixture skips them by their needs, leaving gaps in the ids.
std::vector<CValueCase> CBackendValues::Cases(const CBackendKind& kind)
{
    std::vector<CValueCase> cases;
    AddTexts(cases);
    AddBinaries(cases);
    AddNumbers(cases);
    AddMoments(cases, kind);
    return cases;
}

DataTypes CBackendValues::KindOf(EValueColumn nColumn)
{
    switch (nColumn)
    {
    case EValueColumn::Text:
        return DT_TEXT;
    case EValueColumn::Binary:
        return DT_BINARY;
    case EValueColumn::Decimal31:
    case EValueColumn::Decimal38:
    case EValueColumn::BigInt:
        return DT_NUMBER;
    // Date, Timestamp and Time share one kind. A new column of another kind needs its own case
    // above, or it lands here.
    default:
        return DT_DATETIME;
    }
}

CString CBackendValues::ColumnName(EValueColumn nColumn)
{
    // Indexed by the enum's value, so the names must keep the order of EValueColumn: Decimal38 is
    // 3 and gives "dec38".
    static const char16_t* const NAMES[] = {u"txt", u"bin", u"dec31", u"dec38", u"big", u"day", u"stamp", u"clock"};
    return NAMES[static_cast<int>(nColumn)];
}

const std::vector<EValueColumn>& CBackendValues::Columns()
{
    // The fixture creates table columns in this order, and a column left out here gets no place in
    // the table.
    static const std::vector<EValueColumn> columns = {
        EValueColumn::Text,   EValueColumn::Binary, EValueColumn::Decimal31, EValueColumn::Decimal38,
        EValueColumn::BigInt, EValueColumn::Date,   EValueColumn::Timestamp, EValueColumn::Time};
    return columns;
}

std::string CBackendValues::ReadBackForm(EValueColumn nColumn, const std::string& strPrinted)
{
    // A text value reading "NULL" would look the same as SQL NULL, so no case may use that text.
    if (strPrinted == "NULL")
        return strPrinted;
    switch (nColumn)
    {
    case EValueColumn::Text:
        return strPrinted;
    case EValueColumn::Binary:
    {
        std::string str = strPrinted.starts_with("0x") ? strPrinted.substr(2) : strPrinted;
        // The unsigned parameter matters, since tolower is undefined for negative values other
        // than EOF.
        std::transform(str.begin(), str.end(), str.begin(), [](unsigned char ch) { return std::tolower(ch); });
        return str;
    }
    case EValueColumn::Decimal31:
    case EValueColumn::Decimal38:
    case EValueColumn::BigInt:
        return NumberForm(strPrinted);
    case EValueColumn::Date:
    {
        // A date read as a moment at midnight is the same date.
        const std::string str = MomentForm(strPrinted);
        // 19 is the length of "YYYY-MM-DD HH:MM:SS". "2000-02-29 00:00:00.000" has lost its
        // fraction by now and becomes "2000-02-29"; any other time of day stays, so that the
        // comparison fails.
        return str.size() == 19 && str.ends_with(" 00:00:00") ? str.substr(0, 10) : str;
    }
    default:
        return MomentForm(strPrinted);
    }
}

std::string CBackendValues::ReadBackForm(EValueColumn nColumn, const CZxVariant& value)
{
    if (value.IsNULL())
        return "NULL";
    // Bytes must become hexadecimal digits first, as the other overload expects. The value's own
    // type counts too, for a driver may return bytes in another column.
    if (nColumn == EValueColumn::Binary || value.GetType() == DT_BINARY)
    {
        int nLength = 0;
        const BYTE* pBytes = value.GetBuffer(nLength);
        return ReadBackForm(nColumn, Hex(std::string(reinterpret_cast<const char*>(pBytes), static_cast<std::size_t>(nLength))));
    }
    return ReadBackForm(nColumn, value.GetText().ToUtf8());
}

std::string CBackendValues::Hex(const std::string& strBytes)
{
    static const char DIGITS[] = "0123456789abcdef";
    std::string str;
    for (const char ch : strBytes)
    {
        // Without the cast, a signed char such as FF would be negative and index before the table.
        str += DIGITS[static_cast<unsigned char>(ch) >> 4];
        str += DIGITS[static_cast<unsigned char>(ch) & 15];
    }
    return str;
}

std::string CBackendValues::Describe(const std::string& strExpected, const std::string& strActual)
{
    // Given both ends, mismatch stops at the shorter string, so a text that was cut short parts at
    // its last byte plus one.
    const auto pExpected = std::mismatch(strExpected.begin(), strExpected.end(), strActual.begin(), strActual.end()).first;
    const std::size_t nAt = static_cast<std::size_t>(pExpected - strExpected.begin());
    const auto around = [nAt](const std::string& str) {
        // Shows up to 20 bytes before the difference and 40 from it on: for byte 100, bytes 80 to
        // 139. The start never exceeds either length, so substr cannot throw.
        const std::size_t nFrom = nAt < 20 ? 0 : nAt - 20;
        std::string strShown;
        for (const char ch : str.substr(nFrom, 60))
            strShown += static_cast<unsigned char>(ch) < 0x20 ? "\\x" + Hex(std::string(1, ch)) : std::string(1, ch);
        return "\"" + strShown + "\"";
    };
    return "expected " + std::to_string(strExpected.size()) + " bytes, got " + std::to_string(strActual.size()) +
           "; they part at byte " + std::to_string(nAt) + ": expected " + around(strExpected) + ", got " +
           around(strActual);
}
