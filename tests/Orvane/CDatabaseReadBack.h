#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CDerbyRunner;
class CH2Runner;
class CTempFolder;

// A whole SQLite database beside what a script made of it holds once loaded, table by table and
// value by value, for any schema: the source's tables, columns and foreign keys come from its own
// catalog, each column compared by the kind its declared type gives (texts byte for byte, bytes
// as hex, exact numbers and times in their shortest decimal form, floating-point numbers by their
// double value, flags as 0 and 1). The source is read through the SQLite ODBC driver, as the
// program reads it. The DB2 script is loaded into Derby and the SQL Server script into H2 (see
// CSampleReadBack for the forms each lacks) and every table is read back whole: Derby's rows
// through its export to CSV, which cuts no value, H2's through its CSV writer. A script that
// fails part way still gives what it made: Derby and H2 go on after a failed statement, as ij
// and sqlcmd do, and the failures are kept. Rows are keyed by their table's key, so that a
// lost row is named by its primary key and does not shift the others.
class CDatabaseReadBack
{
public:
    enum class EKind
    {
        Text,
        Number,
        Float,
        Bytes,
        Flag
    };
    struct CColumn
    {
        std::string strName;
        EKind nKind;
    };
    struct CTable
    {
        std::string strName;
        std::vector<CColumn> columns;
        // The columns of its primary key, by position; every column when it has none.
        std::vector<std::size_t> key;
    };
    // A table's rows, each in its compared form, by the forms of its key's columns (joined by
    // ", "). NULL reads as kNull.
    using CRows = std::map<std::string, std::vector<std::string>>;
    // Rows of a further query as the engine prints them.
    using CTextRows = std::vector<std::vector<std::string>>;
    static constexpr const char* kNull = "(NULL)";

    struct CLoaded
    {
        // The engine's complaints, one per line; empty when the whole script ran.
        std::string strErrors;
        // Statements of forms the engine lacks, left out of the script.
        int nLeftOut = 0;
        // The tables the script made, by name, in order.
        std::vector<std::string> tables;
        // Each made table's rows; a table the script did not make has none here.
        std::map<std::string, CRows> rows;
        // The foreign keys the engine holds, "table -> referenced table", in order.
        std::vector<std::string> keys;
        // The answers of the further queries, in order.
        std::vector<CTextRows> further;
    };

    explicit CDatabaseReadBack(std::string strFile);

    const std::vector<CTable>& GetTables() const { return m_tables; }
    const CRows& GetRows(const std::string& strTable) const { return m_rows.at(strTable); }
    // The source's foreign keys, "table -> referenced table", in order.
    const std::vector<std::string>& GetKeys() const { return m_keys; }
    // A query's rows as the driver gives them, each value as text; NULL reads kNull.
    CTextRows Query(const std::string& strQuery) const;

    // A DB2 script whose tables lie in the schema (as stored), run in Derby; the tables are
    // exported into the folder.
    CLoaded LoadDb2Script(const CDerbyRunner& derby, const std::string& strScript, const std::string& strSchema,
                          const CTempFolder& folder, const std::vector<std::string>& further = {}) const;
    // A SQL Server script, split at GO lines as sqlcmd does, run in H2.
    CLoaded LoadSqlServerScript(const CH2Runner& h2, const std::string& strScript,
                                const std::vector<std::string>& further = {}) const;

    // Per table, what differs between the source and the loaded database: the tables made, then
    // per table its count and checksum, the rows lost (by key), the rows that are not the
    // source's and each value changed. Rows the run must refuse (table, key) are expected absent.
    // Empty when the loaded database holds the source whole.
    std::vector<std::string> Differences(const CLoaded& loaded,
                                         const std::set<std::pair<std::string, std::string>>& absent = {}) const;

    // The rows' count and a checksum of their compared forms, "<count> rows, checksum <hex>".
    static std::string Summary(const CRows& rows);

private:
    std::string m_strFile;
    std::vector<CTable> m_tables;
    std::map<std::string, CRows> m_rows;
    std::vector<std::string> m_keys;
};
