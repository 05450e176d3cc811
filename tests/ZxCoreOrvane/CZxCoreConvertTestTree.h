#pragma once
#include <initializer_list>
#include <memory>
#include <utility>

#include "CZxDB2DatabaseInfo.h"
#include "CZxDB2FieldInfo.h"
#include "CZxDB2ForeignKeyFieldInfo.h"
#include "CZxDB2ForeignKeyInfo.h"
#include "CZxDB2IndexFieldInfo.h"
#include "CZxDB2IndexInfo.h"
#include "CZxDB2TableInfo.h"
#include "CZxDB2DumpDatabaseInfo.h"
#include "CZxDumpFieldInfo.h"
#include "CZxMSSQLAzureDatabaseInfo.h"
#include "CZxMSSQLAzureFieldInfo.h"
#include "CZxMSSQLAzureForeignKeyFieldInfo.h"
#include "CZxMSSQLAzureForeignKeyInfo.h"
#include "CZxMSSQLAzureIndexFieldInfo.h"
#include "CZxMSSQLAzureIndexInfo.h"
#include "CZxMSSQLAzureTableInfo.h"
#include "CZxMSSQLDatabaseInfo.h"
#include "CZxMSSQLDumpDatabaseInfo.h"
#include "CZxMSSQLFieldInfo.h"
#include "CZxMSSQLForeignKeyFieldInfo.h"
#include "CZxMSSQLForeignKeyInfo.h"
#include "CZxMSSQLIndexFieldInfo.h"
#include "CZxMSSQLIndexInfo.h"
#include "CZxMSSQLTableInfo.h"

// Source structures of the three source kinds (SQL Server, SQL Azure, DB2) as the catalog
// readers leave them after RetrieveIDs: named parts, index columns and key pairs that carry the
// fields' IDs. Parts are added to the table given, which owns them.
class CZxCoreConvertTestTree
{
public:
    // A SQL Server database read through ODBC (SQLite's driver, say): the SQL Server model under
    // its own kind.
    class COdbcDatabaseInfo : public CZxMSSQLDatabaseInfo
    {
    public:
        DBTypes GetDBType() const override { return DB_MSSQL_ODBC; }
    };

    // An empty model of any kind a conversion may meet at either end.
    static std::unique_ptr<CZxDatabaseInfo> NewModel(DBTypes nKind)
    {
        switch (nKind)
        {
        case DB_MSSQL_ODBC:
            return std::make_unique<COdbcDatabaseInfo>();
        case DB_MSSQL_DUMP:
            return std::make_unique<CZxMSSQLDumpDatabaseInfo>();
        case DB_DB2_DUMP:
            return std::make_unique<CZxDB2DumpDatabaseInfo>();
        default:
            return NewDatabase(nKind);
        }
    }

    // Empty objects of kind 8, 20 or 18; null for another kind.
    static std::unique_ptr<CZxDatabaseInfo> NewDatabase(DBTypes nKind)
    {
        return NewOfKind<CZxMSSQLDatabaseInfo, CZxMSSQLAzureDatabaseInfo, CZxDB2DatabaseInfo, CZxDatabaseInfo>(nKind);
    }

    static std::unique_ptr<CZxTableInfo> NewTable(DBTypes nKind, const char16_t* pszName)
    {
        auto pTable = NewOfKind<CZxMSSQLTableInfo, CZxMSSQLAzureTableInfo, CZxDB2TableInfo, CZxTableInfo>(nKind);
        pTable->SetName(pszName);
        pTable->SetSrcName(pszName);
        return pTable;
    }

    static CZxFieldInfo* AddField(CZxTableInfo& table, const char16_t* pszName, const char16_t* pszType,
                                  int nLength = 0, int nScale = 0, int bNullable = 1)
    {
        auto pField = NewOfKind<CZxMSSQLFieldInfo, CZxMSSQLAzureFieldInfo, CZxDB2FieldInfo, CZxFieldInfo>(
            table.GetDBType());
        pField->SetName(pszName);
        pField->SetSrcName(pszName);
        pField->SetSQLType(pszType);
        pField->SetSQLLength(nLength);
        pField->SetSQLScale(nScale);
        pField->SetNULLable(bNullable);
        table.AddField(pField.get());
        return pField.release();
    }

    // An index over the named fields, ascending, each column carrying its field's ID.
    static CZxIndexInfo* AddIndex(CZxTableInfo& table, const char16_t* pszName,
                                  std::initializer_list<const char16_t*> fields, int bPrimaryKey = 0, int bUnique = 0)
    {
        auto pIndex = NewOfKind<CZxMSSQLIndexInfo, CZxMSSQLAzureIndexInfo, CZxDB2IndexInfo, CZxIndexInfo>(
            table.GetDBType());
        pIndex->SetName(pszName);
        pIndex->SetSrcName(pszName);
        pIndex->SetPrimaryKey(bPrimaryKey);
        pIndex->SetUnique(bUnique);
        table.AddIndex(pIndex.get());
        for (const char16_t* pszField : fields)
            AddColumn(*pIndex, table.GetFieldInfoByName(pszField)->GetID());
        return pIndex.release();
    }

    static CZxIndexFieldInfo* AddColumn(CZxIndexInfo& index, const CString& strFieldID, int nOrder = 1,
                                        int bNullable = 1, long nSubPart = 0)
    {
        auto pColumn = NewColumn(index.GetDBType());
        pColumn->SetFieldID(strFieldID);
        pColumn->SetOrder(nOrder);
        pColumn->SetNULLable(bNullable);
        pColumn->SetSubPart(nSubPart);
        index.AddIndexFieldInfo(pColumn.get());
        return pColumn.release();
    }

    // A key from table's fields to refTable's, pairs given as (field name, referenced name).
    static CZxForeignKeyInfo* AddForeignKey(
        CZxTableInfo& table, const char16_t* pszName, CZxTableInfo& refTable,
        std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs)
    {
        auto pKey = NewOfKind<CZxMSSQLForeignKeyInfo, CZxMSSQLAzureForeignKeyInfo, CZxDB2ForeignKeyInfo,
                              CZxForeignKeyInfo>(table.GetDBType());
        pKey->SetName(pszName);
        pKey->SetSrcName(pszName);
        pKey->SetRefTableName(refTable.GetName());
        pKey->SetRefTableID(refTable.GetID());
        table.AddForeignKey(pKey.get());
        for (const auto& [pszField, pszRefField] : pairs)
            AddPair(*pKey, table.GetFieldInfoByName(pszField)->GetID(),
                    refTable.GetFieldInfoByName(pszRefField)->GetID());
        return pKey.release();
    }

    static CZxForeignKeyFieldInfo* AddPair(CZxForeignKeyInfo& key, const CString& strFieldID,
                                           const CString& strRefFieldID)
    {
        auto pPair = NewPair(key.GetDBType());
        pPair->SetFieldID(strFieldID);
        pPair->SetRefFieldID(strRefFieldID);
        key.AddForeignKeyFieldInfo(pPair.get());
        return pPair.release();
    }

    // The length a converter gave a field: a script column reports a default length for a type
    // set without one, so its stored value is read instead.
    static int StoredLength(const CZxFieldInfo& field)
    {
        const auto* pDump = dynamic_cast<const CZxDumpFieldInfo*>(&field);
        return pDump != nullptr ? static_cast<int>(pDump->GetStoredLength()) : field.GetSQLLength();
    }

private:
    template <class TMSSQL, class TAzure, class TDB2, class T>
    static std::unique_ptr<T> NewOfKind(DBTypes nKind)
    {
        switch (nKind)
        {
        case DB_MSSQL:
            return std::make_unique<TMSSQL>();
        case DB_MSSQL_AZURE:
            return std::make_unique<TAzure>();
        case DB_DB2:
            return std::make_unique<TDB2>();
        default:
            return nullptr;
        }
    }

    static std::unique_ptr<CZxIndexFieldInfo> NewColumn(DBTypes nKind)
    {
        return NewOfKind<CZxMSSQLIndexFieldInfo, CZxMSSQLAzureIndexFieldInfo, CZxDB2IndexFieldInfo,
                         CZxIndexFieldInfo>(nKind);
    }

    static std::unique_ptr<CZxForeignKeyFieldInfo> NewPair(DBTypes nKind)
    {
        return NewOfKind<CZxMSSQLForeignKeyFieldInfo, CZxMSSQLAzureForeignKeyFieldInfo, CZxDB2ForeignKeyFieldInfo,
                         CZxForeignKeyFieldInfo>(nKind);
    }
};
