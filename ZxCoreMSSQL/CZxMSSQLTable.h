#pragma once
#include <memory>

#include "CZxMSSQLHistoryStore.h"
#include "backend/CZxTable.h"

class CZxMSSQLDatabaseConnection;
class CZxMSSQLTableInfo;
class CZxMSSQLTableSet;

// One existing table of a table set: its structure read through the catalog (CZxMSSQLTableReader),
// the field, index and key objects over it, and the statements that change it. Each change
// runs its statement, reads the table again when bRefresh is nonzero and returns 1; a failure
// throws the family's exception.
class CZxMSSQLTable : public CZxTable
{
public:
    CZxMSSQLTable();
    CZxMSSQLTable(const CZxMSSQLTable&) = delete;
    CZxMSSQLTable& operator=(const CZxMSSQLTable&) = delete;
    ~CZxMSSQLTable() override;

    // Reads the table of the set's schema; the last argument is not used.
    void Create(CZxTableSet* pTableSet, const CString& strName, const CString& strSchema, int nReserved);
    CZxMSSQLDatabaseConnection& GetConnection() const;
    // The table in the driver's quotes for row statements.
    CString GetRowName() const;
    // [schema].[table] for structure statements.
    CString GetStructureName() const;
    CZxMSSQLTableInfo* GetMSSQLTableInfo() const { return m_pTableInfo.get(); }

    // First exact match, else the first match ignoring case; -1 when none.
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
    CString GetTableName() override;
    // Tables are renamed through the table set: no effect, 0.
    int SetTableName(const CString& strName) override;
    int AddFieldEx(CZxFieldInfo* pField, int bRefresh) override;
    int AddIndexEx(CZxIndexInfo* pIndex, int bRefresh) override;
    int AddForeignKeyEx(CZxForeignKeyInfo* pForeignKey, int bRefresh) override;
    int RemoveField(int nIndex, int bRefresh) override;
    // Drops the column's default constraint first: SQL Server keeps a column that has one.
    int RemoveField(const CString& strName, int bRefresh) override;
    int RemoveIndex(int nIndex, int bRefresh) override;
    // A primary key or unique constraint as a constraint, any other index as an index.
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
    // The change-capture triggers that fill "history_store" (CZxMSSQLHistoryStore), made
    // (ALTER TRIGGER when bExists) over the table's key; SQL Server only. A table without a key
    // throws, as another server does.
    void CreateInsertTrigger(const CString& strName, int bExists) override;
    void CreateUpdateTrigger(const CString& strName, int bExists) override;
    void CreateDeleteTrigger(const CString& strName, int bExists) override;
    void DropTrigger(const CString& strName) override;

    // Runs one structure statement, then reads the table again when bRefresh is nonzero.
    int RunChange(const CString& strSql, int bRefresh);
    // Drops the default constraint of the column, if it has one (SQL Server only).
    void DropDefaultConstraint(const CString& strColumn);
    void Refresh();

private:
    // Runs the trigger text made for this table's key, after the checks above.
    void RunTrigger(CString (*fnText)(const CZxMSSQLHistoryStore::CTarget&, const CString&, int), const CString& strName,
                    int bExists);
    // The object's name in [schema].[name] form as an N'' literal for OBJECT_ID.
    CString ObjectLiteral(const CString& strName) const;

    CZxMSSQLTableSet* m_pTableSet = nullptr;
    CString m_strName;
    std::unique_ptr<CZxMSSQLTableInfo> m_pTableInfo;
    std::unique_ptr<CZxField> m_pField;
    std::unique_ptr<CZxIndex> m_pIndex;
    std::unique_ptr<CZxForeignKey> m_pForeignKey;
};
