#pragma once
#include "CStringList.h"
#include "backend/CZxTableSet.h"
#include "PlatformTypes.h"

class CZxDatabaseInfo;
class CZxDumpDatabaseConnection;
class CZxDumpDialect;
class CZxIndexInfo;
class CZxTableInfo;

// The tables of a script database: a cursor over the tables written so far in the run (the
// connection's database description) and the statements that create, drop and rename a whole
// table. Every table it creates is recorded in that description.
class CZxDumpTableSet : public CZxTableSet
{
public:
    CZxDumpTableSet();
    // Copies the four references.
    CZxDumpTableSet(const CZxDumpTableSet& other) = default;
    CZxDumpTableSet& operator=(const CZxDumpTableSet& other) = default;
    ~CZxDumpTableSet() override;

    // Binds the set to the connection's database and moves to its first table.
    void Create(CZxDumpDatabaseConnection* pConnection);

    CString GetTableName() override;
    // CREATE TABLE with its columns, primary key and foreign keys, then its further indexes (and,
    // where the dialect has them, the key checks), as one statement. Throws code 5 for a table
    // without fields or without a selected field, 2 for a table of another kind, 1 for a
    // selected part of another kind. Parts that cannot be written are left out with a warning.
    int AddTableEx(CZxTableInfo* pTable, int bRefresh) override;
    int RemoveTable(int bRefresh) override;
    // Drops the table (also when the run has not created it); an empty name throws code 6.
    int RemoveTable(const CString& strName, int bRefresh) override;
    // Writes nothing: emptying happens through the table's ClearAll.
    int TruncateTable(const CString& strName) override;
    int RenameTable(const CString& strNewName, int bRefresh) override;
    // Equal names do nothing; an empty name throws code 8, an unknown old name code 9.
    int RenameTable(const CString& strOldName, const CString& strNewName, int bRefresh) override;
    int GetEOF() override;
    int MoveFirst() override;
    int MoveNext() override;
    int MovePrev() override;
    // By exact name; when none matches the set is back on its first table and 0 is returned.
    int MoveTo(const CString& strName) override;
    CZxDatabaseConnection* GetDatabaseConnection() override;
    // Throws code 1: tables are added whole through AddTableEx.
    int AddTable(const CString& strName, const CString& strDefinition, int bRefresh);

    CZxDumpDatabaseConnection* GetDumpConnection() const { return m_pConnection; }
    CZxDatabaseInfo* GetDatabaseInfo() const { return m_pDatabaseInfo; }
    // The first table of the run's list with exactly that name, or null.
    CZxTableInfo* FindTable(const CString& strName) const;

private:
    const CZxDumpDialect& GetDialect() const;
    CString GetSchemaName() const;
    // The checks that come before anything is written.
    void CheckTable(const CZxTableInfo& table) const;
    // The columns, primary key and foreign keys inside the parentheses of CREATE TABLE, the
    // statements that follow them, and the warnings of what was left out.
    void BuildTableParts(const CZxTableInfo& table, CString& strInside, CString& strAfter, CStringList& warnings) const;
    void AppendColumns(const CZxTableInfo& table, CString& strInside, CStringList& warnings) const;
    void AppendIndexes(const CZxTableInfo& table, CString& strInside, CString& strAfter, CStringList& warnings) const;
    void AppendForeignKeys(const CZxTableInfo& table, CString& strInside, CString& strAfter,
                           CStringList& warnings) const;
    // Moves the cursor off a table that is about to leave the list.
    void Forget(CZxTableInfo* pTable);

    CZxDumpDatabaseConnection* m_pConnection = nullptr;
    CZxDatabaseInfo* m_pDatabaseInfo = nullptr;
    CZxTableInfo* m_pCurrent = nullptr;
    POSITION m_posNext = nullptr;
};
