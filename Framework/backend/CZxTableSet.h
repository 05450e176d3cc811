#pragma once
#include "CString.h"

class CZxDatabaseConnection;
class CZxTableInfo;

// The tables of one database as a cursor, with the statements that create, drop, empty and rename
// a table. Operations that change the database throw the backend's exception on failure. A nonzero
// bRefresh makes the set read its view of the database again after the change.
class CZxTableSet
{
public:
    virtual ~CZxTableSet() = default;

    // Name of the current table; empty past the end.
    virtual CString GetTableName() = 0;
    // Creates the table (with its selected indexes and keys) from the description.
    virtual int AddTableEx(CZxTableInfo* pTable, int bRefresh) = 0;
    // Drops the current table.
    virtual int RemoveTable(int bRefresh) = 0;
    virtual int RemoveTable(const CString& strName, int bRefresh) = 0;
    // Removes all rows of the table.
    virtual int TruncateTable(const CString& strName) = 0;
    // Renames the current table.
    virtual int RenameTable(const CString& strNewName, int bRefresh) = 0;
    virtual int RenameTable(const CString& strOldName, const CString& strNewName, int bRefresh) = 0;
    // Nonzero past the last table.
    virtual int GetEOF() = 0;
    virtual int MoveFirst() = 0;
    virtual int MoveNext() = 0;
    virtual int MovePrev() = 0;
    // Makes the named table current; nonzero when it exists.
    virtual int MoveTo(const CString& strName) = 0;
    virtual CZxDatabaseConnection* GetDatabaseConnection() = 0;
};
