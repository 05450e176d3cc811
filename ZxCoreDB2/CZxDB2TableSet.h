#pragma once
#include "CList.h"
#include "CString.h"
#include "CZxDB2DatabaseConnection.h"
#include "backend/CZxTableSet.h"

// The ordinary tables of the connection's schema as a cursor, with the statements that create,
// drop, empty and rename a table. Filled by Create; a change made with bRefresh nonzero reads
// the list again and stands on its first name.
class CZxDB2TableSet : public CZxTableSet
{
public:
    CZxDB2TableSet() = default;
    CZxDB2TableSet(const CZxDB2TableSet&) = delete;
    CZxDB2TableSet& operator=(const CZxDB2TableSet&) = delete;
    ~CZxDB2TableSet() override;

    // Reads the schema's table names and stands on the first; keeps the connection.
    CZxDB2TableSet& Create(CZxDB2DatabaseConnection& connection);

    CString GetTableName() override;
    // CREATE TABLE with the selected columns, then the selected indexes and keys when the table
    // copies them; "No fields." when no column is selected. A failure after CREATE TABLE leaves
    // the table created.
    int AddTableEx(CZxTableInfo* pTable, int bRefresh) override;
    int RemoveTable(int bRefresh) override;
    int RemoveTable(const CString& strName, int bRefresh) override;
    // Deletes every row of the table.
    int TruncateTable(const CString& strName) override;
    int RenameTable(const CString& strNewName, int bRefresh) override;
    int RenameTable(const CString& strOldName, const CString& strNewName, int bRefresh) override;
    int GetEOF() override;
    int MoveFirst() override;
    int MoveNext() override;
    int MovePrev() override;
    // Exact, case-sensitive name; no move when absent.
    int MoveTo(const CString& strName) override;
    CZxDB2DatabaseConnection* GetDatabaseConnection() override;

    // "SCHEMA"."name": the connection's schema and the name, each delimited.
    CString QualifiedName(const CString& strName);

private:
    CZxDB2DatabaseConnection& RequireConnection() const;
    // Runs a statement that changes the schema, then reads the list again when asked.
    void RunChange(const CString& strSql, int bRefresh);
    // The selected columns' definitions, comma-separated; "No fields." when there is none.
    CString BuildColumnList(CZxTableInfo& table);
    void AddIndexesAndKeys(CZxTableInfo& table);

    CList<CString> m_lstNames;
    POSITION m_posCurrent = nullptr;
    CZxDB2DatabaseConnection* m_pConnection = nullptr;
};
