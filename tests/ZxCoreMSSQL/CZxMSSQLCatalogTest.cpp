/*
 * Reads the structure of real databases through the backend and compares it with what their tables
 * declare. Each test prepares a database by direct statements where needed, connects the backend
 * to it, and checks tables, columns, indexes and foreign keys in the structure it returns. Column
 * types are compared as SQL Server would spell them, whichever server they came from. The last
 * test shows that the features for change capture are refused on another server.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "CMSSQLLiveDatabase.h"
#include "CTempFolder.h"
#include "CTestTools.h"
#include "CZxDatabaseInfo.h"
#include "CZxForeignKeyInfo.h"
#include "CZxIndexInfo.h"
#include "CZxMSSQLException.h"
#include "CZxMSSQLFieldInfo.h"
#include "CZxMSSQLTable.h"
#include "CZxMSSQLTableInfo.h"
#include "CZxMSSQLTableSet.h"
#include "values/CZxVariant.h"

// The structure of real databases read through the driver's catalog functions: the bundled
// sample through SQLite's driver, and a schema made here in PostgreSQL through its driver.
namespace
{
// One expected column; table and column are looked up by name, so the order of the cases does not
// matter.
struct CColumnCase
{
    const char16_t* pszTable;
    const char16_t* pszColumn;
    const char* pszTypeString;      // as the column would be created on SQL Server
    const char* pszDefault;         // null: none
};

// Puts a missing default and a default holding NULL under one text, so a case can expect either
// with a null pointer. A default is given as its bare value: 'new' in the table reads as new.
std::string DefaultOf(CZxFieldInfo& field)
{
    const CZxVariant* pDefault = field.GetDefault();
    return pDefault == nullptr || pDefault->IsNULL() ? std::string("(none)") : CString(pDefault->GetWString()).ToUtf8();
}

void ExpectColumns(CZxDatabaseInfo& database, std::initializer_list<CColumnCase> cases)
{
    for (const CColumnCase& column : cases)
    {
        SCOPED_TRACE(CString(column.pszTable).ToUtf8() + "." + CString(column.pszColumn).ToUtf8());
        // The cast is unchecked. It holds because the structure comes from the SQL Server backend,
        // whose fields are of this class, and it is needed to reach the SQL type text.
        auto& field = static_cast<CZxMSSQLFieldInfo&>(FieldOf(TableOf(database, column.pszTable), column.pszColumn));
        EXPECT_EQ(field.GetSQLTypeString().ToUtf8(), column.pszTypeString);
        EXPECT_EQ(DefaultOf(field), column.pszDefault != nullptr ? column.pszDefault : "(none)");
    }
}

std::vector<std::string> TableNames(CZxDatabaseInfo& database)
{
    std::vector<std::string> names;
    POSITION pos = database.GetTableInfos().GetHeadPosition();
    while (pos != nullptr)
        names.push_back(database.GetTableInfos().GetNext(pos)->GetName().ToUtf8());
    // Sorted so that the comparison does not depend on the order in which a driver lists the
    // tables.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(CZxMSSQLCatalogTest, SampleReadThroughSqliteDriver)
{
    auto pSample = CMSSQLLiveDatabase::Sample();
    ASSERT_NE(pSample, nullptr) << "the build made no sample database";
    auto pConnection = pSample->Connect();
    CZxDatabaseInfo& database = *pConnection->GetDatabaseInfo(0, FALSE);

    // Tables only: no view, no bookkeeping table of SQLite.
    EXPECT_EQ(TableNames(database), (std::vector<std::string>{"customers", "order_lines", "orders", "products"}));
    // The expected texts show the translation: the integer key that SQLite numbers itself reads as
    // INT IDENTITY(1,1), and a date with time as DATETIME2. A column without a default has null in
    // the last place.
    ExpectColumns(database, {
                                {u"customers", u"customer_id", "INT IDENTITY(1,1) NOT NULL", nullptr},
                                {u"customers", u"name", "NVARCHAR(100) NOT NULL", nullptr},
                                {u"customers", u"email", "VARCHAR(200) NULL", nullptr},
                                {u"customers", u"vip", "BIT NOT NULL", "0"},
                                {u"customers", u"credit_limit", "DECIMAL(12,2) NULL", nullptr},
                                {u"customers", u"born", "DATE NULL", nullptr},
                                {u"customers", u"created_at", "DATETIME2 NOT NULL", nullptr},
                                {u"products", u"weight_kg", "FLOAT NULL", nullptr},
                                {u"products", u"picture", "VARBINARY(64) NULL", nullptr},
                                {u"orders", u"status", "VARCHAR(12) NOT NULL", "new"},
                                {u"order_lines", u"discount", "DECIMAL(5,4) NULL", nullptr},
                            });

    CZxTableInfo& lines = TableOf(database, u"order_lines");
    CZxIndexInfo* pKey = lines.GetPrimaryKeyIndex();
    ASSERT_NE(pKey, nullptr);
    // A key of two columns shows that their order is kept and not only their names.
    EXPECT_EQ(IndexColumns(*pKey), "order_id,line_no");
    CZxIndexInfo& sku = IndexOf(TableOf(database, u"products"), u"ix_products_sku");
    EXPECT_TRUE(sku.GetUnique());
    EXPECT_EQ(IndexColumns(sku), "sku");
    CZxIndexInfo& byCustomer = IndexOf(TableOf(database, u"orders"), u"ix_orders_customer");
    EXPECT_FALSE(byCustomer.GetUnique());
    EXPECT_EQ(IndexColumns(byCustomer), "customer_id,ordered_at");
    CZxForeignKeyInfo& toOrders = KeyTo(lines, u"orders");
    EXPECT_EQ(KeyColumns(toOrders), "order_id=order_id");
    // The delete rule has to come through as well, not just the column pairs.
    EXPECT_EQ(toOrders.GetActionDelete(), FA_CASCADE);
    EXPECT_EQ(KeyColumns(KeyTo(lines, u"products")), "product_id=product_id");
    EXPECT_EQ(KeyColumns(KeyTo(TableOf(database, u"orders"), u"customers")), "customer_id=customer_id");
    // The reader resolves every index column and key pair to its field.
    EXPECT_FALSE(pKey->GetIndexFieldInfos().GetHead()->GetFieldID().IsEmpty());
}

// SQLite names none of these keys: each gets a name of its own, in the order the driver lists
// them, and none is lost, two to one table and one of two column pairs among them.
TEST(CZxMSSQLCatalogTest, UnnamedSqliteKeysAreEachReadUnderANameOfTheirOwn)
{
    // Declared before the database, so it is destroyed after the connections to the file inside
    // it.
    const CTempFolder folder;
    auto pSqlite = CMSSQLLiveDatabase::SqliteFile(folder.PathText("keys.sqlite"));
    // The UNIQUE pair is there for the two-column key of staff: SQLite wants the columns a foreign
    // key refers to to be a primary key or unique.
    pSqlite->Execute(u"CREATE TABLE address (address_id INTEGER PRIMARY KEY, city TEXT, zone INT, "
                     u"UNIQUE (city, zone))");
    // Refers to staff before that table exists, which SQLite accepts at creation. The two tables
    // then refer to each other, so neither order of reading them would have the target first for
    // both.
    pSqlite->Execute(u"CREATE TABLE store (store_id INTEGER PRIMARY KEY, manager_staff_id INT NOT NULL "
                     u"REFERENCES staff (staff_id), address_id INT NOT NULL REFERENCES address (address_id))");
    // Holds four keys, three of them to address. Taking the target table for a key's identity
    // would merge those three into one.
    pSqlite->Execute(u"CREATE TABLE staff (staff_id INTEGER PRIMARY KEY, address_id INT NOT NULL REFERENCES "
                     u"address (address_id), home_id INT REFERENCES address (address_id), city TEXT, zone INT, "
                     u"store_id INT NOT NULL REFERENCES store (store_id), picture BLOB, "
                     u"FOREIGN KEY (city, zone) REFERENCES address (city, zone))");
    auto pConnection = pSqlite->Connect();
    CZxDatabaseInfo& database = *pConnection->GetDatabaseInfo(0, FALSE);

    // Lists every key of a table as name, target and column pairs. KeyTo would not do here,
    // because it stops at the first key to a table.
    const auto keysOf = [&](const char16_t* pszTable) {
        std::vector<std::string> keys;
        POSITION pos = TableOf(database, pszTable).GetForeignKeyInfos().GetHeadPosition();
        while (pos != nullptr)
        {
            CZxForeignKeyInfo* pKey = TableOf(database, pszTable).GetForeignKeyInfos().GetNext(pos);
            keys.push_back(pKey->GetName().ToUtf8() + " " + pKey->GetRefTableName().ToUtf8() + " " + KeyColumns(*pKey));
        }
        // Sorting by name puts the keys in the order of their numbers, as long as a table has
        // fewer than ten.
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    // SQLite's driver lists the key declared last first. In staff the pair (city, zone) comes last
    // and gets number 1, while address_id comes first and gets number 4.
    EXPECT_EQ(keysOf(u"staff"), (std::vector<std::string>{"FK_staff_1 address city=city,zone=zone",
                                                           "FK_staff_2 store store_id=store_id",
                                                           "FK_staff_3 address home_id=address_id",
                                                           "FK_staff_4 address address_id=address_id"}));
    // The same reversal with two keys: address_id is declared second and gets number 1.
    EXPECT_EQ(keysOf(u"store"), (std::vector<std::string>{"FK_store_1 address address_id=address_id",
                                                           "FK_store_2 staff manager_staff_id=staff_id"}));
}

TEST(CZxMSSQLCatalogTest, PostgresSchemaReadThroughItsDriver)
{
    ORVANE_REQUIRE_TOOL(CTestTools::PostgresMissing());
    auto pDatabase = CMSSQLLiveDatabase::Postgres(u"mssql_catalog");
    ASSERT_NE(pDatabase, nullptr);
    // The default 'it''s' holds a doubled quote, so the test sees whether it is read as it's. The
    // primary key is declared as (a, b), the reverse of how child refers to it.
    pDatabase->Execute(u"CREATE TABLE " + pDatabase->Qualified(u"parent") + u" (a INT NOT NULL, b VARCHAR(10) NOT NULL, "
                       u"label TEXT DEFAULT 'it''s', PRIMARY KEY (a, b))");
    // The foreign key names its columns as (pb, pa) to (b, a), so pairing them by the order of the
    // parent's primary key would join the wrong columns. UNIQUE on code lets PostgreSQL make an
    // index and name it child_code_key.
    pDatabase->Execute(u"CREATE TABLE " + pDatabase->Qualified(u"child") + u" (id SERIAL PRIMARY KEY, pa INT, pb VARCHAR(10), "
                       u"amount NUMERIC(18,6) NOT NULL DEFAULT 0, stamp TIMESTAMP, flag BOOLEAN, data BYTEA, "
                       u"code CHAR(3) UNIQUE, "
                       u"CONSTRAINT child_parent FOREIGN KEY (pb, pa) REFERENCES " + pDatabase->Qualified(u"parent") + u" (b, a) "
                       u"ON DELETE SET NULL ON UPDATE CASCADE)");
    pDatabase->Execute(u"CREATE TABLE other_schema_table_not_listed (x INT)");
    pDatabase->Execute(u"DROP TABLE other_schema_table_not_listed");
    // Mixes a descending and an ascending column, so that the direction is checked along with the
    // order.
    pDatabase->Execute(u"CREATE INDEX child_amount ON " + pDatabase->Qualified(u"child") + u" (amount DESC, pa)");
    auto pConnection = pDatabase->Connect();
    CZxDatabaseInfo& database = *pConnection->GetDatabaseInfo(0, FALSE);

    EXPECT_EQ(TableNames(database), (std::vector<std::string>{"child", "parent"}));
    // The id column is SERIAL, which PostgreSQL carries out with a nextval default. It must read
    // as an identity column with no default, not as a column that calls a function.
    ExpectColumns(database, {
                                {u"parent", u"a", "INT NOT NULL", nullptr},
                                // The Unicode driver's texts are national ones; a text
                                // without a size is unbounded.
                                {u"parent", u"b", "NVARCHAR(10) NOT NULL", nullptr},
                                {u"parent", u"label", "NVARCHAR(MAX) NULL", "it's"},
                                {u"child", u"id", "INT IDENTITY(1,1) NOT NULL", nullptr},
                                {u"child", u"amount", "NUMERIC(18,6) NOT NULL", "0"},
                                {u"child", u"stamp", "DATETIME2 NULL", nullptr},
                                {u"child", u"flag", "BIT NULL", nullptr},
                                {u"child", u"data", "VARBINARY(MAX) NULL", nullptr},
                                {u"child", u"code", "NCHAR(3) NULL", nullptr},
                            });
    CZxTableInfo& child = TableOf(database, u"child");
    CZxForeignKeyInfo& key = KeyTo(child, u"parent");
    EXPECT_EQ(key.GetName(), u"child_parent");
    // The pairs follow the foreign key's own declaration, while the parent's primary key below
    // still reads as a,b.
    EXPECT_EQ(KeyColumns(key), "pb=b,pa=a");
    EXPECT_EQ(key.GetActionDelete(), FA_SET_NULL);
    EXPECT_EQ(key.GetActionUpdate(), FA_CASCADE);
    EXPECT_EQ(IndexColumns(*TableOf(database, u"parent").GetPrimaryKeyIndex()), "a,b");
    CZxIndexInfo& amount = IndexOf(child, u"child_amount");
    EXPECT_EQ(IndexColumns(amount), "amount,pa");
    // The first column was created with DESC, and an order of 0 stands for that.
    EXPECT_EQ(amount.GetIndexFieldInfos().GetHead()->GetOrder(), 0);
    // No statement here names this index; it exists only through the UNIQUE on code.
    EXPECT_TRUE(IndexOf(child, u"child_code_key").GetUnique());
}
} // namespace

namespace
{
// Change capture runs on SQL Server alone: another server offers no history store, and its
// tables get no trigger.
TEST(CZxMSSQLCatalogTest, AnotherServerHasNoHistoryStoreAndNoTriggers)
{
    // The sample runs on SQLite, so the backend is connected to a server other than SQL Server.
    auto pSample = CMSSQLLiveDatabase::Sample();
    ASSERT_NE(pSample, nullptr) << "the build made no sample database";
    auto pConnection = pSample->Connect();
    // The pointer is put into a unique_ptr at once, so a table returned by mistake is freed while
    // the test fails.
    EXPECT_EQ(std::unique_ptr<CZxTableInfo>(pConnection->CreateHistoryStoreTableInfo()), nullptr);
    CZxMSSQLTableSet tableSet;
    tableSet.Create(pConnection.get());
    CZxMSSQLTable table;
    // The table set has to be created on the connection first, as the table takes its schema from
    // it. It is also declared first, so it outlives the table.
    table.Create(&tableSet, u"orders", tableSet.GetTableSchema(), 0);
    EXPECT_FALSE(table.IsExistTrigger(u"a_i_orders"));
    // Asking for a trigger simply answers no, but creating one has to throw, so that a caller
    // cannot take the request as done.
    EXPECT_THROW(table.CreateInsertTrigger(u"a_i_orders", FALSE), CZxMSSQLException);
}
} // namespace
