#pragma once
#include <vector>

#include "CList.h"
#include "CMapStringToString.h"
#include "CZxObjectInfo.h"

class CZxTableInfo;
class CZxQueryInfo;

// Root of a structure tree: one database with its tables and views, and the options that steer
// an operation on it. It owns its tables and views; each of them points back to it. Backends
// derive their own class with the kind, the checks, Clone, equality and capability answers.
class CZxDatabaseInfo : public CZxObjectInfo
{
public:
    CZxDatabaseInfo();
    // What a backend's Clone(bOnlySelected) runs: options and texts (not the schema name),
    // clones of the tables and views (only the selected ones when asked) linked to the copy,
    // and the name map.
    CZxDatabaseInfo(const CZxDatabaseInfo& other, int bOnlySelected);
    CZxDatabaseInfo(const CZxDatabaseInfo&) = delete;
    ~CZxDatabaseInfo() override;

    // Pushes the selection down to every table.
    void SetSelected(int bSelected) override;
    // Object-info part, "Options", "Common", then "Queries" (the views' object-info part
    // only) and "Tables".
    void Serialize(CZxSerializer* pSerializer) override;
    // Reads the same back; a missing key takes its read default, which for some options
    // differs from the construction value. Tables and views are created through the factory
    // with this database's kind and linked to it.
    void UnSerialize(CZxSerializer* pSerializer, CZxClassFactory* pFactory) override;
    // Databases compare equal here; backends compare further.
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;

    // Called by a table whose selection changed: selected when any table is. Ignored while
    // this object is pushing a change down to its tables.
    virtual void RefreshSelected();
    virtual bool GetIsEngineThreadSafe() const;
    virtual int GetHaveBidirectional() const;
    virtual int GetHaveTriggers() const;
    // Every table resolves the field IDs of its index and key columns from their names.
    virtual void RetrieveIDs();
    // Takes over options and per-table and per-view settings from pOther (typically an earlier
    // description of the same database restored from a session) into this freshly read one.
    // Tables new since then are selected according to AutoStructureUpdate. The source kind
    // decides which saved row filters still apply.
    virtual void BuildNameMap(CZxDatabaseInfo* pOther, DBTypes nSrcDBType);

    // --- options
    int GetOverwriteDatabase() const { return m_bOverwriteDatabase; }
    // Switching it on also sets OverwriteTable on every table; switching it off leaves them.
    void SetOverwriteDatabase(int bOverwrite);
    int GetOverwriteTables() const { return m_bOverwriteTables; }
    void SetOverwriteTables(int bOverwrite) { m_bOverwriteTables = bOverwrite; }
    int GetAutoStructureUpdate() const { return m_bAutoStructureUpdate; }
    void SetAutoStructureUpdate(int bUpdate) { m_bAutoStructureUpdate = bUpdate; }
    int GetHandleSelectedObjects() const { return m_bHandleSelectedObjects; }
    void SetHandleSelectedObjects(int bHandle) { m_bHandleSelectedObjects = bHandle; }
    int GetCreateLogsEnabled() const { return m_bCreateLogsEnabled; }
    void SetCreateLogsEnabled(int bEnabled) { m_bCreateLogsEnabled = bEnabled; }
    int GetCreateDiff() const { return m_bCreateDiff; }
    void SetCreateDiff(int bCreate) { m_bCreateDiff = bCreate; }
    int GetCreateUndiff() const { return m_bCreateUndiff; }
    void SetCreateUndiff(int bCreate) { m_bCreateUndiff = bCreate; }
    int GetBulkInsert() const { return m_bBulkInsert; }
    void SetBulkInsert(int bBulk) { m_bBulkInsert = bBulk; }
    int GetQuant() const { return m_bQuant; }
    void SetQuant(int bQuant) { m_bQuant = bQuant; }
    int GetChunkTable() const { return m_bChunkTable; }
    void SetChunkTable(int bChunk) { m_bChunkTable = bChunk; }
    int GetCloseExistingConnections() const { return m_bCloseExistingConnections; }
    void SetCloseExistingConnections(int bClose) { m_bCloseExistingConnections = bClose; }
    short GetCaseState() const { return m_nCaseState; }
    void SetCaseState(short nCaseState) { m_nCaseState = nCaseState; }
    BYTE GetMaxThreads() const { return m_nMaxThreads; }
    void SetMaxThreads(BYTE nMaxThreads) { m_nMaxThreads = nMaxThreads; }
    int GetMaxQuant() const { return m_nMaxQuant; }
    void SetMaxQuant(int nMaxQuant) { m_nMaxQuant = nMaxQuant; }
    int GetMaxBulk() const { return m_nMaxBulk; }
    void SetMaxBulk(int nMaxBulk) { m_nMaxBulk = nMaxBulk; }
    // -1 = as many threads as processors.
    int GetThreadsCount() const { return m_nThreadsCount; }
    void SetThreadsCount(int nThreadsCount) { m_nThreadsCount = nThreadsCount; }
    int GetChunkSizeMax() const { return m_nChunkSizeMax; }
    void SetChunkSizeMax(int nChunkSizeMax) { m_nChunkSizeMax = nChunkSizeMax; }
    int GetWithTriggers() const { return m_bWithTriggers; }
    void SetWithTriggers(int bWith) { m_bWithTriggers = bWith; }
    int GetWithBidirectional() const { return m_bWithBidirectional; }
    void SetWithBidirectional(int bWith) { m_bWithBidirectional = bWith; }
    int GetUseHistoryCopyData() const { return m_bUseHistoryCopyData; }
    void SetUseHistoryCopyData(int bUse) { m_bUseHistoryCopyData = bUse; }
    int GetUseTriggersOnlyMaster() const { return m_bUseTriggersOnlyMaster; }
    void SetUseTriggersOnlyMaster(int bUse) { m_bUseTriggersOnlyMaster = bUse; }
    int GetBidirectionalSync() const { return m_bBidirectionalSync; }
    void SetBidirectionalSync(int bSync) { m_bBidirectionalSync = bSync; }
    int GetCleanHistoryAfterUse() const { return m_bCleanHistoryAfterUse; }
    void SetCleanHistoryAfterUse(int bClean) { m_bCleanHistoryAfterUse = bClean; }

    // --- texts
    CString GetSchemaName() const { return m_strSchemaName; }
    void SetSchemaName(const CString& strSchemaName) { m_strSchemaName = strSchemaName; }
    // Characters not allowed in names, and what replaces them.
    CString GetGarbageSymbols() const { return m_strGarbageSymbols; }
    void SetGarbageSymbols(const CString& strSymbols) { m_strGarbageSymbols = strSymbols; }
    CString GetGarbageReplace() const { return m_strGarbageReplace; }
    void SetGarbageReplace(const CString& strReplace) { m_strGarbageReplace = strReplace; }
    // Folder of a run's difference and undo scripts; not saved.
    CString GetLogsFolder() const { return m_strLogsFolder; }
    void SetLogsFolder(const CString& strFolder) { m_strLogsFolder = strFolder; }
    // The server's version text.
    CString GetVersion() const { return m_strVersion; }
    void SetVersion(const CString& strVersion) { m_strVersion = strVersion; }
    // Set by the operation driver when an operation starts (2 = synchronisation).
    int GetOperationMode() const { return m_nOperationMode; }
    void SetOperationMode(int nMode) { m_nOperationMode = nMode; }

    // --- tables and views
    // The owned lists, in structure order. Whoever appends directly links the entry itself;
    // AddTable and AddQuery do that.
    CList<CZxTableInfo*>& GetTableInfos() { return m_lstTables; }
    const CList<CZxTableInfo*>& GetTableInfos() const { return m_lstTables; }
    CList<CZxQueryInfo*>& GetQueryInfos() { return m_lstQueries; }
    const CList<CZxQueryInfo*>& GetQueryInfos() const { return m_lstQueries; }
    int GetTableCount() const { return m_lstTables.GetCount(); }
    // Appends and takes ownership; the entry then points back to this database.
    void AddTable(CZxTableInfo* pTable);
    void AddQuery(CZxQueryInfo* pQuery);
    // Deletes every table and every view.
    void RemoveAll();

    // First entry whose name, ID or source name equals the text without regard to case, or null.
    CZxTableInfo* FindTable(const CString& strName) const;
    CZxTableInfo* FindTableByID(const CString& strID) const;
    CZxTableInfo* FindTableBySrcName(const CString& strSrcName) const;
    CZxQueryInfo* FindQueryByID(const CString& strID) const;
    CZxQueryInfo* FindQueryBySrcName(const CString& strSrcName) const;

    // Marks every table processed or not before a pass (under each table's lock).
    void SetTablesProcessed(int bProcessed);

    // Reorders the views so that each comes after the views it uses. Views that use each other
    // in a circle are left in the order reached when the circle is found.
    void SortQueries();
    // Whether pQuery uses pOther as a source, directly or through the queries nested in it.
    BOOL QueryDependsOn(CZxQueryInfo* pQuery, CZxQueryInfo* pOther) const;

    // Whether an operation from the source kind to the destination kind may run on several
    // threads: only live sources that allow it, and into a script file only where the script's
    // writer puts the workers' chunks in order (the SQL Server and DB2 scripts).
    static BOOL IsThreadingSupported(DBTypes nSrcDBType, DBTypes nDestDBType);

    // Names mapped from an earlier description; copied by Clone and merged by BuildNameMap.
    CMapStringToString& GetNameMap() { return m_mapNames; }
    const CMapStringToString& GetNameMap() const { return m_mapNames; }
    // Source names of the tables selected in the earlier description that BuildNameMap found no
    // longer in this one (the source lost them, or its catalog could not be read); copied by
    // Clone. A run reports each as an error rather than copying nothing in silence.
    const std::vector<CString>& GetMissingTables() const { return m_missingTables; }

protected:
    CString m_strSchemaName;
    // Set while a change is pushed down to the tables, so that their calls back do nothing.
    int m_bCascading = 0;
    int m_bOverwriteDatabase = 0;
    int m_bOverwriteTables = 0;
    int m_bAutoStructureUpdate = 0;
    int m_bHandleSelectedObjects = 0;
    int m_bCreateLogsEnabled = 0;
    int m_bCreateDiff = 0;
    int m_bCreateUndiff = 0;
    int m_bBulkInsert = 1;
    int m_bQuant = 0;
    int m_bChunkTable = 1;
    int m_bCloseExistingConnections = 0;
    short m_nCaseState = 0;
    CString m_strGarbageSymbols;
    CString m_strGarbageReplace;
    CString m_strLogsFolder;
    CString m_strVersion;
    BYTE m_nMaxThreads = 1;
    int m_nMaxQuant = 100;
    int m_nMaxBulk = 100;
    int m_nThreadsCount = -1;
    int m_nChunkSizeMax = 200000;
    int m_bWithTriggers = 0;
    int m_bWithBidirectional = 0;
    int m_bUseHistoryCopyData = 1;
    int m_bUseTriggersOnlyMaster = 0;
    int m_bBidirectionalSync = 0;
    int m_bCleanHistoryAfterUse = 1;
    CList<CZxTableInfo*> m_lstTables;
    CList<CZxQueryInfo*> m_lstQueries;
    CMapStringToString m_mapNames;
    std::vector<CString> m_missingTables;
    int m_nOperationMode = 0;

private:
    // Calls f(key name, pointer to member, read default) for every saved option, in the order
    // they are written.
    template <class F>
    static void ForEachOption(F&& f);
    // The saved options and the texts BuildNameMap takes over (not the schema name).
    void CopyOptionsFrom(const CZxDatabaseInfo& other);
    // Runs fnStep with the cascade flag set, so that the tables' calls back are ignored.
    template <class F>
    void Cascade(F&& fnStep);
    void SerializeQueries(CZxSerializer* pSerializer);
    void SerializeTables(CZxSerializer* pSerializer);
    void UnSerializeQueries(CZxSerializer* pSerializer, CZxClassFactory* pFactory);
    void UnSerializeTables(CZxSerializer* pSerializer, CZxClassFactory* pFactory);
    void CloneQueriesFrom(const CZxDatabaseInfo& other, int bOnlySelected);
    void CloneTablesFrom(const CZxDatabaseInfo& other, int bOnlySelected);
    void ConfigureQueries(CZxDatabaseInfo& other);
    void ConfigureTables(CZxDatabaseInfo& other, DBTypes nSrcDBType);
    // The position of the first view after posAt that the view at posAt uses, or null.
    POSITION FindUsedAfter(POSITION posAt) const;
    // Links the view, the views of its union parts and the queries nested in them to this
    // database.
    void LinkQuery(CZxQueryInfo* pQuery);
};
