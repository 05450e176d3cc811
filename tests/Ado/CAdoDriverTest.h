#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "CAdoOdbcConnection.h"
#include "CAdoTestDatabase.h"

// A connection to one of the test databases, open for each test. Tables made with CreateTable
// are dropped before and after the test, so a run that stopped halfway leaves nothing behind.
class CAdoDriverTest : public ::testing::TestWithParam<CAdoTestDatabase>
{
protected:
    void SetUp() override;
    void TearDown() override;

    const CAdoTestDatabase& Database() const { return GetParam(); }
    // The connection string of the test database; empty when it is not configured.
    const CString& ConnectionString() const { return m_strConnectionString; }
    // Drops the table if it exists and creates it with the column definitions.
    void CreateTable(const CString& strTable, const CString& strColumns);
    void ExecuteIgnoringErrors(const CString& strSql);
    // The values of one column over all rows of a query, as text ("NULL" for NULL).
    std::vector<std::string> ColumnTexts(const CString& strSql, int nColumn);

    CAdoOdbcConnection m_connection;

private:
    CString m_strConnectionString;
    std::string m_strSqliteFile;
    std::vector<CString> m_tables;
};

// Names a parameterized test after its database.
std::string DatabaseName(const ::testing::TestParamInfo<CAdoTestDatabase>& info);

// The value as text for comparisons: integers in decimal, bytes in hex, NULL as "NULL".
std::string ValueText(const CAdoValue& value);
