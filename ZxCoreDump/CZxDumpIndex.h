#pragma once
#include "backend/CZxIndex.h"

class CZxDumpDatabaseConnection;
class CZxDumpIndexInfo;
class CZxDumpTable;

// One index of a script table. A change drops the index from the script and adds it again as
// changed; the object then stands for the new index.
class CZxDumpIndex : public CZxIndex
{
public:
    CZxDumpIndex();
    CZxDumpIndex(const CZxDumpIndex&) = delete;
    CZxDumpIndex& operator=(const CZxDumpIndex&) = delete;
    ~CZxDumpIndex() override;

    void Create(CZxDumpTable* pTable, int nIndex);
    void Create(CZxDumpTable* pTable, const CString& strName);
    // Forgets the index, whose description is about to be deleted.
    void Detach();

    CString GetIndexName() override;
    int GetPrimaryKey() override;
    int GetUnique() override;
    int GetFieldCount() override;
    // A position without a column throws code -3.
    CZxIndexFieldInfo* GetField(int nIndex) override;
    CZxIndexInfo* GetIndexInfo() override;
    int SetIndexName(const CString& strName, int bRefresh) override;
    int SetPrimaryKey(int bPrimaryKey, int bRefresh) override;
    int SetUnique(int bUnique, int bRefresh) override;
    CZxDatabaseConnection* GetDatabaseConnection() override;
    CZxTableSet* GetTableSet() override;
    CZxTable* GetTable() override;

    int GetNullable(int nIndex);
    long GetSubPart(int nIndex);
    int SetSubPart(int nIndex, long nSubPart, int bRefresh);
    int GetFullText();
    int SetFullText(int bFullText, int bRefresh);
    CString GetPacked();
    int SetPacked(const CString& strPacked, int bRefresh);

private:
    CZxDumpIndexInfo& RequireInfo() const;
    template <class FChange>
    int Change(FChange fChange, int bRefresh);

    CZxDumpDatabaseConnection* m_pConnection = nullptr;
    CZxDumpTable* m_pTable = nullptr;
    CZxDumpIndexInfo* m_pInfo = nullptr;
    int m_nIndex = -1;
};
