#pragma once
#include <memory>

#include "backend/CZxTable.h"

class CZxDB2DatabaseConnection;
class CZxDB2IndexInfo;
class CZxDB2TableInfo;
class CZxDB2TableSet;

// One existing DB2 table of a table set: its structure read from the catalog, the field, index
// and key objects over it, the statements that change it, and the two texts every data
// statement uses (the qualified table name and the select list).
class CZxDB2Table : public CZxTable
{
public:
    CZxDB2Table();
    CZxDB2Table(const CZxDB2Table&) = delete;
    CZxDB2Table& operator=(const CZxDB2Table&) = delete;
    ~CZxDB2Table() override;

    // Reads the table's structure from the catalog (replacing what was read before) and keeps
    // the set; the catalog reader's errors pass to the caller.
    CZxDB2Table& Create(CZxDB2TableSet& tableSet, const CString& strName);
    // "SCHEMA"."table", each name delimited with its double quotes doubled.
    CString GetDB2TableName();
    // The select list of every field in order, each column read as text where DB2 has no
    // plain form for it (XML, TIMESTAMP, TIME). Throws without a description or fields.
    CString GetDB2TableFieldEnum();
    // The table set's connection, or null.
    CZxDB2DatabaseConnection* GetDB2Connection();

    // First exact match, else the first match ignoring case; -1 when none.
    int GetFieldIndexByName(const CString& strName) override;
    // Indexes are not addressed by name: always -1.
    int GetIndexIndexByName(const CString& strName) override;
    int GetFieldCount() override;
    int GetIndexCount() override;
    int GetForeignKeyCount() override;
    // A new object over the entry at that position (null outside the list), replacing the one
    // the previous call of the same operation gave.
    CZxField* GetField(int nIndex) override;
    CZxIndex* GetIndex(int nIndex) override;
    CZxForeignKey* GetForeignKey(int nIndex) override;
    CString GetFieldName(int nIndex) override;
    CString GetIndexName(int nIndex) override;
    CString GetForeignKeyName(int nIndex) override;
    CString GetTableName() override;
    // Tables are renamed through the table set: no effect, 0.
    int SetTableName(const CString& strName) override;
    // Each change runs its statement, reads the table again when bRefresh is nonzero, and
    // returns 1; a failure throws CZxDB2Exception and leaves the object as it was.
    int AddFieldEx(CZxFieldInfo* pField, int bRefresh) override;
    int AddIndexEx(CZxIndexInfo* pIndex, int bRefresh) override;
    int AddForeignKeyEx(CZxForeignKeyInfo* pForeignKey, int bRefresh) override;
    // The positional forms always read the table again.
    int RemoveField(int nIndex, int bRefresh) override;
    int RemoveField(const CString& strName, int bRefresh) override;
    int RemoveIndex(int nIndex, int bRefresh) override;
    int RemoveIndex(const CString& strName, int bRefresh) override;
    int RemoveForeignKey(int nIndex, int bRefresh) override;
    int RemoveForeignKey(const CString& strName, int bRefresh) override;
    // Not offered: throw CZxDB2Exception "Call not implemented.".
    int RenameField(int nIndex, const CString& strNewName, int bRefresh) override;
    int RenameField(const CString& strOldName, const CString& strNewName, int bRefresh) override;
    int ClearAll() override;
    CZxTableInfo* GetTableInfo() override;
    CZxDatabaseConnection* GetDatabaseConnection() override;
    CZxTableSet* GetTableSet() override;
    // DB2 keeps no change history here: no triggers exist, none are made or dropped.
    int IsExistTrigger(const CString& strName) override;
    void CreateInsertTrigger(const CString& strName, int bExists) override;
    void CreateUpdateTrigger(const CString& strName, int bExists) override;
    void CreateDeleteTrigger(const CString& strName, int bExists) override;
    void DropTrigger(const CString& strName) override;

private:
    // The connection, or CZxDB2Exception "Connection is not established.".
    CZxDB2DatabaseConnection& RequireConnection();
    // Runs one structure statement, then reads the table again when bRefresh is nonzero.
    int RunChange(const CString& strSql, int bRefresh);
    // The statement that adds the index as a primary key, unique constraint or plain index.
    CString BuildAddIndex(const CZxDB2IndexInfo& index);
    CString BuildRemoveIndex(const CString& strName);

    CZxDB2TableSet* m_pTableSet = nullptr;
    std::unique_ptr<CZxDB2TableInfo> m_pTableInfo;
    std::unique_ptr<CZxField> m_pField;
    std::unique_ptr<CZxIndex> m_pIndex;
    std::unique_ptr<CZxForeignKey> m_pForeignKey;
};
