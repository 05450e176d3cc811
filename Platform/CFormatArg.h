#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CString;

// One argument of CString::Format. Format is a variadic template, so each argument keeps
// its real type here and a mismatch with its specifier is reported instead of read as garbage.
class CFormatArg
{
public:
    enum class Kind { Signed, Unsigned, Double, Text, Utf8Text, Pointer };

    CFormatArg(int n) : m_kind(Kind::Signed), m_nBytes(PromotedBytes(sizeof n)), m_nSigned(n) {}
    CFormatArg(long n) : m_kind(Kind::Signed), m_nBytes(PromotedBytes(sizeof n)), m_nSigned(n) {}
    CFormatArg(long long n) : m_kind(Kind::Signed), m_nBytes(PromotedBytes(sizeof n)), m_nSigned(n) {}
    CFormatArg(short n) : m_kind(Kind::Signed), m_nBytes(PromotedBytes(sizeof n)), m_nSigned(n) {}
    CFormatArg(signed char n) : m_kind(Kind::Signed), m_nBytes(PromotedBytes(sizeof n)), m_nSigned(n) {}
    CFormatArg(unsigned int n) : m_kind(Kind::Unsigned), m_nBytes(PromotedBytes(sizeof n)), m_nUnsigned(n) {}
    CFormatArg(unsigned long n) : m_kind(Kind::Unsigned), m_nBytes(PromotedBytes(sizeof n)), m_nUnsigned(n) {}
    CFormatArg(unsigned long long n) : m_kind(Kind::Unsigned), m_nBytes(PromotedBytes(sizeof n)), m_nUnsigned(n) {}
    CFormatArg(unsigned short n) : m_kind(Kind::Unsigned), m_nBytes(PromotedBytes(sizeof n)), m_nUnsigned(n) {}
    CFormatArg(unsigned char n) : m_kind(Kind::Unsigned), m_nBytes(PromotedBytes(sizeof n)), m_nUnsigned(n) {}
    CFormatArg(char16_t ch) : m_kind(Kind::Unsigned), m_nBytes(PromotedBytes(sizeof ch)), m_nUnsigned(ch) {}
    CFormatArg(bool b) : m_kind(Kind::Signed), m_nBytes(PromotedBytes(sizeof b)), m_nSigned(b ? 1 : 0) {}
    CFormatArg(double d) : m_kind(Kind::Double), m_nBytes(sizeof d), m_dValue(d) {}
    CFormatArg(float f) : m_kind(Kind::Double), m_nBytes(sizeof(double)), m_dValue(f) {}
    CFormatArg(const CString& str);
    CFormatArg(const char16_t* psz);               // null prints "(null)"
    CFormatArg(std::u16string_view sv) : m_kind(Kind::Text), m_nBytes(0), m_nUnsigned(0), m_text(sv) {}
    CFormatArg(const std::u16string& str) : CFormatArg(std::u16string_view(str)) {}
    // Narrow texts are UTF-8.
    CFormatArg(const char* psz);                   // null prints "(null)"
    CFormatArg(const std::string& str) : m_kind(Kind::Utf8Text), m_nBytes(0), m_nUnsigned(0), m_utf8(str) {}
    CFormatArg(const void* p) : m_kind(Kind::Pointer), m_nBytes(sizeof p), m_pValue(p) {}

    Kind GetKind() const { return m_kind; }
    // Bytes the value occupies once passed through "...": 4 for int and anything narrower,
    // 8 for 64-bit integers. %u and %x print a negative value in two's complement of this width.
    int GetByteWidth() const { return m_nBytes; }
    bool IsNull() const { return m_bNull; }        // a null text pointer
    // Both read the same 64 bits of an integer argument: a signed value sign-extended, an
    // unsigned one zero-extended, so either view yields its two's complement form.
    std::int64_t GetSigned() const { return m_nSigned; }
    std::uint64_t GetUnsigned() const { return m_nUnsigned; }
    double GetDouble() const { return m_dValue; }
    std::u16string_view GetText() const { return m_text; }
    std::string_view GetUtf8Text() const { return m_utf8; }
    const void* GetPointer() const { return m_pValue; }

private:
    static constexpr int PromotedBytes(std::size_t nSize)
    {
        return static_cast<int>(nSize < sizeof(int) ? sizeof(int) : nSize);
    }

    Kind m_kind;
    int m_nBytes;
    bool m_bNull = false;
    union {
        std::int64_t m_nSigned;
        std::uint64_t m_nUnsigned;
        double m_dValue;
        const void* m_pValue;
    };
    std::u16string_view m_text;
    std::string_view m_utf8;
};
