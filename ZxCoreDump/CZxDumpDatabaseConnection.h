#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CStringList.h"
#include "backend/CZxDatabaseConnection.h"
#include "CZxDumpFile.h"

class CZxDumpDatabaseConnectionInfo;
class CZxDumpDatabaseInfo;
class CZxDumpDialect;

// A script file standing in for a database: every statement that the table sets, tables and
// recordsets of the family build goes through WriteQuery into the file, in UTF-8 with the
// configured line feed after it. The connection also keeps the description of the tables
// written so far in the run, which its table sets walk.
//
// A script says itself whether it is whole: the run's end (EndOperation) writes a last comment
// line, "-- Script complete. ..." when the run finished and "-- Script incomplete: ..." when it
// was stopped or failed, each with the rows written. A script killed on the way has neither,
// and one whose file failed ends at its last whole statement with nothing after it: either way
// the missing completion line is what tells. Any failed write throws the family's exception,
// whose class (OutputFailed) ends the run.
//
// Row statements are gathered and go to the file together, some FLUSH_BYTES at a time, since a
// write call per row costs more than the row's text. Only whole statements are gathered, so
// connections sharing the file never cut into each other's statements. Everything else (a
// warning's comment, what ends the rows) goes out at once, with the rows before it: the file's order is the order
// of the calls, and a failure to write the gathered rows shows at the latest when their table's
// rows end (EndRows), where the engine reports it as that table's error.
class CZxDumpDatabaseConnection : public CZxDatabaseConnection
{
public:
    // Gathered row statements are written once they hold this many bytes.
    static constexpr std::size_t FLUSH_BYTES = 64 * 1024;

    // How Create opens the script file, decided by whoever makes the connection: the run's
    // first connection starts the script, every later one adds to it.
    enum class EStart
    {
        Fresh,    // emptied, then the dialect's prologue and, with comments, the header line
        Continue, // continued at its end, nothing written
        Stage,    // a stage of a table's chunk (CZxDumpStageFile): emptied, nothing written, and
                  // every statement kept as a record of its own
    };

    explicit CZxDumpDatabaseConnection(const CZxDumpDialect& dialect);
    CZxDumpDatabaseConnection(const CZxDumpDatabaseConnection&) = delete;
    CZxDumpDatabaseConnection& operator=(const CZxDumpDatabaseConnection&) = delete;
    // Rows still open are ended and written here only as a last resort, and a failure is
    // swallowed: the script's own order ends them (the next statement or EndRows).
    ~CZxDumpDatabaseConnection() override;

    // Opens the file as nStart says; the database name is the schema of the tables written.
    // Every write appends, so several connections may share one file.
    void Create(EStart nStart, const CString& strDatabaseName, const CString& strOutputFileName,
                const CString& strLineFeedChars, int bQuoteNames, int bInsertComments);
    // The text and the line-feed characters, in UTF-8; line feeds inside the text stay as they are.
    // A statement that is no row ends the rows of the table written before it (EndRows) and is
    // written at once.
    void WriteQuery(const CString& strText);
    // A statement among a table's rows: it leaves them open, and is gathered with them. After a
    // failed write it throws that failure again at once.
    void WriteRowQuery(const CString& strText);
    void WriteRowQuery(std::u16string_view text);
    // A statement that writes nRows rows, gathered: counted once it is in the file.
    void WriteRows(std::u16string_view text, int nRows);
    // Rows written by this connection since it was made.
    int64_t GetRowsWritten() const { return m_nRowsWritten; }
    // Rows of the statements gathered and not written yet; 0 after a failed write, whose rows
    // are lost.
    int64_t GetRowsGathered() const { return m_nGatheredRows; }
    // Whether this connection writes a stage rather than the script.
    bool IsStage() const { return m_bStage; }
    // Bytes of a whole statement as the script takes them (line feed included), from a stage,
    // gathered like the statements written here; nRows as WriteRows counts them.
    void WriteStaged(std::string_view bytes, int nRows);
    // Writes what is gathered now, leaving the open rows open.
    void WriteGathered();
    // Starts the rows of a table: ends the rows before, then keeps what ends these.
    void BeginRows(const std::vector<CString>& endStatements);
    // Replaces what ends the open rows (an identity restart learns its value as rows come).
    void SetRowsEnd(const std::vector<CString>& endStatements);
    // Writes what ends the open rows, once (nothing when no rows are open), and everything
    // gathered before it. Throws the family's exception when the file takes it not.
    void EndRows();
    // Each statement through WriteQuery.
    void WriteQueries(const std::vector<CString>& statements);
    // Writes each warning as a comment line (when comments are on), at once, keeps it, and tells
    // it to the user (CZxWarning) as a sentence of its own.
    void Warn(const CStringList& warnings);
    void Warn(const CString& strWarning);
    // The warnings of this connection, in the order they arose.
    const CStringList& GetWarnings() const { return m_lstWarnings; }

    CString GetLineFeedChars() const { return m_strLineFeedChars; }
    CString GetOutputFileName() const { return m_strOutputFileName; }
    int GetInsertComments() const { return m_bInsertComments; }
    int GetQuoteNames() const { return m_bQuoteNames; }
    CZxDumpFile& GetFile() { return m_file; }
    // The schema that qualifies the tables of a DB2 script: the database name.
    CString GetSchemaName() const { return m_strDatabaseName; }
    const CZxDumpDialect& GetDialect() const { return m_rDialect; }
    // The connection's own description of the script database, made on first use.
    CZxDumpDatabaseInfo* GetDumpDatabaseInfo();

    long GetRecordsCountTable(CZxTableInfo* pTable, DBRoles nRole, CZxFilterInfo* pFilter) override;
    CString GetSpecialSymbols() override;
    void SelectDB(const CString& strName) override;
    void NewDB(const CString& strName) override;
    void DeleteDB(const CString& strName, int bCloseExistingConnections) override;
    int ExistDB(const CString& strName) override;
    // The script database with the character sets and the version text; still the connection's.
    CZxDatabaseInfo* GetDatabaseInfo(int nReserved, int bOnlyTables) override;
    // A new description of this connection (the one of the previous call is deleted).
    CZxDatabaseConnectionInfo* GetDatabaseConnectionInfo() override;
    CString GetConnectionString() override;
    CString GetDBMSVersion() override;
    // A script runs nothing: the text is dropped and the call succeeds.
    int RunSQL(const CString& strSQL) override;
    // Ends the open rows, puts them on the disk, writes the last line (complete for OR_SUCCESS
    // and OR_FINISHED_WITH_ERRORS, incomplete otherwise), syncs and closes the file. Nothing at
    // all after a failed write: the file ends with its last whole statement.
    void EndOperation(OperationResult nResult) override;
    CZxTableInfo* CreateHistoryStoreTableInfo() override;
    CZxFieldInfo* CreateRecordStateFieldInfo() override;
    CZxFieldInfo* CreateTimeMarkFieldInfo() override;
    CZxFieldInfo* CreateTableNameFieldInfo() override;
    CZxFieldInfo* CreatePrimaryKeySrcDataFieldInfo() override;
    CZxFieldInfo* CreatePrimaryKeyDestDataFieldInfo() override;
    CZxIndexInfo* CreatePrimaryKeyIndexInfo() override;
    CZxIndexFieldInfo* CreateIndexFieldInfo() override;

protected:
    // Empties the script database in place: table sets and tables keep pointing at it.
    void Recreate();
    // Throws the family's file error for errno nError.
    void ThrowFileError(int nError) const;
    // Throws the file's error when a write has failed before.
    void ThrowIfFailed() const;
    void Sync();
    // Writes the gathered statements in one call; the rows among them count from then on.
    void Flush();

private:
    // Gathers one statement and its line feed, as a record of nRows rows in a stage.
    void Gather(std::u16string_view text, int nRows);

    const CZxDumpDialect& m_rDialect;
    std::unique_ptr<CZxDumpDatabaseConnectionInfo> m_pConnectionInfo;
    std::unique_ptr<CZxDumpDatabaseInfo> m_pDatabaseInfo;
    CZxDumpFile m_file;
    CString m_strHeaderFileName;
    CString m_strOutputFileName;
    CString m_strDatabaseName;
    CString m_strLineFeedChars;
    int m_bQuoteNames = 1;
    int m_bInsertComments = 1;
    bool m_bStage = false;
    CStringList m_lstWarnings;
    int64_t m_nRowsWritten = 0;
    std::vector<CString> m_rowsEnd;
    // The whole statements gathered for the file, each with its line feed, kept between writes
    // so that their memory is reused; the rows among them; the line feed's bytes.
    std::string m_strBytes;
    int64_t m_nGatheredRows = 0;
    std::string m_strLineFeedBytes;
};
