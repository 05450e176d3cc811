// Rows per second written through the SQL Server backend's ODBC road into the test PostgreSQL
// server, in bulk (by one writer and by four at once) and row by row, beside psql's \copy and
// a replay of single-row INSERT statements by psql, all on the same rows in the same run.
// Needs ORVANE_TEST_PG (what scripts/start-test-postgres prints); ORVANE_BENCH_ROWS changes
// the row count (1 000 000).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchResult.h"
#include "CAdoOdbcConnection.h"
#include "CZxMSSQLDatabaseConnection.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "CZxMSSQLRecordset.h"
#include "CZxMSSQLTable.h"
#include "CZxMSSQLTableSet.h"
#include "values/CZxVariant.h"
#include "DBTypes.h"

namespace
{
// The SQL strings in CBench spell this schema name out again instead of using the constant, so a
// rename has to change both. The backend gets it through SetSchema.
const char16_t kSchema[] = u"bench_mssql";
// FillRow fills exactly this many values, in the column order of the table that NewTable creates.
constexpr int COLUMNS = 5;
// The engine's bulk batch for a table of up to 20 columns.
constexpr int BATCH = 100;
// The chunk workers of the parallel run.
constexpr int WORKERS = 4;

// Walks the items between semicolons until Tokenize leaves nStart negative, and returns the value
// of the first key that matches, ignoring case. In "Port=5433;Uid=me" the key "uid" gives "me". A
// missing key gives an empty string.
CString ItemOf(const CString& strConnection, const CString& strKey)
{
    int nStart = 0;
    for (CString strItem = strConnection.Tokenize(u";", nStart); nStart >= 0; strItem = strConnection.Tokenize(u";", nStart))
    {
        // Splitting at the first equals sign keeps later ones in the value. An item with no equals
        // sign, or with nothing before it, is passed over.
        const int nEquals = strItem.Find(u'=');
        if (nEquals > 0 && strItem.Left(nEquals).CompareNoCase(strKey) == 0)
            return strItem.Mid(nEquals + 1);
    }
    return CString();
}

// The values of row i, as text: id, a big number, an exact decimal, a text with a quote, a
// timestamp with a fraction.
std::vector<std::string> RowTexts(long i)
{
    char szDecimal[32];
    // Both parts come from i, so the value fits NUMERIC(18,4): i = 123456 gives "23456.3456".
    std::snprintf(szDecimal, sizeof szDecimal, "%ld.%04ld", i % 100000, i % 10000);
    char szStamp[40];
    // The day stays within 1 to 28 and minutes and seconds below 60, so every stamp is a valid
    // time. For i = 123456 it is 2024-01-05 10:36:17.123456.
    std::snprintf(szStamp, sizeof szStamp, "2024-01-%02ld 10:%02ld:%02ld.%06ld", 1 + i % 28, i % 60, (i / 60) % 60,
                  i % 1000000);
    // The LL factor makes the product 64-bit even where long has 32 bits. From i = 271182 on it no
    // longer fits an INT, which is why column a is a BIGINT.
    return {std::to_string(i), std::to_string(i * 7919LL), szDecimal, "row '" + std::to_string(i) + "'", szStamp};
}

// pRow must point to at least five variants. The numbers are handed over as ASCII text tagged
// DT_NUMBER, so all roads start from the same texts.
void FillRow(long i, CZxVariant* pRow)
{
    const std::vector<std::string> texts = RowTexts(i);
    pRow[0].SetString(texts[0].c_str(), CZxVariant::CHARSET_ASCII, DT_NUMBER);
    pRow[1].SetString(texts[1].c_str(), CZxVariant::CHARSET_ASCII, DT_NUMBER);
    pRow[2].SetString(texts[2].c_str(), CZxVariant::CHARSET_ASCII, DT_NUMBER);
    pRow[3].SetString(CString::FromUtf8(texts[3]), DT_TEXT);
    pRow[4].SetString(CString::FromUtf8(texts[4]), DT_DATETIME);
}

// A steady clock keeps changes of the system time out of the result. An exception from fnRun
// passes through and no time is returned.
double Seconds(const std::function<void()>& fnRun)
{
    const auto start = std::chrono::steady_clock::now();
    fnRun();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& strText)
{
    std::string strQuoted = "'";
    for (char ch : strText)
        strQuoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return strQuoted + "'";
}

// Owns the bench schema for its lifetime. m_direct creates and counts the tables, while the timed
// backend writes open connections of their own from m_info; the psql runs take their login from
// m_strConnection. Each method that times a road first creates its own table, so the roads never
// share rows.
class CBench
{
public:
    CBench(const CString& strConnection, long nRows) : m_strConnection(strConnection), m_nRows(nRows)
    {
        m_direct.Open(strConnection);
        m_info.SetHostName(ItemOf(strConnection, u"Servername"));
        // Without a Port item std::stoi gets an empty string and throws, which main reports as a
        // failed run.
        m_info.SetHostPort(std::stoi(ItemOf(strConnection, u"Port").ToUtf8()));
        m_info.SetDatabaseName(ItemOf(strConnection, u"Database"));
        m_info.SetUserName(ItemOf(strConnection, u"Uid"));
        m_info.SetSchema(kSchema);
        // This is a static setting of the class, not part of m_info, so it has to be in place
        // before WriteRows creates its first connection.
        CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(ItemOf(strConnection, u"Driver"));
        // Clears what an interrupted run may have left behind; otherwise CREATE SCHEMA would fail.
        m_direct.ExecuteSQL(u"DROP SCHEMA IF EXISTS bench_mssql CASCADE");
        m_direct.ExecuteSQL(u"CREATE SCHEMA bench_mssql");
    }
    ~CBench() { m_direct.ExecuteSQL(u"DROP SCHEMA IF EXISTS bench_mssql CASCADE"); }

    // Plain CREATE TABLE fails on a name already used in this run. The primary key makes every
    // road pay for the index and rejects a row written twice.
    void NewTable(const char* pszName)
    {
        m_direct.ExecuteSQL(u"CREATE TABLE bench_mssql." + CString::FromUtf8(pszName) +
                            u" (id INT PRIMARY KEY, a BIGINT, b NUMERIC(18,4), c VARCHAR(40), d TIMESTAMP(6))");
    }

    long Count(const char* pszName)
    {
        auto pRows = m_direct.Execute(u"SELECT COUNT(*) FROM bench_mssql." + CString::FromUtf8(pszName));
        return static_cast<long>(pRows->GetValue(0).GetInteger());
    }

    // Rows through the backend: bBulk as the engine's bulk copy does, else one Update per row.
    double WriteThroughBackend(const char* pszName, bool bBulk)
    {
        // The table is created before the clock starts; opening the connection in WriteRows is
        // timed.
        NewTable(pszName);
        return Seconds([&] { WriteRows(pszName, bBulk, 1, m_nRows); });
    }

    // The rows in bulk by nWorkers writers at once, each on its own connection with its own
    // share of the rows, as the engine's chunk workers write.
    double WriteInParallel(const char* pszName, int nWorkers)
    {
        NewTable(pszName);
        return Seconds([&] {
            std::vector<std::thread> workers;
            // One slot per worker, sized before any thread starts, so the workers can store their
            // errors without a lock.
            std::vector<std::string> failures(static_cast<std::size_t>(nWorkers));
            for (int k = 0; k < nWorkers; ++k)
            {
                // k is captured by value because the loop goes on changing it while the thread
                // runs.
                workers.emplace_back([&, k] {
                    try
                    {
                        // Both ends are inclusive and the shares meet without gap or overlap: 10
                        // rows over 4 workers give 1-2, 3-5, 6-7 and 8-10.
                        WriteRows(pszName, true, 1 + m_nRows * k / nWorkers, m_nRows * (k + 1) / nWorkers);
                    }
                    catch (const std::exception& e)
                    {
                        // An exception that left the thread function would end the whole process,
                        // so its text is kept for the caller's thread.
                        failures[static_cast<std::size_t>(k)] = e.what();
                    }
                });
            }
            // All workers are joined before failures is read. The first failure in worker order is
            // then thrown on, and others are dropped.
            for (std::thread& worker : workers)
                worker.join();
            for (const std::string& strFailure : failures)
                if (!strFailure.empty())
                    throw std::runtime_error(strFailure);
        });
    }

    // Writes rows nFirst to nLast inclusive; an empty range writes nothing. Connection, table set,
    // table and recordset are local, so parallel calls share only m_info.
    void WriteRows(const char* pszName, bool bBulk, long nFirst, long nLast)
    {
        CZxMSSQLDatabaseConnection connection;
        connection.Create(&m_info);
        CZxMSSQLTableSet tableSet;
        tableSet.Create(&connection);
        CZxMSSQLTable table;
        table.Create(&tableSet, CString::FromUtf8(pszName), tableSet.GetTableSchema(), 0);
        CZxMSSQLRecordset recordset;
        recordset.Create(&table, nullptr, 1);
        // These buffers are allocated once and never resized, so the row pointers collected in
        // rows stay valid until the batch is written.
        std::vector<std::vector<CZxVariant>> batch(BATCH, std::vector<CZxVariant>(COLUMNS));
        CZxBulkRows rows;
        for (long i = nFirst; i <= nLast; ++i)
        {
            // The number of waiting rows picks the next free buffer. In single-row mode rows stays
            // empty, so the first buffer serves every row.
            CZxVariant* pRow = batch[static_cast<std::size_t>(rows.size())].data();
            FillRow(i, pRow);
            if (!bBulk)
            {
                recordset.AddNew();
                for (int j = 0; j < COLUMNS; ++j)
                    recordset.SetFieldValue(j, &pRow[j]);
                recordset.Update(1);
                continue;
            }
            recordset.AddBulk(pRow);
            rows.push_back(pRow);
            // The last row flushes a partial batch: 250 rows go out as 100, 100 and 50.
            if (static_cast<int>(rows.size()) == BATCH || i == nLast)
            {
                recordset.SetBulkRows(rows);
                recordset.Update(1);
                // Drops only the pointers; the variants stay and are refilled from the first
                // buffer on.
                rows.clear();
            }
        }
    }

    // psql with a meta-command or a script, on the same server.
    double RunPsql(const std::string& strArguments)
    {
        // -X keeps a user's psqlrc out of the run, and ON_ERROR_STOP turns a failed statement into
        // a nonzero exit status. strArguments is appended unchanged, so callers must quote it for
        // the shell.
        const std::string strCommand = "psql -q -X -v ON_ERROR_STOP=1 -h " +
                                       ShellQuote(ItemOf(m_strConnection, u"Servername").ToUtf8()) + " -p " +
                                       ItemOf(m_strConnection, u"Port").ToUtf8() + " -U " +
                                       ShellQuote(ItemOf(m_strConnection, u"Uid").ToUtf8()) + " -d " +
                                       ShellQuote(ItemOf(m_strConnection, u"Database").ToUtf8()) + " " + strArguments +
                                       " >/dev/null";
        int nResult = 0;
        const double dSeconds = Seconds([&] { nResult = std::system(strCommand.c_str()); });
        if (nResult != 0)
            throw std::runtime_error("psql failed: " + strCommand);
        return dSeconds;
    }

    double CopyWithPsql(const std::string& strFolder)
    {
        NewTable("by_copy");
        const std::string strFile = strFolder + "/rows.csv";
        {
            // The inner block closes the file, and so flushes it, before psql reads it. Writing it
            // is not timed.
            std::ofstream file(strFile);
            for (long i = 1; i <= m_nRows; ++i)
            {
                const std::vector<std::string> texts = RowTexts(i);
                std::string strText = texts[3];
                // CSV quoting uses double quotes, so the single quotes in the text need no escape.
                // The text holds no double quote, which would have to be doubled.
                file << texts[0] << ',' << texts[1] << ',' << texts[2] << ",\"" << strText << "\"," << texts[4] << '\n';
            }
        }
        return RunPsql("-c " + ShellQuote("\\copy bench_mssql.by_copy FROM '" + strFile + "' CSV"));
    }

    double ReplayInserts(const std::string& strFolder)
    {
        NewTable("by_replay");
        const std::string strFile = strFolder + "/rows.sql";
        {
            std::ofstream file(strFile);
            for (long i = 1; i <= m_nRows; ++i)
            {
                std::vector<std::string> texts = RowTexts(i);
                std::string strText;
                // An SQL literal needs its single quotes doubled: row '5' is written as row ''5''.
                for (char ch : texts[3])
                    strText += ch == '\'' ? std::string("''") : std::string(1, ch);
                file << "INSERT INTO bench_mssql.by_replay VALUES (" << texts[0] << ", " << texts[1] << ", " << texts[2]
                     << ", '" << strText << "', '" << texts[4] << "');\n";
            }
        }
        // Nothing in the script opens a transaction, so psql commits each INSERT on its own.
        return RunPsql("-f " + ShellQuote(strFile));
    }

    long Rows() const { return m_nRows; }

private:
    CString m_strConnection;
    long m_nRows;
    // Serves only the schema, the tables and the counts, never a timed write.
    CAdoOdbcConnection m_direct;
    CZxMSSQLDatabaseConnectionInfo m_info;
};

// The rate uses the requested nRows; nCounted is what the server really holds, printed beside it
// so that a difference shows.
void Report(const char* pszWhat, double dSeconds, long nRows, long nCounted)
{
    std::printf("  %-34s %9.0f rows/s  (%.2f s, %ld rows in the table)\n", pszWhat, nRows / dSeconds, dSeconds, nCounted);
}
} // namespace

int main()
{
    const char* pszConnection = std::getenv("ORVANE_TEST_PG");
    // A missing server counts as a skip, so the exit status is 0.
    if (pszConnection == nullptr || *pszConnection == '\0')
    {
        std::printf("MSSQLWriteBench: skipped, ORVANE_TEST_PG is not set (make bench starts the server)\n");
        return 0;
    }
    const char* pszRows = std::getenv("ORVANE_BENCH_ROWS");
    const long nRows = pszRows != nullptr ? std::atol(pszRows) : 1000000;
    // mkdtemp replaces the X's in place, so this must be a writable array.
    char szFolder[] = "/tmp/orvane-bench-XXXXXX";
    if (mkdtemp(szFolder) == nullptr)
        return 1;
    try
    {
        // The bench lives inside the try block, so its destructor drops the schema before either
        // path removes the folder.
        CBench bench(CString::FromUtf8(pszConnection), nRows);
        std::printf("MSSQLWriteBench: %ld rows of 5 columns into PostgreSQL through the SQL Server backend's ODBC road\n",
                    nRows);
        const double dCopy = bench.CopyWithPsql(szFolder);
        Report("psql \\copy (peer)", dCopy, nRows, bench.Count("by_copy"));
        const bench::CAllocationCounter bulkAllocations;
        const double dBulk = bench.WriteThroughBackend("by_bulk", true);
        // Read before Report, so counting and printing stay out of the figure. The creation of the
        // table falls inside it, though not inside the time.
        const double dBulkAllocations = bulkAllocations.PerRow(nRows);
        Report("backend, bulk", dBulk, nRows, bench.Count("by_bulk"));
        const double dParallel = bench.WriteInParallel("by_workers", WORKERS);
        Report("backend, bulk, 4 writers", dParallel, nRows, bench.Count("by_workers"));
        const double dReplay = bench.ReplayInserts(szFolder);
        Report("psql single-row INSERT replay (peer)", dReplay, nRows, bench.Count("by_replay"));
        const bench::CAllocationCounter singleAllocations;
        const double dSingle = bench.WriteThroughBackend("by_single", false);
        const double dSingleAllocations = singleAllocations.PerRow(nRows);
        Report("backend, single-row", dSingle, nRows, bench.Count("by_single"));
        // The row count is the same on both sides, so dividing the peer's time by ours gives the
        // ratio of the rates: 30 s against 2 s is 15.0.
        std::printf("  bulk / single-row replay: %.1f x (goal 15 x); bulk / \\copy: %.2f (goal 0.5); 4 writers / \\copy: "
                    "%.2f (goal 1.0)\n",
                    dReplay / dBulk, dCopy / dBulk, dCopy / dParallel);
        std::printf("  single-row / single-row replay: %.2f\n", dReplay / dSingle);
        std::printf("  allocations per row (making the rows included): bulk %.2f, single-row %.2f\n",
                    dBulkAllocations, dSingleAllocations);
        bench::PrintResult("SQL Server backend bulk into PostgreSQL", nRows / dBulk, "rows/s", "psql \\copy",
                           nRows / dCopy, ">= 0.5", dBulkAllocations);
        bench::PrintResult("SQL Server backend bulk into PostgreSQL", nRows / dBulk, "rows/s",
                           "single-row INSERT replay", nRows / dReplay, ">= 15", dBulkAllocations);
        // No allocation counter ran around the parallel write, so -1 is passed.
        bench::PrintResult("SQL Server backend bulk into PostgreSQL, 4 writers", nRows / dParallel, "rows/s",
                           "psql \\copy", nRows / dCopy, ">= 1.0", -1);
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "MSSQLWriteBench: %s\n", e.what());
        std::system((std::string("rm -rf ") + szFolder).c_str());
        return 1;
    }
    std::system((std::string("rm -rf ") + szFolder).c_str());
    return 0;
}
