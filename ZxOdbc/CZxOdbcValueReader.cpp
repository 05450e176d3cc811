#include "CZxOdbcValueReader.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "CZxOdbcException.h"
#include "values/CZxVariant.h"
#include "DBTypes.h"

namespace
{
// A setter's result: 0 when memory ran out, which must not pass as a NULL value.
void Require(int nResult)
{
    if (nResult == 0)
        throw CZxOdbcException(CZxOdbcException::OUT_OF_MEMORY);
}

// A decimal stored as the number setters store numbers (ASCII), so that texts compare alike. A
// driver's decimal is ASCII digits, narrowed here with no text made for it; anything longer or
// wider goes through UTF-8.
void SetDecimal(const CString& strDecimal, CZxVariant& rVariant)
{
    std::array<char, 80> narrow{};
    const std::u16string_view text = strDecimal.View();
    const bool bAscii = text.size() < narrow.size() &&
                        std::all_of(text.begin(), text.end(), [](char16_t ch) { return ch != 0 && ch < 0x80; });
    if (!bAscii)
    {
        Require(rVariant.SetString(strDecimal.ToUtf8().c_str(), CZxVariant::CHARSET_ASCII, DT_NUMBER));
        return;
    }
    std::copy(text.begin(), text.end(), narrow.begin());
    Require(rVariant.SetString(narrow.data(), CZxVariant::CHARSET_ASCII, DT_NUMBER));
}
} // namespace

int CZxOdbcValueReader::KindOf(AdoValueKind nKind)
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

void CZxOdbcValueReader::ToVariant(const CAdoValue& value, CZxVariant& rVariant)
{
    if (value.IsNull())
    {
        rVariant = CZxVariant(KindOf(value.GetKind()));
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
        SetDecimal(value.GetText(), rVariant);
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
