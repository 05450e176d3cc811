#include "CZxOdbcValueReader.h"

#include "CZxOdbcException.h"
#include "CZxVariant.h"
#include "DBTypes.h"

namespace
{
// A setter's result: 0 when memory ran out, which must not pass as a NULL value.
void Require(int nResult)
{
    if (nResult == 0)
        throw CZxOdbcException(CZxOdbcException::OUT_OF_MEMORY);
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
