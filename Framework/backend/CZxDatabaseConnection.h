#pragma once
#include "CString.h"
#include "DBTypes.h"

class CZxDatabaseConnectionInfo;
class CZxDatabaseInfo;
class CZxFieldInfo;
class CZxFilterInfo;
class CZxIndexFieldInfo;
class CZxIndexInfo;
class CZxTableInfo;

// An open database of one backend kind, or the script file that stands in for one. The engine
// makes it through the class factory and calls it only through these slots, in this order; every
// failure is thrown as the backend's subclass of CZxException.
class CZxDatabaseConnection
{
public:
    virtual ~CZxDatabaseConnection() = default;

    // Rows of the table on this side (role DBR_SOURCE counts under the source name), restricted
    // by the filter when one is given.
    virtual long GetRecordsCountTable(CZxTableInfo* pTable, DBRoles nRole, CZxFilterInfo* pFilter) = 0;
    // Characters that may not stand in object names of this kind.
    virtual CString GetSpecialSymbols() = 0;
    virtual void SelectDB(const CString& strName) = 0;
    virtual void NewDB(const CString& strName) = 0;
    virtual void DeleteDB(const CString& strName, int bCloseExistingConnections) = 0;
    virtual int ExistDB(const CString& strName) = 0;
    // Reads the structure; the engine passes 0 as the first argument. The result stays the
    // connection's, valid until the next call or the connection's destruction.
    virtual CZxDatabaseInfo* GetDatabaseInfo(int nReserved, int bOnlyTables) = 0;
    // The connection's own description; not the caller's.
    virtual CZxDatabaseConnectionInfo* GetDatabaseConnectionInfo() = 0;
    virtual CString GetConnectionString() = 0;
    virtual CString GetDBMSVersion() = 0;
    // Nonzero on success.
    virtual int RunSQL(const CString& strSQL) = 0;
    // The operation that wrote through this connection has ended with nResult: a script file
    // ends with the line that says whether it is whole, and is put on the disk. Kinds with
    // nothing to close do nothing. Failures are the backend's exception.
    virtual void EndOperation(OperationResult /*nResult*/) {}

    // The pieces of this kind's "history_store" table: each a new object owned by the caller,
    // or null when the kind keeps no change history.
    virtual CZxTableInfo* CreateHistoryStoreTableInfo() = 0;
    virtual CZxFieldInfo* CreateRecordStateFieldInfo() = 0;
    virtual CZxFieldInfo* CreateTimeMarkFieldInfo() = 0;
    virtual CZxFieldInfo* CreateTableNameFieldInfo() = 0;
    virtual CZxFieldInfo* CreatePrimaryKeySrcDataFieldInfo() = 0;
    virtual CZxFieldInfo* CreatePrimaryKeyDestDataFieldInfo() = 0;
    virtual CZxIndexInfo* CreatePrimaryKeyIndexInfo() = 0;
    virtual CZxIndexFieldInfo* CreateIndexFieldInfo() = 0;
};
