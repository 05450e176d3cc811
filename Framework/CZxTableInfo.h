#pragma once
#include <span>

#include "CCriticalSection.h"
#include "CList.h"
#include "CMapStringToPtr.h"
#include "CZxFieldInfo.h"
#include "CZxForeignKeyInfo.h"
#include "CZxIndexInfo.h"
#include "query/CZxSourceInfo.h"

class CZxDatabaseInfo;
class CZxFilterInfo;

// One table of a source or destination database with its per-table options. It owns its
// fields (list order is column order), indexes, foreign keys and row filter, and keeps its own
// Selected flag and copy options in step with the selection of its parts. The copy workers
// share it and mark it processed under its lock. Backends derive their own table class with
// Clone (through the copy constructor) and checks.
class CZxTableInfo : public CZxSourceInfo
{
public:
    CZxTableInfo();
    // Copies the options and every part (only the selected ones when bOnlySelected is set),
    // keeping the IDs; the copy belongs to no database and is not processed.
    CZxTableInfo(const CZxTableInfo& other, int bOnlySelected);
    CZxTableInfo(const CZxTableInfo&) = delete;
    CZxTableInfo& operator=(const CZxTableInfo&) = delete;
    ~CZxTableInfo() override;

    // Selects or deselects the whole table: its copy options and, through them, its parts.
    void SetSelected(int bSelected) override;
    // The object sections, "Options" with the table's options, then "Fields", "Indexes",
    // "ForeignKeys" and "Filter".
    void Serialize(CZxSerializer* pSerializer) override;
    // Replaces every part by those read, created through the factory for GetDBType(); the
    // parts are linked to this table. "ForeignKeys" and "Filter" may be missing.
    void UnSerialize(CZxSerializer* pSerializer, CZxClassFactory* pFactory) override;
    // Tables are never equal to anything; backends may compare further.
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;

    // Lookups over the fields; null entries are skipped, case is ignored, first match wins.
    CZxFieldInfo* GetFieldInfoByID(const CString& strID) override;
    CZxFieldInfo* GetFieldInfoByName(const CString& strName) override;   // presented name
    CZxFieldInfo* GetFieldInfoBySrcName(const CString& strSrcName) override;
    // The table's own code, then the first error of a field (with bCheckSelected, an unselected
    // field is error 1), of a selected index, of a selected key; 0 when all are correct.
    ZxTypeErrors GetCorrectAll(int bCheckSelected) override;

    // Recomputes Selected and the copy options from the selection of the parts. The flags are
    // written directly, without the setters' rules. Does nothing while the table is cascading.
    virtual void RefreshSelected();
    virtual CZxIndexInfo* GetPrimaryKeyIndex() const;

    virtual int GetCopyStructure() const;
    // 0 for a table without indexes, whatever the option says.
    virtual int GetCopyIndexes() const;
    // 0 for a table without foreign keys, whatever the option says.
    virtual int GetCopyForeignKeys() const;
    virtual int GetCopyData() const;
    virtual int GetSyncInsert() const;
    virtual int GetSyncUpdate() const;
    virtual int GetSyncDrop() const;
    virtual int GetOverwriteTable() const;
    virtual int GetTruncateTable() const;
    virtual int GetModifyFields() const;
    virtual int GetModifyIndexes() const;
    virtual int GetModifyForeignKeys() const;
    virtual CZxDatabaseInfo* GetDatabaseInfo() const;

    // The setters keep the options consistent with each other, with the selection of the parts
    // and with the database's OverwriteDatabase; a change that breaks a rule is refused.
    virtual void SetCopyStructure(int bCopyStructure);
    virtual void SetCopyIndexes(int bCopyIndexes);
    virtual void SetCopyForeignKeys(int bCopyForeignKeys);
    virtual void SetCopyData(int bCopyData);
    virtual void SetSyncInsert(int bSyncInsert);
    virtual void SetSyncUpdate(int bSyncUpdate);
    virtual void SetSyncDrop(int bSyncDrop);
    virtual void SetOverwriteTable(int bOverwriteTable);
    virtual void SetTruncateTable(int bTruncateTable);
    virtual void SetModifyFields(int bModifyFields);
    virtual void SetModifyIndexes(int bModifyIndexes);
    virtual void SetModifyForeignKeys(int bModifyForeignKeys);
    // Set by the holder; not owned.
    virtual void SetDatabaseInfo(CZxDatabaseInfo* pDatabaseInfo);

    // Makes this table, as read from a database, take over the settings of the matching table
    // of a saved configuration, part by part (matched by source name), and its filter when the
    // filter is of the source kind nSrcDBType. Parts the configuration lacks are selected as the
    // database's AutoStructureUpdate says.
    virtual void Configure(CZxTableInfo* pConfigured, DBTypes nSrcDBType);
    // Backends' table classes override these three.
    virtual CString GetCharSet() const;
    virtual CString GetExtra() const;
    virtual void SetExtra(int nExtra);

    // Lookups over the indexes and keys; null entries are skipped, first match wins. Case is
    // ignored except by FindForeignKeyInfoByID.
    CZxIndexInfo* FindIndexInfoByID(const CString& strID) const;
    CZxIndexInfo* FindIndexInfo(const CString& strName) const;
    CZxIndexInfo* FindIndexInfoBySrcName(const CString& strSrcName) const;
    CZxForeignKeyInfo* FindForeignKeyInfoByID(const CString& strID) const;
    CZxForeignKeyInfo* FindForeignKeyInfo(const CString& strName) const;
    CZxForeignKeyInfo* FindForeignKeyInfoBySrcName(const CString& strSrcName) const;

    // The first unique index, or null. Searched on every call, so an index removed from the
    // list is never handed out.
    CZxIndexInfo* GetUniqueIndex() const;
    // The primary key, else the unique index with the fewest columns (the earlier on a tie).
    CZxIndexInfo* GetShortestKeyIndex() const;
    // The index that identifies rows through the selected fields: the primary key with such a
    // column, else the first unique index with a selected non-nullable column, else the first
    // unique index with a selected column, else null.
    CZxIndexInfo* GetKeyIndex();
    // Fills mapNames (values null) with the names of the key columns by the rules of GetKeyIndex.
    void GetKeyFieldNames(CMapStringToPtr& mapNames);

    int GetChunkSize() const { return m_nChunkSize; }
    void SetChunkSize(int nChunkSize) { m_nChunkSize = nChunkSize; }
    // The owned row filter, or null.
    CZxFilterInfo* GetFilter() const { return m_pFilter; }
    // Keeps a clone of pFilter without the conditions on columns this table lacks; a clone left
    // with no condition and no SQL text is dropped. Null removes the filter.
    void SetFilter(const CZxFilterInfo* pFilter);

    // The processed flag, shared with the copy workers; each call takes the table's lock.
    int IsProcessed() const;
    void SetProcessed(int bProcessed);
    // Whether every other table of the database that one of this table's keys references is
    // processed (true without a database).
    BOOL AreReferencedTablesProcessed() const;
    // Whether every other table of the database whose keys reference this one is processed
    // (true without a database).
    BOOL AreReferencingTablesProcessed() const;

    // Resolves the field IDs of every index column and key pair from their names.
    void RetrieveIDs();

    // Append a part, take ownership and link it to this table; a null part throws.
    void AddField(CZxFieldInfo* pField);
    void AddIndex(CZxIndexInfo* pIndex);
    void AddForeignKey(CZxForeignKeyInfo* pForeignKey);
    // The owned parts, open to callers that add, remove or reorder them (and delete what they
    // remove).
    CList<CZxFieldInfo*>& GetFieldInfos() { return m_lstFields; }
    const CList<CZxFieldInfo*>& GetFieldInfos() const { return m_lstFields; }
    CList<CZxIndexInfo*>& GetIndexInfos() { return m_lstIndexes; }
    const CList<CZxIndexInfo*>& GetIndexInfos() const { return m_lstIndexes; }
    CList<CZxForeignKeyInfo*>& GetForeignKeyInfos() { return m_lstForeignKeys; }
    const CList<CZxForeignKeyInfo*>& GetForeignKeyInfos() const { return m_lstForeignKeys; }
    // Deletes every field, index, key and the filter; the database link stays.
    void RemoveAll();

protected:
    // Raised while the table pushes a change down to its parts, whose calls back to
    // RefreshSelected must then do nothing.
    int m_nUpdateSuspend = 0;
    CZxDatabaseInfo* m_pDatabaseInfo = nullptr;
    CZxFilterInfo* m_pFilter = nullptr;
    int m_bCopyStructure = 1;
    int m_bCopyIndexes = 1;
    int m_bCopyForeignKeys = 1;
    int m_bCopyData = 1;
    int m_bOverwriteTable = 0;
    int m_bTruncateTable = 0;
    int m_bModifyFields = 0;
    int m_bModifyIndexes = 0;
    int m_bModifyForeignKeys = 0;
    int m_bSyncInsert = 1;
    int m_bSyncUpdate = 1;
    int m_bSyncDrop = 1;
    mutable CCriticalSection m_lock;
    int m_bProcessed = 0;   // under m_lock
    int m_nChunkSize = 200000;
    CList<CZxFieldInfo*> m_lstFields;
    CList<CZxIndexInfo*> m_lstIndexes;
    CList<CZxForeignKeyInfo*> m_lstForeignKeys;

private:
    // Holds the update-suspend counter raised for its lifetime.
    class CSuspendRefresh
    {
    public:
        explicit CSuspendRefresh(CZxTableInfo& table) : m_table(table) { ++m_table.m_nUpdateSuspend; }
        ~CSuspendRefresh() { --m_table.m_nUpdateSuspend; }
        CSuspendRefresh(const CSuspendRefresh&) = delete;
        CSuspendRefresh& operator=(const CSuspendRefresh&) = delete;

    private:
        CZxTableInfo& m_table;
    };

    // A saved option: its key, its member and the value a session without the key gives.
    struct COptionKey
    {
        const char16_t* pszName;
        int CZxTableInfo::*pMember;
        int nDefault;
    };
    // In the order they are written.
    static std::span<const COptionKey> OptionKeys();

    // The database's OverwriteDatabase and AutoStructureUpdate; off without a database.
    int IsOverwriteDatabase() const;
    int IsAutoStructureUpdate() const;
    void RefreshDatabase() const;
    // The field of an index column when it exists by name and is selected (a key may rest on it).
    CZxFieldInfo* GetQualifyingField(const CZxIndexFieldInfo* pColumn);
    // Whether pIndex has a qualifying column (only non-nullable ones count when asked); adds the
    // names of those columns to pNames unless it is null.
    bool CollectKeyColumns(const CZxIndexInfo* pIndex, bool bNotNullOnly, CMapStringToPtr* pNames);
    // Reads a saved filter; one of a kind without a filter class is left out.
    void UnSerializeFilter(CZxSerializer* pSerializer, CZxClassFactory* pFactory);
    template <class T>
    void UnSerializeParts(CZxSerializer* pSerializer, CZxClassFactory* pFactory, const char16_t* pszSection,
                          T* (CZxClassFactory::*pCreate)(DBTypes), void (CZxTableInfo::*pAdd)(T*));
};
