#include "CCodePage.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <unordered_map>

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include "CPlatformException.h"

namespace
{
constexpr char32_t chReplacement = 0xFFFD;

bool IsSurrogate(char32_t ch)
{
    return ch >= 0xD800 && ch <= 0xDFFF;
}

bool IsHighSurrogate(char32_t ch)
{
    return ch >= 0xD800 && ch <= 0xDBFF;
}

bool IsLowSurrogate(char32_t ch)
{
    return ch >= 0xDC00 && ch <= 0xDFFF;
}

char32_t CombineSurrogates(char32_t chHigh, char32_t chLow)
{
    return 0x10000 + ((chHigh - 0xD800) << 10) + (chLow - 0xDC00);
}

// What a lead byte promises: the sequence length and the range its second byte must fall in.
// The narrowed second-byte ranges exclude overlong forms, surrogates and values above U+10FFFF.
struct SLeadInfo
{
    int nLength;
    unsigned char nSecondLow;
    unsigned char nSecondHigh;
};

constexpr SLeadInfo MakeLeadInfo(unsigned nLead)
{
    if (nLead < 0xC2)
        return {0, 0, 0};
    if (nLead < 0xE0)
        return {2, 0x80, 0xBF};
    if (nLead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (nLead == 0xED)
        return {3, 0x80, 0x9F};
    if (nLead < 0xF0)
        return {3, 0x80, 0xBF};
    if (nLead == 0xF0)
        return {4, 0x90, 0xBF};
    if (nLead < 0xF4)
        return {4, 0x80, 0xBF};
    if (nLead == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// Looked up once per non-ASCII character, so it is a table.
constexpr auto s_aLeadInfo = [] {
    std::array<SLeadInfo, 256> aInfo{};
    for (unsigned nLead = 0; nLead < aInfo.size(); ++nLead)
        aInfo[nLead] = MakeLeadInfo(nLead);
    return aInfo;
}();

void AppendUtf16(char32_t ch, char16_t*& pOut)
{
    if (ch < 0x10000)
    {
        *pOut++ = static_cast<char16_t>(ch);
        return;
    }
    ch -= 0x10000;
    *pOut++ = static_cast<char16_t>(0xD800 + (ch >> 10));
    *pOut++ = static_cast<char16_t>(0xDC00 + (ch & 0x3FF));
}

// Decodes the multi-byte sequence at p. A malformed one gives a single U+FFFD for its maximal
// invalid subpart, and decoding resumes at the first byte that does not belong to it.
const unsigned char* DecodeSequence(const unsigned char* p, const unsigned char* pEnd, char16_t*& pOut)
{
    const SLeadInfo& info = s_aLeadInfo[*p];
    if (info.nLength == 0)
    {
        *pOut++ = static_cast<char16_t>(chReplacement);
        return p + 1;
    }
    char32_t ch = *p & (0x7F >> info.nLength);
    const unsigned char* pNext = p + 1;
    for (int nIndex = 1; nIndex < info.nLength; ++nIndex, ++pNext)
    {
        const unsigned char nLow = nIndex == 1 ? info.nSecondLow : 0x80;
        const unsigned char nHigh = nIndex == 1 ? info.nSecondHigh : 0xBF;
        if (pNext == pEnd || *pNext < nLow || *pNext > nHigh)
        {
            *pOut++ = static_cast<char16_t>(chReplacement);
            return pNext;
        }
        ch = (ch << 6) | (*pNext & 0x3F);
    }
    AppendUtf16(ch, pOut);
    return pNext;
}

void WriteUtf8Sequence(char32_t ch, char*& pOut)
{
    if (ch < 0x800)
    {
        *pOut++ = static_cast<char>(0xC0 | (ch >> 6));
    }
    else if (ch < 0x10000)
    {
        *pOut++ = static_cast<char>(0xE0 | (ch >> 12));
        *pOut++ = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    }
    else
    {
        *pOut++ = static_cast<char>(0xF0 | (ch >> 18));
        *pOut++ = static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        *pOut++ = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    }
    *pOut++ = static_cast<char>(0x80 | (ch & 0x3F));
}

struct SConverterCloser
{
    void operator()(UConverter* pConverter) const noexcept { ucnv_close(pConverter); }
};

CPlatformException CharsetError(const char* pszWhat, const char* pszCharset, UErrorCode nError)
{
    CString strMessage(pszWhat);
    strMessage += u" \"";
    strMessage += CString(pszCharset == nullptr ? "" : pszCharset);
    strMessage += u"\": ";
    strMessage += CString(u_errorName(nError));
    return CPlatformException(EINVAL, strMessage);
}

// ICU writes U+001A for a single bad byte in charsets that have a one-byte substitute; here a
// byte sequence without a character always becomes U+FFFD.
void U_CALLCONV WriteReplacement(const void*, UConverterToUnicodeArgs* pArgs, const char*, int32_t,
                                 UConverterCallbackReason nReason, UErrorCode* pError)
{
    if (nReason > UCNV_IRREGULAR)
        return;
    *pError = U_ZERO_ERROR;
    const UChar chWide = static_cast<UChar>(chReplacement);
    ucnv_cbToUWriteUChars(pArgs, &chWide, 1, 0, pError);
}

std::unique_ptr<UConverter, SConverterCloser> OpenConverter(const char* pszCharset)
{
    UErrorCode nError = U_ZERO_ERROR;
    std::unique_ptr<UConverter, SConverterCloser> pConverter(ucnv_open(pszCharset, &nError));
    if (U_SUCCESS(nError))
        ucnv_setToUCallBack(pConverter.get(), WriteReplacement, nullptr, nullptr, nullptr, &nError);
    if (U_FAILURE(nError))
        throw CharsetError("Unknown charset", pszCharset, nError);
    return pConverter;
}

// A converter is not thread-safe, and opening one per call costs a lookup and an allocation, so
// each thread keeps the converters it has opened and resets one before every use.
UConverter* GetConverter(const char* pszCharset)
{
    thread_local std::unordered_map<std::string, std::unique_ptr<UConverter, SConverterCloser>> mapConverters;
    // ICU opens the default charset for an empty name; here that is a missing name.
    if (pszCharset == nullptr || *pszCharset == '\0')
        throw CharsetError("Unknown charset", pszCharset, U_ILLEGAL_ARGUMENT_ERROR);
    auto it = mapConverters.find(pszCharset);
    if (it == mapConverters.end())
        it = mapConverters.emplace(pszCharset, OpenConverter(pszCharset)).first;
    ucnv_reset(it->second.get());
    return it->second.get();
}

// Runs ucnv_toUnicode or ucnv_fromUnicode over the whole input, growing the output as needed.
template <typename TOut, typename TIn, typename TConvertFn>
std::basic_string<TOut> RunConverter(UConverter* pConverter, const char* pszCharset,
                                     std::basic_string_view<TIn> input, TConvertFn fnConvert)
{
    std::basic_string<TOut> strOutput(input.size() + 16, TOut());
    const TIn* pSource = input.data();
    std::size_t nWritten = 0;
    for (;;)
    {
        TOut* pTarget = strOutput.data() + nWritten;
        UErrorCode nError = U_ZERO_ERROR;
        fnConvert(pConverter, &pTarget, strOutput.data() + strOutput.size(), &pSource,
                  input.data() + input.size(), nullptr, true, &nError);
        nWritten = static_cast<std::size_t>(pTarget - strOutput.data());
        if (nError != U_BUFFER_OVERFLOW_ERROR)
        {
            if (U_FAILURE(nError))
                throw CharsetError("Cannot convert text with charset", pszCharset, nError);
            break;
        }
        strOutput.resize(strOutput.size() * 2);
    }
    strOutput.resize(nWritten);
    return strOutput;
}

// The substitute is a byte of the target charset; a charset whose characters are wider than one
// byte takes it as the character of that value instead.
void SetSubstitute(UConverter* pConverter, const char* pszCharset, char chSubstitute)
{
    UErrorCode nError = U_ZERO_ERROR;
    ucnv_setSubstChars(pConverter, &chSubstitute, 1, &nError);
    if (U_SUCCESS(nError))
        return;
    nError = U_ZERO_ERROR;
    const UChar chWide = static_cast<unsigned char>(chSubstitute);
    ucnv_setSubstString(pConverter, &chWide, 1, &nError);
    if (U_FAILURE(nError))
        throw CharsetError("Substitute byte not usable in charset", pszCharset, nError);
}
} // namespace

std::u16string CCodePage::Utf8ToUtf16(std::string_view utf8)
{
    // Never more UTF-16 units than bytes: each unit, or pair, consumes at least as many bytes.
    std::u16string strResult(utf8.size(), u'\0');
    char16_t* pOut = strResult.data();
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* pEnd = p + utf8.size();
    while (p < pEnd)
    {
        if (*p < 0x80)
            *pOut++ = *p++;
        else
            p = DecodeSequence(p, pEnd, pOut);
    }
    strResult.resize(static_cast<std::size_t>(pOut - strResult.data()));
    return strResult;
}

std::string CCodePage::Utf16ToUtf8(std::u16string_view text)
{
    std::string strResult;
    AppendUtf8(text, strResult);
    return strResult;
}

void CCodePage::AppendUtf8(std::u16string_view text, std::string& strBytes)
{
    strBytes.reserve(strBytes.size() + text.size() * 3);
    for (std::size_t nIndex = 0; nIndex < text.size(); ++nIndex)
    {
        char32_t ch = text[nIndex];
        if (ch < 0x80)
        {
            // A run of ASCII, most of a statement, is copied at once.
            const std::size_t nStart = nIndex;
            while (nIndex + 1 < text.size() && text[nIndex + 1] < 0x80)
                ++nIndex;
            const std::size_t nOld = strBytes.size();
            strBytes.resize(nOld + (nIndex + 1 - nStart));
            std::copy(text.begin() + static_cast<std::ptrdiff_t>(nStart),
                      text.begin() + static_cast<std::ptrdiff_t>(nIndex + 1), strBytes.begin() + static_cast<std::ptrdiff_t>(nOld));
            continue;
        }
        if (IsSurrogate(ch))
        {
            if (IsHighSurrogate(ch) && nIndex + 1 < text.size() && IsLowSurrogate(text[nIndex + 1]))
                ch = CombineSurrogates(ch, text[++nIndex]);
            else
                ch = chReplacement;
        }
        char szBytes[4];
        char* pEnd = szBytes;
        WriteUtf8Sequence(ch, pEnd);
        strBytes.append(szBytes, static_cast<std::size_t>(pEnd - szBytes));
    }
}

std::u16string CCodePage::ToUtf16(std::string_view bytes, const char* pszCharset)
{
    UConverter* pConverter = GetConverter(pszCharset);
    return RunConverter<char16_t>(pConverter, pszCharset, bytes, ucnv_toUnicode);
}

std::string CCodePage::FromUtf16(std::u16string_view text, const char* pszCharset, char chSubstitute)
{
    UConverter* pConverter = GetConverter(pszCharset);
    SetSubstitute(pConverter, pszCharset, chSubstitute);
    return RunConverter<char>(pConverter, pszCharset, text, ucnv_fromUnicode);
}
