/*
 * Opens a connection to one test database before each test and removes afterwards what the test
 * made. A database that names no environment variable runs on SQLite in a temporary file; the
 * others take their connection string from the variable, and the test is skipped when that is
 * unset or empty. CreateTable notes each table so that TearDown can drop it while the connection
 * is still open. ValueText gives values one text form, so that ColumnTexts can be compared with
 * the same expected strings for each driver.
 */
#include "CAdoDriverTest.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "CAdoException.h"
#include "CNumberText.h"
#include "CTestTools.h"

void CAdoDriverTest::SetUp()
{
    if (Database().pszEnvironment == nullptr)
    {
        ORVANE_REQUIRE_TOOL(CTestTools::SqliteOdbcMissing());
        // mkstemp creates the file and writes its name over the six X's, so the string must be
        // writable. Only the name is needed, and the descriptor is closed at once.
        std::string strPattern = (std::filesystem::temp_directory_path() / "orvane-ado-XXXXXX").string();
        const int nFile = mkstemp(strPattern.data());
        ASSERT_GE(nFile, 0);
        close(nFile);
        m_strSqliteFile = strPattern;
        m_strConnectionString =
            CString(u"Driver=SQLite3;Database=") + CString(m_strSqliteFile) + u";" + Database().pszSqliteKeys;
    }
    else
    {
        // The run brings its PostgreSQL server; a DB2 server is the developer's to configure.
        if (std::string(Database().pszEnvironment) == "ORVANE_TEST_PG")
            ORVANE_REQUIRE_TOOL(CTestTools::PostgresMissing());
        const char* pszConnection = std::getenv(Database().pszEnvironment);
        if (pszConnection == nullptr || *pszConnection == '\0')
        {
            GTEST_SKIP() << Database().pszEnvironment << " is not set: no " << Database().pszName << " server to test against";
        }
        m_strConnectionString = CString(pszConnection);
    }
    m_connection.Open(m_strConnectionString);
}

void CAdoDriverTest::TearDown()
{
    // GoogleTest calls TearDown after a skipped or failed SetUp too, so the connection may never
    // have been opened.
    if (m_connection.IsOpen())
    {
        for (const CString& strTable : m_tables)
        {
            ExecuteIgnoringErrors(u"DROP TABLE " + strTable);
        }
    }
    m_connection.Close();
    if (!m_strSqliteFile.empty())
    {
        std::remove(m_strSqliteFile.c_str());
    }
}

void CAdoDriverTest::CreateTable(const CString& strTable, const CString& strColumns)
{
    ExecuteIgnoringErrors(u"DROP TABLE " + strTable);
    m_connection.ExecuteSQL(u"CREATE TABLE " + strTable + u" (" + strColumns + u")");
    // Reached only when the CREATE succeeded, as a failing one throws.
    m_tables.push_back(strTable);
}

void CAdoDriverTest::ExecuteIgnoringErrors(const CString& strSql)
{
    try
    {
        m_connection.ExecuteSQL(strSql);
    }
    catch (const CAdoException&)
    {
        // The object did not exist.
    }
}

std::vector<std::string> CAdoDriverTest::ColumnTexts(const CString& strSql, int nColumn)
{
    std::vector<std::string> texts;
    std::unique_ptr<IAdoRecordset> pRows = m_connection.Execute(strSql);
    for (; !pRows->IsEOF(); pRows->MoveNext())
    {
        texts.push_back(ValueText(pRows->GetValue(nColumn)));
    }
    return texts;
}

std::string DatabaseName(const ::testing::TestParamInfo<CAdoTestDatabase>& info)
{
    return info.param.pszName;
}

std::string ValueText(const CAdoValue& value)
{
    if (value.IsNull())
    {
        return "NULL";
    }
    switch (value.GetKind())
    {
    case ADO_VALUE_INTEGER:
        return std::to_string(value.GetInteger());
    case ADO_VALUE_DOUBLE:
        return CNumberText::FromDouble(value.GetDouble()).ToUtf8();
    case ADO_VALUE_BINARY:
    {
        std::string strHex;
        for (BYTE by : value.GetBinary())
        {
            // Two hex digits and the terminating zero.
            char szByte[3];
            std::snprintf(szByte, sizeof szByte, "%02x", by);
            strHex += szByte;
        }
        return strHex;
    }
    default:
        return value.GetText().ToUtf8();
    }
}
