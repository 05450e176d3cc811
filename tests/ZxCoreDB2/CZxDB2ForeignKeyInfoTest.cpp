/*
 * Checks the foreign key clause written for DB2, the codes that GetCorrect reports, and the
 * comparison of keys. The fixture builds two tables in an in-memory tree, and a test adds keys to
 * them by table and column names. ResolveIDs then links those names to the objects in the tree;
 * several tests leave it out, since building the clause and the correctness check work from names
 * as well. No connection is involved.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CDB2TestTree.h"
#include "CZxDB2Exception.h"

namespace
{
// ORDERS (ID, CUST, "Ship""To") references CUSTOMERS (ID, ADDR).
class CZxDB2ForeignKeyInfoTest : public ::testing::Test
{
protected:
    CZxDB2ForeignKeyInfoTest() : m_orders(m_tree.AddTable(u"ORDERS")), m_customers(m_tree.AddTable(u"CUSTOMERS"))
    {
        CDB2TestTree::AddField(m_orders, u"ID", u"INTEGER", 4, 0);
        CDB2TestTree::AddField(m_orders, u"CUST", u"INTEGER", 4);
        CDB2TestTree::AddField(m_orders, u"Ship\"To", u"INTEGER", 4);
        CDB2TestTree::AddField(m_customers, u"ID", u"INTEGER", 4, 0);
        CDB2TestTree::AddField(m_customers, u"ADDR", u"INTEGER", 4, 0);
    }

    // Pairs CUST with ID and Ship"To with ADDR. The key is added to m_orders under the fixed name
    // FK, so a test that calls this in a loop works with several keys of that name.
    CZxDB2ForeignKeyInfo& AddKey(ForeignActions nUpdate = FA_NO_ACTION, ForeignActions nDelete = FA_NO_ACTION)
    {
        return CDB2TestTree::AddForeignKey(m_orders, u"FK", u"CUSTOMERS", {{u"CUST", u"ID"}, {u"Ship\"To", u"ADDR"}},
                                           nUpdate, nDelete);
    }

    // Drops the clause and keeps only the outcome: the exception's message, or "no error", which
    // equals none of the expected messages.
    static CString MessageOf(const CZxDB2ForeignKeyInfo& key)
    {
        try
        {
            key.DB2BuildQuery(u"APP");
        }
        catch (const CZxDB2Exception& e)
        {
            return e.GetErrMessage();
        }
        return u"no error";
    }

    // Must stay the first member: the two references below are bound to tables that AddTable
    // creates in this tree, and members are initialized in the order of their declaration.
    CDB2TestTree m_tree;
    CZxDB2TableInfo& m_orders;
    CZxDB2TableInfo& m_customers;
};

TEST_F(CZxDB2ForeignKeyInfoTest, ClauseNamesColumnsInPairOrderAndQualifiesTheReferencedTable)
{
    CZxDB2ForeignKeyInfo& key = AddKey(FA_RESTRICT, FA_SET_NULL);
    // Links the key's table and column names to the objects in the tree before the clause is
    // built.
    m_tree.ResolveIDs();
    EXPECT_EQ(key.DB2BuildQuery(u"APP"),
              u"CONSTRAINT \"FK\" FOREIGN KEY (\"CUST\",\"Ship\"\"To\") REFERENCES \"APP\".\"CUSTOMERS\" "
              u"(\"ID\",\"ADDR\") ON UPDATE RESTRICT ON DELETE SET NULL");
    // With an empty schema the qualifier and its dot are left out; the rest of the clause stays
    // the same.
    EXPECT_EQ(key.DB2BuildQuery(u""),
              u"CONSTRAINT \"FK\" FOREIGN KEY (\"CUST\",\"Ship\"\"To\") REFERENCES \"CUSTOMERS\" "
              u"(\"ID\",\"ADDR\") ON UPDATE RESTRICT ON DELETE SET NULL");
}

TEST_F(CZxDB2ForeignKeyInfoTest, ActionsDB2DoesNotTakeAreWrittenNoActionWithAWarning)
{
    // An update action is written as given only for NO ACTION and RESTRICT; a delete action also
    // for CASCADE and SET NULL. Anything else becomes NO ACTION, and code 106 reports it. CASCADE
    // for both thus gives ON UPDATE NO ACTION ON DELETE CASCADE with 106, for the update part
    // alone.
    const struct
    {
        ForeignActions nUpdate;
        ForeignActions nDelete;
        const char16_t* pszActions;
        ZxTypeErrors nCorrect;
    } cases[] = {
        {FA_NO_ACTION, FA_SET_NULL, u"ON UPDATE NO ACTION ON DELETE SET NULL", 0},
        {FA_RESTRICT, FA_CASCADE, u"ON UPDATE RESTRICT ON DELETE CASCADE", 0},
        {FA_NO_ACTION, FA_RESTRICT, u"ON UPDATE NO ACTION ON DELETE RESTRICT", 0},
        {FA_CASCADE, FA_CASCADE, u"ON UPDATE NO ACTION ON DELETE CASCADE", 106},
        {FA_SET_NULL, FA_NO_ACTION, u"ON UPDATE NO ACTION ON DELETE NO ACTION", 106},
        {FA_SET_DEFAULT, FA_SET_NULL, u"ON UPDATE NO ACTION ON DELETE SET NULL", 106},
        {FA_NO_ACTION, FA_SET_DEFAULT, u"ON UPDATE NO ACTION ON DELETE NO ACTION", 106},
    };
    for (const auto& c : cases)
    {
        CZxDB2ForeignKeyInfo& key = AddKey(c.nUpdate, c.nDelete);
        const CString strClause = key.DB2BuildQuery(u"APP");
        // The actions end the clause, so comparing its last characters is enough and the column
        // part need not be repeated in the cases.
        EXPECT_EQ(strClause.Right(CString(c.pszActions).GetLength()), c.pszActions) << strClause.ToUtf8();
        EXPECT_EQ(key.GetCorrect(), c.nCorrect) << strClause.ToUtf8();
        // The description keeps what it says.
        EXPECT_EQ(key.GetActionUpdate(), c.nUpdate);
        EXPECT_EQ(key.GetActionDelete(), c.nDelete);
    }
}

TEST_F(CZxDB2ForeignKeyInfoTest, MissingPartsAreNamedInTheMessage)
{
    // Has a name but was never added to a table, so its own columns cannot be looked up.
    CZxDB2ForeignKeyInfo detached;
    detached.SetName(u"FK0");
    EXPECT_EQ(MessageOf(detached), u"Foreign key \"FK0\": it belongs to no table.");
    // Each of these keys lacks a single part, so the message shows which check caught it.
    // ResolveIDs is not called: the names are looked up when the clause is built.
    EXPECT_EQ(MessageOf(CDB2TestTree::AddForeignKey(m_orders, u"FK1", u"ELSEWHERE", {{u"CUST", u"ID"}})),
              u"Foreign key \"FK1\": no referenced table \"ELSEWHERE\".");
    EXPECT_EQ(MessageOf(CDB2TestTree::AddForeignKey(m_orders, u"FK2", u"CUSTOMERS", {{u"GONE", u"ID"}})),
              u"Foreign key \"FK2\": no column \"GONE\".");
    EXPECT_EQ(MessageOf(CDB2TestTree::AddForeignKey(m_orders, u"FK3", u"CUSTOMERS", {{u"CUST", u"GONE"}})),
              u"Foreign key \"FK3\": no referenced column \"GONE\".");
    EXPECT_EQ(MessageOf(CDB2TestTree::AddForeignKey(m_orders, u"FK4", u"CUSTOMERS", {})),
              u"Foreign key \"FK4\": no columns.");
}

TEST_F(CZxDB2ForeignKeyInfoTest, CorrectnessCodesInOrder)
{
    m_tree.m_database.SetGarbageSymbols(u"#");
    // The update action CASCADE carries warning 106 from the start, but a forbidden symbol in the
    // name comes first and gives 3. More faults are then added while the earlier ones remain, to
    // show which code wins.
    CZxDB2ForeignKeyInfo& key = AddKey(FA_CASCADE);
    key.SetName(u"F#K");
    EXPECT_EQ(key.GetCorrect(), 3);
    // Deselecting a referenced column outranks the forbidden symbol, which is still in the name.
    m_customers.GetFieldInfoByName(u"ADDR")->SetSelected(0);
    EXPECT_EQ(key.GetCorrect(), 5);
    // A name of 65 characters outranks the deselected column.
    key.SetName(CString(u'K', 65));
    EXPECT_EQ(key.GetCorrect(), 7);
    key.SetName(u"FK");
    m_customers.GetFieldInfoByName(u"ADDR")->SetSelected(1);
    // With the name and the selection put right, the warning about the action is what remains.
    EXPECT_EQ(key.GetCorrect(), 106);
    // CUSTOMERS now refers back to ORDERS, which closes a circle between the two tables; code 6
    // outranks warning 106.
    CDB2TestTree::AddForeignKey(m_customers, u"BACK", u"ORDERS", {{u"ID", u"ID"}});
    m_tree.ResolveIDs();
    EXPECT_EQ(key.GetCorrect(), 6);
}

TEST_F(CZxDB2ForeignKeyInfoTest, EqualityComparesNamePairsReferencedTableAndActions)
{
    CZxDB2ForeignKeyInfo& key = AddKey(FA_RESTRICT, FA_CASCADE);
    m_tree.ResolveIDs();
    // The same key as the catalog reader gives it, by names only, in another tree.
    CDB2TestTree other;
    CZxDB2TableInfo& orders = other.AddTable(u"ORDERS");
    other.AddTable(u"customers");
    // Returns a reference to the key inside the other tree; the explicit auto& matters, because a
    // plain auto return type would make a copy.
    const auto makeOther = [&](const char16_t* pszName, const char16_t* pszRefColumn, ForeignActions nDelete) -> auto& {
        return CDB2TestTree::AddForeignKey(orders, pszName, u"customers", {{u"CUST", u"ID"}, {u"Ship\"To", pszRefColumn}},
                                           FA_RESTRICT, nDelete);
    };
    // Names compare without regard to case: fk equals FK, and customers equals CUSTOMERS. The
    // other tree is not resolved, so equality cannot depend on IDs. Each of the next three keys
    // differs in one part.
    EXPECT_TRUE(key == makeOther(u"fk", u"ADDR", FA_CASCADE));
    EXPECT_TRUE(key != makeOther(u"FK", u"ADDR", FA_SET_NULL));
    EXPECT_TRUE(key != makeOther(u"FK", u"ID", FA_CASCADE));
    EXPECT_TRUE(key != makeOther(u"FK_2", u"ADDR", FA_CASCADE));

    std::unique_ptr<CZxObjectInfo> pClone(key.Clone(0));
    EXPECT_TRUE(key == *pClone);
}

TEST(CZxDB2ForeignKeyFieldInfoTest, PairNamesItsColumns)
{
    // The pair holds plain names and needs neither a table nor a tree. Its copy must stay of the
    // DB2 kind although it is returned as the base type.
    const CZxDB2ForeignKeyFieldInfo pair(u"CUST", u"ID");
    EXPECT_EQ(pair.GetFieldName(), u"CUST");
    EXPECT_EQ(pair.GetRefFieldName(), u"ID");
    EXPECT_EQ(pair.GetDBType(), DB_DB2);
    std::unique_ptr<CZxForeignKeyFieldInfo> pClone(pair.Clone());
    EXPECT_EQ(pClone->GetRefFieldName(), u"ID");
    EXPECT_EQ(pClone->GetDBType(), DB_DB2);
}
} // namespace
