#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "CString.h"
#include "backend/CZxRecordset.h"
#include "IAdoCommand.h"
#include "PlatformTypes.h"

class CZxDB2DatabaseConnection;
class CZxDB2RowStatements;
class CZxDB2Table;
class CZxFieldInfo;
class CZxVariant;

// Writes rows into one live DB2 table through prepared statements with typed parameters
// (CZxDB2Parameter), each prepared once per statement text and then run with new values only.
// A row's column list follows the row itself: a column the caller did not set is left to DB2's
// own default, and an identity column goes in exactly when the row carries a value for it, so
// an explicit key is never dropped. Bulk rows go in runs of equal column lists, up to 100 rows
// per multi-row INSERT. After rows with their own identity values the identity is restarted
// past the table's highest value (lowest, when it counts down) before DB2 generates one again
// (and when the writer is refreshed or ends), so generated keys never collide with copied ones. An UPDATE or DELETE
// finds its row by the primary key, else the first unique index; one that finds none fails.
// A statement that fails is prepared anew the next time. A bulk batch that takes several
// statements runs in one transaction, so that a failing one leaves none of the batch's rows
// behind and the batch can be sent again row by row without writing a row twice.
class CZxDB2RowWriter
{
public:
    // At most this many rows go into one INSERT.
    static constexpr int MAX_BULK_ROWS = 100;

    // fnReleaseReading closes what reads the table on this connection: a table being read
    // cannot be altered, and the identity restart alters it.
    CZxDB2RowWriter(CZxDB2DatabaseConnection& connection, CZxDB2Table& table, CZxDB2RowStatements& statements,
                    std::function<void()> fnReleaseReading);
    CZxDB2RowWriter(const CZxDB2RowWriter&) = delete;
    CZxDB2RowWriter& operator=(const CZxDB2RowWriter&) = delete;
    // Restarts a pending identity; a failure is shown, never thrown.
    ~CZxDB2RowWriter();

    // pRow holds one value per table field; set flags the columns the caller gave a value (all
    // when none is flagged).
    void Insert(const CZxVariant* pRow, const std::vector<BOOL>& set);
    void InsertBulk(const CZxBulkRows& rows, const std::vector<BOOL>& set);
    // Writes every column of pRow into the row whose key columns hold keyValues (one value per
    // key column, as read before the change).
    void Update(const std::vector<CZxVariant>& keyValues, const CZxVariant* pRow);
    void Delete(const std::vector<CZxVariant>& keyValues);
    // The identity restart, when rows with their own identity values were written since the last.
    void RestartIdentity();
    // Restarts a pending identity and frees the prepared statements.
    void Refresh();

private:
    // Rows of a bulk batch that share their column list and go in one statement.
    struct CRun
    {
        std::size_t nFirst = 0;
        int nCount = 0;
        std::vector<int> columns;
    };

    const CZxFieldInfo& Field(int nField) const { return *m_fields[nField]; }
    std::vector<CRun> SplitRuns(const CZxBulkRows& rows, const std::vector<BOOL>& set) const;
    // Runs the statements of several runs as one transaction; a failure also forgets the
    // identity values its rolled-back rows noted.
    void InsertRunsTogether(const CZxBulkRows& rows, const std::vector<CRun>& runs);
    // The columns a row's INSERT names.
    std::vector<int> InsertColumns(const CZxVariant* pRow, const std::vector<BOOL>& set) const;
    BOOL OmitsIdentity(const std::vector<int>& columns) const;
    // Inserts the nCount rows of ppRows, which share the column list, with one statement.
    void InsertRun(const CZxVariant* const* ppRows, int nCount, const std::vector<int>& columns);
    // The prepared command of the statement, with one parameter typed for each field given.
    IAdoCommand& Prepare(const CString& strSql, const std::vector<int>& parameterFields);
    // Sets the parameters from nFirst on to the row's values of the columns; returns the next.
    int Bind(IAdoCommand& command, int nFirst, const CZxVariant* pRow, const std::vector<int>& columns);
    int BindKey(IAdoCommand& command, int nFirst, const std::vector<CZxVariant>& keyValues);
    // Runs the command; a failure drops it, so that the next use prepares it anew.
    LONGLONG Run(const CString& strSql, IAdoCommand& command);
    void NoteIdentity(const CZxVariant* pRow, const std::vector<int>& columns);
    const std::vector<int>& RequireKey() const;
    // The key columns whose values travel as parameters: those not NULL.
    std::vector<int> KeyParameterFields(const std::vector<CZxVariant>& keyValues) const;
    std::vector<BOOL> NullKeys(const std::vector<CZxVariant>& keyValues) const;
    // Fails naming the key when a statement found no row.
    void RequireRowFound(LONGLONG nRows, const std::vector<CZxVariant>& keyValues) const;

    CZxDB2DatabaseConnection& m_connection;
    CZxDB2Table& m_table;
    CZxDB2RowStatements& m_statements;
    std::function<void()> m_fnReleaseReading;
    std::vector<const CZxFieldInfo*> m_fields;
    std::map<CString, std::unique_ptr<IAdoCommand>> m_commands;
    int m_nIdentityField = -1;
    BOOL m_bIdentityPending = FALSE;
};
