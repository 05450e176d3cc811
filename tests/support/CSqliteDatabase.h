#pragma once
#include <memory>
#include <string>
#include <vector>

#include "CString.h"

class CAdoOdbcConnection;

// A SQLite database read and written through the SQLite ODBC driver, as the program reaches
// SQLite: a file, or ":memory:" for a private database that is gone with the object. Driver
// failures throw the Ado layer's exception; CTestTools::SqliteOdbcMissing tells first whether
// the driver is there.
class CSqliteDatabase
{
public:
    using CRows = std::vector<std::vector<std::string>>;

    explicit CSqliteDatabase(const CString& strFile);
    ~CSqliteDatabase();

    // One statement that gives no rows.
    void Execute(const std::string& strStatement);
    // A query's rows, each value as text and NULL as pszNull.
    CRows Query(const std::string& strQuery, const char* pszNull);

private:
    // Held apart so that a test of a layer above the Ado layer need not name it.
    std::unique_ptr<CAdoOdbcConnection> m_pConnection;
};
