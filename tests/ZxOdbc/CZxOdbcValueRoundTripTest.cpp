#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AdoTypes.h"
#include "CAdoOdbcConnection.h"
#include "CAdoParameter.h"
#include "CTempFolder.h"
#include "CZxOdbcValueReader.h"
#include "CZxOdbcValueWriter.h"
#include "values/CZxVariant.h"
#include "DBTypes.h"
#include "IAdoRecordset.h"

// Values written through the value writer into a real database and read back through the value
// reader, compared exactly: the SQLite ODBC driver on a file of the test's own, and the test
// PostgreSQL server (ORVANE_TEST_PG) in a schema of the test's own.
namespace
{
struct CDatabase
{
    const char* pszName;
    const char* pszEnvironment;     // null: a SQLite file
};

// One value: the column type in each database (null: the database cannot keep this value exactly,
// and the case is not run there), the parameter's SQL type, the value written, and the text and
// kind read back; a null text writes and expects NULL.
struct CValueCase
{
    const char* pszName;
    const char16_t* pszSqliteType;
    const char16_t* pszPostgresType;
    int nSqlType;
    int nKind;
    const char16_t* pszWritten;
    const char16_t* pszRead;
};

const BYTE kBytes[] = {0x00, 0x27, 0xFF};

// SQLite keeps 15 significant digits of a number in a NUMERIC column, so the long decimals run on
// PostgreSQL only; PostgreSQL keeps 6 digits of a second's fraction, and its driver cuts the rest.
const CValueCase kCases[] = {
    {"Quotes", u"TEXT", u"text", ADO_SQL_WVARCHAR, DT_TEXT, u"O'Brien said \"hi\"", u"O'Brien said \"hi\""},
    {"LineBreaks", u"TEXT", u"text", ADO_SQL_WVARCHAR, DT_TEXT, u"one\r\ntwo\nthree", u"one\r\ntwo\nthree"},
    {"BeyondTheBmp", u"TEXT", u"text", ADO_SQL_WVARCHAR, DT_TEXT, u"smile \U0001F600 end", u"smile \U0001F600 end"},
    {"EmptyText", u"TEXT", u"text", ADO_SQL_WVARCHAR, DT_TEXT, u"", u""},
    {"NullText", u"TEXT", u"text", ADO_SQL_WVARCHAR, DT_TEXT, nullptr, nullptr},
    {"Bytes", u"BLOB", u"bytea", ADO_SQL_LONGVARBINARY, DT_BINARY, u"bytes", u"bytes"},
    {"NullBytes", u"BLOB", u"bytea", ADO_SQL_LONGVARBINARY, DT_BINARY, nullptr, nullptr},
    {"Decimal31", nullptr, u"numeric(31,10)", ADO_SQL_DECIMAL, DT_NUMBER, u"-123456789012345678901.0123456789",
     u"-123456789012345678901.0123456789"},
    {"Decimal38", nullptr, u"numeric(38,10)", ADO_SQL_DECIMAL, DT_NUMBER, u"1234567890123456789012345678.0123456789",
     u"1234567890123456789012345678.0123456789"},
    {"NullDecimal", u"NUMERIC(31,10)", u"numeric(31,10)", ADO_SQL_DECIMAL, DT_NUMBER, nullptr, nullptr},
    {"BigintTop", u"INTEGER", u"bigint", ADO_SQL_BIGINT, DT_NUMBER, u"9223372036854775807", u"9223372036854775807"},
    {"BigintBottom", u"INTEGER", u"bigint", ADO_SQL_BIGINT, DT_NUMBER, u"-9223372036854775808",
     u"-9223372036854775808"},
    {"NullBigint", u"INTEGER", u"bigint", ADO_SQL_BIGINT, DT_NUMBER, nullptr, nullptr},
    {"Double", u"DOUBLE", u"double precision", ADO_SQL_DOUBLE, DT_NUMBER, u"0.1", u"0.1"},
    {"Timestamp6", u"TIMESTAMP", u"timestamp(6)", ADO_SQL_TYPE_TIMESTAMP, DT_DATETIME, u"2024-02-29 23:59:58.123456",
     u"2024-02-29 23:59:58.123456"},
    {"Timestamp12", nullptr, u"timestamp(6)", ADO_SQL_TYPE_TIMESTAMP, DT_DATETIME,
     u"2024-02-29 23:59:58.123456789012", u"2024-02-29 23:59:58.123456"},
    {"NullTimestamp", u"TIMESTAMP", u"timestamp(6)", ADO_SQL_TYPE_TIMESTAMP, DT_DATETIME, nullptr, nullptr},
    {"Date", u"DATE", u"date", ADO_SQL_TYPE_DATE, DT_DATETIME, u"2024-02-29", u"2024-02-29"},
    {"NullDate", u"DATE", u"date", ADO_SQL_TYPE_DATE, DT_DATETIME, nullptr, nullptr},
    {"Time", u"TIME", u"time(0)", ADO_SQL_TYPE_TIME, DT_DATETIME, u"23:59:58", u"23:59:58"},
    {"NullTime", u"TIME", u"time(0)", ADO_SQL_TYPE_TIME, DT_DATETIME, nullptr, nullptr},
};

class CZxOdbcValueRoundTripTest : public ::testing::TestWithParam<CDatabase>
{
protected:
    void SetUp() override
    {
        if (GetParam().pszEnvironment == nullptr)
        {
            m_connection.Open(u"Driver=SQLite3;Database=" + m_folder.PathText("values.sqlite") + u";");
            return;
        }
        const char* pszServer = std::getenv(GetParam().pszEnvironment);
        if (pszServer == nullptr || *pszServer == '\0')
            GTEST_SKIP() << GetParam().pszEnvironment << " is not set";
        m_connection.Open(CString(pszServer));
        m_connection.ExecuteSQL(u"DROP SCHEMA IF EXISTS odbc_values CASCADE");
        m_connection.ExecuteSQL(u"CREATE SCHEMA odbc_values");
        m_connection.ExecuteSQL(u"SET search_path TO odbc_values");
        m_bPostgres = true;
    }
    void TearDown() override
    {
        if (m_bPostgres)
            m_connection.ExecuteSQL(u"DROP SCHEMA odbc_values CASCADE");
    }

    // The value a case writes, as the engine holds it.
    static CZxVariant Written(const CValueCase& c)
    {
        if (c.pszWritten == nullptr)
            return CZxVariant(c.nKind);
        if (c.nKind == DT_BINARY)
            return CZxVariant(kBytes, 3, DT_BINARY);
        return CZxVariant(c.pszWritten, c.nKind == DT_TEXT ? DT_TEXT : DT_NUMBER);
    }

    // Writes the value into a new table of the case's column type and reads it back.
    CZxVariant RoundTrip(const CValueCase& c, const char16_t* pszType)
    {
        m_connection.ExecuteSQL(u"DROP TABLE IF EXISTS vals");
        m_connection.ExecuteSQL(u"CREATE TABLE vals (v " + CString(pszType) + u")");
        const CZxOdbcValueWriter writer(CZxOdbcValueWriter::CRules{.bTimeKeepsFraction = TRUE, .bRoundToColumnDigits = TRUE});
        std::unique_ptr<IAdoCommand> pInsert = m_connection.CreateCommand(u"INSERT INTO vals (v) VALUES (?)");
        pInsert->AppendParameter(CAdoParameter(c.nSqlType));
        pInsert->SetParameterValue(0, writer.ToAdoValue(Written(c), {u"v", c.nSqlType, -1}));
        pInsert->Execute();
        std::unique_ptr<IAdoRecordset> pRows = m_connection.Execute(u"SELECT v FROM vals");
        CZxVariant read;
        CZxOdbcValueReader::ToVariant(pRows->GetValue(0), read);
        return read;
    }

    CTempFolder m_folder;
    CAdoOdbcConnection m_connection;
    bool m_bPostgres = false;
};

TEST_P(CZxOdbcValueRoundTripTest, EveryValueAndNullIsReadBackExactlyWithItsColumnsKind)
{
    for (const CValueCase& c : kCases)
    {
        const char16_t* pszType = m_bPostgres ? c.pszPostgresType : c.pszSqliteType;
        if (pszType == nullptr)
            continue;
        SCOPED_TRACE(c.pszName);
        const CZxVariant read = RoundTrip(c, pszType);
        EXPECT_EQ(read.GetType(), c.nKind);
        if (c.pszRead == nullptr)
        {
            EXPECT_TRUE(read.IsNULL());
            continue;
        }
        ASSERT_FALSE(read.IsNULL());
        if (c.nKind == DT_BINARY)
        {
            int nLength = 0;
            const BYTE* pBytes = read.GetBuffer(nLength);
            EXPECT_EQ(std::vector<BYTE>(pBytes, pBytes + nLength), std::vector<BYTE>(std::begin(kBytes), std::end(kBytes)));
        }
        else
        {
            EXPECT_EQ(CString(read.GetWString()).ToUtf8(), CString(c.pszRead).ToUtf8());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, CZxOdbcValueRoundTripTest,
                         ::testing::Values(CDatabase{"SQLite", nullptr}, CDatabase{"PostgreSQL", "ORVANE_TEST_PG"}),
                         [](const ::testing::TestParamInfo<CDatabase>& param) { return std::string(param.param.pszName); });
} // namespace
