#pragma once
#include "CList.h"
#include "CString.h"
#include "backend/CZxTableSet.h"

class CZxMSSQLDatabaseConnection;

// The ordinary tables of the connection's schema as a cursor, with the statements that create,
// drop, empty and rename a table. Filled by Create; a change made with bRefresh nonzero reads
// the list again and stands on its first name.
class CZxMSSQLTableSet : public CZxTableSet
{
public:
    CZxMSSQLTableSet() = default;
    CZxMSSQLTableSet(const CZxMSSQLTableSet&) = delete;
    CZxMSSQLTableSet& operator=(const CZxMSSQLTableSet&) = delete;
    ~CZxMSSQLTableSet() override;

    // Reads the schema's table names and stands on the first; keeps the connection.
    void Create(CZxDatabaseConnection* pConnection);
    // The schema the set's tables belong to (empty where the driver has none).
    CString GetTableSchema() const;
    // [schema].[table] for structure statements.
    CString QualifiedName(const CString& strName) const;
    CZxMSSQLDatabaseConnection& GetConnection() const;

    CString GetTableName() override;
    // CREATE TABLE with the selected columns and the selected primary key; the engine adds the
    // other indexes and the foreign keys once every table exists. "No fields." when no column
    // is selected.
    int AddTableEx(CZxTableInfo* pTable, int bRefresh) override;
    int RemoveTable(int bRefresh) override;
    int RemoveTable(const CString& strName, int bRefresh) override;
    // TRUNCATE TABLE, or DELETE where a foreign key refers to the table (SQL Server refuses to
    // truncate such a table even when the referring rows are gone).
    int TruncateTable(const CString& strName) override;
    int RenameTable(const CString& strNewName, int bRefresh) override;
    int RenameTable(const CString& strOldName, const CString& strNewName, int bRefresh) override;
    int GetEOF() override;
    int MoveFirst() override;
    int MoveNext() override;
    int MovePrev() override;
    // Exact, case-sensitive name; no move when absent.
    int MoveTo(const CString& strName) override;
    CZxDatabaseConnection* GetDatabaseConnection() override;

private:
    void Refresh();
    void RunChange(const CString& strSql, int bRefresh);

    CList<CString> m_lstNames;
    POSITION m_posCurrent = nullptr;
    CZxMSSQLDatabaseConnection* m_pConnection = nullptr;
};
