#pragma once
#include <initializer_list>
#include <vector>

#include "CTestDatabaseInfo.h"
#include "DBTypes.h"
#include "gui/config/CPmxStepConfigTreeElement.h"
#include "gui/config/IPmxConfigHost.h"
#include "gui/config/IPmxTableOptionsHost.h"

class CZxTableInfo;

// The step as the table options dialogs see it: the thread setting, the largest chunk, whether
// the destination is a script and the machine's processors are what the test sets, and the
// refreshes asked are counted.
class CFakeTableOptionsHost : public IPmxConfigHost, public IPmxTableOptionsHost
{
public:
    int m_nThreadsCount = -1;
    int m_nChunkSizeMax = 200000;
    BOOL m_bScript = FALSE;
    int m_nProcessors = 4;
    int m_nRefreshes = 0;
    std::vector<int> m_chunkSizeMaxSet;

    void RefreshTree() override { ++m_nRefreshes; }
    void SelectElement(CPmxStepConfigTreeElement*) override {}
    int GetThreadsCount() const override { return m_nThreadsCount; }
    int GetChunkSizeMax() const override { return m_nChunkSizeMax; }
    void SetChunkSizeMax(int nChunkSizeMax) override
    {
        m_nChunkSizeMax = nChunkSizeMax;
        m_chunkSizeMaxSet.push_back(nChunkSizeMax);
    }
    BOOL IsScriptDestination() const override { return m_bScript; }
    int GetProcessorCount() const override { return m_nProcessors; }
};

// A SQL Server source, a DB2 destination and the target with the tables a test names, each
// with an index and a foreign key unless told otherwise, under the tree's database and tables
// elements as the step loads them.
class CTableOptionsFixture
{
public:
    explicit CTableOptionsFixture(DBTypes nSrcKind = DB_MSSQL, DBTypes nDestKind = DB_DB2);

    // A table of the target with one column, an index and a key on itself (without parts: none).
    CZxTableInfo& AddTable(const char16_t* pszName, bool bParts = true);
    CPmxStepConfigTreeElement& Element(const CZxTableInfo& table);

    CTestDatabaseInfo m_source;
    CTestDatabaseInfo m_destination;
    CTestDatabaseInfo m_target{DB_MSSQL};
    CPmxStepConfigTreeElement m_root{0};
    CPmxStepConfigTreeElement* m_pDatabaseElement;
    CPmxStepConfigTreeElement* m_pTablesElement;
};
