#pragma once
#include <memory>

#include "CString.h"
#include "DBTypes.h"

class IZxCoreRun;
class CZxCoreCopyReport;
class CZxDatabaseConnection;
class CZxDatabaseConnectionInfo;
class CZxFilterInfo;
class CZxTable;
class CZxTableInfo;
class CZxTableSet;

// The "history_store" table on both sides of a run and the three change-capture triggers per
// table that fill it. The backends supply the table's pieces and the trigger texts; this class
// assembles them, decides when to create, rewrite or drop, and reports each step. A side whose
// backend supplies no history pieces (the script kinds, DB2) is told to the user once and left
// without store and triggers: a store assembled from missing pieces could only fail later.
class CZxCoreHistoryStore
{
public:
    explicit CZxCoreHistoryStore(IZxCoreRun& run);
    CZxCoreHistoryStore(const CZxCoreHistoryStore&) = delete;
    CZxCoreHistoryStore& operator=(const CZxCoreHistoryStore&) = delete;
    ~CZxCoreHistoryStore();

    // Finds or (with CleanHistoryAfterUse on) creates the store on each side that supports one
    // and keeps a table object over it. 0, or 1 when a table set cannot be made or a backend
    // call throws (reported).
    OperationResult CreateHistoryStoreEx();
    // The triggers of one table on the source (DBR_SOURCE, the table's source name) or the
    // destination; *pCreated gets CreateTriggers' answer (untouched when a backend throws).
    // 0, or 2 when a backend call throws (reported).
    OperationResult CreateTableTriggers(CZxTableInfo* pTable, int* pCreated, DBRoles nRole);
    // Installs the missing triggers (1 when at least one was created), rewrites all three in
    // place when they all exist and the connection's flag allows it, or with bCreate 0 drops
    // the existing ones. Messages go to the report; backend exceptions pass through.
    static int CreateTriggers(CZxCoreCopyReport& report, const CString& strDatabase, CZxTable& table, int bCreate,
                              const CZxDatabaseConnectionInfo& info);

    // Whether a connection's backend supplies a history store; FALSE for null.
    static BOOL SuppliesHistory(CZxDatabaseConnection* pConnection);
    // The text the user reads for a side whose kind keeps no history.
    static CString NotAvailableText(DBTypes nDBType);

    // Removes every history row of the table on one side (source naming for DBR_SOURCE, the
    // table's name on the destination); 0, also when that side has no store, or 2 when a
    // backend call throws (reported).
    OperationResult ClearRecordsFromHistoryForTable(CZxTableInfo* pTable, DBRoles nRole);
    // Deletes the rows of one side's store that match the filter, page by page; with bReport
    // the progress and, when there are rows, "Removing old data ..." are told. Returns the
    // number deleted; backend exceptions pass through.
    long DeleteRecordsFromHistoryTable(DBRoles nRole, CZxFilterInfo& filter, int bReport);
    // The side's store table, its kind, and the name a table has in that side's naming.
    CZxTable* GetHistoryTable(DBRoles nRole) const;
    DBTypes GetKind(DBRoles nRole) const;
    // The longest key text the side's "pk_date_dest" holds as the side's backend describes it,
    // which is what its triggers go by; 0 for any length or no store.
    int GetKeyTextLength(DBRoles nRole) const;
    static CString TableNameOn(const CZxTableInfo& table, DBRoles nRole);
    // A filter of the side's kind: "table_name" = the name.
    std::unique_ptr<CZxFilterInfo> TableNameFilter(DBRoles nRole, const CString& strTable) const;

    // Frees the table objects and their table sets, before the connections they hang on close.
    void Release();

    // The store's table objects; null while that side has none.
    CZxTable* GetHistoryTableSrc() const { return m_pHistoryTableSrc.get(); }
    CZxTable* GetHistoryTableDst() const { return m_pHistoryTableDst.get(); }

private:
    struct CSide
    {
        CZxDatabaseConnection* pConnection;
        CZxDatabaseConnectionInfo* pInfo;
        std::unique_ptr<CZxTableSet>& pTableSet;
        std::unique_ptr<CZxTable>& pHistoryTable;
        BOOL& bTold;
        int& nKeyTextLength;
    };
    CSide Side(DBRoles nRole);
    // FALSE, told once per run, when the side's backend keeps no history.
    BOOL Supported(CSide& side);
    // Finds or creates the store of one side and keeps its table object.
    void PrepareSide(CSide& side, int bCreate);

    IZxCoreRun& m_run;
    // The table sets outlive the table objects made in them, which refer to their set.
    std::unique_ptr<CZxTableSet> m_pTableSetSrc;
    std::unique_ptr<CZxTableSet> m_pTableSetDst;
    std::unique_ptr<CZxTable> m_pHistoryTableSrc;
    std::unique_ptr<CZxTable> m_pHistoryTableDst;
    BOOL m_bToldSrc = FALSE;
    BOOL m_bToldDst = FALSE;
    int m_nKeyTextLengthSrc = 0;
    int m_nKeyTextLengthDst = 0;
};
