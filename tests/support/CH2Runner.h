#pragma once
#include <string>
#include <vector>

#include "CTestTools.h"

// Runs a SQL Server script in H2's MSSQLServer mode (an in-memory database, one JVM per run),
// then read-back queries whose rows come back through H2's CSV writer, so that quotes, line
// breaks and NUL characters arrive as they are stored. SQL NULL reads "NULL". Texts are UTF-8.
// H2 lacks T-SQL's batches and session settings: MssqlForm splits a script as sqlcmd and the
// server do, at GO lines and then at statement ends, into statements H2 runs, leaving out what H2
// lacks; NCHAR and SYSDATETIME are defined as Java functions.
class CH2Runner
{
public:
    struct CResult
    {
        std::string strErrors;                                  // H2's complaint; empty when all ran
        std::vector<std::vector<std::vector<std::string>>> queries;   // rows of each query, header first
    };

    // How names match: as H2 matches them (an unquoted name folded to upper case, a quoted one
    // exact), or without regard to case, as SQL Server's usual collation matches them.
    enum class ENames
    {
        AsH2,
        CaseInsensitive
    };

    // Finds java on the PATH and H2's jar ($H2_JAR, else /usr/share/java/h2.jar from libh2-java).
    explicit CH2Runner(ENames nNames = ENames::AsH2);
    // Empty when Java and H2 were found; otherwise what is missing, for ORVANE_REQUIRE_TOOL.
    const std::string& GetMissing() const { return m_strMissing; }

    // What a failed statement does: end the run (strErrors holds H2's complaint and no query is
    // answered), or go on with the next statement, as sqlcmd goes on with the next batch; then
    // strErrors holds every complaint and a query that failed answers no rows, not even a header.
    enum class EOnError
    {
        Stop,
        Continue
    };

    // Statements without their ';'; queries are single SELECT statements.
    CResult Run(const std::vector<std::string>& statements, const std::vector<std::string>& queries = {},
                EOnError nOnError = EOnError::Stop) const;

    // The statements of a SQL Server script as H2 can run them: split into batches at GO lines
    // (Batches), each batch into its statements (Statements), without the statements that begin
    // with one of lacking; the index words CLUSTERED and NONCLUSTERED, which H2 lacks, are dropped
    // from structure statements, and DATETIME2 and TIME get SQL Server's own precision of seven
    // digits, which H2 does not give them. nLeftOut counts the statements left out. A statement the script
    // did not end with ';' throws std::invalid_argument naming it.
    static std::vector<std::string> MssqlForm(const std::string& strScript, const std::vector<std::string>& lacking,
                                              int& nLeftOut);
    // The batches of a script as sqlcmd sends them: split at each line that reads GO alone (blanks
    // around it, any case); batches of nothing but blanks and comments are left out.
    static std::vector<std::string> Batches(const std::string& strScript);
    // The statements of one batch as the server reads them: split at each ';' outside quotes,
    // brackets and comments, comments left out, without their ';'. A batch that opens with a
    // statement the server takes only alone (CREATE VIEW, FUNCTION, PROCEDURE or TRIGGER) is that
    // one statement. bUnended is set when a statement stands after the last ';'.
    static std::vector<std::string> Statements(const std::string& strBatch, bool& bUnended);

private:
    std::string m_strJava;
    std::string m_strJar;
    std::string m_strMissing;
    ENames m_nNames;
};
