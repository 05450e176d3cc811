#pragma once
#include "CString.h"
#include "DBTypes.h"

class CZxDatabaseConnection;
class CZxForeignKeyFieldInfo;
class CZxForeignKeyInfo;
class CZxTable;
class CZxTableSet;

// One existing foreign key of a table. The getters answer from the key's description; the
// setters change the live key, throw the backend's exception on failure, and with a nonzero
// bRefresh bind the object to the changed key again.
class CZxForeignKey
{
public:
    virtual ~CZxForeignKey() = default;

    virtual CString GetForeignKeyName() = 0;
    virtual int SetForeignKeyName(const CString& strName, int bRefresh) = 0;
    virtual ForeignActions GetActionUpdate() = 0;
    virtual ForeignActions GetActionDelete() = 0;
    virtual int SetActionUpdate(ForeignActions nAction, int bRefresh) = 0;
    virtual int SetActionDelete(ForeignActions nAction, int bRefresh) = 0;
    // Number of column pairs.
    virtual int GetFieldCount() = 0;
    // The column pair at that position of the description; not the caller's.
    virtual CZxForeignKeyFieldInfo* GetForeignKeyFieldInfo(int nIndex) = 0;
    virtual CZxForeignKeyInfo* GetForeignKeyInfo() = 0;
    virtual CZxDatabaseConnection* GetDatabaseConnection() = 0;
    virtual CZxTableSet* GetTableSet() = 0;
    virtual CZxTable* GetTable() = 0;
};
