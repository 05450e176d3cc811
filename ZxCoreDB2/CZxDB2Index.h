#pragma once
#include <memory>

#include "CZxDB2IndexInfo.h"
#include "backend/CZxIndex.h"

class CZxDB2Table;

// One existing index of a DB2 table, answering from its own copy of the index's description.
class CZxDB2Index : public CZxIndex
{
public:
    // Keeps a copy of pInfo (none when it is null).
    CZxDB2Index(CZxDB2Table* pTable, const CZxDB2IndexInfo* pInfo);
    CZxDB2Index(const CZxDB2Index&) = delete;
    CZxDB2Index& operator=(const CZxDB2Index&) = delete;
    ~CZxDB2Index() override;

    // The description's values; empty, 0 or null without one.
    CString GetIndexName() override;
    int GetPrimaryKey() override;
    int GetUnique() override;
    int GetFieldCount() override;
    CZxIndexFieldInfo* GetField(int nIndex) override;
    CZxIndexInfo* GetIndexInfo() override;
    // Changes are made through the table (drop and add); these do nothing and report success.
    int SetIndexName(const CString& strName, int bRefresh) override;
    int SetPrimaryKey(int bPrimaryKey, int bRefresh) override;
    int SetUnique(int bUnique, int bRefresh) override;
    CZxDatabaseConnection* GetDatabaseConnection() override;
    CZxTableSet* GetTableSet() override;
    CZxTable* GetTable() override;

private:
    CZxDB2Table* m_pTable = nullptr;
    std::unique_ptr<CZxDB2IndexInfo> m_pInfo;
};
