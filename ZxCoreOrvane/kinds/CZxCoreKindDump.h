#pragma once
#include <memory>

#include "CZxCoreKind.h"
#include "CZxDumpDatabaseConnection.h"
#include "CZxDumpDatabaseConnectionInfo.h"
#include "CZxDumpField.h"
#include "CZxDumpRecordset.h"
#include "CZxDumpTable.h"
#include "CZxDumpTableSet.h"

// A script kind (9 MS SQL script, 19 DB2 script): one implementation over the family's classes,
// which TFamily names (see CZxCoreDumpFamilies.h). Script kinds take no filters and list no
// databases or schemas. The script's exception passes on; the half-made object is deleted.
template <class TFamily>
class CZxCoreKindDump : public CZxCoreKind
{
public:
    DBTypes GetDBType() const override { return TFamily::DB_TYPE; }
    BOOL ScriptCreatesDatabase() const override { return TFamily::CREATES_DATABASE_UNASKED ? TRUE : FALSE; }

    std::unique_ptr<CZxDatabaseConnectionInfo> CreateDatabaseConnectionInfo() override
    {
        return std::make_unique<typename TFamily::DatabaseConnectionInfo>();
    }
    std::unique_ptr<CZxDatabaseInfo> CreateDatabaseInfo() override
    {
        return std::make_unique<typename TFamily::DatabaseInfo>();
    }
    std::unique_ptr<CZxTableInfo> CreateTableInfo() override
    {
        return std::make_unique<typename TFamily::TableInfo>();
    }
    std::unique_ptr<CZxFieldInfo> CreateFieldInfo() override
    {
        return std::make_unique<typename TFamily::FieldInfo>();
    }
    std::unique_ptr<CZxIndexInfo> CreateIndexInfo() override
    {
        return std::make_unique<typename TFamily::IndexInfo>();
    }
    std::unique_ptr<CZxQueryInfo> CreateQueryInfo() override
    {
        return std::make_unique<typename TFamily::QueryInfo>();
    }
    std::unique_ptr<CZxForeignKeyInfo> CreateForeignKeyInfo() override
    {
        return std::make_unique<typename TFamily::ForeignKeyInfo>();
    }

    // The engine makes its connection to a database's server from a description without the
    // database name, once, to create the database: for a script that is its start. Every other
    // connection names the database and adds to the script.
    std::unique_ptr<CZxDatabaseConnection> CreateDatabaseConnection(CZxDatabaseConnectionInfo& info) override
    {
        const auto& dumpInfo = As<typename TFamily::DatabaseConnectionInfo>(info);
        using EStart = typename TFamily::DatabaseConnection::EStart;
        const EStart nStart = dumpInfo.GetDatabaseName().IsEmpty() ? EStart::Fresh : EStart::Continue;
        auto pConnection = std::make_unique<typename TFamily::DatabaseConnection>();
        pConnection->Create(nStart, dumpInfo.GetDatabaseName(), dumpInfo.GetOutputFileName(),
                            dumpInfo.GetLineFeedChars(), dumpInfo.GetQuoteNames(), dumpInfo.GetInsertComments());
        return pConnection;
    }
    std::unique_ptr<CZxTableSet> CreateTableSet(CZxDatabaseConnection& connection) override
    {
        auto& dumpConnection = As<typename TFamily::DatabaseConnection>(connection);
        auto pTableSet = std::make_unique<typename TFamily::TableSet>();
        pTableSet->Create(&dumpConnection);
        return pTableSet;
    }
    std::unique_ptr<CZxTable> CreateTable(const CString& strTableName, CZxTableSet& tableSet) override
    {
        auto& dumpTableSet = As<typename TFamily::TableSet>(tableSet);
        auto pTable = std::make_unique<typename TFamily::Table>();
        pTable->Create(&dumpTableSet, strTableName);
        return pTable;
    }
    std::unique_ptr<CZxField> CreateField(const CString& strFieldName, CZxTable& table) override
    {
        auto& dumpTable = As<typename TFamily::Table>(table);
        auto pField = std::make_unique<typename TFamily::Field>();
        pField->Create(&dumpTable, strFieldName);
        return pField;
    }
    // A script takes rows only: the filter, flag and chunk do not apply.
    std::unique_ptr<CZxRecordset> CreateRecordset(CZxTable& table, CZxFilterInfo* /*pFilter*/, int /*nFlag*/,
                                                  long /*nChunkStart*/, int /*nChunkSize*/,
                                                  const CString& /*strExtra*/) override
    {
        auto& dumpTable = As<typename TFamily::Table>(table);
        auto pRecordset = std::make_unique<typename TFamily::Recordset>();
        pRecordset->Create(&dumpTable);
        return pRecordset;
    }
    // The view of any kind's model, rendered in the script's dialect; the engine gives it the
    // connection.
    std::unique_ptr<CZxQuery> CreateQuery(CZxQueryInfo& queryInfo) override
    {
        return std::make_unique<typename TFamily::Query>(queryInfo);
    }
};
