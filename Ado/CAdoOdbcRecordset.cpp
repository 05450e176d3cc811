#include "CAdoOdbcRecordset.h"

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

// nValue as printf's "%0*d" writes it: at least nWidth characters, zeros after a sign. Every
// date of a result passes here, so its digits are written straight into the text.
void AppendPadded(std::u16string& str, long long nValue, int nWidth)
{
    char16_t szDigits[24];
    char16_t* pStart = szDigits + sizeof szDigits / sizeof szDigits[0];
    unsigned long long nMagnitude =
        nValue < 0 ? 0ULL - static_cast<unsigned long long>(nValue) : static_cast<unsigned long long>(nValue);
    do
    {
        *--pStart = static_cast<char16_t>(u'0' + nMagnitude % 10);
        nMagnitude /= 10;
    } while (nMagnitude != 0);
    const int nDigits = static_cast<int>(szDigits + sizeof szDigits / sizeof szDigits[0] - pStart);
    if (nValue < 0)
    {
        str += u'-';
        --nWidth;
    }
    if (nDigits < nWidth)
        str.append(static_cast<std::size_t>(nWidth - nDigits), u'0');
    str.append(pStart, static_cast<std::size_t>(nDigits));
}

// YYYY-MM-DD
void AppendDate(std::u16string& str, SQLSMALLINT nYear, SQLUSMALLINT nMonth, SQLUSMALLINT nDay)
{
    AppendPadded(str, nYear, 4);
    str += u'-';
    AppendPadded(str, nMonth, 2);
    str += u'-';
    AppendPadded(str, nDay, 2);
}

// HH:MM:SS
void AppendTime(std::u16string& str, SQLUSMALLINT nHour, SQLUSMALLINT nMinute, SQLUSMALLINT nSecond)
{
    AppendPadded(str, nHour, 2);
    str += u':';
    AppendPadded(str, nMinute, 2);
    str += u':';
    AppendPadded(str, nSecond, 2);
}

// Nanoseconds as ".fffffffff" without trailing zeros; nothing for whole seconds.
void AppendFraction(std::u16string& str, SQLUINTEGER nNanoseconds)
{
    if (nNanoseconds == 0)
        return;
    str += u'.';
    AppendPadded(str, nNanoseconds, 9);
    while (str.back() == u'0')
        str.pop_back();
}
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
    m_text = std::vector<BYTE>();
    m_stamp = std::u16string();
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
        m_text.clear();
        if (ReadChunks(nColumn, SQL_C_BINARY, 0, m_text))
            value.SetBinary(m_text.data(), m_text.size());
        else
            value.SetNull(nKind);
        return;
    case ADO_VALUE_DECIMAL:
    case ADO_VALUE_TEXT:
        break;
    }
    // Decimals are read as the driver's text, which keeps every digit.
    ReadText(nColumn, nKind, value);
}

BOOL CAdoOdbcRecordset::ReadText(unsigned short nColumn, AdoValueKind nKind, CAdoValue& value)
{
    m_text.clear();
    if (!ReadChunks(nColumn, SQL_C_WCHAR, sizeof(SQLWCHAR), m_text))
    {
        value.SetNull(nKind);
        return FALSE;
    }
    value.SetText(nKind, reinterpret_cast<const char16_t*>(m_text.data()), m_text.size() / sizeof(SQLWCHAR));
    return TRUE;
}

void CAdoOdbcRecordset::ReadDateTime(unsigned short nColumn, int nSqlType, CAdoValue& value)
{
    const CAdoOdbcHandle& statement = *m_pStatement;
    m_stamp.clear();
    if (nSqlType == SQL_TYPE_DATE || nSqlType == SQL_DATE)
    {
        SQL_DATE_STRUCT date{};
        if (!ReadFixed(statement, nColumn, SQL_C_TYPE_DATE, date))
            return value.SetNull(ADO_VALUE_DATETIME);
        AppendDate(m_stamp, date.year, date.month, date.day);
        return value.SetText(ADO_VALUE_DATETIME, m_stamp.data(), m_stamp.size());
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
    AppendDate(m_stamp, stamp.year, stamp.month, stamp.day);
    m_stamp += u' ';
    AppendTime(m_stamp, stamp.hour, stamp.minute, stamp.second);
    AppendFraction(m_stamp, stamp.fraction);
    value.SetText(ADO_VALUE_DATETIME, m_stamp.data(), m_stamp.size());
}

BOOL CAdoOdbcRecordset::ReadChunks(unsigned short nColumn, short nCType, std::size_t nTerminatorBytes,
                                   std::vector<BYTE>& data)
{
    m_chunk.resize(CHUNK_BYTES);
    const std::size_t nRoom = m_chunk.size() - nTerminatorBytes;
    for (;;)
    {
        SQLLEN nIndicator = 0;
        const SQLRETURN nReturn = SQLGetData(m_pStatement->Get(), nColumn, nCType, m_chunk.data(),
                                             static_cast<SQLLEN>(m_chunk.size()), &nIndicator);
        if (nReturn == SQL_NO_DATA)
        {
            // The previous chunk was the last one.
            return TRUE;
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
        data.insert(data.end(), m_chunk.begin(), m_chunk.begin() + static_cast<std::ptrdiff_t>(nBytes));
        if (!bMore)
        {
            return TRUE;
        }
    }
}
