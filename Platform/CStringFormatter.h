#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "CFormatArg.h"

// The MFC printf dialect, written out here so that the result never depends on the C library's
// locale or on wchar_t: %d %i %u %x %X %o %c %s %S %f %F %e %E %g %G %p %%, the flags - + space # 0,
// width and precision (numbers or "*"), the size prefixes h hh l ll I64 I32 z L.
// A missing argument, an argument of the wrong kind, an unknown specifier or a width or
// precision above nMaxWidth throws CPlatformException naming the specifier.
class CStringFormatter
{
public:
    // Formats come from editable message catalogues too: a width of millions would ask for
    // gigabytes.
    static constexpr int nMaxWidth = 4096;

    CStringFormatter(const CFormatArg* pArgs, std::size_t nArgs);

    // Appends the formatted text to strOut; on an error strOut is left as it was.
    void AppendTo(std::u16string& strOut, std::u16string_view strFormat);
    // The arguments the format asks for, in order, each followed by a blank: "*" for a width or
    // precision given as an argument, else the size prefix and the conversion letter ("d",
    // "ls", "I64u"). A format that AppendTo would refuse whatever the arguments throws alike.
    static std::u16string DescribeArguments(std::u16string_view strFormat);

private:
    enum class Size { Default, Short, Char };

    // One conversion as written: "%-08.3lX" and what it asks for.
    struct CSpec
    {
        std::u16string_view strText;
        bool bLeft = false;
        bool bPlus = false;
        bool bSpace = false;
        bool bAlternate = false;
        bool bZero = false;
        int nWidth = 0;
        int nPrecision = -1;                       // -1: none given
        Size size = Size::Default;
        std::u16string_view strSize;               // the size prefix as written
        char16_t chConversion = 0;
    };

    std::size_t ParseSpec(std::u16string_view strFormat, std::size_t nPos, CSpec& spec);
    std::size_t ParseFlags(std::u16string_view strFormat, std::size_t nPos, CSpec& spec) const;
    std::size_t ParseNumber(std::u16string_view strFormat, std::size_t nPos, const CSpec& spec, int& nValue);
    std::size_t ParseSize(std::u16string_view strFormat, std::size_t nPos, CSpec& spec) const;

    const CFormatArg& NextArg(const CSpec& spec);
    void Convert(const CSpec& spec);
    void Describe(const CSpec& spec);
    void AppendInteger(const CSpec& spec, const CFormatArg& arg);
    void AppendDouble(const CSpec& spec, const CFormatArg& arg);
    void AppendText(const CSpec& spec, const CFormatArg& arg);
    void AppendChar(const CSpec& spec, const CFormatArg& arg);
    void AppendPointer(const CSpec& spec, const CFormatArg& arg);
    void AppendPadded(const CSpec& spec, std::string_view strPrefix, std::string_view strBody, bool bZeroPad);
    void AppendPadded(const CSpec& spec, std::u16string_view strBody);

    static std::string FloatDigits(double dValue, char chStyle, int nPrecision);
    static std::string GeneralDigits(double dValue, int nPrecision, bool bAlternate);
    static void ForceDecimalPoint(std::string& strDigits);
    [[noreturn]] static void Throw(const CSpec& spec, std::u16string_view strProblem);

    const CFormatArg* m_pArgs;
    std::size_t m_nArgs;
    std::size_t m_nNextArg = 0;
    std::u16string m_strOut;
    // Set while describing a format: arguments are described here instead of being used.
    std::u16string* m_pDescription = nullptr;
};
