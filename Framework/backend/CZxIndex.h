#pragma once
#include "CString.h"

class CZxDatabaseConnection;
class CZxIndexFieldInfo;
class CZxIndexInfo;
class CZxTable;
class CZxTableSet;

// One existing index of a table. The getters answer from the index's description; the setters
// change the live index, throw the backend's exception on failure, and with a nonzero bRefresh
// bind the object to the changed index again.
class CZxIndex
{
public:
    virtual ~CZxIndex() = default;

    virtual CString GetIndexName() = 0;
    // Nonzero for the primary key.
    virtual int GetPrimaryKey() = 0;
    virtual int GetUnique() = 0;
    // Number of columns of the index.
    virtual int GetFieldCount() = 0;
    // The column at that position of the description; not the caller's.
    virtual CZxIndexFieldInfo* GetField(int nIndex) = 0;
    virtual CZxIndexInfo* GetIndexInfo() = 0;
    virtual int SetIndexName(const CString& strName, int bRefresh) = 0;
    virtual int SetPrimaryKey(int bPrimaryKey, int bRefresh) = 0;
    virtual int SetUnique(int bUnique, int bRefresh) = 0;
    virtual CZxDatabaseConnection* GetDatabaseConnection() = 0;
    virtual CZxTableSet* GetTableSet() = 0;
    virtual CZxTable* GetTable() = 0;
};
