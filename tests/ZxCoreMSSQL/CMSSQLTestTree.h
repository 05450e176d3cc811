/*
 * Builds small database trees in memory for tests, the same code serving SQL Server and SQL Azure.
 * A family struct lists the classes of one kind, and the tree template creates its objects through
 * those names. Build in order: tables first, then their fields, then indexes and foreign keys,
 * because the latter two refer to fields by ID. Each Add method hands the new object to its parent
 * and returns a reference for further settings.
 */
#pragma once
#include "CZxMSSQLAzureDatabaseInfo.h"
#include "CZxMSSQLAzureFieldInfo.h"
#include "CZxMSSQLAzureForeignKeyFieldInfo.h"
#include "CZxMSSQLAzureForeignKeyInfo.h"
#include "CZxMSSQLAzureIndexFieldInfo.h"
#include "CZxMSSQLAzureIndexInfo.h"
#include "CZxMSSQLAzureTableInfo.h"

// The classes of one family, so that a test builds the same tree of either kind.
struct CMSSQLServerFamily
{
    using Database = CZxMSSQLDatabaseInfo;
    using Table = CZxMSSQLTableInfo;
    using Field = CZxMSSQLFieldInfo;
    using Index = CZxMSSQLIndexInfo;
    using IndexField = CZxMSSQLIndexFieldInfo;
    using ForeignKey = CZxMSSQLForeignKeyInfo;
    using ForeignKeyField = CZxMSSQLForeignKeyFieldInfo;
    // Lets a test written for either family pass the matching kind to code that asks for it.
    static constexpr DBTypes KIND = DB_MSSQL;
};

// Has to offer the same names as CMSSQLServerFamily, since the tree template and the tests use
// them without knowing the family.
struct CMSSQLAzureFamily
{
    using Database = CZxMSSQLAzureDatabaseInfo;
    using Table = CZxMSSQLAzureTableInfo;
    using Field = CZxMSSQLAzureFieldInfo;
    using Index = CZxMSSQLAzureIndexInfo;
    using IndexField = CZxMSSQLAzureIndexFieldInfo;
    using ForeignKey = CZxMSSQLAzureForeignKeyInfo;
    using ForeignKeyField = CZxMSSQLAzureForeignKeyFieldInfo;
    static constexpr DBTypes KIND = DB_MSSQL_AZURE;
};

// A small database of one family: tables of typed columns, primary keys and foreign keys made
// from field IDs, as the converters make them.
template <class TFamily>
class CMSSQLTestTree
{
public:
    CMSSQLTestTree() { m_database.SetName(u"Sales"); }

    typename TFamily::Database& Database() { return m_database; }

    typename TFamily::Table& AddTable(const char16_t* pszName)
    {
        auto* pTable = new typename TFamily::Table();
        pTable->SetName(pszName);
        m_database.AddTable(pTable);
        return *pTable;
    }

    // Works on any table, so it needs no tree. By default a field has length 0 and allows NULL.
    static typename TFamily::Field& AddField(CZxTableInfo& table, const char16_t* pszName, const char16_t* pszType,
                                             int nLength = 0, int bNullable = 1)
    {
        auto* pField = new typename TFamily::Field();
        pField->SetName(pszName);
        pField->SetSQLType(pszType);
        pField->SetSQLLength(nLength);
        pField->SetNULLable(bNullable);
        table.AddField(pField);
        return *pField;
    }

    static typename TFamily::Index& AddIndex(CZxTableInfo& table, const char16_t* pszName, int bPrimaryKey,
                                             std::initializer_list<const char16_t*> fields)
    {
        auto* pIndex = new typename TFamily::Index();
        pIndex->SetName(pszName);
        pIndex->SetPrimaryKey(bPrimaryKey);
        // The order of the names becomes the column order of the index. Every field must already
        // be in the table, since the lookup result is used without a null check.
        for (const char16_t* pszField : fields)
            pIndex->AddIndexFieldInfo(new typename TFamily::IndexField(table.GetFieldInfoByName(pszField)->GetID()));
        table.AddIndex(pIndex);
        return *pIndex;
    }

    // Makes a key of a single column pair. Both fields have to exist already, in their own tables.
    static typename TFamily::ForeignKey& AddForeignKey(CZxTableInfo& table, const char16_t* pszName,
                                                       CZxTableInfo& refTable, const char16_t* pszField,
                                                       const char16_t* pszRefField)
    {
        auto* pKey = new typename TFamily::ForeignKey();
        pKey->SetName(pszName);
        // The target is recorded by name as well as by ID, so a later rename of the target table
        // does not reach the name stored here.
        pKey->SetRefTableName(refTable.GetName());
        pKey->SetRefTableID(refTable.GetID());
        pKey->AddForeignKeyFieldInfo(new typename TFamily::ForeignKeyField(
            table.GetFieldInfoByName(pszField)->GetID(), refTable.GetFieldInfoByName(pszRefField)->GetID()));
        table.AddForeignKey(pKey);
        return *pKey;
    }

private:
    typename TFamily::Database m_database;
};
