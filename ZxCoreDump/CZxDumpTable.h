#pragma once
#include <memory>

#include "CStringList.h"
#include "backend/CZxTable.h"

class CZxDatabaseInfo;
class CZxDumpDatabaseConnection;
class CZxDumpDialect;
class CZxDumpField;
class CZxDumpForeignKey;
class CZxDumpIndex;
class CZxDumpTableSet;
class CZxFieldInfo;
class CZxForeignKeyInfo;
class CZxIndexInfo;
class CZxTableInfo;

// One table of a script database (a table the run has written) and the statements that change
// it: add or drop a column, an index or a foreign key, and empty it. Each change is also made
// to the table's description in the connection's database. Operations that need the
// description throw code 1 while the table is bound to a name the database does not hold.
class CZxDumpTable : public CZxTable
{
public:
    CZxDumpTable();
    CZxDumpTable(const CZxDumpTable&) = delete;
    CZxDumpTable& operator=(const CZxDumpTable&) = delete;
    ~CZxDumpTable() override;

    // Binds the table to the set and to the first table of the run with exactly that name (when
    // none has it, the table keeps the description it had).
    void Create(CZxDumpTableSet* pTableSet, const CString& strName);

    int GetFieldIndexByName(const CString& strName) override;
    int GetIndexIndexByName(const CString& strName) override;
    int GetForeignKeyIndexByName(const CString& strName);
    int GetFieldCount() override;
    int GetIndexCount() override;
    int GetForeignKeyCount() override;
    // A new object over the entry at that position (the previous one of its kind is deleted);
    // null when there is no entry there.
    CZxField* GetField(int nIndex) override;
    CZxIndex* GetIndex(int nIndex) override;
    CZxForeignKey* GetForeignKey(int nIndex) override;
    CString GetFieldName(int nIndex) override;
    CString GetIndexName(int nIndex) override;
    CString GetForeignKeyName(int nIndex) override;
    CString GetTableName() override;
    int SetTableName(const CString& strName) override;
    // Null throws code -3, another kind code 2.
    int AddFieldEx(CZxFieldInfo* pField, int bRefresh) override;
    // A primary key or unique constraint is added to the table; a plain index is created.
    int AddIndexEx(CZxIndexInfo* pIndex, int bRefresh) override;
    int AddForeignKeyEx(CZxForeignKeyInfo* pForeignKey, int bRefresh) override;
    // Unknown names throw code 16, 18 and 19; nothing is written then.
    int RemoveField(int nIndex, int bRefresh) override;
    int RemoveField(const CString& strName, int bRefresh) override;
    int RemoveIndex(int nIndex, int bRefresh) override;
    int RemoveIndex(const CString& strName, int bRefresh) override;
    int RemoveForeignKey(int nIndex, int bRefresh) override;
    int RemoveForeignKey(const CString& strName, int bRefresh) override;
    // An unknown column throws code 17.
    int RenameField(int nIndex, const CString& strNewName, int bRefresh) override;
    int RenameField(const CString& strOldName, const CString& strNewName, int bRefresh) override;
    // Empties the table.
    int ClearAll() override;
    CZxTableInfo* GetTableInfo() override;
    CZxDatabaseConnection* GetDatabaseConnection() override;
    CZxTableSet* GetTableSet() override;
    // A script has no triggers.
    int IsExistTrigger(const CString& strName) override;
    void CreateInsertTrigger(const CString& strName, int bExists) override;
    void CreateUpdateTrigger(const CString& strName, int bExists) override;
    void CreateDeleteTrigger(const CString& strName, int bExists) override;
    void DropTrigger(const CString& strName) override;
    // Throws code 1: columns are added from their descriptions through AddFieldEx.
    int AddField(const CString& strName, const CString& strType, const CString& strDefault, int bRefresh);
    CString GetTableType();

    CZxDumpDatabaseConnection* GetDumpConnection() const { return m_pConnection; }
    // Writes a statement and reports the warnings through the connection.
    void Write(const CString& strStatement, const CStringList& warnings);
    // The schema that qualifies this table's name in a DB2 script.
    CString GetSchemaName() const;

private:
    const CZxDumpDialect& GetDialect() const;
    CZxTableInfo& RequireTableInfo() const;
    // Re-reads the table's description when bRefresh is set.
    void Refresh(int bRefresh);
    // The position and entry of the first part with exactly that name; -1 and null when none.
    template <class T>
    static T* FindPart(const CList<T*>& parts, const CString& strName, int* pnIndex = nullptr);
    template <class T>
    static CString GetPartName(const CList<T*>& parts, int nIndex);
    // Unlinks and deletes an entry, after unbinding the object that stands for it.
    template <class T, class TObject>
    static void DeletePart(CList<T*>& parts, T* pPart, TObject* pObject, T* (TObject::*pGetInfo)());
    // Adds the copy, builds its statement; a copy with no statement is taken out again.
    template <class T, class FBuild>
    void AddPart(CList<T*>& parts, T* pCopy, void (CZxTableInfo::*pAdd)(T*), FBuild build, int bRefresh);

    CZxDumpDatabaseConnection* m_pConnection = nullptr;
    CZxDumpTableSet* m_pTableSet = nullptr;
    std::unique_ptr<CZxDumpField> m_pField;
    std::unique_ptr<CZxDumpIndex> m_pIndex;
    std::unique_ptr<CZxDumpForeignKey> m_pForeignKey;
    CZxDatabaseInfo* m_pDatabaseInfo = nullptr;
    CZxTableInfo* m_pTableInfo = nullptr;
};
