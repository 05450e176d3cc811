// The whole road as a user runs it: Orvane_Cons on saved sessions that read a SQLite database
// through the SQL Server backend's ODBC road (as "make run" does) and write a DB2 and a SQL
// Server script, timed beside `pg_dump --inserts` of the same rows in the test PostgreSQL
// (ORVANE_TEST_PG, as scripts/start-test-postgres prints it), and the peak resident memory of
// the run at a tenth of the rows and at all of them, which must stay flat as the table grows.
// The same rows are also read from that PostgreSQL, through the same road, into the DB2 script,
// since each source kind must be read as a stream, never whole.
// The rows are one table of 8 mixed columns: int, bigint, decimal(18,4), varchar with quotes,
// nvarchar beyond ASCII, datetime, float, varbinary. The sessions are written by the demo's own
// session writer, so they are made as the program's pages make them.
// The allocations per row of Orvane_Cons and Orvane are counted by a library loaded into them
// (preload/BenchCountingPreload.cpp), on the smaller run, which is not the one timed.
// The floor of the road is measured too: a bare loop over the same table through the same
// driver (the SQLite driver in its step mode, psqlODBC), fetching each row and reading each
// column with the C type the program's reader uses, and nothing else. No run of the program can
// be faster than it, and each road is held against its own floor as well as against the peer.
// These sessions run on one worker. The same roads run again with the workers a session allows
// by default (RunWorkerRoads), each table read in chunks on connections of their own.
// Last, a run of one row is timed beside `sqlite3 .dump` of the same file, split where its
// console lines came, since such a run is nearly all fixed cost.
// Usage: EndToEndBench <folder of Orvane, Orvane_Cons and OrvaneDemoSession> <counting library>;
// ORVANE_BENCH_ROWS sets the row count (1 000 000).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include "BenchResult.h"
#include "CAdoSqlType.h"
#include "CZxMSSQLSqliteLibrary.h"

extern char** environ;

namespace
{
namespace fs = std::filesystem;

// What the demo's session writer names its sessions and their scripts.
struct CDestination
{
    const char* pszName;
    const char* pszSession;
    const char* pszScript;
};
const std::vector<CDestination> DESTINATIONS = {{"DB2 script", "Demo to DB2 script", "shop_db2.sql"},
                                                 {"SQL Server script", "Demo to SQL Server script", "shop_mssql.sql"}};

// The SQLite source of a folder's sessions.
const char SQLITE_DATABASE[] = "rows.sqlite";

// Row i as both databases make it: the same formulas in SQLite's and PostgreSQL's SQL.
const char SQLITE_ROWS[] =
    "CREATE TABLE bench_rows (id INTEGER PRIMARY KEY, big BIGINT NOT NULL, amount DECIMAL(18, 4), name VARCHAR(60),"
    " label NVARCHAR(60), created DATETIME, ratio FLOAT, data VARBINARY(16));\n"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < @ROWS@)\n"
    "INSERT INTO bench_rows SELECT i, i * 2147483659, ((i * 7919) % 100000000) / 10000.0,"
    " 'O''Brien \"' || i || '\" said ''hi''', CASE WHEN i % 5 = 0 THEN NULL ELSE 'Zoë Łódź 東京 ' || i END,"
    " datetime(1577836800 + i * 37, 'unixepoch'), i / 8.0, CAST(printf('%016d', i) AS BLOB) FROM n;\n";
// @SCHEMA@ holds the table: public for pg_dump's, another for the smaller one.
const char POSTGRES_ROWS[] =
    "SET client_encoding = 'UTF8';\n"
    "CREATE SCHEMA IF NOT EXISTS @SCHEMA@;\n"
    "DROP TABLE IF EXISTS @SCHEMA@.bench_rows;\n"
    "CREATE TABLE @SCHEMA@.bench_rows (id int PRIMARY KEY, big bigint NOT NULL, amount numeric(18, 4), name varchar(60),"
    " label varchar(60), created timestamp, ratio double precision, data bytea);\n"
    "INSERT INTO @SCHEMA@.bench_rows SELECT i, i * 2147483659, ((i::bigint * 7919) % 100000000) / 10000.0,"
    " 'O''Brien \"' || i || '\" said ''hi''', CASE WHEN i % 5 = 0 THEN NULL ELSE 'Zoë Łódź 東京 ' || i END,"
    " to_timestamp(1577836800 + i * 37) AT TIME ZONE 'UTC', i / 8.0, convert_to(lpad(i::text, 16, '0'), 'UTF8')"
    " FROM generate_series(1, @ROWS@) i;\n"
    "VACUUM ANALYZE @SCHEMA@.bench_rows;\n";
const char POSTGRES_FEW_SCHEMA[] = "bench_few";

// A child program's wall time and the peak resident memory of it and of the programs it waited
// for (Orvane_Cons waits for the Orvane that reads and writes the rows).
struct CChildRun
{
    double dSeconds = 0;
    double dPeakMiB = 0;
};

// The last lines a failed child wrote, for the message that says it failed.
std::string Tail(const fs::path& pathLog)
{
    std::ifstream file(pathLog);
    std::vector<std::string> lines;
    for (std::string strLine; std::getline(file, strLine);)
        lines.push_back(strLine);
    std::string strTail;
    for (std::size_t n = lines.size() > 20 ? lines.size() - 20 : 0; n < lines.size(); ++n)
        strTail += "\n  " + lines[n];
    return strTail;
}

// The arguments as posix_spawn takes them, ended by a null; they point into arguments.
std::vector<char*> ArgvOf(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& strArgument : arguments)
        argv.push_back(const_cast<char*>(strArgument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Runs a program with its output in pathLog, so that a run's progress does not flood the table.
CChildRun RunChild(const std::vector<std::string>& arguments, const fs::path& pathLog)
{
    std::vector<char*> argv = ArgvOf(arguments);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 1, pathLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    ::posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const auto start = std::chrono::steady_clock::now();
    pid_t nPid = 0;
    const int nSpawned = ::posix_spawnp(&nPid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (nSpawned != 0)
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(nSpawned));
    int nStatus = 0;
    rusage usage{};
    if (::wait4(nPid, &nStatus, 0, &usage) != nPid)
        throw std::runtime_error("lost " + arguments[0]);
    CChildRun run;
    run.dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.dPeakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0)
        throw std::runtime_error(arguments[0] + " failed (status " + std::to_string(nStatus) + "):" + Tail(pathLog));
    return run;
}

std::string Replaced(std::string strSql, const std::string& strMark, const std::string& strValue)
{
    for (std::size_t nAt = strSql.find(strMark); nAt != std::string::npos; nAt = strSql.find(strMark, nAt))
    {
        strSql.replace(nAt, strMark.size(), strValue);
        nAt += strValue.size();
    }
    return strSql;
}

std::string WithRows(const std::string& strSql, long nRows)
{
    return Replaced(strSql, "@ROWS@", std::to_string(nRows));
}

fs::path WriteFile(const fs::path& path, const std::string& strText)
{
    std::ofstream(path) << strText;
    return path;
}

// psql's and pg_dump's connection switches from the ODBC connection string.
std::vector<std::string> PostgresSwitches(const std::string& strConnection)
{
    std::vector<std::string> switches;
    std::stringstream stream(strConnection);
    for (std::string strItem; std::getline(stream, strItem, ';');)
    {
        const std::size_t nEquals = strItem.find('=');
        const std::string strKey = strItem.substr(0, nEquals);
        const std::string strValue = nEquals == std::string::npos ? std::string() : strItem.substr(nEquals + 1);
        const char* pszSwitch = strKey == "Servername" ? "-h" : strKey == "Port" ? "-p" : strKey == "Uid" ? "-U"
                                                         : strKey == "Database"                  ? "-d"
                                                                                                 : nullptr;
        if (pszSwitch != nullptr)
            switches.insert(switches.end(), {pszSwitch, strValue});
    }
    return switches;
}

std::vector<std::string> Joined(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// What Orvane_Cons and the Orvane it started allocated, from the lines the counting library
// appended on their way out.
double AllocationsPerRow(const fs::path& pathCounts, long nRows)
{
    std::ifstream file(pathCounts);
    unsigned long long nTotal = 0;
    int nProcesses = 0;
    for (unsigned long long nCount = 0; file >> nCount; ++nProcesses)
        nTotal += nCount;
    // Orvane_Cons and Orvane each leave a line; fewer means the library was not loaded.
    if (nProcesses < 2)
        throw std::runtime_error("the allocations were not counted in both programs: " + pathCounts.string());
    return static_cast<double>(nTotal) / static_cast<double>(nRows);
}

// A run is only worth its time when the script took every row: the script's closing line says
// how many it wrote, and that the run reported no error.
void CheckScript(const fs::path& pathScript, long nRows)
{
    std::ifstream file(pathScript, std::ios::binary);
    file.seekg(-std::min<std::streamoff>(200, static_cast<std::streamoff>(fs::file_size(pathScript))), std::ios::end);
    const std::string strTail((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string strExpected = "-- Script complete. Rows written: " + std::to_string(nRows) + ".";
    const std::size_t nEnd = strTail.find_last_not_of("\r\n");
    const std::size_t nStart = nEnd == std::string::npos ? 0 : strTail.find_last_of('\n', nEnd) + 1;
    if (nEnd == std::string::npos || strTail.substr(nStart, nEnd + 1 - nStart) != strExpected)
        throw std::runtime_error(pathScript.string() + " does not end with \"" + strExpected + "\"");
}

// Fails the floor's run with what the driver said about the call that failed.
void CheckOdbc(SQLRETURN nReturn, SQLSMALLINT nHandleType, SQLHANDLE hHandle, const char* pszCall)
{
    if (SQL_SUCCEEDED(nReturn))
        return;
    SQLCHAR szState[6] = {};
    SQLCHAR szMessage[512] = {};
    SQLINTEGER nNative = 0;
    SQLSMALLINT nLength = 0;
    SQLGetDiagRec(nHandleType, hHandle, 1, szState, &nNative, szMessage, sizeof szMessage, &nLength);
    throw std::runtime_error(std::string(pszCall) + " failed: " + reinterpret_cast<const char*>(szState) + " " +
                             reinterpret_cast<const char*>(szMessage));
}

// The C type the program's ODBC reader asks for a column of this SQL type.
SQLSMALLINT ReaderCType(SQLSMALLINT nSqlType)
{
    switch (CAdoSqlType::GetValueKind(nSqlType))
    {
    case ADO_VALUE_INTEGER:
        return SQL_C_SBIGINT;
    case ADO_VALUE_DOUBLE:
        return SQL_C_DOUBLE;
    case ADO_VALUE_BINARY:
        return SQL_C_BINARY;
    case ADO_VALUE_DATETIME:
        return SQL_C_TYPE_TIMESTAMP;
    default:
        return SQL_C_WCHAR;
    }
}

// The SQLite driver in its step mode on the database file, as the sessions read it.
std::string SqliteOdbcConnection(const fs::path& pathDatabase)
{
    return "Driver=SQLite3;Database=" + pathDatabase.string() + ";StepAPI=1;";
}

// psqlODBC in the cursor mode the sessions read with, a thousand rows a fetch: without it the
// driver would hold the whole result in this process, whose memory a program started after it
// would be charged with.
std::string PostgresOdbcConnection(const std::string& strConnection)
{
    return strConnection + ";UseDeclareFetch=1;Fetch=1000;";
}

// Rows per second of the bare read of a table: SQLFetch and one SQLGetData per column (a long
// value in several, as the reader reads it), through the driver of the connection string.
double OdbcFloorRate(const std::string& strConnection, const char* pszTable, long nRows)
{
    SQLHENV hEnvironment = SQL_NULL_HENV;
    SQLHDBC hConnection = SQL_NULL_HDBC;
    SQLHSTMT hStatement = SQL_NULL_HSTMT;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &hEnvironment);
    SQLSetEnvAttr(hEnvironment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, hEnvironment, &hConnection);
    CheckOdbc(SQLDriverConnect(hConnection, nullptr,
                               reinterpret_cast<SQLCHAR*>(const_cast<char*>(strConnection.c_str())), SQL_NTS,
                               nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
              SQL_HANDLE_DBC, hConnection, "SQLDriverConnect");
    SQLAllocHandle(SQL_HANDLE_STMT, hConnection, &hStatement);
    const auto start = std::chrono::steady_clock::now();
    const std::string strSelect = std::string("SELECT * FROM ") + pszTable;
    CheckOdbc(SQLExecDirect(hStatement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(strSelect.c_str())), SQL_NTS),
              SQL_HANDLE_STMT, hStatement, "SQLExecDirect");
    SQLSMALLINT nColumns = 0;
    SQLNumResultCols(hStatement, &nColumns);
    std::vector<SQLSMALLINT> cTypes;
    for (SQLUSMALLINT nColumn = 1; nColumn <= nColumns; ++nColumn)
    {
        SQLSMALLINT nSqlType = 0;
        SQLDescribeCol(hStatement, nColumn, nullptr, 0, nullptr, &nSqlType, nullptr, nullptr, nullptr);
        cTypes.push_back(ReaderCType(nSqlType));
    }
    std::vector<char> buffer(64 * 1024);
    long nRead = 0;
    for (SQLRETURN nFetched; (nFetched = SQLFetch(hStatement)) != SQL_NO_DATA; ++nRead)
    {
        CheckOdbc(nFetched, SQL_HANDLE_STMT, hStatement, "SQLFetch");
        for (SQLUSMALLINT nColumn = 1; nColumn <= nColumns; ++nColumn)
        {
            SQLLEN nIndicator = 0;
            SQLRETURN nReturn;
            while ((nReturn = SQLGetData(hStatement, nColumn, cTypes[nColumn - 1], buffer.data(),
                                         static_cast<SQLLEN>(buffer.size()), &nIndicator)) == SQL_SUCCESS_WITH_INFO)
            {
            }
            if (nReturn != SQL_NO_DATA)
                CheckOdbc(nReturn, SQL_HANDLE_STMT, hStatement, "SQLGetData");
        }
    }
    const double dSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    SQLFreeHandle(SQL_HANDLE_STMT, hStatement);
    SQLDisconnect(hConnection);
    SQLFreeHandle(SQL_HANDLE_DBC, hConnection);
    SQLFreeHandle(SQL_HANDLE_ENV, hEnvironment);
    if (nRead != nRows)
        throw std::runtime_error("the bare ODBC read found " + std::to_string(nRead) + " rows of " +
                                 std::to_string(nRows));
    std::printf("  %-18s %9ld rows %8.2f s %10.0f rows/s\n", "bare ODBC read", nRows, dSeconds, nRows / dSeconds);
    return nRows / dSeconds;
}

// One destination's run of Orvane_Cons, the allocations per row when they were counted, and the
// peer's rows per second measured just before it when it was timed against one.
struct COrvaneRun
{
    CChildRun run;
    double dAllocationsPerRow = -1;
    double dPeerRate = 0;
    double dFloorRate = 0;
};

// The demo's sessions, written into pathFolder by OrvaneDemoSession with its arguments after
// the programs' folder; the sessions' settings live in the folder, the user's own stay untouched.
void MakeSessions(const fs::path& pathPrograms, const fs::path& pathFolder, const std::vector<std::string>& source)
{
    ::setenv("XDG_CONFIG_HOME", (pathFolder / "config").c_str(), 1);
    RunChild(Joined(Joined({(pathPrograms / "OrvaneDemoSession").string(), pathPrograms.string()}, source),
                    {pathFolder.string()}),
             pathFolder / "runs.log");
}

// The sessions over a SQLite database of nRows rows.
void MakeSqliteSessions(const fs::path& pathPrograms, const fs::path& pathFolder, long nRows)
{
    const fs::path pathDatabase = pathFolder / SQLITE_DATABASE;
    const fs::path pathSql = WriteFile(pathFolder / "rows.sql", WithRows(SQLITE_ROWS, nRows));
    RunChild({"sh", "-c", "sqlite3 -bail '" + pathDatabase.string() + "' < '" + pathSql.string() + "'"},
             pathFolder / "runs.log");
    MakeSessions(pathPrograms, pathFolder, {pathDatabase.string()});
}

// A timed road runs this many times, each right after its peer and its floor, and each keeps
// its fastest: one run on a shared machine swings by more than the goals' margins (the same bare
// read has taken 2.1 s and 3.7 s in one run).
constexpr int TIMED_ROUNDS = 3;

// One run of Orvane_Cons on the destination's session, its script checked and its line printed.
CChildRun RunDestination(const fs::path& pathPrograms, const fs::path& pathFolder, long nRows,
                         const CDestination& destination)
{
    const CChildRun run = RunChild(
        {(pathPrograms / "Orvane_Cons").string(), std::string("/Session:") + destination.pszSession},
        pathFolder / "runs.log");
    CheckScript(pathFolder / destination.pszScript, nRows);
    const auto nBytes = fs::file_size(pathFolder / destination.pszScript);
    std::printf("  %-18s %9ld rows %8.2f s %10.0f rows/s  peak %6.1f MiB  script %6.1f MiB\n", destination.pszName,
                nRows, run.dSeconds, nRows / run.dSeconds, run.dPeakMiB, static_cast<double>(nBytes) / (1024.0 * 1024.0));
    return run;
}

// Orvane_Cons on the sessions of the given destinations in pathFolder (made there before), over
// a source of nRows rows, each run measured. With pathCounting, the counting library is loaded
// into the programs: it costs them a little time, so it is left out of the runs whose speed
// counts. With fnPeerRate, the run is timed: it runs TIMED_ROUNDS times, the peer right before
// each, and with fnFloorRate the bare ODBC read of the same source too, so that all meet the
// same load on a shared machine; each keeps its fastest, and the run the highest peak memory.
std::vector<COrvaneRun> RunOrvane(const fs::path& pathPrograms, const fs::path& pathFolder, long nRows,
                                  const fs::path& pathCounting, const std::function<double()>& fnPeerRate,
                                  const std::vector<CDestination>& destinations,
                                  const std::function<double()>& fnFloorRate)
{
    ::setenv("XDG_CONFIG_HOME", (pathFolder / "config").c_str(), 1);
    std::vector<COrvaneRun> runs;
    for (const CDestination& destination : destinations)
    {
        const fs::path pathCounts = pathFolder / (std::string(destination.pszScript) + ".allocations");
        if (!pathCounting.empty())
        {
            ::setenv("LD_PRELOAD", pathCounting.c_str(), 1);
            ::setenv("ORVANE_BENCH_ALLOCATIONS", pathCounts.c_str(), 1);
        }
        COrvaneRun run;
        for (int nRound = 0; nRound < (fnPeerRate ? TIMED_ROUNDS : 1); ++nRound)
        {
            run.dPeerRate = std::max(run.dPeerRate, fnPeerRate ? fnPeerRate() : 0.0);
            if (fnPeerRate && fnFloorRate)
                run.dFloorRate = std::max(run.dFloorRate, fnFloorRate());
            const CChildRun round = RunDestination(pathPrograms, pathFolder, nRows, destination);
            const double dPeakMiB = std::max(run.run.dPeakMiB, round.dPeakMiB);
            if (nRound == 0 || round.dSeconds < run.run.dSeconds)
                run.run = round;
            run.run.dPeakMiB = dPeakMiB;
        }
        ::unsetenv("LD_PRELOAD");
        ::unsetenv("ORVANE_BENCH_ALLOCATIONS");
        if (!pathCounting.empty())
        {
            run.dAllocationsPerRow = AllocationsPerRow(pathCounts, nRows);
            std::printf("  %-18s %.2f allocations/row\n", destination.pszName, run.dAllocationsPerRow);
        }
        runs.push_back(run);
    }
    return runs;
}

// The goal of a road against its own floor: the program can only come near the driver's bare
// read of the same rows, whatever the peer does, so it is measured against that too.
void PrintFloorGoal(const std::string& strRoad, double dRate, double dFloorRate)
{
    const std::string strWhat = strRoad + " against its driver";
    bench::PrintResult(strWhat.c_str(), dRate, "rows/s", "bare ODBC read", dFloorRate, ">= 0.8", -1);
}

// When each marked line of a child's output came, in seconds from its start, and when it
// ended: a run's output is written as it happens, so its lines tell where its time went.
struct CTimedLines
{
    std::vector<std::pair<std::string, double>> marks;
    double dSeconds = 0;
};

CTimedLines RunChildTimed(const std::vector<std::string>& arguments, const std::vector<std::string>& marks)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        throw std::runtime_error("cannot make a pipe");
    std::vector<char*> argv = ArgvOf(arguments);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    ::posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
    ::posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    pid_t nPid = 0;
    const int nSpawned = ::posix_spawnp(&nPid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (nSpawned != 0)
    {
        ::close(pipeEnds[0]);
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(nSpawned));
    }
    CTimedLines timed;
    std::string strOutput;
    std::size_t nNextMark = 0;
    char buffer[4096];
    for (ssize_t nRead; (nRead = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    {
        strOutput.append(buffer, static_cast<std::size_t>(nRead));
        // Marks come in the order given; each is timed when the output first holds it.
        for (; nNextMark < marks.size() && strOutput.find(marks[nNextMark]) != std::string::npos; ++nNextMark)
            timed.marks.emplace_back(marks[nNextMark], elapsed());
    }
    ::close(pipeEnds[0]);
    int nStatus = 0;
    ::waitpid(nPid, &nStatus, 0);
    timed.dSeconds = elapsed();
    if (!WIFEXITED(nStatus) || WEXITSTATUS(nStatus) != 0 || nNextMark < marks.size())
        throw std::runtime_error(arguments[0] + " failed or left out a step (status " + std::to_string(nStatus) +
                                 "):\n" + strOutput);
    return timed;
}

// A run of one row is nearly all fixed cost: Orvane_Cons on the DB2 session of a one-row SQLite
// file, start to exit, beside `sqlite3 .dump` of the same file, each the best of a few runs,
// and the run's time split at the lines it writes as it goes.
void TimeOneRowRun(const fs::path& pathPrograms, const fs::path& pathFolder)
{
    constexpr int RUNS = 5;
    MakeSqliteSessions(pathPrograms, pathFolder, 1);
    const std::vector<std::string> marks = {"Process started.", "Copying data for table", "Closing connections.",
                                            "Process completed"};
    // The parts of the run, each from the mark before it (the start for the first) to its own.
    const char* const parts[] = {"start-up: programs, settings, session, structure read", "connections, tables made",
                                 "rows", "closing the connections", "end of both programs"};
    CTimedLines best;
    for (int nRun = 0; nRun < RUNS; ++nRun)
    {
        const CTimedLines timed = RunChildTimed(
            {(pathPrograms / "Orvane_Cons").string(), std::string("/Session:") + DESTINATIONS[0].pszSession}, marks);
        if (nRun == 0 || timed.dSeconds < best.dSeconds)
            best = timed;
    }
    double dDumpSeconds = 0;
    for (int nRun = 0; nRun < RUNS; ++nRun)
    {
        const CChildRun dump = RunChild({"sh", "-c", "sqlite3 '" + (pathFolder / SQLITE_DATABASE).string() +
                                                         "' .dump > '" + (pathFolder / "dump.sql").string() + "'"},
                                        pathFolder / "runs.log");
        if (nRun == 0 || dump.dSeconds < dDumpSeconds)
            dDumpSeconds = dump.dSeconds;
    }
    std::printf("  one row: Orvane_Cons %.0f ms, sqlite3 .dump %.1f ms\n", best.dSeconds * 1000, dDumpSeconds * 1000);
    bench::PrintResult("Orvane_Cons 1-row run, start to exit", best.dSeconds * 1000, "ms", "sqlite3 .dump",
                       dDumpSeconds * 1000, "-", -1);
    double dFrom = 0;
    for (std::size_t nPart = 0; nPart < std::size(parts); ++nPart)
    {
        const double dTo = nPart < best.marks.size() ? best.marks[nPart].second : best.dSeconds;
        const std::string strPart = std::string("  1-row run: ") + parts[nPart];
        bench::PrintResult(strPart.c_str(), (dTo - dFrom) * 1000, "ms", "the whole run", best.dSeconds * 1000, "-",
                           -1);
        dFrom = dTo;
    }
}

// The workers roads: the same sources and scripts with the sessions' thread count at the
// database dialog's default (-1: as many workers as the processors, at most 16), each table read
// in chunks on connections of its own and written in chunk order. Timed beside pg_dump --inserts
// and with their peak memory at a tenth of the rows and at all of them, in folders of their own
// ("workers-*") over the sources the one-worker roads made.
void RunWorkerRoads(const fs::path& pathPrograms, const fs::path& pathFolder, long nRows, long nFewRows,
                    const char* pszConnection, const std::function<double()>& fnPeerRate)
{
    const unsigned nProcessors = std::max(1U, std::min(16U, std::thread::hardware_concurrency()));
    std::printf("  with the workers a session allows (%u):\n", nProcessors);
    const auto makeSessions = [&](const char* pszFolder, const std::vector<std::string>& source) {
        const fs::path pathSessions = pathFolder / pszFolder;
        fs::create_directories(pathSessions);
        ::setenv("XDG_CONFIG_HOME", (pathSessions / "config").c_str(), 1);
        RunChild(Joined(Joined({(pathPrograms / "OrvaneDemoSession").string(), "--threads=-1", pathPrograms.string()},
                               source),
                        {pathSessions.string()}),
                 pathSessions / "runs.log");
        return pathSessions;
    };
    const std::string strWorkers = ", " + std::to_string(nProcessors) + " workers";
    const std::string strFew = std::to_string(nFewRows) + " rows";
    const auto road = [&](const char* pszSource, const std::vector<CDestination>& destinations,
                          const std::vector<std::string>& fewSource, const std::vector<std::string>& allSource) {
        const fs::path pathFew = makeSessions((std::string("workers-few-") + pszSource).c_str(), fewSource);
        const std::vector<COrvaneRun> few =
            RunOrvane(pathPrograms, pathFew, nFewRows, fs::path(), nullptr, destinations, nullptr);
        const fs::path pathAll = makeSessions((std::string("workers-all-") + pszSource).c_str(), allSource);
        const std::vector<COrvaneRun> all =
            RunOrvane(pathPrograms, pathAll, nRows, fs::path(), fnPeerRate, destinations, nullptr);
        for (std::size_t n = 0; n < all.size(); ++n)
        {
            const std::string strRoad =
                "Orvane_Cons " + std::string(pszSource) + " -> " + destinations[n].pszName + strWorkers;
            bench::PrintResult(strRoad.c_str(), nRows / all[n].run.dSeconds, "rows/s", "pg_dump --inserts",
                               all[n].dPeerRate, ">= 1.0", -1);
            const std::string strMemory = "peak memory, " + std::string(pszSource) + " -> " + destinations[n].pszName +
                                          strWorkers + ", " + std::to_string(nRows) + " rows";
            bench::PrintResult(strMemory.c_str(), all[n].run.dPeakMiB, "MiB", strFew.c_str(), few[n].run.dPeakMiB,
                               "<= 1.25", -1);
        }
    };
    road("SQLite", DESTINATIONS, {(pathFolder / "few" / SQLITE_DATABASE).string()},
         {(pathFolder / "all" / SQLITE_DATABASE).string()});
    const std::vector<CDestination> fromServer(DESTINATIONS.begin(), DESTINATIONS.begin() + 1);
    road("PostgreSQL", fromServer, {pszConnection, POSTGRES_FEW_SCHEMA}, {pszConnection, "public"});
}
} // namespace

int main(int argc, char** argv)
{
    const char* pszConnection = std::getenv("ORVANE_TEST_PG");
    if (argc != 3 || pszConnection == nullptr || *pszConnection == '\0')
    {
        std::fprintf(stderr,
                     "usage: ORVANE_TEST_PG=... %s <programs folder> <counting library> (make bench starts the "
                     "server)\n",
                     argv[0]);
        return 2;
    }
    const char* pszRows = std::getenv("ORVANE_BENCH_ROWS");
    const long nRows = pszRows != nullptr ? std::atol(pszRows) : 1000000;
    const long nFewRows = std::max(1L, nRows / 10);
    const fs::path pathPrograms = fs::absolute(argv[1]);
    const fs::path pathCounting = fs::absolute(argv[2]);
    const fs::path pathFolder = fs::temp_directory_path() / ("orvane-e2e-" + std::to_string(::getpid()));
    try
    {
        std::printf("EndToEndBench: Orvane_Cons, SQLite through ODBC to a script, beside pg_dump --inserts\n");
        const std::vector<std::string> postgres = PostgresSwitches(pszConnection);
        for (const char* pszFolder : {"few", "all", "pg-few", "pg-all"})
            fs::create_directories(pathFolder / pszFolder);
        const auto loadPostgres = [&](const std::string& strSchema, long nTableRows) {
            const fs::path pathPgSql = WriteFile(pathFolder / ("rows-" + strSchema + ".sql"),
                                                 Replaced(WithRows(POSTGRES_ROWS, nTableRows), "@SCHEMA@", strSchema));
            RunChild(Joined({"psql", "-q", "-X", "-v", "ON_ERROR_STOP=1", "-f", pathPgSql.string()}, postgres),
                     pathFolder / "postgres.log");
        };
        loadPostgres("public", nRows);
        loadPostgres(POSTGRES_FEW_SCHEMA, nFewRows);
        const auto peerRate = [&] {
            const CChildRun dump = RunChild(Joined({"pg_dump", "--inserts", "-t", "public.bench_rows", "-f",
                                                    (pathFolder / "pg_dump.sql").string()},
                                                   postgres),
                                            pathFolder / "postgres.log");
            std::printf("  %-18s %9ld rows %8.2f s %10.0f rows/s\n", "pg_dump --inserts", nRows, dump.dSeconds,
                        nRows / dump.dSeconds);
            return nRows / dump.dSeconds;
        };
        MakeSqliteSessions(pathPrograms, pathFolder / "few", nFewRows);
        const std::vector<COrvaneRun> few =
            RunOrvane(pathPrograms, pathFolder / "few", nFewRows, pathCounting, nullptr, DESTINATIONS, nullptr);
        MakeSqliteSessions(pathPrograms, pathFolder / "all", nRows);
        const std::vector<COrvaneRun> all =
            RunOrvane(pathPrograms, pathFolder / "all", nRows, fs::path(), peerRate, DESTINATIONS, [&] {
                // SQLite set up as the program sets it up before its first connection.
                CZxMSSQLSqliteLibrary::Prepare();
                return OdbcFloorRate(SqliteOdbcConnection(pathFolder / "all" / SQLITE_DATABASE), "bench_rows", nRows);
            });
        // PostgreSQL as the source, into the DB2 script: one destination shows the reading.
        std::printf("  from PostgreSQL through ODBC:\n");
        const std::vector<CDestination> fromServer(DESTINATIONS.begin(), DESTINATIONS.begin() + 1);
        MakeSessions(pathPrograms, pathFolder / "pg-few", {pszConnection, POSTGRES_FEW_SCHEMA});
        const std::vector<COrvaneRun> serverFew =
            RunOrvane(pathPrograms, pathFolder / "pg-few", nFewRows, pathCounting, nullptr, fromServer, nullptr);
        MakeSessions(pathPrograms, pathFolder / "pg-all", {pszConnection, "public"});
        const std::vector<COrvaneRun> serverAll =
            RunOrvane(pathPrograms, pathFolder / "pg-all", nRows, fs::path(), peerRate, fromServer, [&] {
                return OdbcFloorRate(PostgresOdbcConnection(pszConnection), "public.bench_rows", nRows);
            });
        const std::string strFew = std::to_string(nFewRows) + " rows";
        const auto printResults = [&](const char* pszSource, const std::vector<COrvaneRun>& fewRuns,
                                      const std::vector<COrvaneRun>& allRuns) {
            for (std::size_t n = 0; n < allRuns.size(); ++n)
            {
                // The allocations per row were counted on the smaller run, outside the timed one.
                const std::string strRoad = "Orvane_Cons " + std::string(pszSource) + " -> " + DESTINATIONS[n].pszName;
                bench::PrintResult(strRoad.c_str(), nRows / allRuns[n].run.dSeconds, "rows/s", "pg_dump --inserts",
                                   allRuns[n].dPeerRate, ">= 1.0", fewRuns[n].dAllocationsPerRow);
                // The driver's own read beside the peer says whether the goal above is within reach:
                // a reference, not a goal.
                if (allRuns[n].dFloorRate > 0)
                {
                    const std::string strFloor = "bare ODBC read of the " + std::string(pszSource) + " source";
                    bench::PrintResult(strFloor.c_str(), allRuns[n].dFloorRate, "rows/s", "pg_dump --inserts",
                                       allRuns[n].dPeerRate, "-", -1);
                    PrintFloorGoal(strRoad, nRows / allRuns[n].run.dSeconds, allRuns[n].dFloorRate);
                }
                const std::string strMemory = "peak memory, " + std::string(pszSource) + " -> " +
                                              DESTINATIONS[n].pszName + ", " + std::to_string(nRows) + " rows";
                bench::PrintResult(strMemory.c_str(), allRuns[n].run.dPeakMiB, "MiB", strFew.c_str(),
                                   fewRuns[n].run.dPeakMiB, "<= 1.25", -1);
            }
        };
        printResults("SQLite", few, all);
        printResults("PostgreSQL", serverFew, serverAll);
        RunWorkerRoads(pathPrograms, pathFolder, nRows, nFewRows, pszConnection, peerRate);
        fs::create_directories(pathFolder / "one");
        TimeOneRowRun(pathPrograms, pathFolder / "one");
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "EndToEndBench: %s\n", e.what());
        fs::remove_all(pathFolder);
        return 1;
    }
    fs::remove_all(pathFolder);
    return 0;
}
