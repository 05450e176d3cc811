/*
 * Checks the DB2 table object against a scripted connection instead of a server. A test queues the
 * catalog rows and SQL statements it expects, in the order they will be asked for, then calls the
 * table and compares the answers. Most tests start with Open or OpenWithIndexes, which read ORDERS
 * into the shared set and table objects. Structure changes are judged by the exact statement sent
 * and by whether the table is read again after it. The descriptions handed to the adding calls
 * come from a separate target tree, and refusals are compared by the message of the exception.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "CDB2TestTree.h"
#include "CTestFieldInfo.h"
#include "CZxDB2Exception.h"
#include "CZxDB2Table.h"
#include "CZxDB2TableSet.h"
#include "CZxTableInfo.h"
#include "backend/CZxField.h"
#include "backend/CZxForeignKey.h"
#include "backend/CZxIndex.h"
#include "db2pg/CDB2TestConnection.h"

namespace
{
// Turns a thrown CZxDB2Exception into its message, so that a refusal can be compared as text. A
// call that returns normally gives "no error", which differs from the messages the tests expect.
// An exception of another type is not caught here and fails the test.
CString ErrorOf(const std::function<void()>& fnCall)
{
    try
    {
        fnCall();
    }
    catch (const CZxDB2Exception& e)
    {
        return e.GetErrMessage();
    }
    return u"no error";
}

// The live table APP.ORDERS as the catalog describes it, and descriptions of the parts the
// tests add to it.
class CZxDB2TableTest : public CDB2TestConnection
{
protected:
    // The order of the rows fixes the positions used below: ID is 0, STAMP is 1 and Cust"No is 4.
    // The quote inside the last name makes a statement wrong unless it doubles the quote as
    // "Cust""No".
    static CColumnsAnswer OrdersColumns()
    {
        CAdoRows rows = ColumnRows();
        rows.Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"Y", 0})
            .Row({u"STAMP", u"TIMESTAMP", 10, 6, u"CURRENT TIMESTAMP", u"Y", u"N", 0})
            .Row({u"DOC", u"XML", 0, 0, nullptr, u"Y", u"N", 0})
            .Row({u"AT", u"TIME", 3, 0, nullptr, u"Y", u"N", 0})
            .Row({u"Cust\"No", u"INTEGER", 4, 0, nullptr, u"Y", u"N", 0});
        return {rows, IdentityRows(u"ID", u"1", u"1")};
    }

    // The primary key and the unique constraint UQ_STAMP stand on indexes DB2 named; UX_AT is a
    // unique index of its own.
    static CAdoRows OrdersIndexes()
    {
        // The columns of an index come as one string in which + or - leads each name, with their
        // number beside it: +Cust"No+ID goes with 2 and is read back as two fields, Cust"No first.
        return IndexRows()
            .Row({u"SQL250805120000100", u"+ID", 1, u"REG", u"P", 1})
            .Row({u"SQL250805120000200", u"-STAMP", 1, u"REG", u"U", 0})
            .Row({u"IX_CUST", u"+Cust\"No+ID", 2, u"REG", u"D", 0})
            .Row({u"UX_AT", u"+AT", 1, u"REG", u"U", 0});
    }

    // Ties a constraint to the index it stands on. Through these rows position 0 is answered as
    // PK_ORDERS and not as SQL250805120000100. IX_CUST and UX_AT have no row here and keep their
    // own names.
    static CAdoRows OrdersConstraints()
    {
        return ConstraintRows()
            .Row({u"PK_ORDERS", u"SQL250805120000100", u"P"})
            .Row({u"UQ_STAMP", u"SQL250805120000200", u"U"});
    }

    // The codes C and R are read back as cascade on delete and restrict on update.
    static CAdoRows OrdersKeys()
    {
        return ForeignKeyRows().Row({u"FK_CUST", u"APP", u"CUSTOMERS", u"C", u"R", u"Cust\"No", u"ID"});
    }

    // Connects, lists the schema and reads ORDERS with its catalog rows.
    void Open(const CAdoRows& indexes = IndexRows(), const CAdoRows& keys = ForeignKeyRows(),
              const std::optional<CAdoRows>& constraints = std::nullopt)
    {
        // The answers must be queued before the call that uses them: the list of tables before the
        // set is created, the catalog rows of ORDERS before the table is.
        Connect();
        Script().ExpectTables(u"APP", {u"ORDERS"});
        m_set.Create(m_connection);
        ExpectTableRead(u"ORDERS", OrdersColumns(), indexes, keys, constraints);
        m_table.Create(m_set, u"ORDERS");
    }

    // Reads ORDERS with its indexes and their constraints, and the keys given.
    void OpenWithIndexes(const CAdoRows& keys = ForeignKeyRows())
    {
        Open(OrdersIndexes(), keys, OrdersConstraints());
    }

    // Expects a structure statement followed, when refreshed, by the table read again.
    void ExpectChange(const CString& strSql, bool bRefresh)
    {
        Script().ExpectStatement(strSql);
        // The second reading is given the columns without indexes or keys. A table that had four
        // indexes therefore has none after a refresh, which lets a test see that its description
        // was replaced.
        if (bRefresh)
            ExpectTableRead(u"ORDERS", OrdersColumns());
    }

    // A target description: ORDERS and CUSTOMERS as a converter leaves them.
    CZxDB2TableInfo& TargetOrders()
    {
        // CUSTOMERS is there so that a foreign key has a table and a column to refer to. The
        // reference to ORDERS is still used after CUSTOMERS is added, so adding a table must not
        // move the ones already held.
        CZxDB2TableInfo& orders = m_target.AddTable(u"ORDERS");
        CDB2TestTree::AddField(orders, u"ID", u"INTEGER", 4, 0);
        CDB2TestTree::AddField(orders, u"Cust\"No", u"INTEGER", 4, 0);
        CZxDB2TableInfo& customers = m_target.AddTable(u"CUSTOMERS");
        CDB2TestTree::AddField(customers, u"ID", u"INTEGER", 4, 0);
        return orders;
    }

    // Members are destroyed in reverse order, so the table goes before the set it was created
    // from, and both go before the connection, which belongs to the base class. Keep this order.
    CZxDB2TableSet m_set;
    CZxDB2Table m_table;
    CDB2TestTree m_target;
};

// The three types are wrapped so that the server delivers text, while integers are selected as
// they are. FF6 matches the six fraction digits of STAMP.
TEST_F(CZxDB2TableTest, SelectListReadsXmlTimestampAndTimeAsText)
{
    Open();
    EXPECT_EQ(m_table.GetDB2TableName(), u"\"APP\".\"ORDERS\"");
    EXPECT_EQ(m_table.GetDB2TableFieldEnum(),
              u"\"ID\",VARCHAR_FORMAT(\"STAMP\", 'YYYY-MM-DD HH24:MI:SS.FF6'),XMLSERIALIZE(\"DOC\" AS CLOB),"
              u"CAST(\"AT\" AS VARCHAR(20)),\"Cust\"\"No\"");
}

// Before Create the plain getters answer 0, -1, an empty string or nullptr without throwing. The
// select list and the structure changes throw instead.
TEST_F(CZxDB2TableTest, AnEmptyTableObjectAnswersEmptyAndRefusesChanges)
{
    EXPECT_EQ(ErrorOf([&] { m_table.GetDB2TableFieldEnum(); }), u"Table object is not created.");
    EXPECT_EQ(m_table.GetFieldCount(), 0);
    EXPECT_EQ(m_table.GetIndexCount(), 0);
    EXPECT_EQ(m_table.GetForeignKeyCount(), 0);
    EXPECT_EQ(m_table.GetFieldName(0), u"");
    EXPECT_EQ(m_table.GetTableName(), u"");
    EXPECT_EQ(m_table.GetField(0), nullptr);
    EXPECT_EQ(m_table.GetFieldIndexByName(u"ID"), -1);
    EXPECT_EQ(m_table.GetDatabaseConnection(), nullptr);
    // A usable description, so that the refusal below comes from the missing connection and not
    // from the argument.
    CZxDB2TableInfo& orders = TargetOrders();
    EXPECT_EQ(ErrorOf([&] { m_table.AddFieldEx(orders.GetFieldInfoByName(u"ID"), FALSE); }),
              u"Connection is not established.");
    EXPECT_EQ(ErrorOf([&] { m_table.RemoveField(u"ID", FALSE); }), u"Connection is not established.");
    EXPECT_EQ(ErrorOf([&] { m_table.RemoveForeignKey(u"FK", FALSE); }), u"Connection is not established.");
}

TEST_F(CZxDB2TableTest, NamesAndPositions)
{
    OpenWithIndexes(OrdersKeys());
    EXPECT_EQ(m_table.GetFieldCount(), 5);
    EXPECT_EQ(m_table.GetIndexCount(), 4);
    EXPECT_EQ(m_table.GetForeignKeyCount(), 1);
    EXPECT_EQ(m_table.GetFieldName(1), u"STAMP");
    // Positions just outside 0 to 4, on both sides, give an empty name rather than an exception.
    EXPECT_EQ(m_table.GetFieldName(-1), u"");
    EXPECT_EQ(m_table.GetFieldName(5), u"");
    // The first two names are those of the constraints, not the ones DB2 gave to the indexes
    // beneath them.
    EXPECT_EQ(m_table.GetIndexName(0), u"PK_ORDERS");
    EXPECT_EQ(m_table.GetIndexName(1), u"UQ_STAMP");
    EXPECT_EQ(m_table.GetIndexName(2), u"IX_CUST");
    EXPECT_EQ(m_table.GetIndexName(4), u"");
    EXPECT_EQ(m_table.GetForeignKeyName(0), u"FK_CUST");
    // The lookup ignores case: cust"no finds Cust"No at position 4.
    EXPECT_EQ(m_table.GetFieldIndexByName(u"cust\"no"), 4);
    EXPECT_EQ(m_table.GetFieldIndexByName(u"NONE"), -1);
    EXPECT_EQ(m_table.GetIndexIndexByName(u"PK_ORDERS"), -1);
    // A rename through this call is answered with 0, without an exception, and the old name stays.
    EXPECT_EQ(m_table.SetTableName(u"OTHER"), 0);
    EXPECT_EQ(m_table.GetTableName(), u"ORDERS");
    EXPECT_EQ(m_table.GetTableSet(), &m_set);
    EXPECT_EQ(m_table.GetDatabaseConnection(), &m_connection);
}

// DB2 allows quoted names that differ in case alone, so an exact match must be looked for before a
// loose one. "Id" matches neither column exactly and falls back to the first loose match, position
// 0.
TEST_F(CZxDB2TableTest, ExactNameWinsOverOneDifferingInCase)
{
    Connect();
    Script().ExpectTables(u"APP", {u"T"});
    m_set.Create(m_connection);
    ExpectTableRead(u"T", ColumnRows()
                              .Row({u"id", u"INTEGER", 4, 0, nullptr, u"Y", u"N", 0})
                              .Row({u"ID", u"INTEGER", 4, 0, nullptr, u"Y", u"N", 0}));
    m_table.Create(m_set, u"T");
    EXPECT_EQ(m_table.GetFieldIndexByName(u"ID"), 1);
    EXPECT_EQ(m_table.GetFieldIndexByName(u"id"), 0);
    EXPECT_EQ(m_table.GetFieldIndexByName(u"Id"), 0);
}

// The field, index and key objects answer from the catalog rows read by Open, and a field leads
// back to the same table, set and connection. A position past the end gives nullptr, so callers
// have to check the pointer.
TEST_F(CZxDB2TableTest, PartObjectsAnswerFromTheirDescriptions)
{
    OpenWithIndexes(OrdersKeys());
    CZxField* pField = m_table.GetField(1);
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(pField->GetFieldName(), u"STAMP");
    EXPECT_EQ(pField->GetSQLType(), u"TIMESTAMP");
    EXPECT_EQ(pField->GetNullable(), 1);
    EXPECT_EQ(CString(pField->GetDefault()->GetWString()), u"CURRENT TIMESTAMP");
    EXPECT_EQ(pField->GetTable(), &m_table);
    EXPECT_EQ(pField->GetTableSet(), &m_set);
    EXPECT_EQ(pField->GetDatabaseConnection(), &m_connection);
    EXPECT_EQ(m_table.GetField(0)->GetAutoIncrement(), 1);
    EXPECT_EQ(m_table.GetField(9), nullptr);

    CZxIndex* pIndex = m_table.GetIndex(2);
    ASSERT_NE(pIndex, nullptr);
    EXPECT_EQ(pIndex->GetIndexName(), u"IX_CUST");
    EXPECT_EQ(pIndex->GetFieldCount(), 2);
    EXPECT_EQ(pIndex->GetField(0)->GetFieldName(), u"Cust\"No");
    // Read from the catalog, the primary index reports the primary flag alone; the unique flag is
    // set for the index behind UQ_STAMP.
    EXPECT_EQ(m_table.GetIndex(0)->GetPrimaryKey(), 1);
    EXPECT_EQ(m_table.GetIndex(0)->GetUnique(), 0);
    EXPECT_EQ(m_table.GetIndex(1)->GetUnique(), 1);
    // Changes through the objects are not offered: success, and nothing changes.
    EXPECT_TRUE(m_table.GetIndex(1)->SetUnique(0, TRUE));
    EXPECT_EQ(m_table.GetIndex(1)->GetUnique(), 1);

    CZxForeignKey* pKey = m_table.GetForeignKey(0);
    ASSERT_NE(pKey, nullptr);
    EXPECT_EQ(pKey->GetForeignKeyName(), u"FK_CUST");
    EXPECT_EQ(pKey->GetActionDelete(), FA_CASCADE);
    EXPECT_EQ(pKey->GetActionUpdate(), FA_RESTRICT);
    EXPECT_EQ(pKey->GetFieldCount(), 1);
    EXPECT_EQ(pKey->GetForeignKeyFieldInfo(0)->GetRefFieldName(), u"ID");
    // The key setters behave in the same way as SetUnique: they return success, no statement is
    // expected in the script, and the objects fetched again below show the old values.
    EXPECT_TRUE(pKey->SetActionDelete(FA_NO_ACTION, TRUE));
    EXPECT_TRUE(pKey->SetForeignKeyName(u"X", TRUE));
    EXPECT_EQ(m_table.GetForeignKey(0)->GetActionDelete(), FA_CASCADE);
    EXPECT_EQ(m_table.GetForeignKey(0)->GetForeignKeyName(), u"FK_CUST");
    EXPECT_EQ(m_table.GetForeignKey(1), nullptr);
}

TEST_F(CZxDB2TableTest, AddedColumnCarriesItsFullDefinition)
{
    Open();
    CZxDB2TableInfo& orders = TargetOrders();
    CZxDB2FieldInfo& note = CDB2TestTree::AddField(orders, u"NOTE", u"VARCHAR", 10);
    // The default is given as the bare text it's; the statement must quote it and double the
    // apostrophe, giving 'it''s'.
    note.SetDefault(CString(u"it's"), CString());
    ExpectChange(u"ALTER TABLE \"APP\".\"ORDERS\" ADD \"NOTE\" VARCHAR(10) NULL DEFAULT 'it''s'", true);
    EXPECT_EQ(m_table.AddFieldEx(&note, TRUE), 1);
}

// The flags of the description choose the statement: primary gives PRIMARY KEY even with unique
// set as well, unique alone gives a UNIQUE constraint, and neither gives CREATE INDEX.
TEST_F(CZxDB2TableTest, IndexesBecomePrimaryKeysUniqueConstraintsOrIndexes)
{
    Open();
    CZxDB2TableInfo& orders = TargetOrders();
    m_target.ResolveIDs();
    CZxDB2IndexInfo& primary = CDB2TestTree::AddIndex(orders, u"PK", {u"ID"}, 1, 1);
    CZxDB2IndexInfo& unique = CDB2TestTree::AddIndex(orders, u"UQ", {u"Cust\"No", u"ID"}, 0, 1);
    CZxDB2IndexInfo& plain = CDB2TestTree::AddIndex(orders, u"IX\"1", {u"-Cust\"No"});
    // The first two additions pass FALSE and expect a bare statement. The last one passes TRUE, so
    // the catalog rows are queued for it alone.
    ExpectChange(u"ALTER TABLE \"APP\".\"ORDERS\" ADD CONSTRAINT \"PK\" PRIMARY KEY (\"ID\")", false);
    ExpectChange(u"ALTER TABLE \"APP\".\"ORDERS\"  ADD CONSTRAINT  \"UQ\" UNIQUE (\"Cust\"\"No\",\"ID\")", false);
    ExpectChange(u"CREATE INDEX \"IX\"\"1\" ON \"APP\".\"ORDERS\" (\"Cust\"\"No\")", true);
    EXPECT_EQ(m_table.AddIndexEx(&primary, FALSE), 1);
    EXPECT_EQ(m_table.AddIndexEx(&unique, FALSE), 1);
    EXPECT_EQ(m_table.AddIndexEx(&plain, TRUE), 1);
}

// The description asks for cascade on both actions, but DB2 has no cascading update, so the clause
// says ON UPDATE NO ACTION and keeps ON DELETE CASCADE. The referenced table gets the schema of
// the set, APP.
TEST_F(CZxDB2TableTest, ForeignKeyClauseReferencesTheSchemaTable)
{
    Open();
    CZxDB2TableInfo& orders = TargetOrders();
    CZxDB2ForeignKeyInfo& key =
        CDB2TestTree::AddForeignKey(orders, u"FK_CUST", u"CUSTOMERS", {{u"Cust\"No", u"ID"}}, FA_CASCADE, FA_CASCADE);
    m_target.ResolveIDs();
    ExpectChange(u"ALTER TABLE \"APP\".\"ORDERS\" ADD CONSTRAINT \"FK_CUST\" FOREIGN KEY (\"Cust\"\"No\") REFERENCES "
                 u"\"APP\".\"CUSTOMERS\" (\"ID\") ON UPDATE NO ACTION ON DELETE CASCADE",
                 false);
    EXPECT_EQ(m_table.AddForeignKeyEx(&key, FALSE), 1);
}

// The positional forms always read the table again.
TEST_F(CZxDB2TableTest, PositionalFieldRemovalReadsTheTableAgain)
{
    Open();
    // FALSE is passed below and the catalog rows are queued all the same, because removal by
    // position refreshes whatever the argument says.
    ExpectChange(u"ALTER TABLE \"APP\".\"ORDERS\" DROP \"Cust\"\"No\"", true);
    EXPECT_EQ(m_table.RemoveField(4, FALSE), 1);
}

TEST_F(CZxDB2TableTest, PositionalKeyRemovalReadsTheTableAgain)
{
    Open(IndexRows(), OrdersKeys());
    ExpectChange(u"ALTER TABLE \"APP\".\"ORDERS\" DROP CONSTRAINT \"FK_CUST\"", true);
    EXPECT_EQ(m_table.RemoveForeignKey(0, FALSE), 1);
}

// As read from the catalog: the primary key and the unique constraint by their constraints'
// names, the plain and the unique index by DROP INDEX.
TEST_F(CZxDB2TableTest, IndexRemovalFollowsWhatTheIndexIs)
{
    // The constraint rows are needed here: they tell UQ_STAMP, dropped as a constraint, from
    // UX_AT, dropped as an index, although both are unique. The lower-case pk_orders shows that
    // the lookup ignores case.
    OpenWithIndexes();
    const struct
    {
        const char16_t* pszName;
        const char16_t* pszSql;
    } cases[] = {
        {u"pk_orders", u"ALTER TABLE \"APP\".\"ORDERS\" DROP PRIMARY KEY"},
        {u"UQ_STAMP", u"ALTER TABLE \"APP\".\"ORDERS\" DROP CONSTRAINT \"UQ_STAMP\""},
        {u"IX_CUST", u"DROP INDEX \"APP\".\"IX_CUST\""},
        {u"UX_AT", u"DROP INDEX \"APP\".\"UX_AT\""},
    };
    for (const auto& c : cases)
    {
        ExpectChange(c.pszSql, false);
        EXPECT_EQ(m_table.RemoveIndex(c.pszName, FALSE), 1) << CString(c.pszName).ToUtf8();
    }
    // The name DB2 gave to the index behind UQ_STAMP is refused, because that index is known by
    // the name of its constraint.
    EXPECT_EQ(ErrorOf([&] { m_table.RemoveIndex(u"SQL250805120000200", FALSE); }), u"No index with such name.");
    EXPECT_EQ(ErrorOf([&] { m_table.RemoveIndex(u"NONE", FALSE); }), u"No index with such name.");
}

TEST_F(CZxDB2TableTest, PositionalIndexRemovalDropsTheConstraintAndReadsTheTableAgain)
{
    OpenWithIndexes();
    ExpectChange(u"ALTER TABLE \"APP\".\"ORDERS\" DROP CONSTRAINT \"UQ_STAMP\"", true);
    EXPECT_EQ(m_table.RemoveIndex(1, FALSE), 1);
    // The second reading brings no indexes, so the count falls from 4 to 0 and not to 3: the new
    // catalog rows replace the old description as a whole.
    EXPECT_EQ(m_table.GetIndexCount(), 0);
}

TEST_F(CZxDB2TableTest, FailingStatementLeavesTheTableAsItWas)
{
    OpenWithIndexes();
    CZxTableInfo* pBefore = m_table.GetTableInfo();
    // The refresh asked for with TRUE must not take place when the statement fails, so no catalog
    // rows are queued. The message of the server reaches the caller unchanged.
    Script().ExpectStatement(u"DROP INDEX \"APP\".\"IX_CUST\"").Fails(u"SQL0204N  \"APP.IX_CUST\" is an undefined name.");
    EXPECT_EQ(ErrorOf([&] { m_table.RemoveIndex(u"IX_CUST", TRUE); }), u"SQL0204N  \"APP.IX_CUST\" is an undefined name.");
    // The same pointer shows that the description was not even rebuilt, so pointers taken before
    // the failed call stay usable.
    EXPECT_EQ(m_table.GetTableInfo(), pBefore);
    EXPECT_EQ(m_table.GetIndexCount(), 4);
}

TEST_F(CZxDB2TableTest, ArgumentsOfAnotherKindOrNoneAreRefused)
{
    Open();
    // A field description that is not of the DB2 kind is refused with the same message as a null
    // pointer.
    CTestFieldInfo foreign;
    foreign.SetName(u"X");
    EXPECT_EQ(ErrorOf([&] { m_table.AddFieldEx(nullptr, FALSE); }), u"Invalid argument.");
    EXPECT_EQ(ErrorOf([&] { m_table.AddFieldEx(&foreign, FALSE); }), u"Invalid argument.");
    EXPECT_EQ(ErrorOf([&] { m_table.AddIndexEx(nullptr, FALSE); }), u"Invalid argument.");
    EXPECT_EQ(ErrorOf([&] { m_table.AddForeignKeyEx(nullptr, FALSE); }), u"Invalid argument.");
    // Renaming a column and clearing the table throw, while the question about a trigger is simply
    // answered with 0.
    EXPECT_EQ(ErrorOf([&] { m_table.RenameField(0, u"X", FALSE); }), u"Call not implemented.");
    EXPECT_EQ(ErrorOf([&] { m_table.RenameField(u"ID", u"X", FALSE); }), u"Call not implemented.");
    EXPECT_EQ(ErrorOf([&] { m_table.ClearAll(); }), u"Call not implemented.");
    EXPECT_EQ(m_table.IsExistTrigger(u"T"), 0);
}
} // namespace
