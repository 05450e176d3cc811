/*
 * Declares the table object that a fake table set stands behind: it keeps only a name and reaches
 * the server, the database and the table's data through the set's connection. Data, Database,
 * GetServer and TraceName are public so that objects built on a handle can share that path.
 * Callers don't delete the pointers they get from GetField, GetIndex, GetForeignKey or
 * GetTableInfo, as the handle owns them.
 */
#pragma once
#include <memory>

#include "CFakeDatabase.h"
#include "backend/CZxTable.h"

class CFakeConnection;
class CFakeFieldHandle;
class CFakeTableSet;
class CTestTableInfo;
class CZxIndex;
class CZxForeignKey;

// One table of a fake database, looked up by name on every call, so the object stays right
// across changes made through other objects. A table that is gone makes every call throw.
class CFakeTableHandle : public CZxTable
{
public:
    CFakeTableHandle(CFakeTableSet& tableSet, const CString& strName);
    // The handle owns the objects it gives out and passes itself to them by reference, so it is
    // not copied.
    CFakeTableHandle(const CFakeTableHandle&) = delete;
    CFakeTableHandle& operator=(const CFakeTableHandle&) = delete;
    ~CFakeTableHandle() override;

    // The table's entry under the server's lock (which the caller holds).
    CFakeTable& Data();
    CFakeDatabase& Database();
    CFakeServer& GetServer();
    // "<table>.<part>" for the trace.
    std::string TraceName(const CString& strPart) const;

    int GetFieldIndexByName(const CString& strName) override;
    int GetIndexIndexByName(const CString& strName) override;
    int GetFieldCount() override;
    int GetIndexCount() override;
    int GetForeignKeyCount() override;
    CZxField* GetField(int nIndex) override;
    CZxIndex* GetIndex(int nIndex) override;
    CZxForeignKey* GetForeignKey(int nIndex) override;
    CString GetFieldName(int nIndex) override;
    CString GetIndexName(int nIndex) override;
    CString GetForeignKeyName(int nIndex) override;
    CString GetTableName() override { return m_strName; }
    int SetTableName(const CString& strName) override;
    int AddFieldEx(CZxFieldInfo* pField, int bRefresh) override;
    int AddIndexEx(CZxIndexInfo* pIndex, int bRefresh) override;
    int AddForeignKeyEx(CZxForeignKeyInfo* pForeignKey, int bRefresh) override;
    int RemoveField(int nIndex, int bRefresh) override;
    int RemoveField(const CString& strName, int bRefresh) override;
    int RemoveIndex(int nIndex, int bRefresh) override;
    int RemoveIndex(const CString& strName, int bRefresh) override;
    int RemoveForeignKey(int nIndex, int bRefresh) override;
    int RemoveForeignKey(const CString& strName, int bRefresh) override;
    int RenameField(int nIndex, const CString& strNewName, int bRefresh) override;
    int RenameField(const CString& strOldName, const CString& strNewName, int bRefresh) override;
    int ClearAll() override;
    CZxTableInfo* GetTableInfo() override;
    CZxDatabaseConnection* GetDatabaseConnection() override;
    CZxTableSet* GetTableSet() override;
    int IsExistTrigger(const CString& strName) override;
    void CreateInsertTrigger(const CString& strName, int bExists) override;
    void CreateUpdateTrigger(const CString& strName, int bExists) override;
    void CreateDeleteTrigger(const CString& strName, int bExists) override;
    void DropTrigger(const CString& strName) override;

private:
    // Declared here but defined in the .cpp, which is enough as long as only that file uses it.
    template <class T>
    static const T& At(const std::vector<T>& entries, int nIndex);
    void CreateTrigger(const char* pszKind, const CString& strName);

    // Must outlive the handle, since each way to the server and the data goes through it.
    CFakeTableSet& m_tableSet;
    // The key for each lookup. SetTableName keeps it current; after a rename made elsewhere it
    // still holds the old name, and GetTableName returns it without a lookup.
    CString m_strName;
    std::unique_ptr<CTestTableInfo> m_pInfo;
    // One slot for each kind of object, so fetching a second field ends the life of the first,
    // while an index fetched earlier stays.
    std::unique_ptr<CFakeFieldHandle> m_pField;
    // Held by base class, so the base needs a virtual destructor for the fake handle to be
    // destroyed correctly.
    std::unique_ptr<CZxIndex> m_pIndex;
    std::unique_ptr<CZxForeignKey> m_pKey;
};
