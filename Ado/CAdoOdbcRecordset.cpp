#include "CAdoOdbcRecordset.h"

#include <iterator>
#include <string>

#include "AdoOdbcApi.h"
#include "CAdoOdbcText.h"

namespace
{
// Large enough for most values in one call, small enough to keep per recordset.
constexpr std::size_t CHUNK_BYTES = 64 * 1024;

// Reads a fixed-size value; FALSE when it is NULL.
template <typename T>
BOOL ReadFixed(const CAdoOdbcHandle& statement, SQLUSMALLINT nColumn, SQLSMALLINT nCType, T& value)
{
    SQLLEN nIndicator = 0;
    statement.Check(SQLGetData(statement.Get(), nColumn, nCType, &value, sizeof value, &nIndicator), u"SQLGetData");
    return nIndicator != SQL_NULL_DATA;
}

// A date's or time's text, written digit by digit into a buffer of its own: every date of a
// result passes here.
class CStampText
{
public:
    // nValue as printf's "%0*d" writes it: at least nWidth characters, zeros after a sign.
    CStampText& Padded(long long nValue, int nWidth)
    {
        char16_t szDigits[24];
        char16_t* pStart = std::end(szDigits);
        unsigned long long nMagnitude =
            nValue < 0 ? 0ULL - static_cast<unsigned long long>(nValue) : static_cast<unsigned long long>(nValue);
        do
        {
            *--pStart = static_cast<char16_t>(u'0' + nMagnitude % 10);
            nMagnitude /= 10;
        } while (nMagnitude != 0);
        if (nValue < 0)
        {
            Put(u'-');
            --nWidth;
        }
        for (int nDigits = static_cast<int>(std::end(szDigits) - pStart); nDigits < nWidth; ++nDigits)
            Put(u'0');
        while (pStart != std::end(szDigits))
            Put(*pStart++);
        return *this;
    }
    CStampText& Put(char16_t ch)
    {
        m_szText[m_nLength++] = ch;
        return *this;
    }
    // YYYY-MM-DD
    CStampText& Date(SQLSMALLINT nYear, SQLUSMALLINT nMonth, SQLUSMALLINT nDay)
    {
        return Padded(nYear, 4).Put(u'-').Padded(nMonth, 2).Put(u'-').Padded(nDay, 2);
    }
    // HH:MM:SS
    CStampText& Time(SQLUSMALLINT nHour, SQLUSMALLINT nMinute, SQLUSMALLINT nSecond)
    {
        return Padded(nHour, 2).Put(u':').Padded(nMinute, 2).Put(u':').Padded(nSecond, 2);
    }
    // Nanoseconds as ".fffffffff" without trailing zeros; nothing for whole seconds.
    CStampText& Fraction(SQLUINTEGER nNanoseconds)
    {
        if (nNanoseconds == 0)
            return *this;
        Put(u'.').Padded(nNanoseconds, 9);
        while (m_szText[m_nLength - 1] == u'0')
            --m_nLength;
        return *this;
    }
    void SetInto(CAdoValue& value) const { value.SetText(ADO_VALUE_DATETIME, m_szText, m_nLength); }

private:
    // The longest text the structures can hold: a signed year of 5 digits, 5 for each other
    // part, 10 for the fraction and 6 separators.
    char16_t m_szText[64];
    std::size_t m_nLength = 0;
};
} // namespace

CAdoOdbcRecordset::CAdoOdbcRecordset(std::shared_ptr<CAdoOdbcHandle> pStatement)
    : CAdoCachedRecordset(DescribeColumns(*pStatement)), m_pStatement(std::move(pStatement))
{
    if (GetFieldCount() == 0)
    {
        m_pStatement.reset();
    }
}

std::vector<CAdoField> CAdoOdbcRecordset::DescribeColumns(const CAdoOdbcHandle& statement)
{
    SQLSMALLINT nColumns = 0;
    statement.Check(SQLNumResultCols(statement.Get(), &nColumns), u"SQLNumResultCols");
    std::vector<CAdoField> fields;
    std::vector<SQLWCHAR> name(256);
    for (SQLUSMALLINT nColumn = 1; nColumn <= nColumns; ++nColumn)
    {
        SQLSMALLINT nNameLength = 0;
        SQLSMALLINT nSqlType = 0;
        SQLULEN nSize = 0;
        SQLSMALLINT nScale = 0;
        SQLSMALLINT nNullable = 0;
        auto describe = [&]
        {
            return SQLDescribeColW(statement.Get(), nColumn, name.data(), static_cast<SQLSMALLINT>(name.size()),
                                   &nNameLength, &nSqlType, &nSize, &nScale, &nNullable);
        };
        SQLRETURN nReturn = describe();
        if (SQL_SUCCEEDED(nReturn) && nNameLength >= static_cast<SQLSMALLINT>(name.size()))
        {
            name.resize(nNameLength + 1);
            nReturn = describe();
        }
        statement.Check(nReturn, u"SQLDescribeColW");
        CAdoField& field = fields.emplace_back(CAdoOdbcText::FromTerminated(name.data(), name.size()), nSqlType,
                                               static_cast<LONGLONG>(nSize), nScale, nNullable != SQL_NO_NULLS);
        // A driver that cannot tell says so with an error; the column then counts as not numbered.
        SQLLEN nAutoIncrement = SQL_FALSE;
        if (SQL_SUCCEEDED(SQLColAttributeW(statement.Get(), nColumn, SQL_DESC_AUTO_UNIQUE_VALUE, nullptr, 0, nullptr,
                                           &nAutoIncrement)))
            field.SetAutoIncrement(nAutoIncrement == SQL_TRUE);
    }
    return fields;
}

BOOL CAdoOdbcRecordset::FetchRow(std::vector<CAdoValue>& row)
{
    if (!m_pStatement)
    {
        return FALSE;
    }
    const SQLRETURN nReturn = SQLFetch(m_pStatement->Get());
    if (nReturn == SQL_NO_DATA)
    {
        return FALSE;
    }
    m_pStatement->Check(nReturn, u"SQLFetch");
    const int nFields = GetFieldCount();
    row.resize(static_cast<std::size_t>(nFields));
    // Columns are read in ascending order, the only order every driver allows.
    for (int i = 0; i < nFields; ++i)
    {
        ReadValue(static_cast<unsigned short>(i + 1), GetField(i), row[static_cast<std::size_t>(i)]);
    }
    return TRUE;
}

void CAdoOdbcRecordset::ReleaseSource()
{
    m_pStatement.reset();
    m_chunk = std::vector<BYTE>();
    m_long = std::vector<BYTE>();
}

void CAdoOdbcRecordset::ReadValue(unsigned short nColumn, const CAdoField& field, CAdoValue& value)
{
    const AdoValueKind nKind = field.GetValueKind();
    switch (nKind)
    {
    case ADO_VALUE_INTEGER:
    {
        SQLBIGINT nValue = 0;
        if (ReadFixed(*m_pStatement, nColumn, SQL_C_SBIGINT, nValue))
            value.SetInteger(nValue);
        else
            value.SetNull(nKind);
        return;
    }
    case ADO_VALUE_DOUBLE:
    {
        SQLDOUBLE dValue = 0.0;
        if (ReadFixed(*m_pStatement, nColumn, SQL_C_DOUBLE, dValue))
            value.SetDouble(dValue);
        else
            value.SetNull(nKind);
        return;
    }
    case ADO_VALUE_DATETIME:
        ReadDateTime(nColumn, field.GetSqlType(), value);
        return;
    case ADO_VALUE_BINARY:
    {
        const BYTE* pBytes = nullptr;
        std::size_t nLength = 0;
        if (ReadChunks(nColumn, SQL_C_BINARY, 0, pBytes, nLength))
            value.SetBinary(pBytes, nLength);
        else
            value.SetNull(nKind);
        return;
    }
    case ADO_VALUE_DECIMAL:
    case ADO_VALUE_TEXT:
        break;
    }
    // Decimals are read as the driver's text, which keeps every digit.
    ReadText(nColumn, nKind, value);
}

BOOL CAdoOdbcRecordset::ReadText(unsigned short nColumn, AdoValueKind nKind, CAdoValue& value)
{
    const BYTE* pBytes = nullptr;
    std::size_t nLength = 0;
    if (!ReadChunks(nColumn, SQL_C_WCHAR, sizeof(SQLWCHAR), pBytes, nLength))
    {
        value.SetNull(nKind);
        return FALSE;
    }
    value.SetText(nKind, reinterpret_cast<const char16_t*>(pBytes), nLength / sizeof(SQLWCHAR));
    return TRUE;
}

void CAdoOdbcRecordset::ReadDateTime(unsigned short nColumn, int nSqlType, CAdoValue& value)
{
    const CAdoOdbcHandle& statement = *m_pStatement;
    if (nSqlType == SQL_TYPE_DATE || nSqlType == SQL_DATE)
    {
        SQL_DATE_STRUCT date{};
        if (!ReadFixed(statement, nColumn, SQL_C_TYPE_DATE, date))
            return value.SetNull(ADO_VALUE_DATETIME);
        return CStampText().Date(date.year, date.month, date.day).SetInto(value);
    }
    if (nSqlType == SQL_TYPE_TIME || nSqlType == SQL_TIME)
    {
        // ODBC's time structure has no fraction of a second: the driver's text keeps it.
        if (!ReadText(nColumn, ADO_VALUE_DATETIME, value))
            return;
        CString strTime = value.GetText();
        strTime.Trim();
        return value.SetText(ADO_VALUE_DATETIME, strTime.GetString(), static_cast<std::size_t>(strTime.GetLength()));
    }
    SQL_TIMESTAMP_STRUCT stamp{};
    if (!ReadFixed(statement, nColumn, SQL_C_TYPE_TIMESTAMP, stamp))
    {
        return value.SetNull(ADO_VALUE_DATETIME);
    }
    // YYYY-MM-DD HH:MM:SS.fffffffff
    CStampText()
        .Date(stamp.year, stamp.month, stamp.day)
        .Put(u' ')
        .Time(stamp.hour, stamp.minute, stamp.second)
        .Fraction(stamp.fraction)
        .SetInto(value);
}

BOOL CAdoOdbcRecordset::ReadChunks(unsigned short nColumn, short nCType, std::size_t nTerminatorBytes,
                                   const BYTE*& pBytes, std::size_t& nLength)
{
    m_chunk.resize(CHUNK_BYTES);
    const std::size_t nRoom = m_chunk.size() - nTerminatorBytes;
    // Most values fit one chunk and are taken from it where the driver wrote them; a longer one
    // is gathered in m_long.
    BOOL bGathered = FALSE;
    for (;;)
    {
        SQLLEN nIndicator = 0;
        const SQLRETURN nReturn = SQLGetData(m_pStatement->Get(), nColumn, nCType, m_chunk.data(),
                                             static_cast<SQLLEN>(m_chunk.size()), &nIndicator);
        if (nReturn == SQL_NO_DATA)
        {
            // The previous chunk was the last one.
            break;
        }
        m_pStatement->Check(nReturn, u"SQLGetData");
        if (nIndicator == SQL_NULL_DATA)
        {
            return FALSE;
        }
        // A chunk that filled the buffer says so with a warning and the remaining length, or
        // SQL_NO_TOTAL when the driver does not know it.
        const BOOL bMore = nReturn == SQL_SUCCESS_WITH_INFO &&
                           (nIndicator == SQL_NO_TOTAL || static_cast<std::size_t>(nIndicator) > nRoom);
        if (!bMore && nIndicator < 0)
        {
            throw CAdoException(0, u"The driver returned a value without its length.");
        }
        const std::size_t nBytes = bMore ? nRoom : static_cast<std::size_t>(nIndicator);
        if (!bMore && !bGathered)
        {
            pBytes = m_chunk.data();
            nLength = nBytes;
            return TRUE;
        }
        if (!bGathered)
            m_long.clear();
        bGathered = TRUE;
        m_long.insert(m_long.end(), m_chunk.begin(), m_chunk.begin() + static_cast<std::ptrdiff_t>(nBytes));
        if (!bMore)
            break;
    }
    if (!bGathered)
        m_long.clear();
    pBytes = m_long.data();
    nLength = m_long.size();
    return TRUE;
}
