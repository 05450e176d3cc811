#pragma once
#include <memory>

#include "backend/CZxIndex.h"

class CZxMSSQLTable;

// One existing index of a table, answering from the table's description of it (valid while
// the table keeps that description). Changes are made through the table (drop and add): the
// setters do nothing and report success.
class CZxMSSQLIndex : public CZxIndex
{
public:
    CZxMSSQLIndex(CZxMSSQLTable* pTable, const CZxIndexInfo& info);

    CString GetIndexName() override;
    int GetPrimaryKey() override;
    int GetUnique() override;
    int GetFieldCount() override;
    CZxIndexFieldInfo* GetField(int nIndex) override;
    CZxIndexInfo* GetIndexInfo() override;
    int SetIndexName(const CString& strName, int bRefresh) override;
    int SetPrimaryKey(int bPrimaryKey, int bRefresh) override;
    int SetUnique(int bUnique, int bRefresh) override;
    CZxDatabaseConnection* GetDatabaseConnection() override;
    CZxTableSet* GetTableSet() override;
    CZxTable* GetTable() override;

private:
    CZxMSSQLTable* m_pTable;
    std::unique_ptr<CZxIndexInfo> m_pInfo;
};
