/*
 * Holds one database value as a kind, a NULL flag and the member that belongs to the kind. The
 * From functions build new values, while the Set functions refill an existing one through SetKind.
 * The getters are strict and throw through Require on NULL or another kind. AsText and AsInteger
 * convert instead, testing for NULL and the kind first so that the getter they call matches.
 */
#include "CAdoValue.h"

#include <charconv>
#include <string>
#include <utility>

#include "CNumberText.h"
#include "CPlatformException.h"

// A default value is a NULL of kind text, not an empty text.
CAdoValue::CAdoValue() : CAdoValue(ADO_VALUE_TEXT, TRUE)
{
}

CAdoValue::CAdoValue(AdoValueKind nKind, BOOL bNull) : m_nKind(nKind), m_bNull(bNull)
{
}

CAdoValue CAdoValue::Null(AdoValueKind nKind)
{
    return CAdoValue(nKind, TRUE);
}

CAdoValue CAdoValue::FromInteger(LONGLONG nValue)
{
    CAdoValue value(ADO_VALUE_INTEGER, FALSE);
    value.m_nInteger = nValue;
    return value;
}

CAdoValue CAdoValue::FromDouble(double dValue)
{
    CAdoValue value(ADO_VALUE_DOUBLE, FALSE);
    value.m_dValue = dValue;
    return value;
}

CAdoValue CAdoValue::FromDecimal(CString strDecimal)
{
    CAdoValue value(ADO_VALUE_DECIMAL, FALSE);
    value.m_strText = std::move(strDecimal);
    return value;
}

CAdoValue CAdoValue::FromText(CString strText)
{
    CAdoValue value(ADO_VALUE_TEXT, FALSE);
    value.m_strText = std::move(strText);
    return value;
}

CAdoValue CAdoValue::FromBinary(std::vector<BYTE> bytes)
{
    CAdoValue value(ADO_VALUE_BINARY, FALSE);
    value.m_bytes = std::move(bytes);
    return value;
}

CAdoValue CAdoValue::FromDateTime(CString strDateTime)
{
    CAdoValue value(ADO_VALUE_DATETIME, FALSE);
    value.m_strText = std::move(strDateTime);
    return value;
}

void CAdoValue::SetKind(AdoValueKind nKind, BOOL bNull)
{
    m_nKind = nKind;
    m_bNull = bNull;
    // Only the kind's own member is set below: the others are emptied, keeping their memory,
    // so that values compare as the factories make them.
    m_nInteger = 0;
    m_dValue = 0.0;
    m_strText.Empty();
    m_bytes.clear();
}

void CAdoValue::SetNull(AdoValueKind nKind)
{
    SetKind(nKind, TRUE);
}

void CAdoValue::SetInteger(LONGLONG nValue)
{
    // SetKind comes first in each setter, because it would wipe a content stored before it.
    SetKind(ADO_VALUE_INTEGER, FALSE);
    m_nInteger = nValue;
}

void CAdoValue::SetDouble(double dValue)
{
    SetKind(ADO_VALUE_DOUBLE, FALSE);
    m_dValue = dValue;
}

void CAdoValue::SetText(AdoValueKind nKind, const char16_t* pText, std::size_t nLength)
{
    // The old text is emptied before the new one is copied, so pText must not point into this
    // value's own text. ReadDateTime therefore trims a separate CString and passes that. The same
    // holds for the bytes given to SetBinary.
    SetKind(nKind, FALSE);
    m_strText.Append(pText, static_cast<int>(nLength));
}

void CAdoValue::SetBinary(const BYTE* pBytes, std::size_t nLength)
{
    SetKind(ADO_VALUE_BINARY, FALSE);
    m_bytes.assign(pBytes, pBytes + nLength);
}

void CAdoValue::Require(BOOL bKindMatches, const char16_t* pszWhat) const
{
    // NULL is tested before the kind, so a NULL integer asked for its text is reported as NULL,
    // not as the wrong kind.
    if (m_bNull)
    {
        throw CPlatformException(0, CString(u"A NULL value has no ") + pszWhat + u".");
    }
    if (!bKindMatches)
    {
        throw CPlatformException(0, CString(u"The value holds no ") + pszWhat + u".");
    }
}

LONGLONG CAdoValue::GetInteger() const
{
    Require(m_nKind == ADO_VALUE_INTEGER, u"integer");
    return m_nInteger;
}

double CAdoValue::GetDouble() const
{
    // Kinds are not converted here: an integer value throws rather than being widened to a double.
    Require(m_nKind == ADO_VALUE_DOUBLE, u"floating-point number");
    return m_dValue;
}

const CString& CAdoValue::GetText() const
{
    // Decimals, texts and dates share m_strText. The reference returned shows the new content
    // after the next Set call on this value.
    Require(m_nKind == ADO_VALUE_DECIMAL || m_nKind == ADO_VALUE_TEXT || m_nKind == ADO_VALUE_DATETIME,
            u"text");
    return m_strText;
}

const std::vector<BYTE>& CAdoValue::GetBinary() const
{
    Require(m_nKind == ADO_VALUE_BINARY, u"bytes");
    return m_bytes;
}

bool operator==(const CAdoValue& a, const CAdoValue& b)
{
    if (a.m_nKind != b.m_nKind || a.m_bNull != b.m_bNull)
    {
        return false;
    }
    // Two NULLs of the same kind are equal, unlike in SQL, and a NULL text differs from a NULL
    // integer. Decimals compare as text, so 1.0 and 1.00 are different values.
    return a.m_bNull || (a.m_nInteger == b.m_nInteger && a.m_dValue == b.m_dValue &&
                         a.m_strText == b.m_strText && a.m_bytes == b.m_bytes);
}

CString CAdoValue::AsText(const CAdoValue& value)
{
    if (value.IsNull())
        return CString();
    switch (value.GetKind())
    {
    case ADO_VALUE_INTEGER:
    {
        char szDigits[24] = {};
        // to_chars writes no terminator, so the text is bounded by the end it returns. The longest
        // result, -9223372036854775808, takes 20 of the 24 characters.
        const char* pEnd = std::to_chars(szDigits, szDigits + sizeof szDigits, value.GetInteger()).ptr;
        return CString(std::u16string(static_cast<const char*>(szDigits), pEnd));
    }
    case ADO_VALUE_DOUBLE:
        return CNumberText::FromDouble(value.GetDouble());
    case ADO_VALUE_BINARY:
        // Bytes have no text form here, so a binary value gives the same empty string as NULL.
        return CString();
    default:
        return value.GetText();
    }
}

LONGLONG CAdoValue::AsInteger(const CAdoValue& value)
{
    if (value.IsNull())
        return 0;
    switch (value.GetKind())
    {
    case ADO_VALUE_INTEGER:
        return value.GetInteger();
    case ADO_VALUE_DOUBLE:
        // The cast drops the fraction toward zero: 2.7 gives 2 and -2.7 gives -2.
        return static_cast<LONGLONG>(value.GetDouble());
    case ADO_VALUE_BINARY:
        // Binary gives 0 like NULL, so a caller that must tell them from a real 0 has to look at
        // IsNull and GetKind.
        return 0;
    default:
        return CNumberText::ToInt64(value.GetText().View());
    }
}
