#pragma once
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CString.h"
#include "DBTypes.h"

class CTempFolder;
class CZxDatabaseConnection;
class CZxDatabaseConnectionInfo;
class CZxForeignKeyFieldInfo;
class CZxIndexFieldInfo;
class CZxTableInfo;

// What a backend kind can do, as data: each behaviour of the suite is written once and asks these
// questions instead of naming a kind.
struct CBackendCapabilities
{
    bool bCreatesDatabases = false;
    bool bReadsRanges = false;
    bool bHasHistory = false;
    bool bWritesFile = false;
    // Whether the structure it was given can be read back through its table sets and tables.
    bool bReadsBack = false;
    // Empty when the kind's table sets make its structure; otherwise why they cannot here.
    std::string strNoStructure;
};

// The columns of the value table, one per kind of value a database keeps.
enum class EValueColumn
{
    Text,
    Binary,
    Decimal31,
    Decimal38,
    BigInt,
    Date,
    Timestamp,
    Time
};

// What a value asks of a kind beyond holding its column's values; a kind that lacks one by its
// nature says why (CBackendKind::lacks).
enum class EValueNeed
{
    Nothing,
    NulInText,          // a text holding U+0000
    Decimal38,          // a decimal of 38 digits
    ExactDecimal,       // a decimal kept digit for digit, not as floating point
    TimeFraction,       // a time of day with fractions of a second
    DenseLongText,      // a text past 32 KB with a control character every few characters
    LongBytesReadBack,  // bytes past 32 KB read back through the product's own query tool
};

// A column type as the kind's table info takes it.
struct CColumnType
{
    CString strType;
    int nLength = 0;
    int nScale = 0;
};

// Rows read back, ordered by their first column; each value in the read-back form of its column
// (CBackendValues::ReadBackForm), SQL NULL as "NULL".
using CTextRows = std::vector<std::vector<std::string>>;
using CValueColumns = std::vector<std::pair<CString, EValueColumn>>;

// One fresh database of a kind for one test: its description for a whole run, a connection of
// the kind to it, and the kind's own way to read a table back as the product shows it.
struct CBackendPlace
{
    std::function<std::unique_ptr<CZxDatabaseConnectionInfo>()> describe;
    // A connection of the kind, as the structure suite uses one.
    std::function<std::unique_ptr<CZxDatabaseConnection>()> connect;
    // Makes the table where the kind's own table set cannot (a server that stands in for the
    // product speaks its own SQL); null: the table set makes it.
    std::function<void(const CZxTableInfo& table)> createTable;
    // The table's rows; strErrors says what kept the product from running the script.
    // Read once every connection that wrote is gone, so that a script is complete.
    std::function<CTextRows(const CString& strTable, const CValueColumns& columns, std::string& strErrors)> readRows;
    // What must live as long as the place (a server, a schema, a driver setting).
    std::shared_ptr<void> pKeep;
};

// One kind under test: how to reach a fresh database of it, and the kind's own key column pair.
struct CBackendKind
{
    std::string strName;
    DBTypes nKind = DB_UNKNOWN;
    CBackendCapabilities caps;
    // The column type text every kind knows for whole numbers.
    CString strIntegerType;
    // Empty when the tools the kind needs are here; otherwise what is missing (ORVANE_REQUIRE_TOOL).
    std::function<std::string()> missing;
    std::function<CBackendPlace(const CTempFolder& folder)> open;
    std::function<CZxForeignKeyFieldInfo*(const CString& strFieldID, const CString& strRefFieldID)> makeKeyPair;
    std::function<CZxIndexFieldInfo*(const CString& strFieldID)> makeIndexColumn;
    // The script written so far, for the kinds that write a file.
    std::function<std::string(const CTempFolder& folder)> readScript;

    // --- values
    std::map<EValueColumn, CColumnType> valueTypes;
    // The types of the texts and binaries past 32 KB where they differ from valueTypes.
    std::map<EValueColumn, CColumnType> longTypes;
    // Fraction digits of a second its timestamps and times keep.
    int nTimestampDigits = 0;
    int nTimeDigits = 0;
    // The values it cannot hold by its nature, each with the reason.
    std::map<EValueNeed, std::string> lacks;
};

// A kind is named by its name in a test's failure.
inline void PrintTo(const CBackendKind& kind, std::ostream* pStream)
{
    *pStream << kind.strName;
}

// The kinds of the suite: the fake kind, the SQL Server and DB2 script writers (run in H2 and
// Derby), and the live SQL Server backend over the SQLite ODBC driver and over PostgreSQL.
std::vector<CBackendKind> BackendKinds();
