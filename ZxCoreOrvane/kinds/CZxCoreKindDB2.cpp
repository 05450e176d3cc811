/*
 * Makes the live DB2 objects. Metadata objects are simply constructed empty, while a backend
 * object takes two steps: its parent is cast to the DB2 class through As, then the object is
 * constructed and bound by Create inside MakeObject. The catalog lists go through Connect and open
 * a connection of their own for the one call. The kind holds no data members, so each call works
 * from its arguments alone.
 */
#include "CZxCoreKindDB2.h"

#include <new>
#include <utility>

#include "CZxDB2DatabaseConnection.h"
#include "CZxDB2DatabaseConnectionInfo.h"
#include "CZxDB2DatabaseInfo.h"
#include "CZxDB2Exception.h"
#include "CZxDB2Field.h"
#include "CZxDB2FieldInfo.h"
#include "CZxDB2FilterInfo.h"
#include "CZxDB2FilterItemInfo.h"
#include "CZxDB2ForeignKeyInfo.h"
#include "CZxDB2IndexInfo.h"
#include "CZxDB2Recordset.h"
#include "CZxDB2Table.h"
#include "CZxDB2TableInfo.h"
#include "CZxDB2TableSet.h"

// The return type is deduced from fnMake, so this definition has to stand before its first use
// below. Exceptions other than bad_alloc pass through as they are.
template <class F>
auto CZxCoreKindDB2::MakeObject(F&& fnMake)
{
    try
    {
        return std::forward<F>(fnMake)();
    }
    catch (const std::bad_alloc&)
    {
        // By now unwinding has destroyed the unique_ptr local to fnMake, so a half-made object is
        // already gone.
        throw CZxDB2Exception(u"Memory allocation error.");
    }
}

DBTypes CZxCoreKindDB2::GetDBType() const
{
    return DB_DB2;
}

// Metadata objects are made without MakeObject, so running out of memory here and in the creators
// below stays a bad_alloc.
std::unique_ptr<CZxDatabaseConnectionInfo> CZxCoreKindDB2::CreateDatabaseConnectionInfo()
{
    return std::make_unique<CZxDB2DatabaseConnectionInfo>(CLIENT_COPY_NAME);
}

std::unique_ptr<CZxDatabaseInfo> CZxCoreKindDB2::CreateDatabaseInfo()
{
    return std::make_unique<CZxDB2DatabaseInfo>();
}

std::unique_ptr<CZxTableInfo> CZxCoreKindDB2::CreateTableInfo()
{
    return std::make_unique<CZxDB2TableInfo>();
}

std::unique_ptr<CZxFieldInfo> CZxCoreKindDB2::CreateFieldInfo()
{
    return std::make_unique<CZxDB2FieldInfo>();
}

std::unique_ptr<CZxIndexInfo> CZxCoreKindDB2::CreateIndexInfo()
{
    return std::make_unique<CZxDB2IndexInfo>();
}

std::unique_ptr<CZxForeignKeyInfo> CZxCoreKindDB2::CreateForeignKeyInfo()
{
    return std::make_unique<CZxDB2ForeignKeyInfo>();
}

std::unique_ptr<CZxFilterInfo> CZxCoreKindDB2::CreateFilterInfo()
{
    return std::make_unique<CZxDB2FilterInfo>();
}

std::unique_ptr<CZxFilterItemInfo> CZxCoreKindDB2::CreateFilterItemInfo()
{
    return std::make_unique<CZxDB2FilterItemInfo>();
}

// Returns the concrete class because the catalog lists call DB2 methods on it;
// CreateDatabaseConnection hands the same object on as the base type.
std::unique_ptr<CZxDB2DatabaseConnection> CZxCoreKindDB2::Connect(CZxDatabaseConnectionInfo& info)
{
    // The cast comes first, so a description of another kind is refused before a connection is
    // constructed.
    auto& db2Info = As<CZxDB2DatabaseConnectionInfo>(info);
    return MakeObject([&] {
        auto pConnection = std::make_unique<CZxDB2DatabaseConnection>();
        pConnection->Create(db2Info);
        return pConnection;
    });
}

std::unique_ptr<CZxDatabaseConnection> CZxCoreKindDB2::CreateDatabaseConnection(CZxDatabaseConnectionInfo& info)
{
    return Connect(info);
}

std::unique_ptr<CZxTableSet> CZxCoreKindDB2::CreateTableSet(CZxDatabaseConnection& connection)
{
    auto& db2Connection = As<CZxDB2DatabaseConnection>(connection);
    return MakeObject([&] {
        auto pTableSet = std::make_unique<CZxDB2TableSet>();
        pTableSet->Create(db2Connection);
        // The move is explicit because a named unique_ptr used inside a conversion expression is
        // not moved implicitly, and it cannot be copied.
        return std::unique_ptr<CZxTableSet>(std::move(pTableSet));
    });
}

std::unique_ptr<CZxTable> CZxCoreKindDB2::CreateTable(const CString& strTableName, CZxTableSet& tableSet)
{
    auto& db2TableSet = As<CZxDB2TableSet>(tableSet);
    return MakeObject([&] {
        auto pTable = std::make_unique<CZxDB2Table>();
        pTable->Create(db2TableSet, strTableName);
        return std::unique_ptr<CZxTable>(std::move(pTable));
    });
}

std::unique_ptr<CZxField> CZxCoreKindDB2::CreateField(const CString& strFieldName, CZxTable& table)
{
    auto& db2Table = As<CZxDB2Table>(table);
    return MakeObject([&] {
        auto pField = std::make_unique<CZxDB2Field>();
        pField->Create(db2Table, strFieldName);
        return std::unique_ptr<CZxField>(std::move(pField));
    });
}

// ReadsKeyRanges is not overridden for this kind, so it stays FALSE: a chunk made here carries no
// promise that neighbouring chunks fit together without overlaps or gaps.
std::unique_ptr<CZxRecordset> CZxCoreKindDB2::CreateRecordset(CZxTable& table, CZxFilterInfo* pFilter, int nFlag,
                                                             long nChunkStart, int nChunkSize,
                                                             const CString& strExtra)
{
    auto& db2Table = As<CZxDB2Table>(table);
    return MakeObject([&] {
        auto pRecordset = std::make_unique<CZxDB2Recordset>(nFlag);
        // Start 200 with size 100 takes the ranged Create. Size 0, or a negative size, takes the
        // whole-table one, which ignores nChunkStart and strExtra. nFlag reaches the recordset's
        // constructor on both paths.
        if (nChunkSize > 0)
            pRecordset->Create(&db2Table, pFilter, nChunkStart, nChunkSize, strExtra);
        else
            pRecordset->Create(db2Table, pFilter, 1);
        return std::unique_ptr<CZxRecordset>(std::move(pRecordset));
    });
}

// The temporary connection lives until the end of the statement and is then deleted. Only its
// making is covered by MakeObject; what the list call throws passes on unchanged.
void CZxCoreKindDB2::GetDatabaseList(CZxDatabaseConnectionInfo& info, CStringList& lstNames)
{
    Connect(info)->GetDatabasesList(lstNames);
}

void CZxCoreKindDB2::GetSchemaList(CZxDatabaseConnectionInfo& info, CStringList& lstNames)
{
    Connect(info)->GetSchemasList(lstNames);
}
