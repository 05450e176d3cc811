#pragma once
#include <vector>

#include "AdoTypes.h"
#include "CString.h"
#include "PlatformTypes.h"

// One value crossing the Ado layer in a neutral form: a NULL flag, a kind and the data of that
// kind. A NULL value keeps its kind. Decimals, dates and times are carried as text, so that no
// digit is lost on the way; conversion into the system's own value type is the caller's.
class CAdoValue
{
public:
    CAdoValue();                                    // a NULL text
    static CAdoValue Null(AdoValueKind nKind);
    // The texts are taken by value, so that a reader's own text moves in with no copy.
    static CAdoValue FromInteger(LONGLONG nValue);
    static CAdoValue FromDouble(double dValue);
    static CAdoValue FromDecimal(CString strDecimal);
    static CAdoValue FromText(CString strText);
    static CAdoValue FromBinary(std::vector<BYTE> bytes);
    static CAdoValue FromDateTime(CString strDateTime);

    // The same values set in place: a value read again and again into one CAdoValue keeps the
    // memory of its text or bytes, so that reading a row allocates nothing once it has been
    // read before. nKind of SetText is a text kind (decimal, text or date/time).
    void SetNull(AdoValueKind nKind);
    void SetInteger(LONGLONG nValue);
    void SetDouble(double dValue);
    void SetText(AdoValueKind nKind, const char16_t* pText, std::size_t nLength);
    void SetBinary(const BYTE* pBytes, std::size_t nLength);

    BOOL IsNull() const { return m_bNull; }
    AdoValueKind GetKind() const { return m_nKind; }

    // Each getter requires a non-NULL value of its kind and throws CPlatformException otherwise,
    // so that a value is never read as something it is not.
    LONGLONG GetInteger() const;
    double GetDouble() const;
    const CString& GetText() const;                 // decimal, text and date/time kinds
    const std::vector<BYTE>& GetBinary() const;

    // Any value as the text a catalog or count statement means by it: NULL and binary give "".
    static CString AsText(const CAdoValue& value);
    // Any value as a whole number: NULL and binary give 0, texts are read like the runtime reads them.
    static LONGLONG AsInteger(const CAdoValue& value);

    friend bool operator==(const CAdoValue& a, const CAdoValue& b);

private:
    CAdoValue(AdoValueKind nKind, BOOL bNull);
    void SetKind(AdoValueKind nKind, BOOL bNull);
    void Require(BOOL bKindMatches, const char16_t* pszWhat) const;

    AdoValueKind m_nKind;
    BOOL m_bNull;
    LONGLONG m_nInteger = 0;
    double m_dValue = 0.0;
    CString m_strText;
    std::vector<BYTE> m_bytes;
};
