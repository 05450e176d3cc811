#include "CZxMSSQLValueConverter.h"

#include <new>

#include "CNumberText.h"
#include "CZxVariant.h"
#include "DBTypes.h"

namespace
{
// A setter's result: 0 when memory ran out, which must not pass as a NULL value.
void Require(int nResult)
{
    if (nResult == 0)
        throw std::bad_alloc();
}

DataTypes KindOf(AdoValueKind nKind)
{
    switch (nKind)
    {
    case ADO_VALUE_INTEGER:
    case ADO_VALUE_DOUBLE:
    case ADO_VALUE_DECIMAL:
        return DT_NUMBER;
    case ADO_VALUE_BINARY:
        return DT_BINARY;
    case ADO_VALUE_DATETIME:
        return DT_DATETIME;
    case ADO_VALUE_TEXT:
        break;
    }
    return DT_TEXT;
}

// Whether the text is an integer of 64 bits at most: sign and digits only.
BOOL IsInteger(const CString& strText)
{
    const int nStart = !strText.IsEmpty() && (strText[0] == u'-' || strText[0] == u'+') ? 1 : 0;
    const int nDigits = strText.GetLength() - nStart;
    if (nDigits < 1 || nDigits > 18)
        return FALSE;
    for (int i = nStart; i < strText.GetLength(); ++i)
    {
        if (strText[i] < u'0' || strText[i] > u'9')
            return FALSE;
    }
    return TRUE;
}

CAdoValue NumberValue(const CZxVariant& value)
{
    CString strText(value.GetWString());
    strText.Trim();
    strText.Replace(u',', u'.');
    if (IsInteger(strText))
        return CAdoValue::FromInteger(CNumberText::ToInt64(strText.View()));
    return CAdoValue::FromDecimal(strText);
}

CAdoValue BooleanValue(const CZxVariant& value)
{
    CString strText(value.GetWString());
    strText.Trim();
    const BOOL bTrue = strText.CompareNoCase(u"true") == 0 || (IsInteger(strText) && value.GetInt64() != 0);
    return CAdoValue::FromInteger(bTrue ? 1 : 0);
}
} // namespace

void CZxMSSQLValueConverter::ToVariant(const CAdoValue& value, CZxVariant& rVariant)
{
    if (value.IsNull())
    {
        rVariant = CZxVariant(static_cast<int>(KindOf(value.GetKind())));
        return;
    }
    switch (value.GetKind())
    {
    case ADO_VALUE_INTEGER:
        Require(rVariant.SetInt64(value.GetInteger(), DT_NUMBER));
        return;
    case ADO_VALUE_DOUBLE:
        Require(rVariant.SetDouble(value.GetDouble(), DT_NUMBER));
        return;
    case ADO_VALUE_DECIMAL:
        // Stored as the number setters store numbers (ASCII), so that texts compare alike.
        Require(rVariant.SetString(value.GetText().ToUtf8().c_str(), CZxVariant::CHARSET_ASCII, DT_NUMBER));
        return;
    case ADO_VALUE_BINARY:
    {
        // An empty value is no NULL: it needs a buffer address even without bytes.
        static const BYTE kNoBytes = 0;
        const std::vector<BYTE>& bytes = value.GetBinary();
        Require(rVariant.SetBuffer(bytes.empty() ? &kNoBytes : bytes.data(), static_cast<int>(bytes.size()), DT_BINARY));
        return;
    }
    case ADO_VALUE_DATETIME:
        Require(rVariant.SetString(value.GetText(), DT_DATETIME));
        return;
    case ADO_VALUE_TEXT:
        break;
    }
    Require(rVariant.SetString(value.GetText(), DT_TEXT));
}

CAdoValue CZxMSSQLValueConverter::ToAdoValue(const CZxVariant& value, AdoValueKind nColumnKind)
{
    if (value.IsNULL())
        return CAdoValue::Null(nColumnKind);
    if (nColumnKind == ADO_VALUE_BINARY || value.GetType() == DT_BINARY)
    {
        int nLength = 0;
        const BYTE* pBytes = value.GetBuffer(nLength);
        return CAdoValue::FromBinary(std::vector<BYTE>(pBytes, pBytes + nLength));
    }
    switch (value.GetType())
    {
    case DT_NUMBER:
        return NumberValue(value);
    case DT_BOOLEAN:
        return BooleanValue(value);
    case DT_DATETIME:
        return CAdoValue::FromDateTime(value.GetText());
    default:
        break;
    }
    // A text bound for a number column goes as the exact number it spells.
    if (nColumnKind == ADO_VALUE_INTEGER || nColumnKind == ADO_VALUE_DECIMAL)
        return NumberValue(value);
    return CAdoValue::FromText(value.GetText());
}
