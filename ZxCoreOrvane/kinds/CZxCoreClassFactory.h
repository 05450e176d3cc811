#pragma once
#include <map>
#include <memory>
#include <shared_mutex>

#include "CString.h"
#include "CStringList.h"
#include "backend/CZxClassFactory.h"
#include "DBTypes.h"

class CZxCoreKind;
class CZxDatabaseConnection;
class CZxField;
class CZxFunction;
class CZxQuery;
class CZxQuerySet;
class CZxRecordset;
class CZxTable;
class CZxTableSet;

// The one place that turns a database kind into objects: metadata objects for the framework
// (restoring parents make their children through it) and backend objects for the engine. It
// serves 8 MS SQL, 9 MS SQL script, 18 DB2, 19 DB2 script and 20 MS SQL Azure; every other
// kind, and every null object argument, gives null. Each object made belongs to the caller,
// who deletes it through its virtual destructor; the backends' exceptions pass on unchanged.
//
// A kind is served by a CZxCoreKind registered under its code. Tests register a kind of their
// own (RegisterKind) or take a served one away (UnregisterKind); RestoreDefaultKinds brings back
// the five served kinds. Creators may run on any thread; registration is meant for set-up, but
// a kind stays alive until the creations that started with it have ended.
class CZxCoreClassFactory : public CZxClassFactory
{
public:
    // Serves the five kinds.
    CZxCoreClassFactory();
    CZxCoreClassFactory(const CZxCoreClassFactory& other);
    CZxCoreClassFactory& operator=(const CZxCoreClassFactory& other);
    ~CZxCoreClassFactory() override;

    CZxDatabaseConnectionInfo* CreateDatabaseConnectionInfo(DBTypes nDBType) override;
    CZxDatabaseInfo* CreateDatabaseInfo(DBTypes nDBType) override;
    CZxTableInfo* CreateTableInfo(DBTypes nDBType) override;
    CZxQueryInfo* CreateQueryInfo(DBTypes nDBType) override;
    CZxFieldInfo* CreateFieldInfo(DBTypes nDBType) override;
    CZxIndexInfo* CreateIndexInfo(DBTypes nDBType) override;
    CZxForeignKeyInfo* CreateForeignKeyInfo(DBTypes nDBType) override;
    CZxFilterInfo* CreateFilterInfo(DBTypes nDBType) override;
    CZxFilterItemInfo* CreateFilterItemInfo(DBTypes nDBType) override;

    // Opens the described connection; the kind is the description's.
    CZxDatabaseConnection* CreateDatabaseConnection(CZxDatabaseConnectionInfo* pInfo);
    // The caller guarantees that connection, table set and table are of the kind it names.
    // No kind has a set of stored queries: always null.
    CZxQuerySet* CreateQuerySet(CZxDatabaseConnection* pConnection, DBTypes nDBType);
    CZxTableSet* CreateTableSet(CZxDatabaseConnection* pConnection, DBTypes nDBType);
    CZxTable* CreateTable(const CString& strTableName, CZxTableSet* pTableSet, DBTypes nDBType);
    CZxField* CreateField(const CString& strFieldName, CZxTable* pTable, DBTypes nDBType);
    // A whole-table recordset when nChunkSize is 0, else one chunk of nChunkSize rows from row
    // nChunkStart. nFlag is the recordset flag of the kinds that take one.
    CZxRecordset* CreateRecordset(CZxTable* pTable, DBTypes nDBType, CZxFilterInfo* pFilter, int nFlag,
                                  long nChunkStart, int nChunkSize, const CString& strExtra);
    CZxFunction* CreateFunction(const CString& strText, DBTypes nDBType);
    CZxQuery* CreateQuery(CZxQueryInfo* pQueryInfo, DBTypes nDBType);

    // The kind's catalog lists (see CZxCoreKind); nothing for a kind not served.
    void GetDatabaseList(CZxDatabaseConnectionInfo* pInfo, CStringList& lstNames);
    void GetSchemaList(CZxDatabaseConnectionInfo* pInfo, CStringList& lstNames);

    // The kind's answers (see CZxCoreKind); a kind not served creates no database and adds
    // nothing to a table.
    BOOL CanCreateDatabase(DBTypes nDBType) const;
    BOOL ScriptCreatesDatabase(DBTypes nDBType) const;
    // Whether the kind's recordsets read row ranges in key order (a kind not served cannot).
    BOOL ReadsKeyRanges(DBTypes nDBType) const;
    void PrepareTableForCreate(CZxTableInfo* pTable, const CZxDatabaseConnectionInfo* pDestination) const;

    // Serves pKind under its own code, replacing the kind served there before. Null is ignored.
    void RegisterKind(std::shared_ptr<CZxCoreKind> pKind);
    // Serves nothing under that code any more.
    void UnregisterKind(DBTypes nDBType);
    // Back to the five served kinds, and only those.
    void RestoreDefaultKinds();
    // Whether a kind is served under that code.
    BOOL IsServed(DBTypes nDBType) const;

private:
    using CKindMap = std::map<int, std::shared_ptr<CZxCoreKind>>;

    static CKindMap MakeDefaultKinds();
    // The kind served under that code, or null.
    std::shared_ptr<CZxCoreKind> FindKind(DBTypes nDBType) const;

    mutable std::shared_mutex m_lock;
    CKindMap m_kinds;   // under m_lock
};

// The engine's one factory, alive while the library is loaded.
extern CZxCoreClassFactory g_ClassFactory;
