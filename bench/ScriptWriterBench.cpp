// Script-writing throughput: one table of mixed columns (integers, a decimal, text with quotes
// and line breaks, a nullable text, a timestamp, a double, bytes) written as a SQL Server and a
// DB2 script, single rows and bulk, beside `sqlite3 .dump` of the same rows in a SQLite file
// and `pg_dump --inserts` of them in the test PostgreSQL (ORVANE_TEST_PG, as
// scripts/start-test-postgres prints it). BENCH_ROWS sets the row count (1000000). The
// allocations per row count the making of the rows as well as their writing.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "BenchResult.h"
#include "CZxDB2DumpDatabaseConnection.h"
#include "CZxDB2DumpFieldInfo.h"
#include "CZxDB2DumpIndexFieldInfo.h"
#include "CZxDB2DumpIndexInfo.h"
#include "CZxDB2DumpRecordset.h"
#include "CZxDB2DumpTable.h"
#include "CZxDB2DumpTableInfo.h"
#include "CZxDB2DumpTableSet.h"
#include "CZxMSSQLDumpDatabaseConnection.h"
#include "CZxMSSQLDumpFieldInfo.h"
#include "CZxMSSQLDumpIndexFieldInfo.h"
#include "CZxMSSQLDumpIndexInfo.h"
#include "CZxMSSQLDumpRecordset.h"
#include "CZxMSSQLDumpTable.h"
#include "CZxMSSQLDumpTableInfo.h"
#include "CZxMSSQLDumpTableSet.h"
#include "values/CZxVariant.h"
#include "ZxDB2Dump.h"
#include "ZxMSSQLDump.h"

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A column's position links its name here, its type in CFamily and its value in MakeRow, so adding
// or moving one means changing them all, and both CREATE TABLE statements in main.
constexpr int COLUMNS = 8;
// The labels in main that say "bulk of 500" repeat this number as text.
constexpr int BULK_ROWS = 500;
const char* const COLUMN_NAMES[COLUMNS] = {"id", "qty", "price", "name", "note", "created", "ratio", "data"};
const int KINDS[COLUMNS] = {DT_NUMBER, DT_NUMBER, DT_NUMBER, DT_TEXT, DT_TEXT, DT_DATETIME, DT_NUMBER, DT_BINARY};

// Row i as every peer makes it: the same formulas in SQLite's and PostgreSQL's SQL below.
void MakeRow(long nRow, CZxVariant* pValues)
{
    char szText[96];
    pValues[0].SetLong(nRow, DT_NUMBER);
    // The remainder runs from 0 to 100002, so quantities lie between -50000 and 50002 and negative
    // numbers are written too; row 1 gives -42081.
    pValues[1].SetLong((nRow * 7919) % 100003 - 50000, DT_NUMBER);
    // Whole cents avoid rounding through a double. The two-digit padding matters: row 13 has 403
    // cents and must read 4.03, not 4.3.
    const long nCents = (nRow * 31) % 1000000;
    std::snprintf(szText, sizeof(szText), "%ld.%02ld", nCents / 100, nCents % 100);
    pValues[2].SetString(szText, CZxVariant::CHARSET_ASCII, DT_NUMBER);
    // The quote, the line break and the double quotes make the writers handle characters that need
    // care in a script.
    std::snprintf(szText, sizeof(szText), "O'Brien %ld\n\"line\" two", nRow);
    pValues[3].SetString(szText, CZxVariant::CHARSET_UTF8, DT_TEXT);
    // Every fourth row has no note, like the CASE in both SQL statements. Assigning a new variant
    // also clears the note that a reused buffer held from an earlier row.
    if (nRow % 4 == 0)
        pValues[4] = CZxVariant(DT_TEXT);
    else
    {
        std::snprintf(szText, sizeof(szText), "note %ld", nRow);
        pValues[4].SetString(szText, CZxVariant::CHARSET_ASCII, DT_TEXT);
    }
    // Rows are 37 seconds apart. gmtime_r breaks the time down in UTC, as the two SQL statements
    // do, so the local time zone cannot make the rows differ.
    const std::time_t nTime = 1577836800 + nRow * 37;
    std::tm parts{};
    gmtime_r(&nTime, &parts);
    std::strftime(szText, sizeof(szText), "%Y-%m-%d %H:%M:%S", &parts);
    pValues[5].SetString(szText, CZxVariant::CHARSET_ASCII, DT_DATETIME);
    // Eighths are exact in binary, so the value has at most three decimals: row 3 gives 0.375.
    pValues[6].SetDouble(static_cast<double>(nRow) / 8.0, DT_NUMBER);
    std::snprintf(szText, sizeof(szText), "%016ld", nRow);
    // Exactly the 16 digits are passed, without the closing null: row 42 gives 0000000000000042.
    pValues[7].SetBuffer(reinterpret_cast<const BYTE*>(szText), 16, DT_BINARY);
}

// Runs a shell command and returns its standard output. Error output is not captured and goes to
// the bench's own.
std::string Run(const std::string& strCommand)
{
    std::string strOutput;
    if (FILE* pPipe = ::popen(strCommand.c_str(), "r"); pPipe != nullptr)
    {
        char szBuffer[4096];
        while (std::fgets(szBuffer, sizeof(szBuffer), pPipe) != nullptr)
            strOutput += szBuffer;
        // pclose waits for the command to end and gives its status. Anything but 0 throws, so a
        // failed peer never counts as a fast one.
        if (::pclose(pPipe) != 0)
            throw std::runtime_error("failed: " + strCommand + "\n" + strOutput);
    }
    return strOutput;
}

// The time includes all that work does, for the peers also the start of the shell and the program.
double Seconds(const std::function<void()>& work)
{
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A script family with the bench table's column types.
template <class TConnection, class TTableSet, class TTable, class TTableInfo, class TFieldInfo, class TIndexInfo,
          class TIndexFieldInfo, class TRecordset>
struct CFamily
{
    const char* pszName;
    // Filled by position from the brace lists in main, in the order of COLUMN_NAMES.
    const char16_t* pszTypes[COLUMNS];

    // Describes the table, builds the chain from connection to recordset and writes rows 1 to
    // nRows, in single rows or bulk. All of it is local, so each call starts afresh and its set-up
    // is part of the measured work.
    void Write(long nRows, bool bBulk) const
    {
        TConnection connection;
        // Writing to /dev/null leaves the disk out of the measurement.
        connection.Create(CZxDumpDatabaseConnection::EStart::Fresh, CString(), u"/dev/null", u"\n", 1, 0);
        TTableInfo table;
        table.SetName(u"t");
        TFieldInfo* pKey = nullptr;
        for (int nColumn = 0; nColumn < COLUMNS; ++nColumn)
        {
            auto* pField = new TFieldInfo();
            pField->SetName(CString(COLUMN_NAMES[nColumn]));
            pField->SetSQLType(pszTypes[nColumn]);
            // Column 2 is the price and gets precision 12 and scale 2, as numeric(12,2) in the
            // peers' tables. The others all get 200 and 0, also types such as INT.
            pField->SetSQLLength(nColumn == 2 ? 12 : 200);
            pField->SetSQLScale(nColumn == 2 ? 2 : 0);
            // Only the id, the key column, refuses nulls.
            pField->SetNULLable(nColumn != 0);
            table.AddField(pField);
            // Keeps the first field, the id, for the index below.
            pKey = pKey == nullptr ? pField : pKey;
        }
        auto* pIndex = new TIndexInfo(u"PK", 1, 0, 0, CString());
        // The index names its column by the field's ID, which is read only after the field has
        // joined the table.
        pIndex->AddIndexFieldInfo(new TIndexFieldInfo(pKey->GetID(), 1, 0, 0));
        table.AddIndex(pIndex);
        TTableSet tableSet;
        tableSet.Create(&connection);
        // The description enters the set under the name t before scriptTable is created from that
        // set by the same name.
        tableSet.AddTableEx(&table, 1);
        TTable scriptTable;
        scriptTable.Create(&tableSet, u"t");
        TRecordset recordset;
        recordset.Create(&scriptTable);
        std::vector<CZxVariant> row(COLUMNS);
        // Each row has its own heap array, so pointers already handed out stay valid when this
        // vector grows.
        std::vector<std::unique_ptr<CZxVariant[]>> bulk;
        // The header has no step because both branches advance nRow themselves.
        for (long nRow = 1; nRow <= nRows;)
        {
            if (!bBulk)
            {
                MakeRow(nRow++, row.data());
                recordset.AddNew();
                for (int nColumn = 0; nColumn < COLUMNS; ++nColumn)
                    recordset.SetFieldValue(nColumn, &row[static_cast<std::size_t>(nColumn)]);
                recordset.Update(1);
                continue;
            }
            CZxBulkRows rows;
            // Stops at a full batch or at the last row: 1200 rows make batches of 500, 500 and
            // 200.
            for (int nInBulk = 0; nInBulk < BULK_ROWS && nRow <= nRows; ++nInBulk, ++nRow)
            {
                // Only the first batch allocates; later ones reuse its arrays.
                if (static_cast<std::size_t>(nInBulk) >= bulk.size())
                    bulk.push_back(std::make_unique<CZxVariant[]>(COLUMNS));
                // AddBulk gets the array before MakeRow fills it, when it is still blank or holds
                // values of the previous batch. The filled rows are handed over by SetBulkRows
                // below.
                recordset.AddBulk(bulk[static_cast<std::size_t>(nInBulk)].get());
                MakeRow(nRow, bulk[static_cast<std::size_t>(nInBulk)].get());
                rows.push_back(bulk[static_cast<std::size_t>(nInBulk)].get());
            }
            // rows must be complete here, since Update follows at once and the list is gone at the
            // end of this pass.
            recordset.SetBulkRows(rows);
            recordset.Update(1);
        }
        // Called once after the last row in both modes, so it is part of the measured time.
        recordset.EndRows();
    }
};

using CMSSQLFamily = CFamily<CZxMSSQLDumpDatabaseConnection, CZxMSSQLDumpTableSet, CZxMSSQLDumpTable,
                             CZxMSSQLDumpTableInfo, CZxMSSQLDumpFieldInfo, CZxMSSQLDumpIndexInfo,
                             CZxMSSQLDumpIndexFieldInfo, CZxMSSQLDumpRecordset>;
using CDB2Family = CFamily<CZxDB2DumpDatabaseConnection, CZxDB2DumpTableSet, CZxDB2DumpTable, CZxDB2DumpTableInfo,
                           CZxDB2DumpFieldInfo, CZxDB2DumpIndexInfo, CZxDB2DumpIndexFieldInfo, CZxDB2DumpRecordset>;

// The parts of an ODBC connection string ("Servername=...;Port=...;").
std::map<std::string, std::string> ParseConnection(const std::string& strConnection)
{
    // Splits at semicolons and then at the first equals sign, skipping items without one. Keys
    // keep their spelling and case, and a repeated key takes the last value.
    std::map<std::string, std::string> parts;
    std::stringstream stream(strConnection);
    for (std::string strPart; std::getline(stream, strPart, ';');)
    {
        const std::size_t nEquals = strPart.find('=');
        if (nEquals != std::string::npos)
            parts[strPart.substr(0, nEquals)] = strPart.substr(nEquals + 1);
    }
    return parts;
}

// The ratio is left out without a positive peer rate, and the allocations when negative, which is
// the default; a count of 0 is still printed.
void Report(const char* pszName, long nRows, double dSeconds, double dPeerRate, double dAllocationsPerRow = -1)
{
    const double dRate = nRows / dSeconds;
    std::printf("%-34s %8.2f s %12.0f rows/s", pszName, dSeconds, dRate);
    if (dPeerRate > 0)
        std::printf("   ours/pg_dump %.2f", dRate / dPeerRate);
    if (dAllocationsPerRow >= 0)
        std::printf("   %.2f allocations/row", dAllocationsPerRow);
    std::printf("\n");
}

// One of our writers, timed and its allocations counted, beside pg_dump.
void Measure(const char* pszName, long nRows, double dPeerRate, const std::function<void()>& work)
{
    const bench::CAllocationCounter allocations;
    const double dSeconds = Seconds(work);
    // Taken before Report and PrintResult, so their own allocations are not counted.
    const double dAllocationsPerRow = allocations.PerRow(nRows);
    Report(pszName, nRows, dSeconds, dPeerRate, dAllocationsPerRow);
    const std::string strWhat = std::string("script writer alone, ") + pszName;
    bench::PrintResult(strWhat.c_str(), nRows / dSeconds, "rows/s", "pg_dump --inserts", dPeerRate, ">= 1.5",
                       dAllocationsPerRow);
}
} // namespace

int main()
{
    const char* pszRows = std::getenv("BENCH_ROWS");
    const long nRows = pszRows != nullptr ? std::atol(pszRows) : 1000000;
    const char* pszPg = std::getenv("ORVANE_TEST_PG");
    if (pszPg == nullptr)
    {
        std::cerr << "ORVANE_TEST_PG is not set: run through `make bench`\n";
        // Status 2 marks a missing server, apart from the 1 of a failed run.
        return 2;
    }
    std::map<std::string, std::string> pg = ParseConnection(pszPg);
    // psql and pg_dump both accept these options. The leading space lets the string follow a
    // command directly, and a key that is absent from the map reads as empty.
    const std::string strPsqlArgs =
        " -h '" + pg["Servername"] + "' -p " + pg["Port"] + " -U " + pg["Uid"] + " -d " + pg["Database"];
    // The process number keeps runs at the same time out of each other's folder.
    const fs::path pathFolder = fs::temp_directory_path() / ("orvane-bench-" + std::to_string(::getpid()));
    fs::create_directories(pathFolder);
    const std::string strSqlite = (pathFolder / "bench.db").string();
    const std::string strN = std::to_string(nRows);
    try
    {
        std::printf("Generating %ld rows of %d columns in SQLite and PostgreSQL...\n", nRows, COLUMNS);
        // The statement sits in double quotes for the shell, so the double quotes in the name need
        // a backslash there, while the quote in O'Brien is doubled for SQL.
        Run("sqlite3 '" + strSqlite +
            "' \"CREATE TABLE t (id INTEGER PRIMARY KEY, qty INTEGER, price NUMERIC(12,2), name TEXT, note TEXT, "
            "created TEXT, ratio REAL, data BLOB); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n "
            "WHERE i < " + strN + ") INSERT INTO t SELECT i, (i*7919)%100003-50000, ((i*31)%1000000)/100.0, "
            "'O''Brien ' || i || char(10) || '\\\"line\\\" two', CASE WHEN i%4=0 THEN NULL ELSE 'note ' || i END, "
            "datetime(1577836800 + i*37, 'unixepoch'), i/8.0, CAST(printf('%016d', i) AS BLOB) FROM n;\"");
        // A bench_t left by an earlier run is dropped first. The cast to bigint is needed because
        // i*7919 overflows an int from row 271182 on, and AT TIME ZONE 'UTC' keeps the session's
        // time zone out of the stamps.
        Run("psql -q -v ON_ERROR_STOP=1" + strPsqlArgs +
            " -c \"DROP TABLE IF EXISTS bench_t; CREATE TABLE bench_t (id int PRIMARY KEY, qty int, price "
            "numeric(12,2), name text, note text, created timestamp, ratio double precision, data bytea); INSERT "
            "INTO bench_t SELECT i, (i::bigint*7919)%100003-50000, ((i*31)%1000000)/100.0, 'O''Brien ' || i || chr(10) || "
            "'\\\"line\\\" two', CASE WHEN i%4=0 THEN NULL ELSE 'note ' || i END, to_timestamp(1577836800 + i*37) "
            "AT TIME ZONE 'UTC', i/8.0, convert_to(lpad(i::text, 16, '0'), 'UTF8') FROM generate_series(1, " +
            strN + ") i;\"");

        // Both script families are initialised before any of their connections is created.
        ZxMSSQLDumpInit(CString());
        ZxDB2DumpInit(CString());
        const CMSSQLFamily mssql{"SQL Server", {u"INT", u"INT", u"DECIMAL", u"NVARCHAR", u"NVARCHAR", u"DATETIME",
                                                u"FLOAT", u"VARBINARY"}};
        const CDB2Family db2{"DB2", {u"INTEGER", u"INTEGER", u"DECIMAL", u"VARCHAR", u"VARCHAR", u"TIMESTAMP",
                                     u"DOUBLE", u"BLOB"}};

        // The shell discards the dump itself, so Run has nothing to read and the pipe adds no cost
        // to the peer's time; pg_dump below is run the same way.
        const double dSqlite = Seconds([&] { Run("sqlite3 '" + strSqlite + "' .dump > /dev/null"); });
        const double dPgDump =
            Seconds([&] { Run("pg_dump --inserts -t bench_t" + strPsqlArgs + " > /dev/null"); });
        // The yardstick for every line of the report, so pg_dump's own line shows a ratio of 1.00.
        const double dPeerRate = nRows / dPgDump;
        std::printf("\n%-34s %10s %18s\n", "writer", "time", "throughput");
        Report("sqlite3 .dump", nRows, dSqlite, dPeerRate);
        Report("pg_dump --inserts", nRows, dPgDump, dPeerRate);
        Measure("SQL Server, single rows", nRows, dPeerRate, [&] { mssql.Write(nRows, false); });
        Measure("SQL Server, bulk of 500", nRows, dPeerRate, [&] { mssql.Write(nRows, true); });
        Measure("DB2, single rows", nRows, dPeerRate, [&] { db2.Write(nRows, false); });
        Measure("DB2, bulk of 500", nRows, dPeerRate, [&] { db2.Write(nRows, true); });
    }
    catch (const std::exception& e)
    {
        std::cerr << e.what() << "\n";
        // The folder holds the SQLite file and is removed on this path as well as after a good
        // run.
        fs::remove_all(pathFolder);
        return 1;
    }
    fs::remove_all(pathFolder);
    return 0;
}
