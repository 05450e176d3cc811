#include "CZxOdbcValueWriter.h"

#include <vector>

#include "AdoTypes.h"
#include "CAdoSqlType.h"
#include "CNumberText.h"
#include "CZxDB2Types.h"
#include "CZxMSSQLMoment.h"
#include "CZxMessageBox.h"
#include "CZxOdbcException.h"
#include "CZxSqlText.h"
#include "values/CZxVariant.h"
#include "DBTypes.h"

namespace
{
[[noreturn]] void ThrowUnfit(const CString& strText, const CString& strColumn, const char16_t* pszWhat)
{
    CString strMessage;
    strMessage.Format(u"The value %s of column %s is %s.", strText.GetString(), strColumn.GetString(), pszWhat);
    throw CZxOdbcException(strMessage);
}

// The value of a text that is a sign and up to 18 digits and nothing else (no 64-bit overflow):
// the common case, read without the copies the general rule makes.
bool ReadPlainWholeNumber(std::u16string_view text, LONGLONG& nValue)
{
    const bool bNegative = !text.empty() && text.front() == u'-';
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+'))
        text.remove_prefix(1);
    if (text.empty() || text.size() > 18)
        return false;
    LONGLONG nDigits = 0;
    for (const char16_t ch : text)
    {
        if (ch < u'0' || ch > u'9')
            return false;
        nDigits = nDigits * 10 + (ch - u'0');
    }
    nValue = bNegative ? -nDigits : nDigits;
    return true;
}

// A whole number: digits with an optional sign and an optional fraction of zeros only, or a
// boolean word. Anything else would be cut by the server without a word.
LONGLONG ToWholeNumber(const CString& strValue, const CString& strColumn)
{
    LONGLONG nPlain = 0;
    if (ReadPlainWholeNumber(strValue.View(), nPlain))
        return nPlain;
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
        ThrowUnfit(strValue, strColumn, u"no whole number");
    return nValue;
}

// An exact decimal text with "." as the point, whatever the locale wrote.
CString ToDecimalText(const CString& strValue, const CString& strColumn)
{
    CString strText = strValue;
    strText.Trim();
    if (strText.Find(u'.') < 0)
        strText.Replace(u",", u".");
    if (!CZxSqlText::IsNumberText(strText))
        ThrowUnfit(strValue, strColumn, u"no number");
    return strText;
}

double ToDouble(const CString& strValue, const CString& strColumn)
{
    const CString strText = ToDecimalText(strValue, strColumn);
    std::size_t nEnd = 0;
    const double dValue = CNumberText::ToDouble(strText.View(), &nEnd);
    if (nEnd != static_cast<std::size_t>(strText.GetLength()))
        ThrowUnfit(strValue, strColumn, u"no number");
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
    const std::string strUtf8 = value.GetText().ToUtf8();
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

// Where the fraction's digits of a timestamp text start (after the point that follows the
// seconds), or -1.
int FractionStart(const CString& strText)
{
    const int nColon = strText.ReverseFind(u':');
    const int nPoint = nColon < 0 ? -1 : strText.Find(u'.', nColon);
    return nPoint < 0 ? -1 : nPoint + 1;
}
} // namespace

CZxOdbcValueWriter::CZxOdbcValueWriter(CRules rules) : m_rules(rules)
{
}

CAdoValue CZxOdbcValueWriter::ToAdoValue(const CZxVariant& value, const CColumn& column) const
{
    const AdoValueKind nKind = CAdoSqlType::GetValueKind(column.nSqlType);
    if (value.IsNULL())
        return CAdoValue::Null(nKind);
    if (nKind == ADO_VALUE_BINARY || value.GetType() == DT_BINARY)
        return CAdoValue::FromBinary(ToBytes(value));
    const CString strText = value.GetText();
    switch (nKind)
    {
    case ADO_VALUE_INTEGER:
        return CAdoValue::FromInteger(ToWholeNumber(strText, column.strName));
    case ADO_VALUE_DOUBLE:
        return CAdoValue::FromDouble(ToDouble(strText, column.strName));
    case ADO_VALUE_DECIMAL:
        return CAdoValue::FromDecimal(ToDecimalText(strText, column.strName));
    case ADO_VALUE_DATETIME:
        break;
    default:
        return CAdoValue::FromText(strText);
    }
    if (column.nSqlType == ADO_SQL_TYPE_DATE || column.nSqlType == ADO_SQL_DATE)
        return CAdoValue::FromDateTime(ToDateText(strText));
    CString strTrimmed = strText;
    strTrimmed.Trim();
    if (column.nSqlType == ADO_SQL_TYPE_TIME || column.nSqlType == ADO_SQL_TIME)
        return CAdoValue::FromDateTime(m_rules.bTimeKeepsFraction ? strTrimmed : ToTimeText(strTrimmed));
    return ToTimestamp(strTrimmed, column);
}

CAdoValue CZxOdbcValueWriter::ToTimestamp(const CString& strText, const CColumn& column) const
{
    if (!m_rules.bRoundToColumnDigits || column.nFractionDigits < 0 || FractionDigits(strText) <= column.nFractionDigits)
        return CAdoValue::FromDateTime(strText);
    const CString strRounded = RoundFraction(strText, column.nFractionDigits);
    if (strRounded != strText)
        WarnRounded(column);
    return CAdoValue::FromDateTime(strRounded);
}

void CZxOdbcValueWriter::WarnRounded(const CColumn& column) const
{
    if (!m_warnedColumns.insert(column.strName).second)
        return;
    CString strMessage;
    strMessage.Format(u"Column %s keeps %d digits of a second's fraction: its values with more are rounded.",
                      column.strName.GetString(), column.nFractionDigits);
    CZxMessageBox::Show(nullptr, strMessage, u"Warning", MB_ICONWARNING);
}

int CZxOdbcValueWriter::FractionDigits(const CString& strTimestamp)
{
    const int nStart = FractionStart(strTimestamp);
    if (nStart < 0)
        return 0;
    int nEnd = nStart;
    while (nEnd < strTimestamp.GetLength() && strTimestamp[nEnd] >= u'0' && strTimestamp[nEnd] <= u'9')
        ++nEnd;
    return nEnd - nStart;
}

CString CZxOdbcValueWriter::RoundFraction(const CString& strTimestamp, int nDigits)
{
    // SQL Server is the product that refuses extra digits: its own rounding, shared with its
    // script writer, carry and range ends included.
    CString strType;
    strType.Format(u"DATETIME2(%d)", nDigits);
    CString strFitted;
    return CZxMSSQLMoment::FitToType(strTimestamp, strType, strFitted) == CZxMSSQLMoment::Fit::Unreadable ? strTimestamp
                                                                                                          : strFitted;
}

CString CZxOdbcValueWriter::ToTimeText(const CString& strText)
{
    // DB2 is the product whose TIME has no fraction: its rule, shared with its script writer.
    const CString strTime = CZxDB2Types::ReadTimeOfDay(strText);
    return strTime.IsEmpty() ? strText : strTime;
}
