#include "CZxVariant.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "CCodePage.h"
#include "CNumberText.h"
#include "CString.h"
#include "CZxCharsetTables.h"
#include "CZxFrameworkException.h"
#include "CZxSerializer.h"
#include "DBTypes.h"

namespace
{
// The most units of a text buffer a value keeps when its text is replaced by a shorter one or NULL.
constexpr std::size_t SMALL_TEXT_UNITS = 64;

bool IsUtf8(int nCharSet)
{
    return nCharSet == CZxVariant::CHARSET_UTF8 || nCharSet == CZxVariant::CHARSET_UTF8_ALIAS;
}

// Any charset but UTF-16 -> UTF-16.
std::u16string DecodeText(std::string_view bytes, int nCharSet)
{
    return IsUtf8(nCharSet) ? CCodePage::Utf8ToUtf16(bytes) : CZxCharsetTables::Decode(bytes, nCharSet);
}

// UTF-16 -> any charset but UTF-16.
std::string EncodeText(std::u16string_view text, int nCharSet)
{
    return IsUtf8(nCharSet) ? CCodePage::Utf16ToUtf8(text) : CZxCharsetTables::GetShared().Encode(text, nCharSet);
}

// A UTF-16 text given by bytes ends at its NUL unit, not at the first zero byte (the high byte
// of every Latin letter), so it is taken whole, in whole units.
std::size_t Utf16Bytes(const char* pszText)
{
    std::size_t nBytes = 0;
    while (pszText[nBytes] != 0 || pszText[nBytes + 1] != 0)
        nBytes += 2;
    return nBytes;
}

// Texts that a number comparison leaves to the plain text comparison.
bool IsNoNumberStart(char16_t ch)
{
    return ch == 0 || ch == u'E' || ch == u'e';
}
} // namespace

// --- construction

CZxVariant::CZxVariant() = default;

CZxVariant::CZxVariant(int nType) : m_nType(nType)
{
}

CZxVariant::CZxVariant(const CZxVariant& other)
{
    ThrowIfFailed(CopyText(other));
}

CZxVariant::CZxVariant(const BYTE* pBuffer, int nLength, int nType)
{
    ThrowIfFailed(SetBuffer(pBuffer, nLength, nType));
}

CZxVariant::CZxVariant(const char* pszText, int nCharSet, int nType)
{
    ThrowIfFailed(SetString(pszText, nCharSet, nType));
}

CZxVariant::CZxVariant(const char16_t* pszText, int nType)
{
    ThrowIfFailed(SetString(pszText, nType));
}

CZxVariant::CZxVariant(const CString& strText, int nType)
{
    ThrowIfFailed(SetString(strText, nType));
}

CZxVariant::CZxVariant(char cValue, int nType)
{
    ThrowIfFailed(SetChar(cValue, nType));
}

CZxVariant::CZxVariant(short nValue, int nType)
{
    ThrowIfFailed(SetShort(nValue, nType));
}

CZxVariant::CZxVariant(int nValue, int nType)
{
    ThrowIfFailed(SetInt(nValue, nType));
}

CZxVariant::CZxVariant(long nValue, int nType)
{
    ThrowIfFailed(SetLong(nValue, nType));
}

CZxVariant::CZxVariant(float fValue, int nType)
{
    ThrowIfFailed(SetFloat(fValue, nType));
}

CZxVariant::CZxVariant(double dValue, int nType)
{
    ThrowIfFailed(SetDouble(dValue, nType));
}

CZxVariant::CZxVariant(const COleDateTime& dtValue, int nType)
{
    ThrowIfFailed(SetDateTime(dtValue, nType));
}

CZxVariant& CZxVariant::operator=(const CZxVariant& other)
{
    if (this != &other)
    {
        ThrowIfFailed(CopyText(other));
        ThrowIfFailed(SetBinary(other.m_pBinary.get(), other.m_nBinaryLength));
    }
    return *this;
}

void CZxVariant::Swap(CZxVariant& other) noexcept
{
    // Every value of a buffered bulk row passes through here: the buffers are exchanged as bare
    // pointers.
    m_pText.swap(other.m_pText);
    std::swap(m_nTextUnits, other.m_nTextUnits);
    std::swap(m_bNull, other.m_bNull);
    std::swap(m_nLength, other.m_nLength);
    std::swap(m_nCharSet, other.m_nCharSet);
    m_pCache.swap(other.m_pCache);
    std::swap(m_nCacheLength, other.m_nCacheLength);
    std::swap(m_nCacheCharSet, other.m_nCacheCharSet);
    std::swap(m_nType, other.m_nType);
    m_pBinary.swap(other.m_pBinary);
    std::swap(m_nBinaryLength, other.m_nBinaryLength);
}

// --- setters

int CZxVariant::SetBuffer(const BYTE* pBuffer, int nLength, int nType)
{
    if (pBuffer == nullptr)
        return StoreNull(CHARSET_ASCII, nType);
    CheckLength(nLength);
    return StoreText(pBuffer, static_cast<std::size_t>(nLength), CHARSET_ASCII, nType);
}

int CZxVariant::SetString(const char* pszText, int nCharSet, int nType)
{
    if (pszText == nullptr)
        return StoreNull(nCharSet, nType);
    return StoreText(pszText, nCharSet == CHARSET_UTF16 ? Utf16Bytes(pszText) : std::strlen(pszText), nCharSet, nType);
}

int CZxVariant::SetString(const char16_t* pszText, int nType)
{
    if (pszText == nullptr)
        return StoreNull(CHARSET_UTF16, nType);
    const std::size_t nUnits = std::char_traits<char16_t>::length(pszText);
    return StoreText(pszText, nUnits * sizeof(char16_t), CHARSET_UTF16, nType);
}

int CZxVariant::SetString(const CString& strText, int nType)
{
    const std::u16string_view text = strText.View();
    return StoreText(text.data(), text.size() * sizeof(char16_t), CHARSET_UTF16, nType);
}

template <typename TMakeText>
int CZxVariant::StoreAsciiText(TMakeText makeText, int nType)
{
    try
    {
        const CString strText = makeText();
        // Numbers and dates format to ASCII only.
        std::string strBytes(strText.View().begin(), strText.View().end());
        return StoreText(strBytes.data(), strBytes.size(), CHARSET_ASCII, nType);
    }
    catch (const std::bad_alloc&)
    {
        StoreNull(CHARSET_ASCII, nType);
        return 0;
    }
}

int CZxVariant::SetChar(char cValue, int nType)
{
    return StoreInteger(static_cast<signed char>(cValue), nType);
}

int CZxVariant::SetShort(short nValue, int nType)
{
    return StoreInteger(nValue, nType);
}

int CZxVariant::SetInt(int nValue, int nType)
{
    return StoreInteger(nValue, nType);
}

int CZxVariant::SetLong(long nValue, int nType)
{
    return StoreInteger(nValue, nType);
}

int CZxVariant::SetInt64(LONGLONG nValue, int nType)
{
    return StoreInteger(nValue, nType);
}

int CZxVariant::SetFloat(float fValue, int nType)
{
    return StoreAsciiText([fValue] { return CNumberText::FromFloat(fValue); }, nType);
}

int CZxVariant::SetDouble(double dValue, int nType)
{
    // Like integers, every float a table read gives goes straight into the text.
    char szText[CNumberText::SHORTEST_TEXT_SIZE];
    return StoreText(szText, CNumberText::WriteShortest(dValue, szText), CHARSET_ASCII, nType);
}

int CZxVariant::SetDateTime(const COleDateTime& dtValue, int nType)
{
    return StoreAsciiText([&dtValue] { return dtValue.Format(u"%Y-%m-%d %H:%M:%S"); }, nType);
}

int CZxVariant::SetBinary(const BYTE* pBinary, int nLength)
{
    m_pBinary.reset();
    m_nBinaryLength = 0;
    if (pBinary == nullptr)
        return 1;
    CheckLength(nLength);
    std::unique_ptr<BYTE[]> pCopy(new (std::nothrow) BYTE[static_cast<std::size_t>(nLength)]);
    if (!pCopy)
        return 0;
    std::memcpy(pCopy.get(), pBinary, static_cast<std::size_t>(nLength));
    m_pBinary = std::move(pCopy);
    m_nBinaryLength = nLength;
    return 1;
}

// --- getters

const BYTE* CZxVariant::GetBuffer(int& nLength) const
{
    nLength = m_nLength;
    return IsNULL() ? nullptr : BytesOf(m_pText);
}

const BYTE* CZxVariant::GetBinary(int& nLength) const
{
    nLength = m_nBinaryLength;
    return m_pBinary.get();
}

const char* CZxVariant::GetString(int nCharSet, int* pnLength) const
{
    // A text kept as the UTF-8 alias stays so only for whoever asks for UTF-8 in either code.
    const int nAsked = nCharSet == CHARSET_UTF8_ALIAS && m_nCharSet != CHARSET_UTF8_ALIAS ? CHARSET_UTF8 : nCharSet;
    const int nStored = m_nCharSet == CHARSET_UTF8_ALIAS && nAsked != CHARSET_UTF8_ALIAS ? CHARSET_UTF8 : m_nCharSet;
    if (IsNULL() || nAsked == nStored)
    {
        if (pnLength != nullptr)
            *pnLength = m_nLength;
        return IsNULL() ? nullptr : reinterpret_cast<const char*>(m_pText.get());
    }
    if (!m_pCache || m_nCacheCharSet != nAsked)
        FillCache(nStored, nAsked);
    if (pnLength != nullptr)
        *pnLength = m_nCacheLength;
    return reinterpret_cast<const char*>(m_pCache.get());
}

const char16_t* CZxVariant::GetWString() const
{
    // Every text buffer is an array of char16_t, so the bytes are units again.
    return reinterpret_cast<const char16_t*>(GetString(CHARSET_UTF16));
}

CString CZxVariant::GetText() const
{
    int nBytes = 0;
    const char* pText = GetString(CHARSET_UTF16, &nBytes);
    if (pText == nullptr)
        return CString();
    return CString(std::u16string_view(reinterpret_cast<const char16_t*>(pText), static_cast<std::size_t>(nBytes) / sizeof(char16_t)));
}

template <typename TRead>
auto CZxVariant::ReadNumber(TRead read) const
{
    using TResult = decltype(read(std::string_view()));
    if (IsNULL())
        return TResult();
    return m_nCharSet == CHARSET_UTF16 ? read(TerminatedUnits()) : read(TerminatedBytes());
}

char CZxVariant::GetChar() const
{
    return static_cast<char>(GetInt());
}

short CZxVariant::GetShort() const
{
    return static_cast<short>(GetInt());
}

int CZxVariant::GetInt() const
{
    return ReadNumber([](auto text) { return CNumberText::ToInt(text); });
}

long CZxVariant::GetLong() const
{
    return static_cast<long>(GetInt64());
}

LONGLONG CZxVariant::GetInt64() const
{
    return ReadNumber([](auto text) { return CNumberText::ToInt64(text); });
}

float CZxVariant::GetFloat() const
{
    return static_cast<float>(ReadNumber([](auto text) { return CNumberText::ToDouble(text); }));
}

double CZxVariant::GetDouble() const
{
    return ReadNumber([](auto text) {
        std::basic_string strCopy(text);
        std::replace(strCopy.begin(), strCopy.end(), ',', '.');
        return CNumberText::ToDouble(decltype(text)(strCopy));
    });
}

COleDateTime CZxVariant::GetDateTime() const
{
    COleDateTime dtValue;
    if (IsNULL())
        dtValue.SetStatus(COleDateTime::null);
    else
        dtValue.ParseDateTime(CString(GetWString()));    // leaves it invalid when no date
    return dtValue;
}

// --- comparison

BOOL CZxVariant::IsEqualValue(const CZxVariant& other) const
{
    return CompareTo(other, FALSE);
}

bool CZxVariant::operator==(const CZxVariant& other) const
{
    return CompareTo(other, TRUE);
}

BOOL CZxVariant::CompareTo(const CZxVariant& other, BOOL bStrict) const
{
    if (IsNULL() || other.IsNULL())
        return IsNULL() && other.IsNULL();
    if (bStrict && m_nType != other.m_nType)
        return FALSE;
    if (m_nType == DT_NUMBER && !(LooksLikeNoNumber() && other.LooksLikeNoNumber()))
        return GetDouble() == other.GetDouble();
    return IsEqualText(other) && IsEqualBinary(other, bStrict);
}

BOOL CZxVariant::LooksLikeNoNumber() const
{
    // Every buffer ends in two zero bytes, so the first unit of an empty text is 0.
    const char16_t chFirst = m_nCharSet == CHARSET_UTF16 ? m_pText[0] : BytesOf(m_pText)[0];
    return IsNoNumberStart(chFirst);
}

BOOL CZxVariant::IsEqualText(const CZxVariant& other) const
{
    int nOtherLength = other.m_nLength;
    const void* pOther = other.m_pText.get();
    if (m_nType >= DT_TEXT && m_nType <= DT_DATETIME)
        pOther = other.GetString(m_nCharSet, &nOtherLength);
    return nOtherLength == m_nLength && std::memcmp(m_pText.get(), pOther, static_cast<std::size_t>(m_nLength)) == 0;
}

BOOL CZxVariant::IsEqualBinary(const CZxVariant& other, BOOL bStrict) const
{
    if (!bStrict && (!m_pBinary || !other.m_pBinary))
        return TRUE;
    if (m_nBinaryLength != other.m_nBinaryLength)
        return FALSE;
    return m_nBinaryLength == 0 || std::memcmp(m_pBinary.get(), other.m_pBinary.get(), static_cast<std::size_t>(m_nBinaryLength)) == 0;
}

// --- persistence

void CZxVariant::Serialize(CZxSerializer* pSerializer) const
{
    pSerializer->WriteInt(u"IsNULL", IsNULL() ? 1 : 0);
    pSerializer->WriteInt(u"Type", m_nType);
    if (!IsNULL())
        pSerializer->WriteString(u"Value", GetText(), FALSE);
}

void CZxVariant::UnSerialize(CZxSerializer* pSerializer)
{
    const int nIsNull = pSerializer->ReadInt(u"IsNULL", 0);
    const int nType = pSerializer->ReadInt(u"Type", TYPE_NONE);
    // Kind 0 was never a valid kind: such a value is read as NULL without a kind.
    if (nType == 0)
        StoreNull(CHARSET_UTF16, TYPE_NONE);
    else if (nIsNull != 0)
        StoreNull(CHARSET_UTF16, nType);
    else
        ThrowIfFailed(SetString(pSerializer->ReadString(u"Value", u"", FALSE), nType));
}

// --- storage

std::size_t CZxVariant::UnitsFor(std::size_t nBytes)
{
    // Whole units for the bytes, then one zero unit.
    return (nBytes + 1) / 2 + 1;
}

CZxVariant::CTextBuffer CZxVariant::AllocateText(std::size_t nBytes) noexcept
{
    return CTextBuffer(new (std::nothrow) char16_t[UnitsFor(nBytes)]());
}

void CZxVariant::CheckLength(int nLength)
{
    if (nLength < 0)
        throw CZxFrameworkException(CZxFrameworkException::ZXFE_INVALID_ARGUMENT, u"CZxVariant: negative length");
}

void CZxVariant::ThrowIfFailed(int nResult)
{
    if (nResult == 0)
        throw std::bad_alloc();
}

int CZxVariant::StoreText(const void* pText, std::size_t nBytes, int nCharSet, int nType)
{
    const std::size_t nUnits = UnitsFor(nBytes);
    // A value that is set again and again (a row's cell) keeps its buffer while the new text
    // fits it; a long text's buffer only while the new one takes more than half of it, so that
    // it is not kept for short ones.
    if (m_pText && nBytes <= static_cast<std::size_t>(INT_MAX) - 2 && nUnits <= m_nTextUnits &&
        (m_nTextUnits <= SMALL_TEXT_UNITS || nUnits * 2 > m_nTextUnits))
    {
        // pText may point into this value's own buffers: moved first, the cache freed after.
        std::memmove(m_pText.get(), pText, nBytes);
        std::memset(reinterpret_cast<BYTE*>(m_pText.get()) + nBytes, 0, nUnits * sizeof(char16_t) - nBytes);
        m_pCache.reset();
        m_nCacheLength = 0;
        m_nLength = static_cast<int>(nBytes);
        m_nCharSet = nCharSet;
        m_nType = nType;
        m_bNull = false;
        return 1;
    }
    // Copied before the old text goes, since pText may point into this value's own buffers.
    CTextBuffer pBuffer = nBytes <= static_cast<std::size_t>(INT_MAX) - 2 ? AllocateText(nBytes) : nullptr;
    if (pBuffer)
        std::memcpy(pBuffer.get(), pText, nBytes);
    StoreNull(nCharSet, nType);
    if (!pBuffer)
        return 0;
    m_pText = std::move(pBuffer);
    m_nTextUnits = nUnits;
    m_nLength = static_cast<int>(nBytes);
    m_bNull = false;
    return 1;
}

int CZxVariant::StoreInteger(LONGLONG nValue, int nType)
{
    // Integers are the commonest values: their digits go straight into the text, no formatter run.
    char szDigits[24] = {};
    const char* pEnd = std::to_chars(szDigits, szDigits + sizeof szDigits, nValue).ptr;
    return StoreText(szDigits, static_cast<std::size_t>(pEnd - szDigits), CHARSET_ASCII, nType);
}

int CZxVariant::StoreNull(int nCharSet, int nType)
{
    // A small buffer stays for the next text of a cell that is NULL now and then.
    if (m_nTextUnits > SMALL_TEXT_UNITS)
        FreeText();
    m_nLength = 0;
    m_pCache.reset();
    m_nCacheLength = 0;
    m_bNull = true;
    m_nCharSet = nCharSet;
    m_nType = nType;
    return 1;
}

int CZxVariant::CopyText(const CZxVariant& other)
{
    if (other.IsNULL())
        return StoreNull(other.m_nCharSet, other.m_nType);
    return StoreText(other.m_pText.get(), static_cast<std::size_t>(other.m_nLength), other.m_nCharSet, other.m_nType);
}

void CZxVariant::FreeText()
{
    m_pText.reset();
    m_nTextUnits = 0;
    m_nLength = 0;
    m_pCache.reset();
    m_nCacheLength = 0;
}

std::string_view CZxVariant::TerminatedBytes() const
{
    const std::string_view bytes(reinterpret_cast<const char*>(m_pText.get()), static_cast<std::size_t>(m_nLength));
    return bytes.substr(0, bytes.find('\0'));
}

std::u16string_view CZxVariant::TerminatedUnits() const
{
    const std::u16string_view units(m_pText.get(), static_cast<std::size_t>(m_nLength) / sizeof(char16_t));
    return units.substr(0, units.find(u'\0'));
}

void CZxVariant::FillCache(int nFrom, int nTo) const
{
    m_pCache.reset();
    m_nCacheLength = 0;
    // The whole text: a NUL inside is a character like any other.
    const std::size_t nLength = static_cast<std::size_t>(m_nLength);
    std::u16string strDecoded;
    std::u16string_view text;
    if (nFrom == CHARSET_UTF16)
        text = std::u16string_view(m_pText.get(), nLength / sizeof(char16_t));
    else
        text = strDecoded = DecodeText(std::string_view(reinterpret_cast<const char*>(m_pText.get()), nLength), nFrom);

    if (nTo == CHARSET_UTF16)
        StoreCache(text.data(), text.size() * sizeof(char16_t), nTo);
    else
    {
        const std::string strBytes = EncodeText(text, nTo);
        StoreCache(strBytes.data(), strBytes.size(), nTo);
    }
}

void CZxVariant::StoreCache(const void* pText, std::size_t nBytes, int nCharSet) const
{
    if (nBytes > static_cast<std::size_t>(INT_MAX) - 2)
        throw std::bad_alloc();
    CTextBuffer pBuffer = AllocateText(nBytes);
    if (!pBuffer)
        throw std::bad_alloc();
    std::memcpy(pBuffer.get(), pText, nBytes);
    m_pCache = std::move(pBuffer);
    m_nCacheLength = static_cast<int>(nBytes);
    m_nCacheCharSet = nCharSet;
}
