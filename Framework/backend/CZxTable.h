#pragma once
#include "CString.h"

class CZxDatabaseConnection;
class CZxField;
class CZxFieldInfo;
class CZxForeignKey;
class CZxForeignKeyInfo;
class CZxIndex;
class CZxIndexInfo;
class CZxTableInfo;
class CZxTableSet;
class CZxVariant;

// One existing table of a database: its current structure by position, the statements that
// change it, and its change-capture triggers. Made only through the class factory. Operations
// that change the database throw the backend's exception on failure; a nonzero bRefresh makes
// the table read its structure again after the change.
class CZxTable
{
public:
    virtual ~CZxTable() = default;

    // Position of the column in the table's recordsets; -1 when there is none of that name.
    virtual int GetFieldIndexByName(const CString& strName) = 0;
    virtual int GetIndexIndexByName(const CString& strName) = 0;
    virtual int GetFieldCount() = 0;
    virtual int GetIndexCount() = 0;
    virtual int GetForeignKeyCount() = 0;
    // Objects over the entry at that position; each stays the table's, valid until the next call
    // of the same operation.
    virtual CZxField* GetField(int nIndex) = 0;
    virtual CZxIndex* GetIndex(int nIndex) = 0;
    virtual CZxForeignKey* GetForeignKey(int nIndex) = 0;
    // Names by position; empty outside the list.
    virtual CString GetFieldName(int nIndex) = 0;
    virtual CString GetIndexName(int nIndex) = 0;
    virtual CString GetForeignKeyName(int nIndex) = 0;
    virtual CString GetTableName() = 0;
    virtual int SetTableName(const CString& strName) = 0;
    virtual int AddFieldEx(CZxFieldInfo* pField, int bRefresh) = 0;
    virtual int AddIndexEx(CZxIndexInfo* pIndex, int bRefresh) = 0;
    virtual int AddForeignKeyEx(CZxForeignKeyInfo* pForeignKey, int bRefresh) = 0;
    virtual int RemoveField(int nIndex, int bRefresh) = 0;
    virtual int RemoveField(const CString& strName, int bRefresh) = 0;
    virtual int RemoveIndex(int nIndex, int bRefresh) = 0;
    virtual int RemoveIndex(const CString& strName, int bRefresh) = 0;
    virtual int RemoveForeignKey(int nIndex, int bRefresh) = 0;
    virtual int RemoveForeignKey(const CString& strName, int bRefresh) = 0;
    virtual int RenameField(int nIndex, const CString& strNewName, int bRefresh) = 0;
    virtual int RenameField(const CString& strOldName, const CString& strNewName, int bRefresh) = 0;
    // Removes all rows.
    virtual int ClearAll() = 0;
    // The table's current description, or null.
    virtual CZxTableInfo* GetTableInfo() = 0;
    virtual CZxDatabaseConnection* GetDatabaseConnection() = 0;
    virtual CZxTableSet* GetTableSet() = 0;
    // Nonzero when the trigger exists.
    virtual int IsExistTrigger(const CString& strName) = 0;
    // Creates the trigger that records changes of that kind in "history_store", or rewrites it
    // in place when bExists is nonzero.
    virtual void CreateInsertTrigger(const CString& strName, int bExists) = 0;
    virtual void CreateUpdateTrigger(const CString& strName, int bExists) = 0;
    virtual void CreateDeleteTrigger(const CString& strName, int bExists) = 0;
    virtual void DropTrigger(const CString& strName) = 0;
    // A hook applied to key values before they go into a key filter; every kind so far returns
    // the value it is given.
    virtual CZxVariant* TranslateValue(CZxVariant* pValue) { return pValue; }
};
