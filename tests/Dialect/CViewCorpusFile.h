#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

// One view of the view corpus (tests/data/views/<name>.sql) as a DBA writes it: the product whose
// SQL it is in, what each destination must make of it, the tables it needs with their rows, and
// the view itself. The tables are written once in SQL that H2, Derby and SQLite all run; the view
// in its product's own syntax. Header lines (before "-- tables"):
//   -- reads as: mssql | db2 | sqlite
//   -- expect: rows | left out: <construct>            both destinations
//   -- expect mssql: ... / -- expect db2: ...            one destination
//   -- derby lacks: <what>  with  -- db2 text: <SELECT>  the DB2 text is compared, not run
//   -- h2 lacks: <what>     with  -- mssql text: <SELECT> the same for SQL Server's text in H2
//   -- original lacks: <why> with  -- row: a|b|NULL      the original is not run; its rows
// A malformed file throws std::runtime_error naming the file and the line.
class CViewCorpusFile
{
public:
    enum class EProduct
    {
        MSSQL,
        DB2,
        SQLITE
    };
    enum class EDestination
    {
        MSSQL,
        DB2
    };
    // What one destination must make of the view: its rows, or the view left out naming the
    // construct; when the destination's stand-in engine lacks a form, the exact text instead.
    struct CExpectation
    {
        bool bRows = true;
        std::string strConstruct;   // when left out
        std::string strEngineLacks; // when the text is compared instead of run
        std::string strText;
    };
    struct CColumn
    {
        std::string strName;        // as written, without its quotes
        bool bQuoted = false;
        std::string strType;        // as declared: "VARCHAR(40)", "DECIMAL(10,2)"
    };
    struct CTable
    {
        std::string strName;
        std::vector<CColumn> columns;
        std::size_t nRows = 0;      // rows its INSERT statements add
    };

    explicit CViewCorpusFile(const std::filesystem::path& pathFile);

    // Every file of the folder, by name.
    static std::vector<std::filesystem::path> List(const std::filesystem::path& pathFolder);

    const std::string& GetName() const { return m_strName; }
    EProduct GetProduct() const { return m_nProduct; }
    const CExpectation& GetExpectation(EDestination nDestination) const { return m_expectations.at(nDestination); }
    // Why the original cannot run in its engine; empty when it runs.
    const std::string& GetOriginalLacks() const { return m_strOriginalLacks; }
    // The original's rows when it cannot run, as listed, '|' between values.
    const std::vector<std::vector<std::string>>& GetListedRows() const { return m_listedRows; }
    // The tables section's statements as written, without their ';'.
    const std::vector<std::string>& GetTableStatements() const { return m_tableStatements; }
    const std::vector<CTable>& GetTables() const { return m_tables; }
    const std::string& GetViewName() const { return m_strViewName; }
    // The whole CREATE VIEW statement, without a closing ';'.
    const std::string& GetViewDefinition() const { return m_strViewDefinition; }

    // A name as the product's catalog keeps it: DB2 folds an unquoted name to upper case.
    std::string CatalogName(const std::string& strName, bool bQuoted) const;
    // The tables section with every table and column named as the catalog keeps it, in double
    // quotes, for an engine that matches quoted names exactly (Derby).
    std::vector<std::string> QuotedTableStatements() const;

private:
    void ReadHeader(const std::string& strLine);
    void ReadTables(const std::string& strSection);
    [[noreturn]] void Fail(const std::string& strWhy) const;

    std::string m_strName;
    EProduct m_nProduct = EProduct::MSSQL;
    bool m_bProductGiven = false;
    std::map<EDestination, CExpectation> m_expectations;
    std::set<EDestination> m_expected;   // the destinations an expect line names
    std::string m_strOriginalLacks;
    std::vector<std::vector<std::string>> m_listedRows;
    std::vector<std::string> m_tableStatements;
    std::vector<CTable> m_tables;
    std::string m_strViewName;
    std::string m_strViewDefinition;
};
