#pragma once
#include "backend/CZxTableSet.h"

class CFakeConnection;

// The tables of a fake database as a cursor. It reads the database on every move, so a table
// created or removed through any table set of the database is seen at once.
class CFakeTableSet : public CZxTableSet
{
public:
    explicit CFakeTableSet(CFakeConnection& connection);

    CString GetTableName() override;
    int AddTableEx(CZxTableInfo* pTable, int bRefresh) override;
    int RemoveTable(int bRefresh) override;
    int RemoveTable(const CString& strName, int bRefresh) override;
    int TruncateTable(const CString& strName) override;
    int RenameTable(const CString& strNewName, int bRefresh) override;
    int RenameTable(const CString& strOldName, const CString& strNewName, int bRefresh) override;
    int GetEOF() override;
    int MoveFirst() override;
    int MoveNext() override;
    int MovePrev() override;
    int MoveTo(const CString& strName) override;
    CZxDatabaseConnection* GetDatabaseConnection() override;

    CFakeConnection& GetFakeConnection() { return m_connection; }

private:
    CFakeConnection& m_connection;
    CString m_strCurrent;   // empty past the end
};
