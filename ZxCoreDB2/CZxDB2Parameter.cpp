#include "CZxDB2Parameter.h"

#include <vector>

#include "AdoTypes.h"
#include "CAdoSqlType.h"
#include "CNumberText.h"
#include "CZxDB2Exception.h"
#include "CZxDB2Types.h"
#include "CZxFieldInfo.h"
#include "CZxSqlText.h"
#include "CZxVariant.h"
#include "DBTypes.h"

namespace
{
struct CTypeRow
{
    const char16_t* pszName;
    int nSqlType;
};

// Parameter types of the DB2 type names whose values do not travel as plain text. Large objects
// and XML get DB2's own codes: declared as long character or binary data, the driver would send
// them as LONG VARCHAR, which holds 32 KB only.
const CTypeRow kTypes[] = {
    {u"SMALLINT", ADO_SQL_SMALLINT},
    {u"INTEGER", ADO_SQL_INTEGER},
    {u"INT", ADO_SQL_INTEGER},
    {u"BIGINT", ADO_SQL_BIGINT},
    {u"BOOLEAN", ADO_SQL_BOOLEAN},
    {u"DECIMAL", ADO_SQL_DECIMAL},
    {u"DEC", ADO_SQL_DECIMAL},
    {u"NUMERIC", ADO_SQL_NUMERIC},
    {u"NUM", ADO_SQL_NUMERIC},
    {u"DECFLOAT", ADO_SQL_DECFLOAT},
    {u"REAL", ADO_SQL_REAL},
    {u"FLOAT", ADO_SQL_DOUBLE},
    {u"DOUBLE", ADO_SQL_DOUBLE},
    {u"DOUBLE PRECISION", ADO_SQL_DOUBLE},
    {u"DATE", ADO_SQL_TYPE_DATE},
    {u"TIME", ADO_SQL_TYPE_TIME},
    {u"TIMESTAMP", ADO_SQL_TYPE_TIMESTAMP},
    {u"CLOB", ADO_SQL_CLOB},
    {u"CHARACTER LARGE OBJECT", ADO_SQL_CLOB},
    {u"DBCLOB", ADO_SQL_DBCLOB},
    {u"XML", ADO_SQL_XML},
    {u"BLOB", ADO_SQL_BLOB},
    {u"BINARY LARGE OBJECT", ADO_SQL_BLOB},
    {u"BINARY", ADO_SQL_BINARY},
    {u"VARBINARY", ADO_SQL_VARBINARY},
};

CString UpperName(const CZxFieldInfo& field)
{
    CString strName = field.GetSQLType();
    strName.Trim();
    strName.MakeUpper();
    return strName;
}

[[noreturn]] void ThrowUnfit(const CString& strText, const CZxFieldInfo& field, const char16_t* pszWhat)
{
    CString strMessage;
    strMessage.Format(u"The value %s of column %s is %s.", strText.GetString(), field.GetName().GetString(), pszWhat);
    throw CZxDB2Exception(strMessage);
}

// A whole number: digits with an optional sign and an optional fraction of zeros only, or a
// boolean word. Anything else would be cut by the server without a word.
LONGLONG ToWholeNumber(const CString& strValue, const CZxFieldInfo& field)
{
    CString strText = strValue;
    strText.Trim();
    if (strText.CompareNoCase(u"true") == 0)
        return 1;
    if (strText.CompareNoCase(u"false") == 0)
        return 0;
    const int nPoint = strText.Find(u'.');
    if (nPoint >= 0 && strText.Mid(nPoint + 1).SpanIncluding(u"0") == strText.Mid(nPoint + 1))
        strText = strText.Left(nPoint);
    std::size_t nEnd = 0;
    const LONGLONG nValue = CNumberText::ToInt64(strText.View(), &nEnd);
    const bool bDigits = strText.GetLength() > 0 && strText.SpanIncluding(u"+-0123456789") == strText;
    if (!bDigits || nEnd != static_cast<std::size_t>(strText.GetLength()) || nEnd == 0)
        ThrowUnfit(strValue, field, u"no whole number");
    return nValue;
}

// An exact decimal text with "." as the point, whatever the locale wrote.
CString ToDecimalText(const CString& strValue, const CZxFieldInfo& field)
{
    CString strText = strValue;
    strText.Trim();
    if (strText.Find(u'.') < 0)
        strText.Replace(u",", u".");
    if (!CZxSqlText::IsNumberText(strText))
        ThrowUnfit(strValue, field, u"no number");
    return strText;
}

double ToDouble(const CString& strValue, const CZxFieldInfo& field)
{
    const CString strText = ToDecimalText(strValue, field);
    std::size_t nEnd = 0;
    const double dValue = CNumberText::ToDouble(strText.View(), &nEnd);
    if (nEnd != static_cast<std::size_t>(strText.GetLength()))
        ThrowUnfit(strValue, field, u"no number");
    return dValue;
}

std::vector<BYTE> ToBytes(const CZxVariant& value)
{
    if (value.GetType() == DT_BINARY)
    {
        int nLength = 0;
        const BYTE* pBytes = value.GetBuffer(nLength);
        return std::vector<BYTE>(pBytes, pBytes + nLength);
    }
    // A text bound for a binary column goes as its UTF-8 bytes.
    const std::string strUtf8 = CString(value.GetWString()).ToUtf8();
    return std::vector<BYTE>(strUtf8.begin(), strUtf8.end());
}

// The date of a date or timestamp text: "2024-01-02 00:00:00" gives "2024-01-02".
CString ToDateText(const CString& strValue)
{
    CString strText = strValue;
    strText.Trim();
    const int nBlank = strText.FindOneOf(u" T");
    return nBlank == 10 ? strText.Left(nBlank) : strText;
}

CAdoValue ToDateTimeValue(const CString& strText, int nSqlType)
{
    if (nSqlType == ADO_SQL_TYPE_DATE)
        return CAdoValue::FromDateTime(ToDateText(strText));
    if (nSqlType == ADO_SQL_TYPE_TIME)
        return CAdoValue::FromDateTime(CZxDB2Parameter::ToTimeText(strText));
    CString strTimestamp = strText;
    strTimestamp.Trim();
    return CAdoValue::FromDateTime(strTimestamp);
}

} // namespace

int CZxDB2Parameter::GetSqlType(const CZxFieldInfo& field)
{
    const CString strName = UpperName(field);
    for (const CTypeRow& row : kTypes)
    {
        if (strName == row.pszName)
            return row.nSqlType;
    }
    switch (field.GetDataType())
    {
    case DT_BINARY:
        // Character columns FOR BIT DATA hold bytes.
        return strName.Left(4) == u"CHAR" && strName.Find(u"VAR") < 0 ? ADO_SQL_BINARY : ADO_SQL_VARBINARY;
    case DT_NUMBER:
        return ADO_SQL_DECIMAL;
    case DT_BOOLEAN:
        return ADO_SQL_BOOLEAN;
    case DT_DATETIME:
        return ADO_SQL_TYPE_TIMESTAMP;
    default:
        return ADO_SQL_WVARCHAR;
    }
}

CAdoValue CZxDB2Parameter::ToAdoValue(const CZxVariant& value, const CZxFieldInfo& field)
{
    const int nSqlType = GetSqlType(field);
    const AdoValueKind nKind = CAdoSqlType::GetValueKind(nSqlType);
    if (value.IsNULL())
        return CAdoValue::Null(nKind);
    if (nKind == ADO_VALUE_BINARY)
        return CAdoValue::FromBinary(ToBytes(value));
    const CString strText(value.GetWString());
    switch (nKind)
    {
    case ADO_VALUE_INTEGER:
        return CAdoValue::FromInteger(ToWholeNumber(strText, field));
    case ADO_VALUE_DOUBLE:
        return CAdoValue::FromDouble(ToDouble(strText, field));
    case ADO_VALUE_DECIMAL:
        return CAdoValue::FromDecimal(ToDecimalText(strText, field));
    case ADO_VALUE_DATETIME:
        return ToDateTimeValue(strText, nSqlType);
    default:
        return CAdoValue::FromText(strText);
    }
}

CString CZxDB2Parameter::ToTimeText(const CString& strText)
{
    const CString strTime = CZxDB2Types::ReadTimeOfDay(strText);
    return strTime.IsEmpty() ? strText : strTime;
}
