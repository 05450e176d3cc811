#include "CBackendKinds.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string_view>

#include "CAdoOdbcConnection.h"
#include "CBackendValues.h"
#include "CDerbyRunner.h"
#include "CExpectedScript.h"
#include "fake/CFakeConnectionInfo.h"
#include "fake/CFakeKind.h"
#include "CH2Runner.h"
#include "CTempFolder.h"
#include "CTestForeignKeyFieldInfo.h"
#include "CTestIndexFieldInfo.h"
#include "CTestTools.h"
#include "kinds/CZxCoreClassFactory.h"
#include "CZxDB2DumpDatabaseConnectionInfo.h"
#include "CZxDB2DumpForeignKeyFieldInfo.h"
#include "CZxDB2DumpIndexFieldInfo.h"
#include "backend/CZxDatabaseConnection.h"
#include "CZxFieldInfo.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "CZxMSSQLDumpDatabaseConnectionInfo.h"
#include "CZxMSSQLDumpForeignKeyFieldInfo.h"
#include "CZxMSSQLDumpIndexFieldInfo.h"
#include "backend/CZxRecordset.h"
#include "backend/CZxTable.h"
#include "CZxTableInfo.h"
#include "backend/CZxTableSet.h"

namespace
{
// The fake kind is served under a code no real kind uses here.
constexpr DBTypes FAKE_KIND = DB_MYSQL;
// Also the schema that ReadInDerby looks for the tables in, so the scripts and the queries have to
// agree on it.
constexpr const char16_t* DATABASE = u"conform";
// What H2 lacks of a SQL Server script: databases and the session settings.
const std::vector<std::string> STATEMENTS_H2_LACKS = {"CREATE DATABASE", "USE ", "SET IDENTITY_INSERT",
                                                      "SET DATEFORMAT"};

using CConnect = std::function<std::unique_ptr<CZxDatabaseConnection>()>;

// The rows of a table read through the kind's own recordset, ordered by their first column.
CTextRows ReadThroughRecordset(const CConnect& connect, DBTypes nKind, const CString& strTable,
                               const CValueColumns& columns)
{
    // Each object is made from the one before it, and the reverse order of destruction takes the
    // recordset down first and the connection last.
    std::unique_ptr<CZxDatabaseConnection> pConnection = connect();
    std::unique_ptr<CZxTableSet> pTableSet(g_ClassFactory.CreateTableSet(pConnection.get(), nKind));
    std::unique_ptr<CZxTable> pTable(g_ClassFactory.CreateTable(strTable, pTableSet.get(), nKind));
    std::unique_ptr<CZxRecordset> pRows(
        g_ClassFactory.CreateRecordset(pTable.get(), nKind, nullptr, CZxRecordset::DEFAULT_PAGE_SIZE, 0, 0, CString()));
    CTextRows rows;
    // The outer loop fetches pages and the inner one walks the rows of a page. It ends at the
    // first fetch that leaves the recordset at its end: with pages of 2, five rows take fetches of
    // 2, 2 and 1 and a last empty one. An empty table ends it at the first fetch.
    for (pRows->GetNextRecordset(pTable.get(), nullptr, CZxRecordset::DEFAULT_PAGE_SIZE); !pRows->GetEOF();
         pRows->GetNextRecordset(pTable.get(), nullptr, CZxRecordset::DEFAULT_PAGE_SIZE))
    {
        for (; !pRows->GetEOF(); pRows->MoveNext())
        {
            std::vector<std::string>& row = rows.emplace_back();
            for (const auto& [strName, nColumn] : columns)
            {
                const CZxVariant* pValue = pRows->GetFieldValue(strName);
                // A column the recordset does not know becomes a visible marker in the row, so a
                // comparison shows which one is absent and the later columns keep their places.
                row.push_back(pValue == nullptr ? "(no column)" : CBackendValues::ReadBackForm(nColumn, *pValue));
            }
        }
    }
    // Compared as numbers, since as text "10" would come before "9". The first column must
    // therefore hold whole numbers: std::stoll throws on anything else, the marker for an absent
    // column included.
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return std::stoll(a.front()) < std::stoll(b.front()); });
    return rows;
}

// Rows printed by a product, brought to the read-back form of their columns.
CTextRows InReadBackForm(CTextRows rows, const CValueColumns& columns)
{
    // Cells and columns are paired by position, so the query must have asked for the columns in
    // this order. Cells beyond the last column stay as they were printed.
    for (std::vector<std::string>& row : rows)
        for (std::size_t n = 0; n < row.size() && n < columns.size(); ++n)
            row[n] = CBackendValues::ReadBackForm(columns[n].second, row[n]);
    return rows;
}

CZxIndexFieldInfo* TestIndexColumn(const CString& strFieldID)
{
    return new CTestIndexFieldInfo(CZxIndexFieldInfo::BY_FIELD_ID, strFieldID, 1, 0, 0);
}

CZxForeignKeyFieldInfo* TestKeyPair(const CString& strFieldID, const CString& strRefFieldID)
{
    // Filled through setters, where the script kinds' pairs take both IDs in their constructor.
    // The order is the same in either form: the table's own field first, the referenced one
    // second.
    auto* pPair = new CTestForeignKeyFieldInfo();
    pPair->SetFieldID(strFieldID);
    pPair->SetRefFieldID(strRefFieldID);
    return pPair;
}

// SQL Server's type names, which the fake kind keeps as it is given them.
std::map<EValueColumn, CColumnType> SqlServerTypes()
{
    // The numbers are length and scale, so DECIMAL 31, 10 holds 31 digits with 10 of them after
    // the point. The SQL Server script kind uses this list as well.
    return {{EValueColumn::Text, {u"NVARCHAR", 0, 0}},  {EValueColumn::Binary, {u"VARBINARY", 0, 0}},
            {EValueColumn::Decimal31, {u"DECIMAL", 31, 10}}, {EValueColumn::Decimal38, {u"DECIMAL", 38, 10}},
            {EValueColumn::BigInt, {u"BIGINT", 0, 0}},  {EValueColumn::Date, {u"DATE", 0, 0}},
            {EValueColumn::Timestamp, {u"DATETIME2", 0, 0}}, {EValueColumn::Time, {u"TIME", 0, 0}}};
}

CBackendKind FakeKind()
{
    CBackendKind kind;
    kind.strName = "Fake";
    kind.nKind = FAKE_KIND;
    kind.caps = {
        .bCreatesDatabases = true,
        .bReadsRanges = true,
        .bHasHistory = false,
        .bWritesFile = false,
        .bReadsBack = true,
        .strNoStructure = {},
    };
    kind.strIntegerType = u"INTEGER";
    kind.missing = [] { return std::string(); };
    kind.open = [](const CTempFolder&) {
        auto pServer = std::make_shared<CFakeServer>();
        // Replaces whatever the global factory served under this code until RestoreDefaultKinds is
        // called, which the suites do in TearDown.
        g_ClassFactory.RegisterKind(std::make_shared<CFakeKind>(FAKE_KIND, pServer));
        pServer->Database(DATABASE);
        CBackendPlace place;
        place.describe = [] { return std::make_unique<CFakeConnectionInfo>(FAKE_KIND, DATABASE); };
        place.connect = [] {
            CFakeConnectionInfo info(FAKE_KIND, DATABASE);
            return std::unique_ptr<CZxDatabaseConnection>(g_ClassFactory.CreateDatabaseConnection(&info));
        };
        // Takes its own copy of connect, because place is a local that is returned and a reference
        // to it would dangle. The error text is left untouched here.
        place.readRows = [connect = place.connect](const CString& strTable, const CValueColumns& columns, std::string&) {
            return ReadThroughRecordset(connect, FAKE_KIND, strTable, columns);
        };
        place.pKeep = pServer;
        return place;
    };
    kind.makeKeyPair = TestKeyPair;
    kind.makeIndexColumn = TestIndexColumn;
    kind.valueTypes = SqlServerTypes();
    // The finest fraction among the kinds: the others keep between three and seven digits.
    kind.nTimestampDigits = 9;
    kind.nTimeDigits = 9;
    return kind;
}

// The script run in the product's stand-in, then one query of the table's columns in order.
using CScriptReader = std::function<CTextRows(const std::string& strScript, const CString& strTable,
                                              const CValueColumns& columns, std::string& strErrors)>;

// SQL Server's "ALTER TABLE t CHECK CONSTRAINT k" checks the rows a key was made over; H2 lacks
// the statement and checked them when it made the key.
std::string WithoutConstraintChecks(const std::string& strScript)
{
    std::string strResult;
    std::size_t nStart = 0;
    while (nStart < strScript.size())
    {
        // The end is one past the line break, or the end of the script when the last line has
        // none. For "ab\ncd" the first line ends at min(2, 4) + 1 = 3 and the second at min(npos,
        // 4) + 1 = 5. The loop condition keeps the script non-empty here, so size() - 1 cannot
        // wrap around.
        const std::size_t nEnd = std::min(strScript.find('\n', nStart), strScript.size() - 1) + 1;
        const std::string_view line(strScript.data() + nStart, nEnd - nStart);
        // Both parts must be on the same line. "ALTER TABLE t ADD CONSTRAINT k" lacks the second
        // part and stays, so the keys themselves are still made.
        if (!(line.starts_with("ALTER TABLE ") && line.find(" CHECK CONSTRAINT ") != std::string_view::npos))
            strResult += line;
        nStart = nEnd;
    }
    return strResult;
}

CTextRows ReadInH2(const std::string& strScript, const CString& strTable, const CValueColumns& columns,
                   std::string& strErrors)
{
    std::string strSelect;
    for (const auto& [strName, nColumn] : columns)
    {
        const std::string strQuoted = "[" + strName.ToUtf8() + "]";
        // Bytes are asked for as hex digits so that they can be printed as text. Columns id and
        // data, the second one binary, give "[id], RAWTOHEX([data])".
        strSelect += (strSelect.empty() ? "" : ", ") + (nColumn == EValueColumn::Binary ? "RAWTOHEX(" + strQuoted + ")" : strQuoted);
    }
    int nLeftOut = 0;
    const CH2Runner::CResult result =
        CH2Runner().Run(CH2Runner::MssqlForm(WithoutConstraintChecks(strScript), STATEMENTS_H2_LACKS, nLeftOut),
                        {"SELECT " + strSelect + " FROM [" + strTable.ToUtf8() + "] ORDER BY 1"});
    // Overwrites what the caller passed in. An empty result can mean a failed run or an empty
    // table, and only this text tells them apart.
    strErrors = result.strErrors;
    if (!strErrors.empty() || result.queries.empty() || result.queries[0].empty())
        return {};
    // The first row is the header.
    return InReadBackForm(CTextRows(result.queries[0].begin() + 1, result.queries[0].end()), columns);
}

CTextRows ReadInDerby(const std::string& strScript, const CString& strTable, const CValueColumns& columns,
                      std::string& strErrors)
{
    // ij cuts a result's header at 1024 characters: one query per column beside the first.
    const std::string strFrom = " FROM \"" + CString(DATABASE).ToUtf8() + "\".\"" + strTable.ToUtf8() + "\" ORDER BY 1";
    // Needs at least one column. The first one is repeated in each query, because it gives the
    // rows their order.
    const std::string strFirst = "\"" + columns.front().first.ToUtf8() + "\"";
    std::vector<std::string> queries;
    // Columns id, a and b give two queries, one for id and a and one for id and b, so query n
    // carries column n + 1.
    for (std::size_t nColumn = 1; nColumn < columns.size(); ++nColumn)
        queries.push_back("SELECT " + strFirst + ", \"" + columns[nColumn].first.ToUtf8() + "\"" + strFrom);
    // With a single column the loop above makes no query, so the first column is asked for alone.
    if (queries.empty())
        queries.push_back("SELECT " + strFirst + strFrom);
    int nLeftOut = 0;
    const CDerbyRunner::CResult result = CDerbyRunner().RunText(
        CDerbyRunner::WithChrFunction(CExpectedScript::DerbyForm(strScript, nLeftOut)), queries);
    // Errors are added to the caller's text, which must come in empty: anything left in it would
    // make the check below take this run for a failed one.
    for (const std::string& strError : result.DescribeErrors())
        strErrors += strError + "\n";
    // The count must match before the results are used, since front() and the index by query below
    // rely on one result for each query.
    if (!strErrors.empty() || result.queries.size() != queries.size())
        return {};
    // The first column is taken from the first query alone; the rest are then added to these rows
    // one column at a time.
    CTextRows rows;
    for (const std::vector<std::string>& row : result.queries.front().rows)
        rows.push_back({row.front()});
    // Joins the results by row number. This holds because each query sorts by the first column,
    // whose values must differ: with equal ones two queries could order their rows differently and
    // mix up values. The bound nQuery + 1 < columns.size() keeps a lone first column from being
    // added twice.
    for (std::size_t nQuery = 0; nQuery + 1 < columns.size(); ++nQuery)
        for (std::size_t nRow = 0; nRow < rows.size() && nRow < result.queries[nQuery].rows.size(); ++nRow)
            rows[nRow].push_back(result.queries[nQuery].rows[nRow].back());
    return InReadBackForm(rows, columns);
}

// A script writer: the file is started afresh (no database name), then continued by the
// connection under test, as a run does; read back by running it in the product's stand-in.
template <class TInfo, class TPair, class TIndexColumn>
CBackendKind ScriptKind(const char* pszName, DBTypes nKind, const char16_t* pszInteger, CScriptReader read)
{
    // Fills in what the script writers have in common. The caller still has to set missing, the
    // value types and the digits kept.
    CBackendKind kind;
    kind.strName = pszName;
    kind.nKind = nKind;
    kind.caps = {
        .bCreatesDatabases = true,
        .bReadsRanges = false,
        .bHasHistory = false,
        .bWritesFile = true,
        .bReadsBack = true,
        .strNoStructure = {},
    };
    kind.strIntegerType = pszInteger;
    kind.open = [read](const CTempFolder& folder) {
        const CString strPath = folder.PathText("conform.sql");
        CBackendPlace place;
        // Only names the file and the database and writes nothing, so a whole run given this
        // description starts the script itself.
        place.describe = [strPath] {
            auto pInfo = std::make_unique<TInfo>();
            pInfo->SetOutputFileName(strPath);
            pInfo->SetDatabaseName(DATABASE);
            return pInfo;
        };
        // Each call goes through the nameless connection and NewDB again, so it begins the script
        // anew. To look at what has been written, use readRows or the kind's readScript instead of
        // connecting a second time.
        place.connect = [strPath] {
            TInfo info;
            info.SetOutputFileName(strPath);
            std::unique_ptr<CZxDatabaseConnection> pServer(g_ClassFactory.CreateDatabaseConnection(&info));
            pServer->NewDB(DATABASE);
            // Set only after NewDB: the same info without a database name stands for the server,
            // and with one for the database to write into.
            info.SetDatabaseName(DATABASE);
            return std::unique_ptr<CZxDatabaseConnection>(g_ClassFactory.CreateDatabaseConnection(&info));
        };
        // The folder is held by reference and must outlive the place. The file is read at the time
        // of the call, so the script is run as it stands then, under the same file name that open
        // put into the path.
        place.readRows = [read, &folder](const CString& strTable, const CValueColumns& columns, std::string& strErrors) {
            return read(folder.ReadBytes("conform.sql"), strTable, columns, strErrors);
        };
        return place;
    };
    kind.makeKeyPair = [](const CString& strFieldID, const CString& strRefFieldID) {
        return new TPair(strFieldID, strRefFieldID);
    };
    kind.makeIndexColumn = [](const CString& strFieldID) { return new TIndexColumn(strFieldID, 1, 0, 0); };
    kind.readScript = [](const CTempFolder& folder) { return folder.ReadBytes("conform.sql"); };
    return kind;
}

CBackendKind MSSQLScriptKind()
{
    CBackendKind kind = ScriptKind<CZxMSSQLDumpDatabaseConnectionInfo, CZxMSSQLDumpForeignKeyFieldInfo, CZxMSSQLDumpIndexFieldInfo>(
        "MSSQLScript", DB_MSSQL_DUMP, u"INT", ReadInH2);
    // Looked up when a test asks, not while the list of kinds is built. The same runner later
    // reads the script back, so without it the kind cannot be checked.
    kind.missing = [] { return CH2Runner().GetMissing(); };
    kind.valueTypes = SqlServerTypes();
    // DATETIME2 and TIME without a precision keep seven digits.
    kind.nTimestampDigits = 7;
    kind.nTimeDigits = 7;
    return kind;
}

CBackendKind DB2ScriptKind()
{
    CBackendKind kind = ScriptKind<CZxDB2DumpDatabaseConnectionInfo, CZxDB2DumpForeignKeyFieldInfo, CZxDB2DumpIndexFieldInfo>(
        "DB2Script", DB_DB2_DUMP, u"INTEGER", ReadInDerby);
    kind.missing = [] { return CDerbyRunner().GetMissing(); };
    // There is no entry for Decimal38, in step with the lacks below. Text and Binary have a fixed
    // length here, so these columns suit short values only.
    kind.valueTypes = {{EValueColumn::Text, {u"VARCHAR", 400, 0}},      {EValueColumn::Binary, {u"BLOB", 300, 0}},
                       {EValueColumn::Decimal31, {u"DECIMAL", 31, 10}}, {EValueColumn::BigInt, {u"BIGINT", 0, 0}},
                       {EValueColumn::Date, {u"DATE", 0, 0}},           {EValueColumn::Timestamp, {u"TIMESTAMP", 0, 0}},
                       {EValueColumn::Time, {u"TIME", 0, 0}}};
    // Columns for the values that outgrow the lengths above; 1048576 is 1024 * 1024.
    kind.longTypes = {{EValueColumn::Text, {u"CLOB", 1048576, 0}}, {EValueColumn::Binary, {u"BLOB", 1048576, 0}}};
    // A TIMESTAMP without a precision keeps six digits.
    kind.nTimestampDigits = 6;
    // Each need is paired with the reason it cannot be met, in words fit for a test's message.
    kind.lacks = {{EValueNeed::Decimal38, "DB2 decimals hold at most 31 digits"},
                  {EValueNeed::TimeFraction, "DB2's TIME keeps no fraction of a second"},
                  {EValueNeed::DenseLongText,
                   "Derby compiles a statement into one Java method, which thousands of CHR() terms outgrow "
                   "(42ZA0); long texts with fewer are read back in Derby by the DB2 script's own tests"},
                  {EValueNeed::LongBytesReadBack,
                   "ij shows no value this wide and Derby takes no SUBSTR of a BLOB; long bytes are read back "
                   "through Derby's export by the DB2 script's own tests"}};
    return kind;
}

// --- the live SQL Server backend on a server standing in for SQL Server, reached through the
// ODBC driver of that server, which the backend is pointed at for the test.


// The stand-in server for one test: a direct connection for what the backend is not asked to
// do (making the table in the server's own SQL), the backend's driver setting pointed at the
// server's driver and given back at the end, and a schema dropped at the end where there is one.
class CStandIn
{
public:
    CStandIn(const CString& strDriver, const CString& strConnection, const CString& strSchema)
        : m_strSavedDriver(CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver())
        , m_strSchema(strSchema)
    {
        CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(strDriver);
        m_direct.Open(strConnection);
        // A server used without a schema, as SQLite is here, gets no schema statements at all.
        if (m_strSchema.IsEmpty())
            return;
        // Clears what an earlier run may have left under the same name, on which CREATE SCHEMA
        // would fail. The name stands in double quotes, so an apostrophe in it needs no doubling.
        m_direct.ExecuteSQL(u"DROP SCHEMA IF EXISTS \"" + m_strSchema + u"\" CASCADE");
        m_direct.ExecuteSQL(u"CREATE SCHEMA \"" + m_strSchema + u"\"");
    }
    ~CStandIn()
    {
        // An exception leaving a destructor would end the test process. Caught here, a failed drop
        // still lets the driver setting be given back below. The direct connection is a member and
        // stays open until this body is done.
        try
        {
            if (!m_strSchema.IsEmpty())
                m_direct.ExecuteSQL(u"DROP SCHEMA IF EXISTS \"" + m_strSchema + u"\" CASCADE");
        }
        catch (...)
        {
        }
        CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(m_strSavedDriver);
    }
    // A copy would drop the schema and put the driver back a second time, while the other object
    // still used them.
    CStandIn(const CStandIn&) = delete;
    CStandIn& operator=(const CStandIn&) = delete;

    // The table made with its columns' types as given, in the server's own SQL.
    void CreateTable(const CZxTableInfo& table)
    {
        CString strColumns;
        POSITION pos = table.GetFieldInfos().GetHeadPosition();
        while (pos != nullptr)
        {
            // GetNext returns the current field and moves pos on, to null after the last one.
            const CZxFieldInfo* pField = table.GetFieldInfos().GetNext(pos);
            CString strType = pField->GetSQLType();
            CString strSize;
            // Only types with a scale get a size: NUMERIC 31, 10 becomes "(31,10)", while TEXT 0,
            // 0 gets nothing. A length without a scale is not written, so a type that needs one
            // must carry it in its name.
            if (pField->GetSQLScale() > 0)
                strSize.Format(u"(%d,%d)", pField->GetSQLLength(), pField->GetSQLScale());
            // A field id of type INTEGER that may not be null gives "\"id\" INTEGER NOT NULL",
            // with a comma before each column but the first.
            strColumns += (strColumns.IsEmpty() ? u"" : u", ") + (u"\"" + pField->GetName() + u"\" ") + strType + strSize +
                          (pField->GetNULLable() ? u"" : u" NOT NULL");
        }
        // Must name the schema that the backend's connection info is given, or the backend would
        // look for the table elsewhere.
        const CString strQualified = (m_strSchema.IsEmpty() ? CString() : u"\"" + m_strSchema + u"\".") + u"\"" +
                                     table.GetName() + u"\"";
        m_direct.ExecuteSQL(u"CREATE TABLE " + strQualified + u" (" + strColumns + u")");
    }

private:
    CString m_strSavedDriver;
    CString m_strSchema;
    CAdoOdbcConnection m_direct;
};

CBackendPlace StandInPlace(std::shared_ptr<CStandIn> pStandIn, std::function<void(CZxMSSQLDatabaseConnectionInfo&)> fill)
{
    CBackendPlace place;
    // Makes a new info on each call and has fill put in what differs between the servers. Since
    // fill is kept in the callback, it must hold its strings by value.
    place.describe = [fill] {
        auto pInfo = std::make_unique<CZxMSSQLDatabaseConnectionInfo>();
        fill(*pInfo);
        return pInfo;
    };
    place.connect = [describe = place.describe] {
        const std::unique_ptr<CZxDatabaseConnectionInfo> pInfo = describe();
        return std::unique_ptr<CZxDatabaseConnection>(g_ClassFactory.CreateDatabaseConnection(pInfo.get()));
    };
    place.createTable = [pStandIn](const CZxTableInfo& table) { pStandIn->CreateTable(table); };
    place.readRows = [connect = place.connect](const CString& strTable, const CValueColumns& columns, std::string&) {
        return ReadThroughRecordset(connect, DB_MSSQL, strTable, columns);
    };
    place.pKeep = pStandIn;
    return place;
}

CBackendKind StandInKind(const char* pszName)
{
    CBackendKind kind;
    kind.strName = pszName;
    kind.nKind = DB_MSSQL;
    // The text in strNoStructure makes the conformance suite skip these kinds. The catalog suite
    // still runs on them, because their places bring a createTable of their own.
    kind.caps = {
        .bCreatesDatabases = true,
        .bReadsRanges = true,
        .bHasHistory = false,
        .bWritesFile = false,
        .bReadsBack = true,
        .strNoStructure =
            "the server stands in for SQL Server by its data and does not take SQL Server's structure statements",
    };
    // Written as it stands into the server's own CREATE TABLE, so both servers must know the type.
    kind.strIntegerType = u"INTEGER";
    kind.makeKeyPair = TestKeyPair;
    kind.makeIndexColumn = TestIndexColumn;
    return kind;
}

CBackendKind MSSQLOverSqliteKind()
{
    CBackendKind kind = StandInKind("MSSQLOverSQLite");
    kind.missing = [] { return CTestTools::SqliteOdbcMissing(); };
    kind.open = [](const CTempFolder& folder) {
        // One path serves both sides: the direct connection opens the file by it, and the backend
        // gets it as its database name.
        const CString strPath = folder.PathText("values.sqlite");
        auto pStandIn = std::make_shared<CStandIn>(u"SQLite3", u"Driver=SQLite3;Database=" + strPath + u";", CString());
        return StandInPlace(pStandIn, [strPath](CZxMSSQLDatabaseConnectionInfo& info) { info.SetDatabaseName(strPath); });
    };
    kind.valueTypes = {{EValueColumn::Text, {u"TEXT", 0, 0}},          {EValueColumn::Binary, {u"BLOB", 0, 0}},
                       {EValueColumn::Decimal31, {u"DECIMAL", 31, 10}}, {EValueColumn::Decimal38, {u"DECIMAL", 38, 10}},
                       {EValueColumn::BigInt, {u"BIGINT", 0, 0}},       {EValueColumn::Date, {u"DATE", 0, 0}},
                       {EValueColumn::Timestamp, {u"TIMESTAMP", 0, 0}}, {EValueColumn::Time, {u"TIME", 0, 0}}};
    // The driver writes a timestamp's and a time's fraction as milliseconds.
    kind.nTimestampDigits = 3;
    kind.nTimeDigits = 3;
    // The decimal types stay in the list above although exact decimals are lacking, so the columns
    // can still be made.
    kind.lacks = {{EValueNeed::ExactDecimal, "SQLite keeps a DECIMAL as a floating-point number"},
                  {EValueNeed::NulInText, "the SQLite ODBC driver cuts a text at its first NUL"}};
    return kind;
}

CBackendKind MSSQLOverPostgresKind()
{
    CBackendKind kind = StandInKind("MSSQLOverPostgreSQL");
    kind.missing = [] { return CTestTools::PostgresMissing(); };
    kind.open = [](const CTempFolder&) {
        // ctest runs each test in a process of its own and many at once: a schema per process.
        // Its name holds a quote, which no statement of the backend may take for the end of a
        // literal.
        static std::atomic<int> nPlaces = 0;
        CString strSchema;
        // The counter keeps apart the places that one process opens: process 4711 gets
        // backend's_values_4711_1 first and then backend's_values_4711_2.
        strSchema.Format(u"backend's_values_%d_%d", static_cast<int>(getpid()), ++nPlaces);
        const CString strConnection = CString::FromUtf8(CTestTools::PostgresConnection().c_str());
        // The backend is pointed at the driver named in the direct connection's own string, so
        // both reach the server through the same one.
        auto pStandIn = std::make_shared<CStandIn>(CTestTools::ConnectionItem(strConnection, u"Driver"), strConnection, strSchema);
        // The backend takes its connection in separate fields, so the string is split into its
        // items. Port must be a number, as std::stoi throws on an empty or other text.
        return StandInPlace(pStandIn, [strConnection, strSchema](CZxMSSQLDatabaseConnectionInfo& info) {
            info.SetHostName(CTestTools::ConnectionItem(strConnection, u"Servername"));
            info.SetHostPort(std::stoi(CTestTools::ConnectionItem(strConnection, u"Port").ToUtf8()));
            info.SetDatabaseName(CTestTools::ConnectionItem(strConnection, u"Database"));
            info.SetUserName(CTestTools::ConnectionItem(strConnection, u"Uid"));
            info.SetSchema(strSchema);
        });
    };
    kind.valueTypes = {{EValueColumn::Text, {u"TEXT", 0, 0}},          {EValueColumn::Binary, {u"BYTEA", 0, 0}},
                       {EValueColumn::Decimal31, {u"NUMERIC", 31, 10}}, {EValueColumn::Decimal38, {u"NUMERIC", 38, 10}},
                       {EValueColumn::BigInt, {u"BIGINT", 0, 0}},       {EValueColumn::Date, {u"DATE", 0, 0}},
                       {EValueColumn::Timestamp, {u"TIMESTAMP", 0, 0}}, {EValueColumn::Time, {u"TIME", 0, 0}}};
    // TIMESTAMP and TIME keep microseconds.
    kind.nTimestampDigits = 6;
    kind.nTimeDigits = 6;
    kind.lacks = {{EValueNeed::NulInText, "PostgreSQL texts cannot hold U+0000"}};
    return kind;
}
} // namespace

std::vector<CBackendKind> BackendKinds()
{
    // Building the list opens no server and looks for no tool, since that work sits in the
    // callbacks; the suites can call this while tests are being registered. A kind added here
    // joins every suite that uses the list, and its strName becomes part of the test names, so it
    // must be unique and hold only letters, digits and underscores.
    return {FakeKind(), MSSQLScriptKind(), DB2ScriptKind(), MSSQLOverSqliteKind(), MSSQLOverPostgresKind()};
}
