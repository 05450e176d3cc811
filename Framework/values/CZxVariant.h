#pragma once
#include <cstddef>
#include <memory>
#include <string_view>

#include "COleDateTime.h"
#include "CString.h"
#include "PlatformTypes.h"

class CZxSerializer;

// The cell value of the system: text bytes in a declared charset, a value kind (a DataTypes
// code, or -1 when not set) and an optional binary part. Numbers and dates are kept as their
// text. A value is NULL exactly when it has no text; a NULL value still has a kind. A text keeps
// every unit, NUL included, wherever its length is known (setters from a CString or a buffer,
// GetText, conversions); the pointer setters and getters end at the first NUL, as C texts do
// (for a UTF-16 text given by bytes, its first NUL unit).
// A value is used by one thread at a time.
class CZxVariant
{
public:
    // Charset codes besides the single-byte ones (2 to 26, see CZxCharsetTables).
    static constexpr int CHARSET_UTF8 = 1;
    static constexpr int CHARSET_LATIN1 = 2;
    static constexpr int CHARSET_ASCII = 7;          // what the number and date setters store
    static constexpr int CHARSET_UTF8_ALIAS = 27;    // UTF-8, kept as such only when asked for
    static constexpr int CHARSET_UTF16 = 1000;       // length counts bytes, 2 per unit
    static constexpr int TYPE_NONE = -1;

    CZxVariant();
    explicit CZxVariant(int nType);                  // a NULL value of that kind
    // Copies the text, kind and charset; the binary part stays behind.
    CZxVariant(const CZxVariant& other);
    CZxVariant(const BYTE* pBuffer, int nLength, int nType);
    CZxVariant(const char* pszText, int nCharSet, int nType);
    CZxVariant(const char16_t* pszText, int nType);
    CZxVariant(const CString& strText, int nType);
    CZxVariant(char cValue, int nType);
    CZxVariant(short nValue, int nType);
    CZxVariant(int nValue, int nType);
    CZxVariant(long nValue, int nType);
    CZxVariant(float fValue, int nType);
    CZxVariant(double dValue, int nType);
    CZxVariant(const COleDateTime& dtValue, int nType);
    // Copies the text, kind and charset, and the binary part.
    CZxVariant& operator=(const CZxVariant& other);
    // Exchanges everything with the other value, memory included: a value handed on without a
    // copy, whose old memory serves the next value set in the other.
    void Swap(CZxVariant& other) noexcept;
    ~CZxVariant() = default;

    // --- setters: each replaces the text (freeing the converted copy) and sets the kind.
    // 1 on success; 0 when memory ran out, which leaves a NULL value.
    int SetBuffer(const BYTE* pBuffer, int nLength, int nType);    // raw bytes, charset 7; null: NULL
    int SetString(const char* pszText, int nCharSet, int nType);   // null: NULL; UTF-16 ends at a NUL unit
    int SetString(const char16_t* pszText, int nType);             // charset 1000; null: NULL
    int SetString(const CString& strText, int nType);              // charset 1000, every unit
    int SetChar(char cValue, int nType);                           // as a signed 8-bit number
    int SetShort(short nValue, int nType);
    int SetInt(int nValue, int nType);
    int SetLong(long nValue, int nType);
    int SetInt64(LONGLONG nValue, int nType);
    // The shortest text that reads back to the same number, with ".".
    int SetFloat(float fValue, int nType);
    int SetDouble(double dValue, int nType);
    // "%Y-%m-%d %H:%M:%S"; an invalid date gives "Invalid DateTime", a null date an empty text.
    int SetDateTime(const COleDateTime& dtValue, int nType);
    // Replaces the binary part with a copy; null removes it. 0 when memory ran out (no part).
    int SetBinary(const BYTE* pBinary, int nLength);
    void SetType(int nType) { m_nType = nType; }

    // --- getters
    BOOL IsNULL() const { return m_bNull; }
    int GetType() const { return m_nType; }
    int GetCharSet() const { return m_nCharSet; }
    int GetLength() const { return m_nLength; }
    const BYTE* GetBuffer(int& nLength) const;
    const BYTE* GetBinary(int& nLength) const;
    // The text in the asked charset, zero-terminated (two zero bytes for UTF-16); null when NULL.
    // A converted text stays valid until the next conversion to another charset, the next
    // setter or the value's end. pnLength receives the length in bytes.
    const char* GetString(int nCharSet, int* pnLength = nullptr) const;
    const char16_t* GetWString() const;
    // The whole text as UTF-16, NUL included; empty when NULL.
    CString GetText() const;

    // The text read as a number (leading blanks and a sign allowed, reading stops at the first
    // other character, 0 without digits); 0 when NULL.
    char GetChar() const;
    short GetShort() const;
    int GetInt() const;
    long GetLong() const;
    LONGLONG GetInt64() const;
    float GetFloat() const;
    // A decimal comma reads as a point; the stored text is left as it is.
    double GetDouble() const;
    // Status null for a NULL value, invalid when the text is no date.
    COleDateTime GetDateTime() const;

    // --- comparison
    // Equal texts (the other's text taken in this value's charset; numbers by their value),
    // whatever the other's kind; binary parts count only when both have one.
    BOOL IsEqualValue(const CZxVariant& other) const;
    // As IsEqualValue, but the kinds must match (except between NULLs) and so must the binary parts.
    bool operator==(const CZxVariant& other) const;
    bool operator!=(const CZxVariant& other) const { return !(*this == other); }

    // --- persistence in the serializer's current section: "IsNULL", "Type" and "Value".
    void Serialize(CZxSerializer* pSerializer) const;
    void UnSerialize(CZxSerializer* pSerializer);

private:
    // Text buffers are UTF-16 units, so a UTF-16 text is aligned; they end in two zero bytes.
    using CTextBuffer = std::unique_ptr<char16_t[]>;

    static std::size_t UnitsFor(std::size_t nBytes);
    static CTextBuffer AllocateText(std::size_t nBytes) noexcept;
    static const BYTE* BytesOf(const CTextBuffer& pBuffer) { return reinterpret_cast<const BYTE*>(pBuffer.get()); }
    static void CheckLength(int nLength);
    static void ThrowIfFailed(int nResult);

    int StoreText(const void* pText, std::size_t nBytes, int nCharSet, int nType);
    int StoreInteger(LONGLONG nValue, int nType);
    int StoreNull(int nCharSet, int nType);
    template <typename TMakeText>
    int StoreAsciiText(TMakeText makeText, int nType);
    int CopyText(const CZxVariant& other);
    void FreeText();
    std::string_view TerminatedBytes() const;
    std::u16string_view TerminatedUnits() const;
    template <typename TRead>
    auto ReadNumber(TRead read) const;
    void FillCache(int nFrom, int nTo) const;
    void StoreCache(const void* pText, std::size_t nBytes, int nCharSet) const;
    BOOL LooksLikeNoNumber() const;
    BOOL CompareTo(const CZxVariant& other, BOOL bStrict) const;
    BOOL IsEqualText(const CZxVariant& other) const;
    BOOL IsEqualBinary(const CZxVariant& other, BOOL bStrict) const;

    // The text; a NULL value may keep its buffer for the next text.
    CTextBuffer m_pText;
    std::size_t m_nTextUnits = 0;   // what m_pText holds, its zero unit included
    bool m_bNull = true;
    int m_nLength = 0;
    int m_nCharSet = CHARSET_LATIN1;
    // The text converted for the last charset asked for.
    mutable CTextBuffer m_pCache;
    mutable int m_nCacheLength = 0;
    mutable int m_nCacheCharSet = CHARSET_LATIN1;
    int m_nType = TYPE_NONE;
    std::unique_ptr<BYTE[]> m_pBinary;
    int m_nBinaryLength = 0;
};
