#include "CZxDB2ValueConverter.h"

#include "CNumberText.h"
#include "COleDateTime.h"
#include "CZxDB2Exception.h"
#include "CZxVariant.h"
#include "DBTypes.h"

namespace
{
// A setter's result: 0 when memory ran out, which must not pass as a NULL value.
void Require(int nResult)
{
    if (nResult == 0)
        throw CZxDB2Exception(u"Memory allocation error.");
}

// A date, time or timestamp text as a value of kind 5. The system's date values carry whole
// seconds, so a fraction is cut; a text no date parser reads stays as delivered.
void SetDateTime(const CString& strText, CZxVariant& rVariant)
{
    CString strWhole = strText;
    const int nColon = strWhole.Find(u':');
    const int nPoint = nColon < 0 ? -1 : strWhole.Find(u'.', nColon);
    if (nPoint >= 0)
        strWhole = strWhole.Left(nPoint);
    COleDateTime dtValue;
    if (dtValue.ParseDateTime(strWhole))
        Require(rVariant.SetDateTime(dtValue, DT_DATETIME));
    else
        Require(rVariant.SetString(strText, DT_DATETIME));
}

// A number's text as the number setters store it (ASCII), so that texts compare alike.
void SetNumberText(const CString& strText, CZxVariant& rVariant)
{
    Require(rVariant.SetString(strText.ToUtf8().c_str(), CZxVariant::CHARSET_ASCII, DT_NUMBER));
}
} // namespace

void CZxDB2ValueConverter::ToVariant(const CAdoValue& value, CZxVariant& rVariant)
{
    if (value.IsNull())
    {
        rVariant = CZxVariant(0);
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
        SetNumberText(value.GetText(), rVariant);
        return;
    case ADO_VALUE_TEXT:
        Require(rVariant.SetString(value.GetText(), DT_TEXT));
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
        SetDateTime(value.GetText(), rVariant);
        return;
    }
    // A kind the layer does not know: a NULL text, as ADO gives for a variant it cannot read.
    rVariant = CZxVariant(DT_TEXT);
}
