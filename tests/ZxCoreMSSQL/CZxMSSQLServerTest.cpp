/*
 * Checks, without a server, the exact statements the SQL Server classes send and what they make of
 * the answers. A test connects to the scripted fake, queues the catalog calls, statements,
 * prepares and commands it expects together with their answers, and then calls the classes. Each
 * part of the script has to be queued before the call that uses it: the table list before a table
 * set is made, a table's catalog before the table is opened. Failures are scripted the same way,
 * with a message, a state and an error number. A second fixture opens a recordset over an identity
 * table and covers how rows are written.
 */
#include <gtest/gtest.h>

#include "CMSSQLScriptedServer.h"
#include "CZxDatabaseInfo.h"
#include "CZxIndexFieldInfo.h"
#include "CZxIndexInfo.h"
#include "CZxMSSQLException.h"
#include "CZxMSSQLFieldInfo.h"
#include "CZxMSSQLHistoryStore.h"
#include "CZxMSSQLIndexInfo.h"
#include "CZxMSSQLTable.h"
#include "CZxMSSQLTableInfo.h"
#include "CZxMSSQLRecordset.h"
#include "CZxMSSQLTableSet.h"
#include "values/CZxVariant.h"

// What only SQL Server answers, statement by statement against the scripted fake: identity seed
// and step, the clustered index, default constraints, and the structure statements.
namespace
{
// The tests share one script for sales.items, because reading that table takes the same calls
// whether the whole model is read or a table is opened through a table set.
class CZxMSSQLServerTest : public CMSSQLScriptedServer
{
protected:
    // The catalog of table sales.items: an identity column with seed 1000 and step 5, a text
    // with a default, a nonclustered primary key and a clustered unique index.
    void ScriptItemsCatalog()
    {
        // The entries follow the order in which a table is read: columns, identity, computed
        // columns, primary key, indexes, clustered index, foreign keys. Seed and step are asked
        // for because a column has the type "int identity"; tables without one are read without
        // that question. The first index row has no index name and must not become an index, which
        // is why two indexes are counted later.
        Script()
            .ExpectCatalog(ADO_CATALOG_COLUMNS, u"sales", u"items",
                           ColumnsRows()
                               .Row({nullptr, u"sales", u"items", u"id", 4, u"int identity", 10, 4, 0, 10, 0, nullptr, nullptr})
                               .Row({nullptr, u"sales", u"items", u"name", -9, u"nvarchar", 0, 0, nullptr, nullptr, 1,
                                     nullptr, u"(N'it''s')"})
                               .Row({nullptr, u"sales", u"items", u"price", 3, u"decimal", 19, 21, 4, 10, 0, nullptr,
                                     u"((0))"}))
            .ExpectStatement(u"SELECT IDENT_SEED(N'[sales].[items]'), IDENT_INCR(N'[sales].[items]')",
                             CAdoRows({u"SEED", u"STEP"}).Row({1000, 5}))
            .ExpectStatement(u"SELECT name, definition FROM sys.computed_columns WHERE object_id = OBJECT_ID(N'[sales].[items]')",
                             CAdoRows({u"name", u"definition"}))
            .ExpectCatalog(ADO_CATALOG_PRIMARY_KEYS, u"sales", u"items",
                           PrimaryKeyRows().Row({nullptr, u"sales", u"items", u"id", 1, u"PK_items"}))
            .ExpectCatalog(ADO_CATALOG_STATISTICS, u"sales", u"items",
                           StatisticsRows()
                               .Row({nullptr, u"sales", u"items", nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr})
                               .Row({nullptr, u"sales", u"items", 0, u"items", u"PK_items", 3, 1, u"id", u"A"})
                               .Row({nullptr, u"sales", u"items", 0, u"items", u"ix_name", 1, 1, u"name", u"D"}))
            .ExpectStatement(u"SELECT name FROM sys.indexes WHERE object_id = OBJECT_ID(N'[sales].[items]') AND type = 1",
                             CAdoRows({u"name"}).Row({u"ix_name"}))
            .ExpectCatalog(ADO_CATALOG_FOREIGN_KEYS, u"sales", u"items", ForeignKeyRows());
    }
};

TEST_F(CZxMSSQLServerTest, ReadsIdentitySeedAndStepClusteredIndexAndDefaults)
{
    Connect();
    EXPECT_EQ(m_connection.GetDBMSVersion(), u"Microsoft SQL Server 2019 (15.0)");
    Script().ExpectTables(u"sales", {u"items"});
    ScriptItemsCatalog();
    // The model also asks for the views, after the tables; with an empty list no definition is
    // read.
    Script().ExpectTables(u"sales", {}, u"VIEW");
    CZxDatabaseInfo& database = *m_connection.GetDatabaseInfo(0, FALSE);
    CZxTableInfo* pItems = database.FindTable(u"items");
    ASSERT_NE(pItems, nullptr);
    auto* pId = static_cast<CZxMSSQLFieldInfo*>(pItems->GetFieldInfoByName(u"id"));
    // The catalog's "int identity" lacks seed and step; they come from the answer to IDENT_SEED
    // and IDENT_INCR, 1000 and 5.
    EXPECT_EQ(pId->GetSQLTypeString(), u"INT IDENTITY(1000,5) NOT NULL");
    auto* pName = static_cast<CZxMSSQLFieldInfo*>(pItems->GetFieldInfoByName(u"name"));
    // A length of 0 is SQL Server's (MAX).
    EXPECT_EQ(pName->GetSQLTypeString(), u"NVARCHAR(MAX) NULL");
    // The catalog gives the default as the expression (N'it''s'). Reading it removes the
    // parentheses, the N and the outer quotes and makes the doubled quote one again. In the same
    // way ((0)) loses both its pairs of parentheses.
    EXPECT_EQ(CString(pName->GetDefault()->GetWString()), u"it's");
    EXPECT_EQ(CString(pItems->GetFieldInfoByName(u"price")->GetDefault()->GetWString()), u"0");
    auto* pKey = static_cast<CZxMSSQLIndexInfo*>(pItems->GetPrimaryKeyIndex());
    ASSERT_NE(pKey, nullptr);
    // A table has at most one clustered index, and sys.indexes named ix_name, so the key is read
    // as nonclustered.
    EXPECT_FALSE(pKey->GetClustered());
    EXPECT_EQ(pItems->GetIndexInfos().GetCount(), 2);
    auto* pIndex = static_cast<CZxMSSQLIndexInfo*>(pItems->GetIndexInfos().GetTail());
    EXPECT_EQ(pIndex->GetName(), u"ix_name");
    EXPECT_TRUE(pIndex->GetClustered());
    EXPECT_TRUE(pIndex->GetUnique());
    // 0 is descending here: the catalog row says "D", and a later test expects the same index to
    // be written with DESC.
    EXPECT_EQ(pIndex->GetIndexFieldInfos().GetHead()->GetOrder(), 0);
}

TEST_F(CZxMSSQLServerTest, SqlServer2000ReadsItsClusteredIndexFromTheOldCatalog)
{
    // The sys catalog views came with SQL Server 2005, so for version 08 the same questions must
    // go to syscolumns, syscomments and sysindexes, where indid 1 is the clustered index.
    Connect(u"08.00.2039");
    EXPECT_NE(m_connection.GetDBMSVersion().Find(u"2000"), -1);
    Script().ExpectTables(u"sales", {u"t"});
    CZxMSSQLTableSet tableSet;
    tableSet.Create(&m_connection);
    // Column a is no identity, so no seed is asked for. Empty answers for keys and indexes are
    // valid and describe a table without any.
    Script()
        .ExpectCatalog(ADO_CATALOG_COLUMNS, u"sales", u"t",
                       ColumnsRows().Row({nullptr, u"sales", u"t", u"a", 4, u"int", 10, 4, 0, 10, 0, nullptr, nullptr}))
        .ExpectStatement(u"SELECT c.name, m.text FROM syscolumns c JOIN syscomments m ON m.id = c.id AND "
                         u"m.number = c.colid WHERE c.id = OBJECT_ID(N'[sales].[t]') AND c.iscomputed = 1",
                         CAdoRows({u"name", u"text"}))
        .ExpectCatalog(ADO_CATALOG_PRIMARY_KEYS, u"sales", u"t", PrimaryKeyRows())
        .ExpectCatalog(ADO_CATALOG_STATISTICS, u"sales", u"t", StatisticsRows())
        .ExpectStatement(u"SELECT name FROM sysindexes WHERE id = OBJECT_ID(N'[sales].[t]') AND indid = 1", CAdoRows({u"name"}))
        .ExpectCatalog(ADO_CATALOG_FOREIGN_KEYS, u"sales", u"t", ForeignKeyRows());
    CZxMSSQLTable table;
    table.Create(&tableSet, u"t", u"sales", 0);
    EXPECT_EQ(table.GetFieldCount(), 1);
}

TEST_F(CZxMSSQLServerTest, StructureStatementsQuoteEveryNameAndLiteral)
{
    Connect();
    Script().ExpectTables(u"sales", {u"items"});
    CZxMSSQLTableSet tableSet;
    tableSet.Create(&m_connection);
    ScriptItemsCatalog();
    CZxMSSQLTable table;
    table.Create(&tableSet, u"items", u"sales", 0);

    // A new table from the read one, renamed to a name with a bracket and a quote.
    std::unique_ptr<CZxMSSQLTableInfo> pCopy(static_cast<CZxMSSQLTableInfo*>(table.GetTableInfo()->Clone(0)));
    // In a bracketed name only the closing bracket is doubled, which gives [it]]em's]. The quote
    // stays single there and is doubled only inside N'...' literals.
    pCopy->SetName(u"it]em's");
    // The statement holds the primary key but not ix_name, which takes a statement of its own.
    // NONCLUSTERED has to be written out, as SQL Server makes a primary key clustered by default.
    Script().ExpectStatement(
        u"CREATE TABLE [sales].[it]]em's] ([id] INT IDENTITY(1000,5) NOT NULL, [name] NVARCHAR(MAX) NULL DEFAULT "
        u"N'it''s', [price] DECIMAL(19,4) NOT NULL DEFAULT 0, CONSTRAINT [PK_items] PRIMARY KEY NONCLUSTERED ([id] ASC))");
    // pCopy keeps owning the table info, and its index is used again at the end of the test.
    tableSet.AddTableEx(pCopy.get(), FALSE);

    // Dropping a column drops its default constraint first; an index that is a constraint is
    // dropped as one.
    Script()
        .ExpectStatement(u"SELECT dc.name FROM sys.default_constraints dc JOIN sys.columns c ON c.object_id = "
                         u"dc.parent_object_id AND c.column_id = dc.parent_column_id WHERE dc.parent_object_id = "
                         u"OBJECT_ID(N'[sales].[items]') AND c.name = N'price'",
                         CAdoRows({u"name"}).Row({u"DF__items__price"}))
        .ExpectStatement(u"ALTER TABLE [sales].[items] DROP CONSTRAINT [DF__items__price]")
        .ExpectStatement(u"ALTER TABLE [sales].[items] DROP COLUMN [price]");
    // SQL Server refuses to drop a column while a default constraint depends on it. The server may
    // have chosen the constraint's name itself, so the name is looked up by table and column
    // first.
    table.RemoveField(u"price", FALSE);
    Script()
        .ExpectStatement(u"SELECT is_primary_key, is_unique_constraint FROM sys.indexes WHERE object_id = "
                         u"OBJECT_ID(N'[sales].[items]') AND name = N'PK_items'",
                         CAdoRows({u"is_primary_key", u"is_unique_constraint"}).Row({1, 0}))
        .ExpectStatement(u"ALTER TABLE [sales].[items] DROP CONSTRAINT [PK_items]")
        .ExpectStatement(u"SELECT is_primary_key, is_unique_constraint FROM sys.indexes WHERE object_id = "
                         u"OBJECT_ID(N'[sales].[items]') AND name = N'ix_name'",
                         CAdoRows({u"is_primary_key", u"is_unique_constraint"}).Row({0, 0}))
        .ExpectStatement(u"DROP INDEX [ix_name] ON [sales].[items]");
    // DROP INDEX cannot remove the index behind a constraint, so its kind is asked first: the
    // answer 1, 0 leads to DROP CONSTRAINT, and 0, 0 to DROP INDEX.
    table.RemoveIndex(u"PK_items", FALSE);
    table.RemoveIndex(u"ix_name", FALSE);
    // The index info comes from the copy named it]em's, yet the index is made on [items]: the
    // table that AddIndexEx is called on decides the target.
    Script().ExpectStatement(u"CREATE UNIQUE CLUSTERED INDEX [ix_name] ON [sales].[items] ([name] DESC)");
    table.AddIndexEx(pCopy->GetIndexInfos().GetTail(), FALSE);
}

// A default whose text holds a NUL is read whole and written back with the NUL as NCHAR(0),
// which a statement passed as a C text could not carry.
TEST_F(CZxMSSQLServerTest, DefaultsHoldingANulAreReadAndWrittenWhole)
{
    // The lengths are given because a plain C text would end at the NUL. The catalog text has 11
    // characters with its parentheses, N and quotes; the value has 5, with the doubled quote
    // counted as one.
    const CString strCatalogDefault(std::u16string_view(u"(N'a\0b''c')", 11));
    const CString strValue(std::u16string_view(u"a\0b'c", 5));
    Connect();
    Script().ExpectTables(u"sales", {u"notes"});
    CZxMSSQLTableSet tableSet;
    tableSet.Create(&m_connection);
    ExpectPlainTableRead(u"notes", ColumnsRows().Row({nullptr, u"sales", u"notes", u"body", -9, u"nvarchar", 20, 40,
                                                      nullptr, nullptr, 1, nullptr, strCatalogDefault}));
    CZxMSSQLTable table;
    table.Create(&tableSet, u"notes", u"sales", 0);
    CZxFieldInfo* pBody = table.GetTableInfo()->GetFieldInfoByName(u"body");
    ASSERT_NE(pBody, nullptr);
    EXPECT_EQ(pBody->GetDefault()->GetText(), strValue);

    std::unique_ptr<CZxFieldInfo> pCopy(static_cast<CZxFieldInfo*>(pBody->Clone(0)));
    pCopy->SetName(u"copy");
    // The text is cut at the NUL into two literals joined around NCHAR(0), and the quote in the
    // second piece is doubled as usual.
    Script().ExpectStatement(u"ALTER TABLE [sales].[notes] ADD [copy] NVARCHAR(20) NULL DEFAULT N'a'+NCHAR(0)+N'b''c'");
    table.AddFieldEx(pCopy.get(), FALSE);
}

// The (MAX) types as the drivers report them (Microsoft's with a size of 0, FreeTDS as long
// types of 2^30 characters or 2^31 bytes) are read as (MAX) and made so again.
TEST_F(CZxMSSQLServerTest, MaxTypesAreReadAndMadeAsMax)
{
    Connect();
    Script().ExpectTables(u"sales", {u"docs"});
    CZxMSSQLTableSet tableSet;
    tableSet.Create(&m_connection);
    // The long sizes are 1073741823 (2^30 - 1) and 2147483647 (2^31 - 1); like the size 0 they
    // must end as (MAX). Column f is the counter-case: 4000 characters, or 8000 bytes, is the
    // longest NVARCHAR with a stated length and must keep its number.
    ExpectPlainTableRead(
        u"docs", ColumnsRows()
                     .Row({nullptr, u"sales", u"docs", u"a", -9, u"nvarchar", 0, 0, nullptr, nullptr, 1, nullptr, nullptr})
                     .Row({nullptr, u"sales", u"docs", u"b", -10, u"nvarchar", 1073741823, 2147483646, nullptr, nullptr, 1,
                           nullptr, nullptr})
                     .Row({nullptr, u"sales", u"docs", u"c", -1, u"varchar", 2147483647, 2147483647, nullptr, nullptr, 1,
                           nullptr, nullptr})
                     .Row({nullptr, u"sales", u"docs", u"d", -3, u"varbinary", 0, 0, nullptr, nullptr, 1, nullptr, nullptr})
                     .Row({nullptr, u"sales", u"docs", u"e", -4, u"varbinary", 2147483647, 2147483647, nullptr, nullptr, 1,
                           nullptr, nullptr})
                     .Row({nullptr, u"sales", u"docs", u"f", -9, u"nvarchar", 4000, 8000, nullptr, nullptr, 1, nullptr,
                           nullptr}));
    CZxMSSQLTable table;
    table.Create(&tableSet, u"docs", u"sales", 0);
    std::unique_ptr<CZxMSSQLTableInfo> pCopy(static_cast<CZxMSSQLTableInfo*>(table.GetTableInfo()->Clone(0)));
    pCopy->SetName(u"docs_copy");
    Script().ExpectStatement(u"CREATE TABLE [sales].[docs_copy] ([a] NVARCHAR(MAX) NULL, [b] NVARCHAR(MAX) NULL, "
                             u"[c] VARCHAR(MAX) NULL, [d] VARBINARY(MAX) NULL, [e] VARBINARY(MAX) NULL, "
                             u"[f] NVARCHAR(4000) NULL)");
    tableSet.AddTableEx(pCopy.get(), FALSE);
}

// A computed column is read with its expression (SQL Server's own catalog: the catalog function
// shows it as a plain column) and rows written leave it to the server.
TEST_F(CZxMSSQLServerTest, ComputedColumnsAreReadAndNeverWritten)
{
    Connect();
    Script().ExpectTables(u"sales", {u"lines"});
    CZxMSSQLTableSet tableSet;
    tableSet.Create(&m_connection);
    Script()
        .ExpectCatalog(ADO_CATALOG_COLUMNS, u"sales", u"lines",
                       ColumnsRows()
                           .Row({nullptr, u"sales", u"lines", u"id", 4, u"int", 10, 4, 0, 10, 0, nullptr, nullptr})
                           .Row({nullptr, u"sales", u"lines", u"qty", 4, u"int", 10, 4, 0, 10, 1, nullptr, nullptr})
                           .Row({nullptr, u"sales", u"lines", u"total", 4, u"int", 10, 4, 0, 10, 1, nullptr, nullptr}))
        .ExpectStatement(u"SELECT name, definition FROM sys.computed_columns WHERE object_id = OBJECT_ID(N'[sales].[lines]')",
                         CAdoRows({u"name", u"definition"}).Row({u"total", u"([qty]*(2))"}))
        .ExpectCatalog(ADO_CATALOG_PRIMARY_KEYS, u"sales", u"lines",
                       PrimaryKeyRows().Row({nullptr, u"sales", u"lines", u"id", 1, u"PK_lines"}))
        .ExpectCatalog(ADO_CATALOG_STATISTICS, u"sales", u"lines", StatisticsRows())
        .ExpectStatement(u"SELECT name FROM sys.indexes WHERE object_id = OBJECT_ID(N'[sales].[lines]') AND type = 1",
                         CAdoRows({u"name"}))
        .ExpectCatalog(ADO_CATALOG_FOREIGN_KEYS, u"sales", u"lines", ForeignKeyRows());
    CZxMSSQLTable table;
    table.Create(&tableSet, u"lines", u"sales", 0);
    // An empty definition stands for an ordinary column; total must give the expression as the
    // server wrote it, parentheses included.
    const struct
    {
        const char16_t* pszColumn;
        const char16_t* pszDefinition;
    } columns[] = {{u"id", u""}, {u"qty", u""}, {u"total", u"([qty]*(2))"}};
    for (const auto& column : columns)
    {
        auto* pField = static_cast<CZxMSSQLFieldInfo*>(table.GetTableInfo()->GetFieldInfoByName(column.pszColumn));
        ASSERT_NE(pField, nullptr);
        EXPECT_EQ(pField->GetComputedDefinition(), column.pszDefinition);
        EXPECT_EQ(pField->IsComputed(), *column.pszDefinition != u'\0');
    }

    CZxMSSQLRecordset recordset;
    recordset.Create(&table, nullptr, 1);
    // Queued after recordset.Create, which therefore sends nothing itself. The SELECT with WHERE 1
    // = 0 returns no rows and gives only the description of the columns, before the INSERT is
    // prepared.
    Script()
        .ExpectStatement(u"SELECT \"id\", \"qty\", \"total\" FROM \"sales\".\"lines\" WHERE 1 = 0",
                         CAdoRows({u"id", u"qty", u"total"}))
        .ExpectPrepare(u"INSERT INTO \"sales\".\"lines\" (\"id\", \"qty\") VALUES (?, ?)")
        // The columns are described as VARCHAR: the column decides, so the numbers go as their text.
        .ExpectCommand(u"INSERT INTO \"sales\".\"lines\" (\"id\", \"qty\") VALUES (?, ?)", u"('1', '3')");
    CZxVariant id(u"1", DT_NUMBER);
    CZxVariant qty(u"3", DT_NUMBER);
    CZxVariant total(u"6", DT_NUMBER);
    recordset.AddNew();
    recordset.SetFieldValue(0, &id);
    recordset.SetFieldValue(1, &qty);
    // The computed column is given a value too. SQL Server refuses an INSERT that names such a
    // column, so the statement must leave it out.
    recordset.SetFieldValue(2, &total);
    recordset.Update(1);
}

TEST_F(CZxMSSQLServerTest, TruncateFallsBackToDeleteForAReferencedTable)
{
    Connect();
    Script().ExpectTables(u"sales", {u"items"});
    CZxMSSQLTableSet tableSet;
    tableSet.Create(&m_connection);
    // SQL Server refuses TRUNCATE on a table that a foreign key references, even if no row refers
    // to it, while DELETE is still allowed. The second refusal has another number and no DELETE
    // scripted after it: it has to reach the caller as an exception.
    Script()
        .ExpectStatement(u"TRUNCATE TABLE [sales].[items]")
        .Fails(u"Cannot truncate table 'items' because it is being referenced by a FOREIGN KEY constraint.", u"42000",
               4712)
        .ExpectStatement(u"DELETE FROM [sales].[items]")
        .ExpectStatement(u"TRUNCATE TABLE [sales].[other]")
        .Fails(u"Permission denied.", u"42000", 1088);
    tableSet.TruncateTable(u"items");
    try
    {
        tableSet.TruncateTable(u"other");
        ADD_FAILURE() << "no exception";
    }
    catch (const CZxMSSQLException& e)
    {
        EXPECT_EQ(e.GetErrNumber(), 1088);
        EXPECT_NE(e.GetErrMessage().Find(u"Permission denied."), -1);
    }
}

TEST_F(CZxMSSQLServerTest, DatabasesAreCreatedCheckedAndDroppedByQuotedName)
{
    Connect();
    // DB_ID takes the name as a literal, where the quote is doubled. The other statements take it
    // in brackets, where the closing bracket is doubled instead, so o'neil] becomes [o'neil]]].
    Script()
        .ExpectStatement(u"SELECT DB_ID(N'o''neil')", CAdoRows({u"id"}).Row({nullptr}))
        .ExpectStatement(u"CREATE DATABASE [o'neil]]]")
        .ExpectStatement(u"SELECT DB_ID(N'o''neil')", CAdoRows({u"id"}).Row({7}))
        .ExpectStatement(u"ALTER DATABASE [o'neil]]] SET SINGLE_USER WITH ROLLBACK IMMEDIATE")
        .ExpectStatement(u"DROP DATABASE [o'neil]]]");
    // DB_ID gives NULL for a name it does not know, which is read as FALSE; an ID such as 7 means
    // the database exists.
    EXPECT_FALSE(m_connection.ExistDB(u"o'neil"));
    m_connection.NewDB(u"o'neil]");
    EXPECT_TRUE(m_connection.ExistDB(u"o'neil"));
    // A database in use cannot be dropped. SINGLE_USER WITH ROLLBACK IMMEDIATE first ends the
    // other sessions and rolls back their open work.
    m_connection.DeleteDB(u"o'neil]", TRUE);
}

TEST_F(CZxMSSQLServerTest, TheConnectionStringShownLeavesOutThePassword)
{
    Connect();
    // Keyword and value are looked for separately, so a string that keeps either of them fails.
    // The user name stays, in the braces that ODBC puts around values.
    EXPECT_EQ(m_connection.GetConnectionString().Find(u"PWD"), -1);
    EXPECT_EQ(m_connection.GetConnectionString().Find(u"p;w"), -1);
    EXPECT_NE(m_connection.GetConnectionString().Find(u"UID={sa}"), -1);
}

// The history store is made of the family's classes in the connection's schema, as the engine
// assembles it: five columns and the key over the table name and the destination key text.
TEST_F(CZxMSSQLServerTest, HistoryStoreIsCreatedInTheConnectionsSchema)
{
    Connect();
    std::unique_ptr<CZxTableInfo> pHistory(m_connection.CreateHistoryStoreTableInfo());
    ASSERT_NE(pHistory, nullptr);
    EXPECT_EQ(pHistory->GetName(), u"history_store");
    pHistory->AddField(m_connection.CreateTimeMarkFieldInfo());
    // The pointers to the two key columns are kept, because the key built below needs their IDs
    // after the columns have been added.
    CZxFieldInfo* pTableName = m_connection.CreateTableNameFieldInfo();
    pHistory->AddField(pTableName);
    pHistory->AddField(m_connection.CreatePrimaryKeySrcDataFieldInfo());
    CZxFieldInfo* pKeyDest = m_connection.CreatePrimaryKeyDestDataFieldInfo();
    pHistory->AddField(pKeyDest);
    pHistory->AddField(m_connection.CreateRecordStateFieldInfo());
    CZxIndexInfo* pKey = m_connection.CreatePrimaryKeyIndexInfo();
    // A key column refers to its column by ID. The order of this loop is the order in the key:
    // table name first, then the key text.
    for (CZxFieldInfo* pColumn : {pTableName, pKeyDest})
    {
        CZxIndexFieldInfo* pIndexField = m_connection.CreateIndexFieldInfo();
        pIndexField->SetFieldID(pColumn->GetID());
        pKey->AddIndexFieldInfo(pIndexField);
    }
    pHistory->AddIndex(pKey);

    Script().ExpectTables(u"sales", {});
    CZxMSSQLTableSet tableSet;
    tableSet.Create(&m_connection);
    // The two key columns together reach 128 + 322 = 450 characters, at 2 bytes each 900 bytes,
    // the most SQL Server takes in a clustered key. pk_date_src is (MAX), a type that cannot be a
    // key column.
    Script().ExpectStatement(u"CREATE TABLE [sales].[history_store] ([timemark] DATETIME NOT NULL, [table_name] "
                             u"NVARCHAR(128) NOT NULL, [pk_date_src] NVARCHAR(MAX) NULL, [pk_date_dest] NVARCHAR(322) "
                             u"NOT NULL, [record_state] SMALLINT NOT NULL, CONSTRAINT [PK_history_store] PRIMARY KEY "
                             u"([table_name] ASC, [pk_date_dest] ASC))");
    tableSet.AddTableEx(pHistory.get(), FALSE);
}

// The three triggers of a table are the history store's texts over the table's key, in the
// table's schema; an existing one is altered in place.
TEST_F(CZxMSSQLServerTest, TriggersFillTheHistoryOverTheTablesKey)
{
    Connect();
    Script().ExpectTables(u"sales", {u"items"});
    CZxMSSQLTableSet tableSet;
    tableSet.Create(&m_connection);
    ScriptItemsCatalog();
    CZxMSSQLTable table;
    table.Create(&tableSet, u"items", u"sales", 0);

    // The key column is passed as "int" although the catalog says "int identity": the identity
    // part does not belong in the target.
    const CZxMSSQLHistoryStore::CTarget target{u"sales", u"items", {{u"id", u"int"}}};
    // The expected texts come from CZxMSSQLHistoryStore itself, so this checks the target, name
    // and flag the table passes on, not the body of the trigger.
    Script()
        .ExpectStatement(u"SELECT OBJECT_ID(N'[sales].[a_u_items]', N'TR')", CAdoRows({u"id"}).Row({nullptr}))
        .ExpectStatement(CZxMSSQLHistoryStore::UpdateTrigger(target, u"a_u_items", FALSE))
        .ExpectStatement(CZxMSSQLHistoryStore::InsertTrigger(target, u"a_i_items", TRUE))
        .ExpectStatement(CZxMSSQLHistoryStore::DeleteTrigger(target, u"a_d_items", FALSE))
        .ExpectStatement(u"DROP TRIGGER [sales].[a_d_items]");
    EXPECT_FALSE(table.IsExistTrigger(u"a_u_items"));
    // The Create calls do not ask the server whether the trigger exists; the caller says so, with
    // FALSE for a new one and TRUE for one to alter.
    table.CreateUpdateTrigger(u"a_u_items", FALSE);
    table.CreateInsertTrigger(u"a_i_items", TRUE);
    table.CreateDeleteTrigger(u"a_d_items", FALSE);
    table.DropTrigger(u"a_d_items");
    EXPECT_NE(CZxMSSQLHistoryStore::InsertTrigger(target, u"a_i_items", TRUE).Find(u"ALTER TRIGGER [sales].[a_i_items]"),
              -1);
}

// A table whose rows no key identifies gets no trigger: the history could not name its rows.
TEST_F(CZxMSSQLServerTest, ATableWithoutKeyGetsNoTrigger)
{
    Connect();
    Script().ExpectTables(u"sales", {u"log"});
    CZxMSSQLTableSet tableSet;
    tableSet.Create(&m_connection);
    // Nothing is scripted beyond the reading of the table, so the refusal has to come before any
    // trigger statement is sent.
    ExpectPlainTableRead(u"log", ColumnsRows().Row({nullptr, u"sales", u"log", u"line", -9, u"nvarchar", 20, 40, nullptr,
                                                    nullptr, 1, nullptr, nullptr}));
    CZxMSSQLTable table;
    table.Create(&tableSet, u"log", u"sales", 0);
    try
    {
        table.CreateInsertTrigger(u"a_i_log", FALSE);
        ADD_FAILURE() << "no exception";
    }
    catch (const CZxMSSQLException& e)
    {
        EXPECT_EQ(e.GetErrMessage(), u"The table log has no key that identifies its rows.");
    }
}
} // namespace

namespace
{
// Rows of a table with an identity column, written against the scripted server.
class CZxMSSQLIdentityInsertTest : public CMSSQLScriptedServer
{
protected:
    // Opens sales.items for each test with an identity that starts at 1 and steps by 1, a name and
    // a row version. The question for the column types is not queued here: it comes with the first
    // write, so the tests that write queue it through ExpectColumnTypes.
    void SetUp() override
    {
        Connect();
        Script().ExpectTables(u"sales", {u"items"});
        m_tableSet.Create(&m_connection);
        Script()
            .ExpectCatalog(ADO_CATALOG_COLUMNS, u"sales", u"items",
                           ColumnsRows()
                               .Row({nullptr, u"sales", u"items", u"id", 4, u"int identity", 10, 4, 0, 10, 0, nullptr, nullptr})
                               .Row({nullptr, u"sales", u"items", u"name", -9, u"nvarchar", 20, 40, nullptr, nullptr, 1,
                                     nullptr, nullptr})
                               .Row({nullptr, u"sales", u"items", u"version", -2, u"timestamp", 8, 8, nullptr, nullptr, 0,
                                     nullptr, nullptr}))
            .ExpectStatement(u"SELECT IDENT_SEED(N'[sales].[items]'), IDENT_INCR(N'[sales].[items]')",
                             CAdoRows({u"SEED", u"STEP"}).Row({1, 1}))
            .ExpectStatement(u"SELECT name, definition FROM sys.computed_columns WHERE object_id = OBJECT_ID(N'[sales].[items]')",
                             CAdoRows({u"name", u"definition"}))
            .ExpectCatalog(ADO_CATALOG_PRIMARY_KEYS, u"sales", u"items",
                           PrimaryKeyRows().Row({nullptr, u"sales", u"items", u"id", 1, u"PK_items"}))
            .ExpectCatalog(ADO_CATALOG_STATISTICS, u"sales", u"items", StatisticsRows())
            .ExpectStatement(u"SELECT name FROM sys.indexes WHERE object_id = OBJECT_ID(N'[sales].[items]') AND type = 1",
                             CAdoRows({u"name"}))
            .ExpectCatalog(ADO_CATALOG_FOREIGN_KEYS, u"sales", u"items", ForeignKeyRows());
        m_table.Create(&m_tableSet, u"items", u"sales", 0);
        m_recordset.Create(&m_table, nullptr, 1);
    }

    // The columns as the driver describes them, VARCHAR each: every value goes as its text.
    void ExpectColumnTypes()
    {
        // Sent once per recordset: the test with five updates queues it a single time.
        Script().ExpectStatement(u"SELECT \"id\", \"name\", \"version\" FROM \"sales\".\"items\" WHERE 1 = 0",
                                 CAdoRows({u"id", u"name", u"version"}));
    }

    CZxMSSQLTableSet m_tableSet;
    CZxMSSQLTable m_table;
    CZxMSSQLRecordset m_recordset;
};

TEST_F(CZxMSSQLIdentityInsertTest, CopiedIdentityValuesAreWrittenWithIdentityInsertAroundTheStatement)
{
    // A variant made from a type alone is NULL, so the second row has no name and neither row has
    // a version.
    std::vector<std::vector<CZxVariant>> rows = {
        {CZxVariant(u"7", DT_NUMBER), CZxVariant(u"a'b", DT_TEXT), CZxVariant(DT_BINARY)},
        {CZxVariant(u"9", DT_NUMBER), CZxVariant(DT_TEXT), CZxVariant(DT_BINARY)},
    };
    // The row version is the server's own; it is never written.
    ExpectColumnTypes();
    // SQL Server takes explicit identity values only while IDENTITY_INSERT is on for the table.
    // Two rows of two columns make one statement with four placeholders, filled row by row: 7,
    // a'b, 9, NULL.
    Script()
        .ExpectStatement(u"SET IDENTITY_INSERT [sales].[items] ON")
        .ExpectPrepare(u"INSERT INTO \"sales\".\"items\" (\"id\", \"name\") VALUES (?, ?), (?, ?)")
        .ExpectCommand(u"INSERT INTO \"sales\".\"items\" (\"id\", \"name\") VALUES (?, ?), (?, ?)",
                       u"('7', 'a''b', '9', NULL)", 2)
        .ExpectStatement(u"SET IDENTITY_INSERT [sales].[items] OFF");
    // Each row goes to AddBulk, and the list of the same pointers to SetBulkRows before Update, so
    // rows has to outlive that call.
    CZxBulkRows bulk;
    for (auto& row : rows)
    {
        m_recordset.AddBulk(row.data());
        bulk.push_back(row.data());
    }
    m_recordset.SetBulkRows(bulk);
    m_recordset.Update(1);
    // Both texts describe the last row, 9. They are complete statements with the values written
    // in, not placeholders, and the undo finds the row by its key.
    EXPECT_EQ(m_recordset.getDiffQuery(QUERY_APPLY), u"INSERT INTO [sales].[items] ([id], [name]) VALUES (9, NULL)");
    EXPECT_EQ(m_recordset.getDiffQuery(QUERY_UNDO), u"DELETE FROM [sales].[items] WHERE [id] = 9");
}

TEST_F(CZxMSSQLIdentityInsertTest, IdentityInsertIsSwitchedOffWhenTheWriteFails)
{
    ExpectColumnTypes();
    // OFF is expected although the command fails. The setting belongs to the session and can be on
    // for one table at a time, so leaving it on would stand in the way of the next identity table.
    Script()
        .ExpectStatement(u"SET IDENTITY_INSERT [sales].[items] ON")
        .ExpectPrepare(u"INSERT INTO \"sales\".\"items\" (\"id\", \"name\") VALUES (?, ?)")
        .ExpectCommand(u"INSERT INTO \"sales\".\"items\" (\"id\", \"name\") VALUES (?, ?)", u"('7', 'x')")
        .Fails(u"Violation of PRIMARY KEY constraint 'PK_items'.", u"23000", 2627)
        .ExpectStatement(u"SET IDENTITY_INSERT [sales].[items] OFF");
    CZxVariant id(u"7", DT_NUMBER);
    CZxVariant name(u"x", DT_TEXT);
    m_recordset.AddNew();
    m_recordset.SetFieldValue(0, &id);
    m_recordset.SetFieldValue(1, &name);
    try
    {
        m_recordset.Update(1);
        ADD_FAILURE() << "no exception";
    }
    catch (const CZxMSSQLException& e)
    {
        // The caller must see the error of the INSERT itself, even though another statement ran
        // after it.
        EXPECT_EQ(e.GetErrNumber(), 2627);
    }
}

TEST_F(CZxMSSQLIdentityInsertTest, RowsWithoutIdentityValuesLetTheServerNumberThem)
{
    ExpectColumnTypes();
    // With no value set for id the column is left out of the INSERT, and IDENTITY_INSERT is not
    // touched.
    Script()
        .ExpectPrepare(u"INSERT INTO \"sales\".\"items\" (\"name\") VALUES (?)")
        .ExpectCommand(u"INSERT INTO \"sales\".\"items\" (\"name\") VALUES (?)", u"('new')");
    CZxVariant name(u"new", DT_TEXT);
    m_recordset.AddNew();
    m_recordset.SetFieldValue(1, &name);
    m_recordset.Update(1);
}

TEST_F(CZxMSSQLIdentityInsertTest, BulkStatementsArePreparedOncePerShapeOfRowsAndColumns)
{
    const CString strTwoRows = u"INSERT INTO \"sales\".\"items\" (\"name\") VALUES (?), (?)";
    const CString strOneRow = u"INSERT INTO \"sales\".\"items\" (\"name\") VALUES (?)";
    const CString strWithIds = u"INSERT INTO \"sales\".\"items\" (\"id\", \"name\") VALUES (?, ?)";
    ExpectColumnTypes();
    // A statement is prepared when its text differs from the one prepared last. The first two
    // batches have two rows without ids and share one; the NULL in the second changes a value, not
    // the shape. A single row and then a row with an id each need a new text. The last batch has
    // the first text again but is prepared anew, because others came between.
    Script()
        .ExpectPrepare(strTwoRows)
        .ExpectCommand(strTwoRows, u"('a', 'b')", 2)
        .ExpectCommand(strTwoRows, u"('c', NULL)", 2)
        .ExpectPrepare(strOneRow)
        .ExpectCommand(strOneRow, u"('d')")
        .ExpectStatement(u"SET IDENTITY_INSERT [sales].[items] ON")
        .ExpectPrepare(strWithIds)
        .ExpectCommand(strWithIds, u"('5', 'e')")
        .ExpectStatement(u"SET IDENTITY_INSERT [sales].[items] OFF")
        .ExpectPrepare(strTwoRows)
        .ExpectCommand(strTwoRows, u"('f', 'g')", 2);
    const std::vector<std::vector<std::vector<CZxVariant>>> batches = {
        {{CZxVariant(DT_NUMBER), CZxVariant(u"a", DT_TEXT), CZxVariant(DT_BINARY)},
         {CZxVariant(DT_NUMBER), CZxVariant(u"b", DT_TEXT), CZxVariant(DT_BINARY)}},
        {{CZxVariant(DT_NUMBER), CZxVariant(u"c", DT_TEXT), CZxVariant(DT_BINARY)},
         {CZxVariant(DT_NUMBER), CZxVariant(DT_TEXT), CZxVariant(DT_BINARY)}},
        {{CZxVariant(DT_NUMBER), CZxVariant(u"d", DT_TEXT), CZxVariant(DT_BINARY)}},
        {{CZxVariant(u"5", DT_NUMBER), CZxVariant(u"e", DT_TEXT), CZxVariant(DT_BINARY)}},
        {{CZxVariant(DT_NUMBER), CZxVariant(u"f", DT_TEXT), CZxVariant(DT_BINARY)},
         {CZxVariant(DT_NUMBER), CZxVariant(u"g", DT_TEXT), CZxVariant(DT_BINARY)}},
    };
    // batches is const, so each batch is copied to get pointers to values that are not. The copy
    // lives until the end of the turn, after Update has used those pointers.
    for (auto batch : batches)
    {
        CZxBulkRows bulk;
        for (auto& row : batch)
        {
            m_recordset.AddBulk(row.data());
            bulk.push_back(row.data());
        }
        m_recordset.SetBulkRows(bulk);
        m_recordset.Update(1);
    }
}

TEST_F(CZxMSSQLIdentityInsertTest, ChunksAreRangesOfRowNumbersInKeyOrder)
{
    // The start is the number of rows to skip: 200 and 100 give the row numbers 201 to 300, and a
    // chunk starting at 300 follows without gap or overlap. Numbering by the primary key keeps the
    // ranges of separate statements consistent with each other.
    EXPECT_EQ(m_recordset.BuildChunkSelect(200, 100),
              u"SELECT \"id\", \"name\", \"version\" FROM (SELECT \"id\", \"name\", \"version\", ROW_NUMBER() OVER "
              u"(ORDER BY \"id\") AS orvane_row_number FROM \"sales\".\"items\") T WHERE orvane_row_number > 200 AND "
              u"orvane_row_number <= 300 ORDER BY orvane_row_number");
    // The plain read is ordered by the same key as the chunks, so both ways give the rows in the
    // same order.
    EXPECT_EQ(m_recordset.BuildSelect(), u"SELECT \"id\", \"name\", \"version\" FROM \"sales\".\"items\" ORDER BY \"id\"");
}
} // namespace
