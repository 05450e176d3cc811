#pragma once
#include <memory>

#include "CFakeDatabase.h"
#include "kinds/CZxCoreKind.h"

// A database kind served by an in-memory server (CFakeServer): descriptions, metadata of the
// test kind, connections, table sets, tables, fields, recordsets and view and function writers,
// every call traced and open to injected failures and latency. Register it under any code with
// CZxCoreClassFactory::RegisterKind; whether it creates databases is set at construction.
class CFakeKind : public CZxCoreKind
{
public:
    // bKeepsHistory FALSE: the kind supplies no history store, as DB2 and the script kinds.
    CFakeKind(DBTypes nDBType, std::shared_ptr<CFakeServer> pServer, BOOL bCreatesDatabases = TRUE,
              BOOL bKeepsHistory = TRUE);

    DBTypes GetDBType() const override { return m_nDBType; }
    CFakeServer& GetServer() { return *m_pServer; }

    std::unique_ptr<CZxDatabaseConnectionInfo> CreateDatabaseConnectionInfo() override;
    std::unique_ptr<CZxDatabaseInfo> CreateDatabaseInfo() override;
    std::unique_ptr<CZxTableInfo> CreateTableInfo() override;
    std::unique_ptr<CZxQueryInfo> CreateQueryInfo() override;
    std::unique_ptr<CZxFieldInfo> CreateFieldInfo() override;
    std::unique_ptr<CZxIndexInfo> CreateIndexInfo() override;
    std::unique_ptr<CZxForeignKeyInfo> CreateForeignKeyInfo() override;
    std::unique_ptr<CZxFilterInfo> CreateFilterInfo() override;
    std::unique_ptr<CZxFilterItemInfo> CreateFilterItemInfo() override;

    std::unique_ptr<CZxDatabaseConnection> CreateDatabaseConnection(CZxDatabaseConnectionInfo& info) override;
    std::unique_ptr<CZxTableSet> CreateTableSet(CZxDatabaseConnection& connection) override;
    std::unique_ptr<CZxTable> CreateTable(const CString& strTableName, CZxTableSet& tableSet) override;
    std::unique_ptr<CZxField> CreateField(const CString& strFieldName, CZxTable& table) override;
    std::unique_ptr<CZxRecordset> CreateRecordset(CZxTable& table, CZxFilterInfo* pFilter, int nFlag,
                                                  long nChunkStart, int nChunkSize, const CString& strExtra) override;
    std::unique_ptr<CZxFunction> CreateFunction(const CString& strText) override;
    std::unique_ptr<CZxQuery> CreateQuery(CZxQueryInfo& queryInfo) override;
    BOOL CanCreateDatabase() const override { return m_bCreatesDatabases; }
    // Whether its recordsets read the ranges of a table's chunks (they read a range in key order
    // either way); off unless a test sets it, as a paged source that cannot.
    BOOL ReadsKeyRanges() const override { return m_bReadsKeyRanges; }
    void SetReadsKeyRanges(BOOL bReads) { m_bReadsKeyRanges = bReads; }

private:
    DBTypes m_nDBType;
    std::shared_ptr<CFakeServer> m_pServer;
    BOOL m_bCreatesDatabases;
    BOOL m_bKeepsHistory;
    BOOL m_bReadsKeyRanges = FALSE;
};
