#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CTestDatabaseInfo.h"
#include "CTestQueryInfo.h"
#include "CTestTableBuilder.h"
#include "query/CZxQueryInfo.h"
#include "CZxTableInfo.h"
#include "CZxViewDefinitions.h"
#include "CZxViewSyntax.h"
#include "query/SelectItem.h"
#include "query/SelectItemSubQuery.h"

// The views of a database made from their definitions with the one view reader: kept in an
// order where each comes after the views it uses, or left out whole with one warning.
namespace
{
class CZxViewDefinitionsTest : public ::testing::Test
{
protected:
    CZxViewDefinitionsTest()
        : m_definitions(CZxViewSyntax::MSSQL, [] { return std::make_unique<CTestQueryInfo>(); },
                        [this](const std::vector<CString>& warnings) {
                            ++m_nReports;
                            for (const CString& strWarning : warnings)
                                m_warnings.push_back(strWarning.ToUtf8());
                        })
    {
        // The text columns decide what T-SQL's + means.
        CTestTableBuilder::AddTable(m_database, u"orders",
                                    {{u"total", DT_NUMBER}, {u"code", DT_TEXT}, {u"customer_id", DT_NUMBER}});
        CTestTableBuilder::AddTable(m_database, u"customers",
                                    {{u"customer_id", DT_NUMBER}, {u"name", DT_TEXT}, {u"city", DT_TEXT}});
    }

    std::vector<std::string> ViewNames() const
    {
        std::vector<std::string> names;
        for (const CZxQueryInfo* pView : m_database.GetQueryInfos())
            names.push_back(pView->GetName().ToUtf8());
        return names;
    }

    CZxQueryInfo& View(const char16_t* pszName)
    {
        CZxQueryInfo* pView = m_database.FindQueryBySrcName(pszName);
        if (pView == nullptr)
            throw std::runtime_error("no view " + CString(pszName).ToUtf8());
        return *pView;
    }

    CTestDatabaseInfo m_database;
    std::vector<std::string> m_warnings;
    int m_nReports = 0;   // the warnings come in one report per read
    CZxViewDefinitions m_definitions;
};

// Listed before the views they use, views are added after them; the catalog's order stays
// otherwise, and each source names its table or view by ID.
TEST_F(CZxViewDefinitionsTest, ViewsComeAfterTheViewsTheyUse)
{
    m_definitions.Add(u"top_customers", u"CREATE VIEW top_customers AS SELECT name FROM customer_orders WHERE n > 2");
    m_definitions.Add(u"customer_orders",
                      u"CREATE VIEW customer_orders AS SELECT c.name, COUNT(*) AS n FROM customers c "
                      u"JOIN big_orders o ON o.customer_id = c.customer_id GROUP BY c.name");
    m_definitions.Add(u"plain", u"CREATE VIEW plain AS SELECT * FROM customers");
    m_definitions.Add(u"big_orders", u"CREATE VIEW big_orders AS SELECT * FROM orders WHERE total > 100");

    m_definitions.AddTo(m_database);

    EXPECT_EQ(m_warnings, std::vector<std::string>{});
    EXPECT_EQ(m_nReports, 0);
    EXPECT_EQ(ViewNames(), (std::vector<std::string>{"plain", "big_orders", "customer_orders", "top_customers"}));
    CZxQueryInfo& customerOrders = View(u"customer_orders");
    CString strID;
    ASSERT_TRUE(customerOrders.GetSources().Lookup(u"big_orders", strID));
    EXPECT_EQ(strID, View(u"big_orders").GetID());
    ASSERT_TRUE(customerOrders.GetSources().Lookup(u"customers", strID));
    EXPECT_EQ(strID, m_database.FindTableBySrcName(u"customers")->GetID());
    EXPECT_EQ(customerOrders.GetDatabaseInfo(), &m_database);
    // The engine's own order agrees.
    m_database.SortQueries();
    EXPECT_EQ(ViewNames(), (std::vector<std::string>{"plain", "big_orders", "customer_orders", "top_customers"}));
}

// A construct the model cannot hold leaves that view out with one warning naming it and the
// construct; the views beside it are kept, and a view over it is left out naming it.
TEST_F(CZxViewDefinitionsTest, UnreadableViewIsLeftOutWithItsConstruct)
{
    m_definitions.Add(u"ranked", u"CREATE VIEW ranked AS SELECT name, ROW_NUMBER() OVER (ORDER BY name) AS r FROM customers");
    m_definitions.Add(u"kept", u"CREATE VIEW kept AS SELECT name FROM customers");
    m_definitions.Add(u"over_ranked", u"CREATE VIEW over_ranked AS SELECT name FROM ranked WHERE r < 3");

    m_definitions.AddTo(m_database);

    EXPECT_EQ(m_warnings,
              (std::vector<std::string>{
                  "The view \"ranked\" is left out: it holds a window function (OVER), which cannot be converted.",
                  "The view \"over_ranked\" is left out: its source \"ranked\" is not among the selected tables and views."}));
    EXPECT_EQ(ViewNames(), std::vector<std::string>{"kept"});
}

// A source that is not in the structure (a table not selected for the run) leaves the view out
// naming it, and so every view that reads the view left out, wherever it stands in the list.
TEST_F(CZxViewDefinitionsTest, ViewOverMissingSourceIsLeftOutNamingIt)
{
    m_definitions.Add(u"outer_view", u"CREATE VIEW outer_view AS SELECT sku FROM product_list");
    m_definitions.Add(u"product_list", u"CREATE VIEW product_list AS SELECT p.sku FROM products p");
    m_definitions.Add(u"in_subquery",
                      u"CREATE VIEW in_subquery AS SELECT name FROM customers WHERE customer_id IN "
                      u"(SELECT customer_id FROM order_lines)");

    m_definitions.AddTo(m_database);

    EXPECT_EQ(m_warnings,
              (std::vector<std::string>{
                  "The view \"product_list\" is left out: its source \"products\" is not among the selected tables and views.",
                  "The view \"outer_view\" is left out: its source \"product_list\" is not among the selected tables and views.",
                  "The view \"in_subquery\" is left out: its source \"order_lines\" is not among the selected tables and views."}));
    // Three views left out, one report: a box in the window, not three.
    EXPECT_EQ(m_nReports, 1);
    EXPECT_EQ(ViewNames(), std::vector<std::string>{});
}

// A source is known by its whole name: a table whose name holds a point or a bracket is found.
TEST_F(CZxViewDefinitionsTest, ASourceNamedWithAPointIsFound)
{
    CTestTableBuilder::AddTable(m_database, u"order.lines", {{u"qty", DT_NUMBER}});
    CTestTableBuilder::AddTable(m_database, u"[x]", {{u"y", DT_NUMBER}});
    m_definitions.Add(u"lines", u"CREATE VIEW lines AS SELECT qty FROM [order.lines], \"[x]\"");

    m_definitions.AddTo(m_database);

    EXPECT_EQ(m_warnings, std::vector<std::string>{});
    ASSERT_EQ(ViewNames(), std::vector<std::string>{"lines"});
    CString strID;
    ASSERT_TRUE(View(u"lines").GetSources().Lookup(u"order.lines", strID));
    EXPECT_EQ(strID, m_database.FindTableBySrcName(u"order.lines")->GetID());
}

// Views that use each other in a ring cannot be ordered: each is left out as unreadable.
TEST_F(CZxViewDefinitionsTest, CycleOfViewsIsLeftOut)
{
    m_definitions.Add(u"a", u"CREATE VIEW a AS SELECT x FROM b");
    m_definitions.Add(u"b", u"CREATE VIEW b AS SELECT x FROM a");
    m_definitions.Add(u"c", u"CREATE VIEW c AS SELECT name FROM customers");

    m_definitions.AddTo(m_database);

    EXPECT_EQ(m_warnings,
              (std::vector<std::string>{
                  "The view \"a\" is left out: it holds a cycle of views through \"b\", which cannot be converted.",
                  "The view \"b\" is left out: it holds a cycle of views through \"a\", which cannot be converted."}));
    EXPECT_EQ(ViewNames(), std::vector<std::string>{"c"});
}

// The operators + and || of the tree in the order they are written (nested queries included),
// "||" being the model's join of texts.
void CollectPlus(const SelectItem& item, std::vector<std::string>& operators)
{
    if (const auto* pNested = dynamic_cast<const SelectItemSubQuery*>(&item))
    {
        const CZxQueryInfo& query = *pNested->GetQueryInfo();
        for (const SelectItem* pItem : query.GetSelectList())
            CollectPlus(*pItem, operators);
        if (query.GetWhere() != nullptr)
            CollectPlus(*query.GetWhere(), operators);
    }
    const bool bOperator = item.GetKind() == SelectItem::KIND_FUNCTION && item.GetInfix() &&
                           (item.GetName() == u"+" || item.GetName() == u"||") && item.GetChildren().GetCount() == 2;
    if (!bOperator)
    {
        for (const SelectItem* pChild : item.GetChildren())
            CollectPlus(*pChild, operators);
        return;
    }
    CollectPlus(*item.GetChildren().GetHead(), operators);
    operators.push_back(item.GetName().ToUtf8());
    CollectPlus(*item.GetChildren().GetTail(), operators);
}

// T-SQL's + is a join of texts when a text column stands on either side, which only the source
// tables' columns tell: DB2 must get ||, or it adds texts that hold digits. A number column, a
// view's column or a name the tables lack keeps the addition.
TEST_F(CZxViewDefinitionsTest, PlusBesideATextColumnJoinsTexts)
{
    const struct
    {
        const char16_t* pszSelect;
        std::vector<std::string> operators;
    } cases[] = {
        {u"SELECT name + city AS place FROM customers", {"||"}},
        {u"SELECT c.name + o.code AS x FROM customers c JOIN orders AS o ON o.customer_id = c.customer_id", {"||"}},
        {u"SELECT total + customer_id AS n FROM orders", {"+"}},
        {u"SELECT customer_id + 1 + name AS x FROM customers", {"+", "||"}},
        {u"SELECT (name) + (city) AS x FROM customers", {"||"}},
        {u"SELECT customer_id + 2 AS x FROM customers c WHERE c.name + c.city IN (SELECT code + c.city FROM orders)",
         {"+", "||", "||"}},
        {u"SELECT name + x AS y FROM customers, plain", {"||"}},
        {u"SELECT p.a + p.b AS y FROM plain p", {"+"}},
        {u"SELECT o.name + o.city AS y FROM customers o", {"||"}},
        {u"SELECT o.code + missing AS y FROM orders o", {"||"}},
        {u"SELECT missing + other AS y FROM orders", {"+"}},
    };
    for (const auto& test : cases)
    {
        CTestDatabaseInfo database;
        for (const CZxTableInfo* pTable : m_database.GetTableInfos())
            database.AddTable(static_cast<CZxTableInfo*>(pTable->Clone(0)));
        CZxViewDefinitions definitions(CZxViewSyntax::MSSQL, [] { return std::make_unique<CTestQueryInfo>(); },
                                       [](const std::vector<CString>&) { ADD_FAILURE() << "no view is left out"; });
        definitions.Add(u"plain", u"CREATE VIEW plain AS SELECT name AS a, city AS b FROM customers");
        definitions.Add(u"v", CString(u"CREATE VIEW v AS ") + test.pszSelect);
        definitions.AddTo(database);

        CZxQueryInfo* pView = database.FindQueryBySrcName(u"v");
        ASSERT_NE(pView, nullptr) << CString(test.pszSelect).ToUtf8();
        std::vector<std::string> operators;
        for (const SelectItem* pItem : pView->GetSelectList())
            CollectPlus(*pItem, operators);
        if (pView->GetWhere() != nullptr)
            CollectPlus(*pView->GetWhere(), operators);
        EXPECT_EQ(operators, test.operators) << CString(test.pszSelect).ToUtf8();
    }
}
// DB2 turns a number joined with || into its text; SQL Server's + would add it, so a number
// column beside || is cast to a text in the model, which both products write alike. A text
// column, a constant and a view's column stay as read.
TEST(CZxViewDefinitionsDB2Test, NumberColumnsJoinedToTextsAreCastToTexts)
{
    CTestDatabaseInfo database;
    CTestTableBuilder::AddTable(database, u"ORDERS", {{u"TOTAL", DT_NUMBER}, {u"CODE", DT_TEXT}});
    CZxViewDefinitions definitions(CZxViewSyntax::DB2, [] { return std::make_unique<CTestQueryInfo>(); },
                                   [](const std::vector<CString>&) { ADD_FAILURE() << "no view is left out"; });
    definitions.Add(u"V", u"CREATE VIEW V AS SELECT CODE || TOTAL || 7 AS X FROM ORDERS");
    definitions.AddTo(database);

    CZxQueryInfo* pView = database.FindQueryBySrcName(u"V");
    ASSERT_NE(pView, nullptr);
    // X = (CODE || CAST(TOTAL AS ...)) || 7
    const SelectItem& outer = *pView->GetSelectList().GetHead()->GetChildren().GetHead();
    ASSERT_EQ(outer.GetName(), u"||");
    EXPECT_EQ(outer.GetChildren().GetTail()->GetText(), u"7");
    const SelectItem& inner = *outer.GetChildren().GetHead();
    ASSERT_EQ(inner.GetName(), u"||");
    EXPECT_EQ(inner.GetChildren().GetHead()->GetKind(), SelectItem::KIND_FIELD);
    const SelectItem& cast = *inner.GetChildren().GetTail();
    EXPECT_EQ(cast.GetName(), u"CAST");
    ASSERT_EQ(cast.GetChildren().GetCount(), 1);
    EXPECT_EQ(cast.GetChildren().GetHead()->GetChildren().GetHead()->GetKind(), SelectItem::KIND_FIELD);
}
} // namespace
