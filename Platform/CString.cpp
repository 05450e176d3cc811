/*
 * Wraps a UTF-16 std::u16string in bounded, MFC-style editing, searching and comparing. Pointer
 * arguments mostly pass through ViewOf, which turns null into empty text, and positions are
 * clamped, answered with -1 or refused with an exception before they reach the standard string,
 * whose own range errors should not surface. Case work decodes whole code points, while positions,
 * trimming and searching work on single code units. Narrow text is converted through CCodePage on
 * the way in and out. Formatting is handed to a CStringFormatter made for each call, which appends
 * its result to a string chosen here.
 */
#include "CString.h"

#include <algorithm>
#include <cerrno>
#include <ostream>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "CCodePage.h"
#include "CPlatformException.h"
#include "CStringFormatter.h"

namespace
{
// The view borrows the caller's buffer and ends at the first NUL, so the pointer must stay valid
// while the view is in use. The null test is needed because building a view from a null pointer is
// undefined.
std::u16string_view ViewOf(const char16_t* psz)
{
    return psz ? std::u16string_view(psz) : std::u16string_view();
}

bool IsWhiteSpace(char16_t ch)
{
    // Testing single code units is enough: Unicode has no white space above U+FFFF, and half of a
    // surrogate pair never matches.
    return (ch >= 0x09 && ch <= 0x0D) || ch == 0x20 || u_isUWhiteSpace(ch);
}

// Maps each code point in place. A mapping that would change the number of code units is
// skipped, so positions stay valid as they do in MFC.
void MapCodePoints(std::u16string& str, UChar32 (*pfnMap)(UChar32))
{
    const int32_t nLength = static_cast<int32_t>(str.size());
    int32_t nPos = 0;
    while (nPos < nLength)
    {
        const int32_t nStart = nPos;
        UChar32 c;
        // Moves nPos past one or two units. An unpaired surrogate comes back as itself with length
        // one, so malformed text passes through without being lost.
        U16_NEXT(str.data(), nPos, nLength, c);
        const UChar32 cMapped = pfnMap(c);
        if (U16_LENGTH(cMapped) != nPos - nStart)
            continue;
        int32_t nWrite = nStart;
        // This macro does no bounds check. It stays inside the buffer because the test above
        // proved that the mapped character needs just the units that were read.
        U16_APPEND_UNSAFE(str.data(), nWrite, cMapped);
    }
}

UChar32 FoldCase(UChar32 c)
{
    // Simple folding maps one code point to one code point, so a sharp s does not equal "ss".
    return u_foldCase(c, U_FOLD_CASE_DEFAULT);
}

int Sign(int n)
{
    // The standard compare promises only the sign of its result, so it is reduced to -1, 0 or 1
    // for callers that test for exact values.
    return (n > 0) - (n < 0);
}

// Order is by folded code point, which can differ from Compare: U+1F600 sorts after U+FF21 here,
// but before it by code unit, since its first unit is 0xD83D.
int CompareFolded(std::u16string_view strText, std::u16string_view strOther)
{
    const int32_t nLength = static_cast<int32_t>(strText.size());
    const int32_t nOtherLength = static_cast<int32_t>(strOther.size());
    int32_t nPos = 0;
    int32_t nOtherPos = 0;
    while (nPos < nLength && nOtherPos < nOtherLength)
    {
        UChar32 c;
        UChar32 cOther;
        U16_NEXT(strText.data(), nPos, nLength, c);
        U16_NEXT(strOther.data(), nOtherPos, nOtherLength, cOther);
        c = FoldCase(c);
        cOther = FoldCase(cOther);
        if (c != cOther)
            return c < cOther ? -1 : 1;
    }
    // At most one text has units left, and that one is greater: "ab" against "abc" gives 0 - 1 =
    // -1.
    return (nPos < nLength) - (nOtherPos < nOtherLength);
}

template <typename Predicate>
void TrimLeftWhere(std::u16string& str, Predicate isTrimmed)
{
    const auto it = std::find_if_not(str.begin(), str.end(), isTrimmed);
    str.erase(str.begin(), it);
}

template <typename Predicate>
void TrimRightWhere(std::u16string& str, Predicate isTrimmed)
{
    // Searching backwards stops at the last unit to keep, and base() then points just after it.
    // For "ab" followed by two spaces that is index 2. When everything matches, base() is begin()
    // and the whole text goes.
    const auto it = std::find_if_not(str.rbegin(), str.rend(), isTrimmed);
    str.erase(it.base(), str.end());
}

auto IsIn(const char16_t* pszTargets)
{
    // The lambda holds a view, not a copy, so the target text must outlive the trim. Null or empty
    // targets match nothing and leave the string as it is.
    return [strTargets = ViewOf(pszTargets)](char16_t ch) { return strTargets.find(ch) != std::u16string_view::npos; };
}

auto IsEqual(char16_t chTarget)
{
    return [chTarget](char16_t ch) { return ch == chTarget; };
}

int ClampIndex(int nIndex, int nLength)
{
    return std::clamp(nIndex, 0, nLength);
}

[[noreturn]] void ThrowInvalid(const char16_t* pszWhat)
{
    throw CPlatformException(EINVAL, CString(pszWhat));
}
}

CString::CString(const char16_t* psz) : m_str(ViewOf(psz))
{
}

CString::CString(const char16_t* pch, int nLength)
{
    // Append makes the checks, so a null pointer is accepted here only with length 0.
    Append(pch, nLength);
}

// A negative count gives an empty string; cast directly to size_t it would ask for an enormous
// one.
CString::CString(char16_t ch, int nRepeat) : m_str(static_cast<std::size_t>(std::max(nRepeat, 0)), ch)
{
}

CString::CString(const char* psz) : m_str(CCodePage::Utf8ToUtf16(psz ? std::string_view(psz) : std::string_view()))
{
}

CString::CString(const std::string& str) : m_str(CCodePage::Utf8ToUtf16(str))
{
}

CString& CString::operator=(const char16_t* psz)
{
    m_str = ViewOf(psz);
    return *this;
}

CString& CString::operator=(char16_t ch)
{
    m_str.assign(1, ch);
    return *this;
}

CString CString::FromUtf8(std::string_view utf8)
{
    return CString(CCodePage::Utf8ToUtf16(utf8));
}

std::string CString::ToUtf8() const
{
    return CCodePage::Utf16ToUtf8(m_str);
}

char16_t CString::GetAt(int nIndex) const
{
    // An index equal to the length is refused too, so the terminating NUL cannot be read this way.
    // The index operator shares this check.
    if (nIndex < 0 || nIndex >= GetLength())
        throw CPlatformException(ERANGE, CString(u"String index out of range"));
    return m_str[nIndex];
}

void CString::SetAt(int nIndex, char16_t ch)
{
    if (nIndex < 0 || nIndex >= GetLength())
        throw CPlatformException(ERANGE, CString(u"String index out of range"));
    m_str[nIndex] = ch;
}

CString& CString::operator+=(const char16_t* psz)
{
    m_str += ViewOf(psz);
    return *this;
}

void CString::Append(const char16_t* pch, int nLength)
{
    // The sign is tested before the length becomes a size_t, where -1 would turn into a huge
    // count.
    if (nLength < 0 || (pch == nullptr && nLength > 0))
        ThrowInvalid(u"Invalid text or length appended to a string");
    m_str.append(pch, nLength);
}

int CString::Compare(const char16_t* psz) const
{
    return Sign(m_str.compare(ViewOf(psz)));
}

int CString::Compare(const CString& str) const
{
    return Sign(m_str.compare(str.m_str));
}

int CString::CompareNoCase(const char16_t* psz) const
{
    return CompareFolded(m_str, ViewOf(psz));
}

int CString::CompareNoCase(const CString& str) const
{
    return CompareFolded(m_str, str.m_str);
}

CString CString::Mid(int nFirst) const
{
    // The full length is more than can remain after nFirst, and the two-argument form cuts it down
    // to the rest.
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    // With "abcde", Mid(3, 10) starts at 3 with 2 units available and gives "de". A negative start
    // moves to 0 without shortening the count, so Mid(-2, 3) gives "abc".
    const int nStart = ClampIndex(nFirst, GetLength());
    const int nAvailable = GetLength() - nStart;
    return CString(m_str.substr(nStart, std::clamp(nCount, 0, nAvailable)));
}

CString CString::Left(int nCount) const
{
    return CString(m_str.substr(0, ClampIndex(nCount, GetLength())));
}

CString CString::Right(int nCount) const
{
    const int nKeep = ClampIndex(nCount, GetLength());
    return CString(m_str.substr(GetLength() - nKeep));
}

CString CString::SpanIncluding(const char16_t* pszCharSet) const
{
    // When every unit is in the set the search returns npos, the largest size_t, and min turns it
    // into the full length. A null or empty set gives an empty result.
    return Left(static_cast<int>(std::min(m_str.find_first_not_of(ViewOf(pszCharSet)), m_str.size())));
}

CString CString::SpanExcluding(const char16_t* pszCharSet) const
{
    // Here a null or empty set stops nowhere, so the whole string is returned.
    return Left(static_cast<int>(std::min(m_str.find_first_of(ViewOf(pszCharSet)), m_str.size())));
}

// Call repeatedly with the same iStart, beginning at 0, until it becomes -1. For "a,,b" split at
// commas the calls return "a" with iStart 2, then "b" with 5, then an empty string with -1. Runs
// of delimiters are skipped, so no empty token appears between them. A further call with -1
// throws.
CString CString::Tokenize(const char16_t* pszTokens, int& iStart) const
{
    if (iStart < 0)
        ThrowInvalid(u"Tokenize called with a negative start position");
    const std::u16string_view strTokens = ViewOf(pszTokens);
    const std::size_t nFrom = m_str.find_first_not_of(strTokens, iStart);
    if (nFrom == std::u16string::npos)
    {
        iStart = -1;
        return CString();
    }
    const std::size_t nUntil = std::min(m_str.find_first_of(strTokens, nFrom), m_str.size());
    // Past the delimiter that ended the token; without delimiters the rest is one token.
    iStart = static_cast<int>(nUntil) + 1;
    return CString(m_str.substr(nFrom, nUntil - nFrom));
}

CString& CString::MakeUpper()
{
    MapCodePoints(m_str, u_toupper);
    return *this;
}

CString& CString::MakeLower()
{
    MapCodePoints(m_str, u_tolower);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_str.begin(), m_str.end());
    // A surrogate pair is one character: put its two halves back in order.
    for (std::size_t nPos = 1; nPos < m_str.size(); ++nPos)
    {
        if (U16_IS_TRAIL(m_str[nPos - 1]) && U16_IS_LEAD(m_str[nPos]))
        {
            std::swap(m_str[nPos - 1], m_str[nPos]);
            // Steps past the repaired pair. Otherwise its trailing half, if followed by a lone
            // leading half, would be swapped again and the pair torn apart.
            ++nPos;
        }
    }
    return *this;
}

int CString::Replace(char16_t chOld, char16_t chNew)
{
    if (chOld == chNew)
        return 0;
    int nCount = 0;
    for (char16_t& ch : m_str)
    {
        if (ch == chOld)
        {
            ch = chNew;
            ++nCount;
        }
    }
    return nCount;
}

int CString::Replace(const char16_t* pszOld, const char16_t* pszNew)
{
    const std::u16string_view strOld = ViewOf(pszOld);
    // An empty search text would match at every position without moving forward, and the loop
    // would never end.
    if (strOld.empty())
        return 0;
    const std::u16string_view strNew = ViewOf(pszNew);
    std::u16string strResult;
    int nCount = 0;
    std::size_t nPos = 0;
    // The search goes on after each match in the original text, so replacements are not searched
    // again and matches do not overlap: replacing "aa" with "b" in "aaa" gives "ba" and a count of
    // 1.
    for (std::size_t nFound; (nFound = m_str.find(strOld, nPos)) != std::u16string::npos; nPos = nFound + strOld.size())
    {
        strResult.append(m_str, nPos, nFound - nPos);
        strResult += strNew;
        ++nCount;
    }
    if (nCount > 0)
    {
        strResult.append(m_str, nPos);
        // The member changes only now, so both arguments may point into this string while the
        // result is being built.
        m_str = std::move(strResult);
    }
    return nCount;
}

int CString::Remove(char16_t ch)
{
    const std::size_t nRemoved = std::erase(m_str, ch);
    return static_cast<int>(nRemoved);
}

int CString::Insert(int nIndex, char16_t ch)
{
    // A negative index inserts at the front and one past the end appends.
    m_str.insert(ClampIndex(nIndex, GetLength()), 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, const char16_t* psz)
{
    m_str.insert(ClampIndex(nIndex, GetLength()), ViewOf(psz));
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    const int nStart = std::max(nIndex, 0);
    // Starting beyond the end would make erase throw, while a count that is too large is cut off
    // by erase itself.
    if (nStart < GetLength() && nCount > 0)
        m_str.erase(nStart, nCount);
    return GetLength();
}

CString& CString::Trim()
{
    // The right end goes first, so that the erase at the front has fewer units to move.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char16_t chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::Trim(const char16_t* pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

CString& CString::TrimLeft()
{
    TrimLeftWhere(m_str, IsWhiteSpace);
    return *this;
}

CString& CString::TrimLeft(char16_t chTarget)
{
    TrimLeftWhere(m_str, IsEqual(chTarget));
    return *this;
}

CString& CString::TrimLeft(const char16_t* pszTargets)
{
    TrimLeftWhere(m_str, IsIn(pszTargets));
    return *this;
}

CString& CString::TrimRight()
{
    TrimRightWhere(m_str, IsWhiteSpace);
    return *this;
}

CString& CString::TrimRight(char16_t chTarget)
{
    TrimRightWhere(m_str, IsEqual(chTarget));
    return *this;
}

CString& CString::TrimRight(const char16_t* pszTargets)
{
    TrimRightWhere(m_str, IsIn(pszTargets));
    return *this;
}

int CString::Find(char16_t ch, int nStart) const
{
    if (nStart < 0 || nStart >= GetLength())
        return -1;
    // The cast turns npos into -1, the value callers expect for not found. The other searches rely
    // on the same conversion.
    return static_cast<int>(m_str.find(ch, nStart));
}

int CString::Find(const char16_t* pszSub, int nStart) const
{
    // Unlike the single-unit search, a start equal to the length is allowed, so an empty text is
    // found there.
    if (pszSub == nullptr || nStart < 0 || nStart > GetLength())
        return -1;
    return static_cast<int>(m_str.find(pszSub, nStart));
}

int CString::ReverseFind(char16_t ch) const
{
    return static_cast<int>(m_str.rfind(ch));
}

int CString::FindOneOf(const char16_t* pszCharSet) const
{
    return static_cast<int>(m_str.find_first_of(ViewOf(pszCharSet)));
}

void CString::FormatV(const char16_t* pszFormat, const CFormatArg* pArgs, std::size_t nArgs)
{
    // Built apart first: an argument may be this very string, and an error leaves it unchanged.
    std::u16string strResult;
    AppendFormatTo(strResult, pszFormat, pArgs, nArgs);
    m_str = std::move(strResult);
}

void CString::AppendFormatV(const char16_t* pszFormat, const CFormatArg* pArgs, std::size_t nArgs)
{
    // Passing the member directly works because the formatter adds to it in one step at the end: a
    // failed format leaves the text as it was, and an argument may be this string.
    AppendFormatTo(m_str, pszFormat, pArgs, nArgs);
}

void CString::AppendFormatTo(std::u16string& strOut, const char16_t* pszFormat, const CFormatArg* pArgs, std::size_t nArgs)
{
    if (pszFormat == nullptr)
        ThrowInvalid(u"Format called without a format text");
    CStringFormatter(pArgs, nArgs).AppendTo(strOut, pszFormat);
}

CString operator+(const CString& a, const CString& b)
{
    CString strResult(a);
    strResult += b;
    return strResult;
}

CString operator+(const CString& a, const char16_t* b)
{
    CString strResult(a);
    strResult += b;
    return strResult;
}

CString operator+(const char16_t* a, const CString& b)
{
    CString strResult(a);
    strResult += b;
    return strResult;
}

CString operator+(const CString& a, char16_t b)
{
    CString strResult(a);
    strResult += b;
    return strResult;
}

CString operator+(char16_t a, const CString& b)
{
    CString strResult(a);
    strResult += b;
    return strResult;
}

std::ostream& operator<<(std::ostream& os, const CString& str)
{
    return os << str.ToUtf8();
}
