#pragma once
#include "CString.h"
#include "PlatformTypes.h"

class CZxDatabaseConnection;
class CZxFieldInfo;
class CZxTable;
class CZxTableSet;
class CZxVariant;

// One existing column of a table. The getters answer from the column's description; the setters
// change the live column, throw the backend's exception on failure, and with a nonzero bRefresh
// bind the object to the changed column again. Made only through the class factory or a table.
class CZxField
{
public:
    virtual ~CZxField() = default;

    virtual CString GetFieldName() = 0;
    virtual CString GetSQLType() = 0;
    virtual int GetSQLLength() = 0;
    virtual int GetSQLScale() = 0;
    // The column's default value, owned by the column's description; null when there is none.
    virtual CZxVariant* GetDefault() = 0;
    virtual int GetNullable() = 0;
    virtual int GetAutoIncrement() = 0;
    virtual int GetUnsigned() = 0;
    // The type's value list; no kind of this system has one.
    virtual CString GetSQLTypeValues() { return CString(); }
    // The column's current description, or null; not the caller's.
    virtual CZxFieldInfo* GetFieldInfo() = 0;
    virtual int SetFieldName(const CString& strName, int bRefresh) = 0;
    virtual int SetDefault(CZxVariant* pDefault, int bRefresh) = 0;
    virtual int SetSQLType(const CString& strType, int bRefresh) = 0;
    virtual int SetSQLLength(int nLength, int bRefresh) = 0;
    virtual int SetNullable(int bNullable, int bRefresh) = 0;
    // Nothing to change where there is no value list; reports success.
    virtual int SetSQLTypeValues(const CString& /*strValues*/, int /*bRefresh*/) { return TRUE; }
    // Changes the column to the given definition.
    virtual int SetFieldInfo(CZxFieldInfo* pInfo, int bRefresh) = 0;
    virtual CZxDatabaseConnection* GetDatabaseConnection() = 0;
    virtual CZxTableSet* GetTableSet() = 0;
    virtual CZxTable* GetTable() = 0;
};
