#pragma once
#include <memory>
#include <vector>

#include "CZxCoreKind.h"
#include "backend/CZxDatabaseConnection.h"
#include "backend/CZxField.h"
#include "backend/CZxFunction.h"
#include "backend/CZxQuery.h"
#include "backend/CZxRecordset.h"
#include "backend/CZxRecordsetQuery.h"
#include "backend/CZxTable.h"
#include "backend/CZxTableSet.h"
#include "values/CZxVariant.h"

// A live SQL Server kind (8 MS SQL, 20 MS SQL Azure): one implementation over the family that
// TFamily describes (CZxCoreMSSQLFamily, CZxCoreMSSQLAzureFamily): its classes, its exception,
// how it connects and runs a statement, and its catalog statements. The backend objects that
// hang off a connection, and the view and function writers, are the family library's.
template <class TFamily>
class CZxCoreKindMSSQL : public CZxCoreKind
{
public:
    DBTypes GetDBType() const override { return TFamily::DB_TYPE; }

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
    std::unique_ptr<CZxQueryInfo> CreateQueryInfo() override
    {
        return std::make_unique<typename TFamily::QueryInfo>();
    }
    std::unique_ptr<CZxFieldInfo> CreateFieldInfo() override
    {
        return std::make_unique<typename TFamily::FieldInfo>();
    }
    std::unique_ptr<CZxIndexInfo> CreateIndexInfo() override
    {
        return std::make_unique<typename TFamily::IndexInfo>();
    }
    std::unique_ptr<CZxForeignKeyInfo> CreateForeignKeyInfo() override
    {
        return std::make_unique<typename TFamily::ForeignKeyInfo>();
    }
    std::unique_ptr<CZxFilterInfo> CreateFilterInfo() override
    {
        return std::make_unique<typename TFamily::FilterInfo>();
    }
    std::unique_ptr<CZxFilterItemInfo> CreateFilterItemInfo() override
    {
        return std::make_unique<typename TFamily::FilterItemInfo>();
    }

    std::unique_ptr<CZxDatabaseConnection> CreateDatabaseConnection(CZxDatabaseConnectionInfo& info) override
    {
        return TFamily::Connect(As<typename TFamily::DatabaseConnectionInfo>(info));
    }
    std::unique_ptr<CZxTableSet> CreateTableSet(CZxDatabaseConnection& connection) override
    {
        auto pTableSet = std::make_unique<typename TFamily::TableSet>();
        pTableSet->Create(&As<typename TFamily::DatabaseConnection>(connection));
        return pTableSet;
    }
    std::unique_ptr<CZxTable> CreateTable(const CString& strTableName, CZxTableSet& tableSet) override
    {
        auto& familyTableSet = As<typename TFamily::TableSet>(tableSet);
        auto pTable = std::make_unique<typename TFamily::Table>();
        pTable->Create(&familyTableSet, strTableName, familyTableSet.GetTableSchema(), 0);
        return pTable;
    }
    std::unique_ptr<CZxField> CreateField(const CString& strFieldName, CZxTable& table) override
    {
        if constexpr (TFamily::HAS_FIELDS)
        {
            auto pField = std::make_unique<typename TFamily::Field>();
            pField->Create(&As<typename TFamily::Table>(table), strFieldName);
            return pField;
        }
        else
            return nullptr;
    }
    // A chunk of rows when nChunkSize is nonzero, else the whole table.
    std::unique_ptr<CZxRecordset> CreateRecordset(CZxTable& table, CZxFilterInfo* pFilter, int nFlag, long nChunkStart,
                                                  int nChunkSize, const CString& strExtra) override
    {
        auto& familyTable = As<typename TFamily::Table>(table);
        auto pRecordset = std::make_unique<typename TFamily::Recordset>();
        if (nChunkSize != 0)
            pRecordset->Create(&familyTable, pFilter, nChunkStart, nChunkSize, strExtra);
        else
            pRecordset->Create(&familyTable, pFilter, nFlag);
        return pRecordset;
    }
    std::unique_ptr<CZxFunction> CreateFunction(const CString& strText) override
    {
        auto pFunction = std::make_unique<typename TFamily::Function>();
        pFunction->SetName(strText);
        return pFunction;
    }
    std::unique_ptr<CZxQuery> CreateQuery(CZxQueryInfo& queryInfo) override
    {
        return std::make_unique<typename TFamily::Query>(queryInfo);
    }

    // The databases of the server the description names.
    void GetDatabaseList(CZxDatabaseConnectionInfo& info, CStringList& lstNames) override
    {
        auto& familyInfo = As<typename TFamily::DatabaseConnectionInfo>(info);
        auto pConnection = TFamily::Connect(familyInfo);
        ReadFirstColumn(*pConnection, {TFamily::BuildDatabaseListQuery(*pConnection)}, lstNames);
    }
    // The schemas of the described database that own a table.
    void GetSchemaList(CZxDatabaseConnectionInfo& info, CStringList& lstNames) override
    {
        auto& familyInfo = As<typename TFamily::DatabaseConnectionInfo>(info);
        auto pConnection = TFamily::Connect(familyInfo);
        ReadFirstColumn(*pConnection, TFamily::BuildSchemaListQueries(familyInfo), lstNames);
    }

    // A chunk of a table is one ranged query ordered by the key columns the engine names.
    BOOL ReadsKeyRanges() const override { return TRUE; }

    // A table created on SQL Server goes into the schema the destination description names.
    void PrepareTableForCreate(CZxTableInfo& table, const CZxDatabaseConnectionInfo& destination) override
    {
        auto* pTable = dynamic_cast<typename TFamily::TableInfo*>(&table);
        const auto* pInfo = dynamic_cast<const typename TFamily::DatabaseConnectionInfo*>(&destination);
        if (pTable != nullptr && pInfo != nullptr)
            pTable->SetTableSchema(pInfo->GetSchema());
    }

private:
    // Runs the statements in order and appends the first column of the last one's rows as text
    // (a NULL name is no name).
    static void ReadFirstColumn(CZxDatabaseConnection& connection, const std::vector<CString>& statements,
                                CStringList& lstNames)
    {
        std::unique_ptr<CZxRecordsetQuery> pQuery;
        for (const CString& strStatement : statements)
            pQuery = TFamily::RunQuery(connection, strStatement);
        if (!pQuery || pQuery->GetRecordCount() == 0)
            return;
        for (pQuery->MoveFirst(); !pQuery->GetEOF(); pQuery->MoveNext())
        {
            const CZxVariant* pValue = pQuery->GetFieldValue(0);
            if (pValue != nullptr && !pValue->IsNULL())
                lstNames.AddTail(CString(pValue->GetWString()));
        }
    }
};
