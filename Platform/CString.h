#pragma once
#include <compare>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>

#include "CFormatArg.h"
#include "PlatformTypes.h"

// UTF-16 string with the MFC member functions the system uses. Positions and lengths count
// UTF-16 code units, as in MFC. Case mapping is Unicode simple case mapping (ICU), the same
// on every machine.
class CString
{
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(const char16_t* psz);                 // null gives an empty string
    CString(const char16_t* pch, int nLength);
    CString(char16_t ch, int nRepeat = 1);
    CString(std::u16string_view sv) : m_str(sv) {}
    CString(std::u16string&& str) noexcept : m_str(std::move(str)) {}
    // Narrow texts are UTF-8 (this platform's ANSI code page); malformed bytes become U+FFFD.
    CString(const char* psz);
    CString(const std::string& str);

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(const char16_t* psz);
    CString& operator=(char16_t ch);

    static CString FromUtf8(std::string_view utf8);
    std::string ToUtf8() const;

    // --- access
    int GetLength() const { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const { return m_str.empty(); }
    void Empty() { m_str.clear(); }
    char16_t GetAt(int nIndex) const;             // out of range throws CPlatformException
    void SetAt(int nIndex, char16_t ch);
    char16_t operator[](int nIndex) const { return GetAt(nIndex); }
    const char16_t* GetString() const { return m_str.c_str(); }
    operator const char16_t*() const { return m_str.c_str(); }
    const std::u16string& Str() const { return m_str; }
    std::u16string_view View() const { return m_str; }

    // --- concatenation
    CString& operator+=(const CString& str) { m_str += str.m_str; return *this; }
    CString& operator+=(const char16_t* psz);
    CString& operator+=(char16_t ch) { m_str += ch; return *this; }
    void Append(const char16_t* pch, int nLength);

    // --- comparison: Compare is by code unit; CompareNoCase folds case (u_foldCase) first.
    // A pointer ends at its first NUL; a CString counts whole, NUL units included.
    int Compare(const char16_t* psz) const;
    int Compare(const CString& str) const;
    int CompareNoCase(const char16_t* psz) const;
    int CompareNoCase(const CString& str) const;

    // --- extraction (MFC clamps out-of-range arguments instead of failing)
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(const char16_t* pszCharSet) const;
    CString SpanExcluding(const char16_t* pszCharSet) const;
    CString Tokenize(const char16_t* pszTokens, int& iStart) const;

    // --- changes in place
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    int Replace(char16_t chOld, char16_t chNew);
    int Replace(const char16_t* pszOld, const char16_t* pszNew);
    int Remove(char16_t ch);
    int Insert(int nIndex, char16_t ch);
    int Insert(int nIndex, const char16_t* psz);
    int Delete(int nIndex, int nCount = 1);
    // White space is 0x09-0x0D, 0x20 and the Unicode white space (ICU's u_isUWhiteSpace).
    CString& Trim();
    CString& Trim(char16_t chTarget);
    CString& Trim(const char16_t* pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(char16_t chTarget);
    CString& TrimLeft(const char16_t* pszTargets);
    CString& TrimRight();
    CString& TrimRight(char16_t chTarget);
    CString& TrimRight(const char16_t* pszTargets);

    // --- search; -1 when not found
    int Find(char16_t ch, int nStart = 0) const;
    int Find(const char16_t* pszSub, int nStart = 0) const;
    int ReverseFind(char16_t ch) const;
    int FindOneOf(const char16_t* pszCharSet) const;

    // --- formatting in the MFC printf dialect (see CStringFormatter)
    template <typename... Args>
    void Format(const char16_t* pszFormat, const Args&... args)
    {
        const CFormatArg argv[] = {CFormatArg(args)..., CFormatArg(0)};
        FormatV(pszFormat, argv, sizeof...(Args));
    }
    template <typename... Args>
    void AppendFormat(const char16_t* pszFormat, const Args&... args)
    {
        const CFormatArg argv[] = {CFormatArg(args)..., CFormatArg(0)};
        AppendFormatV(pszFormat, argv, sizeof...(Args));
    }
    void FormatV(const char16_t* pszFormat, const CFormatArg* pArgs, std::size_t nArgs);
    void AppendFormatV(const char16_t* pszFormat, const CFormatArg* pArgs, std::size_t nArgs);

    friend bool operator==(const CString& a, const CString& b) { return a.m_str == b.m_str; }
    friend bool operator==(const CString& a, const char16_t* b) { return a.m_str == (b ? b : u""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_str <=> b.m_str; }

private:
    static void AppendFormatTo(std::u16string& strOut, const char16_t* pszFormat, const CFormatArg* pArgs, std::size_t nArgs);

    std::u16string m_str;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char16_t* b);
CString operator+(const char16_t* a, const CString& b);
CString operator+(const CString& a, char16_t b);
CString operator+(char16_t a, const CString& b);

// Writes the text as UTF-8 (logs, test failure messages).
std::ostream& operator<<(std::ostream& os, const CString& str);

template <>
struct std::hash<CString>
{
    std::size_t operator()(const CString& s) const noexcept { return std::hash<std::u16string>()(s.Str()); }
};
