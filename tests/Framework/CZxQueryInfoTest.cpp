/*
 * Exercises a view's query model: its text, output columns, recorded references and deep copy, and
 * the resolving and checking of names against a database. References enter through AddColumnRef,
 * which fills the select list and records the pair for the check. Sources are a map from source
 * name to object ID, so a walk has to look each ID up in the database the view points to.
 * ResolveNames rewrites references to destination names, and GetCorrect returns a nonzero code for
 * a faulty reference, source or nested query. The fixture builds a chain of one table and two
 * views.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "query/CFieldObject.h"
#include "CTestDatabaseInfo.h"
#include "CTestFieldInfo.h"
#include "CTestQueryInfo.h"
#include "CTestTableBuilder.h"
#include "CTestTableInfo.h"
#include "query/CZxAliasInfo.h"
#include "query/CZxQueryInfo.h"
#include "query/CZxUnionEntry.h"
#include "query/SelectItemField.h"
#include "query/SelectItemSubQuery.h"
#include "query/SelectItemUnion.h"

namespace
{
// A column reference as a view reader makes it: the names as written, in both the names it
// matches and the names it renders, with the reference recorded for the check.
SelectItemField* AddColumnRef(CZxQueryInfo& view, const char16_t* pszQualifier, const char16_t* pszColumn)
{
    auto* pField = new SelectItemField();
    pField->SetMatchName(pszQualifier);
    pField->SetFieldName(pszColumn);
    pField->SetTable(pszQualifier);
    pField->SetColumn(pszColumn);
    pField->SetQuoteOpen(u"[");
    pField->SetQuoteClose(u"]");
    view.GetSelectList().AddTail(pField);
    // The check reads these recorded pairs: the reference check tests below record a pair without
    // adding a select item and still get an error for a wrong name.
    view.AddFieldRef(pszQualifier, pszColumn);
    return pField;
}

// Makes an output column for AddColumn, which takes the object over. Lookups go by the source name
// without regard to case, and a resolved reference is rendered with the name: NewAlias(u"Total",
// u"total") is found as TOTAL and rendered as total.
CZxAliasInfo* NewAlias(const char16_t* pszSrcName, const char16_t* pszName)
{
    auto* pAlias = new CZxAliasInfo();
    pAlias->SetSrcName(pszSrcName);
    pAlias->SetName(pszName);
    return pAlias;
}

// Joins the parts with bars so that an empty one still shows. "|city|sales" is an unqualified
// column resolved in schema sales, and "Customers|Missing|" resolved nowhere, so its schema part
// is empty.
std::string Rendered(const SelectItemField& field)
{
    return field.GetTable().ToUtf8() + "|" + field.GetColumn().ToUtf8() + "|" + field.GetText8().ToUtf8();
}
} // namespace

// Each CR LF pair inside the text becomes one space, so two pairs in a row leave two spaces. White
// space at the end is removed, which leaves nothing of a text that is only a line break. Blanks at
// the start are kept.
TEST(CZxQueryInfoTest, SetQueryTextFoldsLineBreaksAndTrimsTheEnd)
{
    struct CCase
    {
        const char16_t* pszText;
        const char* pszExpected;
    };
    const CCase cases[] = {
        {u"SELECT a\r\nFROM t  \r\n", "SELECT a FROM t"},
        {u"SELECT a\r\n\r\nFROM t", "SELECT a  FROM t"},
        {u"SELECT a\nFROM t\t ", "SELECT a\nFROM t"}, // only CR LF pairs are folded
        {u"  SELECT 1", "  SELECT 1"},
        {u"\r\n", ""},
    };
    CZxQueryInfo view;
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszExpected);
        view.SetQueryText(c.pszText);
        EXPECT_EQ(view.GetQueryText().ToUtf8(), c.pszExpected);
    }
}

// The views compare equal although their names, texts and columns differ, so the operators cannot
// be used to detect a change. A column is found by its source name, while the lookups by ID and by
// name give null even for a column the view holds.
TEST(CZxQueryInfoTest, ViewsAreEqualWhateverTheirContentsAndHaveNoColumnsByIDOrName)
{
    CZxQueryInfo view;
    CZxQueryInfo other;
    other.SetName(u"Other");
    other.SetQueryText(u"SELECT 1");
    CZxAliasInfo* pAlias = NewAlias(u"Total", u"Total");
    const CString strAliasID = pAlias->GetID();
    view.AddColumn(u"Total", pAlias);

    EXPECT_TRUE(view == other);
    EXPECT_FALSE(view != other);
    EXPECT_EQ(view.GetFieldInfoByID(strAliasID), nullptr);
    EXPECT_EQ(view.GetFieldInfoByName(u"Total"), nullptr);
    EXPECT_EQ(view.GetFieldInfoBySrcName(u"total"), pAlias);
    EXPECT_EQ(view.GetViewFlag(), 1);
    EXPECT_TRUE(view.BuildQuerySQL().IsEmpty());
    EXPECT_TRUE(view.BuildQueryExtra().IsEmpty());
}

TEST(CZxQueryInfoTest, AddColumnReplacesAndAddFieldRefKeepsOnePerPair)
{
    CZxQueryInfo view;
    view.AddColumn(u"Total", NewAlias(u"Total", u"first"));
    CZxAliasInfo* pSecond = NewAlias(u"Total", u"second");
    view.AddColumn(u"Total", pSecond); // the first is deleted (the sanitizer sees a leak otherwise)
    // The stored object itself is added again. The view has to notice that, since deleting the old
    // entry first would leave a dangling pointer in the map.
    view.AddColumn(u"Total", pSecond);
    EXPECT_EQ(view.GetColumns().GetCount(), 1);
    EXPECT_EQ(view.GetFieldInfoBySrcName(u"Total"), pSecond);

    CFieldObject* pRef = view.AddFieldRef(u"t", u"a");
    EXPECT_EQ(view.AddFieldRef(u"t", u"a"), pRef);
    // Written out as SQL, both references read t.a. They must stay two entries, so the qualifier
    // and the column count separately.
    EXPECT_NE(view.AddFieldRef(u"", u"t.a"), pRef);
    EXPECT_EQ(pRef->GetTable().ToUtf8(), "t");
    EXPECT_EQ(pRef->GetColumn().ToUtf8(), "a");
}

// Fills the lists and maps, then tells a copied object from a shared one by comparing pointers.
// The database pointer is carried over as it is, while the user value and the target type go back
// to 0 and DB_UNKNOWN.
TEST(CZxQueryInfoTest, CopyIsDeepAndLeavesOutTheUserValueAndTheTarget)
{
    CTestDatabaseInfo database;
    CZxQueryInfo view;
    view.SetDatabaseInfo(&database);
    view.SetName(u"Orders");
    view.SetQueryText(u"SELECT TOP 5 PERCENT DISTINCT o.Total FROM Orders o");
    view.SetTop(1, 5);
    view.SetTopKind(4);
    view.SetQuantifier(2);
    view.SetQueryOption(3);
    view.SetUserValue(8);
    view.SetTargetDBType(DB_MSSQL_DUMP);
    view.AddColumn(u"Total", NewAlias(u"Total", u"Total"));
    view.GetSources().SetAt(u"Orders", u"{ID}");
    AddColumnRef(view, u"o", u"Total");
    view.GetFromList().AddTail(new SelectItem());
    view.GetOrderByList().AddTail(new SelectItem());
    view.GetGroupByList().AddTail(new SelectItem());
    view.GetOtherItems().AddTail(new SelectItem());
    view.GetNestedItems().AddTail(new SelectItemSubQuery(new CZxQueryInfo()));
    view.SetWhere(new SelectItem());
    view.GetSubQueries().AddTail(new CZxQueryInfo());
    view.GetUnions().AddTail(new CZxUnionEntry(new CZxQueryInfo(), 2));
    // Set so that the empty text in the copy proves it was left out; the kind and a copy of the
    // query do go along.
    view.GetUnions().GetHead()->SetText(u"not copied");

    auto pCopy = std::make_unique<CZxQueryInfo>(view, 1);

    EXPECT_EQ(pCopy->GetID(), view.GetID());
    EXPECT_EQ(pCopy->GetName().ToUtf8(), "Orders");
    EXPECT_EQ(pCopy->GetQueryText(), view.GetQueryText());
    int nExpr = 0;
    int nValue = 0;
    pCopy->GetTop(nExpr, nValue);
    EXPECT_EQ((std::vector<int>{pCopy->HasTop(), nExpr, nValue, pCopy->GetTopKind(), pCopy->GetQuantifier(), pCopy->GetQueryOption()}),
              (std::vector<int>{1, 1, 5, 4, 2, 3}));
    EXPECT_EQ(pCopy->GetUserValue(), 0);
    EXPECT_EQ(pCopy->GetTargetDBType(), DB_UNKNOWN);
    EXPECT_EQ(pCopy->GetDatabaseInfo(), &database);

    CZxSourceFildInfo* pColumn = nullptr;
    ASSERT_TRUE(pCopy->GetColumns().Lookup(u"Total", pColumn));
    CZxSourceFildInfo* pOriginalColumn = nullptr;
    view.GetColumns().Lookup(u"Total", pOriginalColumn);
    EXPECT_NE(pColumn, pOriginalColumn);
    CString strID;
    EXPECT_TRUE(pCopy->GetSources().Lookup(u"Orders", strID));
    EXPECT_EQ(strID.ToUtf8(), "{ID}");
    EXPECT_EQ(pCopy->GetFieldRefs().GetCount(), 1);
    // For a pair already recorded, AddFieldRef works as a lookup. The differing pointers show that
    // the copy has its own reference object.
    EXPECT_NE(pCopy->AddFieldRef(u"o", u"Total"), view.AddFieldRef(u"o", u"Total"));
    const std::vector<std::pair<CList<SelectItem*>*, CList<SelectItem*>*>> lists = {
        {&pCopy->GetSelectList(), &view.GetSelectList()},   {&pCopy->GetFromList(), &view.GetFromList()},
        {&pCopy->GetOrderByList(), &view.GetOrderByList()}, {&pCopy->GetGroupByList(), &view.GetGroupByList()},
        {&pCopy->GetOtherItems(), &view.GetOtherItems()},   {&pCopy->GetNestedItems(), &view.GetNestedItems()},
    };
    for (const auto& [pCopied, pOriginal] : lists)
    {
        ASSERT_EQ(pCopied->GetCount(), 1);
        EXPECT_NE(pCopied->GetHead(), pOriginal->GetHead());
    }
    EXPECT_EQ(static_cast<SelectItemField*>(pCopy->GetSelectList().GetHead())->GetFieldName().ToUtf8(), "Total");
    ASSERT_NE(pCopy->GetWhere(), nullptr);
    EXPECT_NE(pCopy->GetWhere(), view.GetWhere());
    ASSERT_EQ(pCopy->GetSubQueries().GetCount(), 1);
    EXPECT_NE(pCopy->GetSubQueries().GetHead(), view.GetSubQueries().GetHead());
    ASSERT_EQ(pCopy->GetUnions().GetCount(), 1);
    const CZxUnionEntry* pEntry = pCopy->GetUnions().GetHead();
    EXPECT_EQ(pEntry->GetKind(), 2);
    EXPECT_TRUE(pEntry->GetText().IsEmpty());
    EXPECT_NE(pEntry->GetQueryInfo(), view.GetUnions().GetHead()->GetQueryInfo());

    std::unique_ptr<CZxObjectInfo> pClone(pCopy->Clone(0));
    pCopy.reset(); // the clone shares nothing with the copy it was made from
    auto* pCloned = dynamic_cast<CZxQueryInfo*>(pClone.get());
    ASSERT_NE(pCloned, nullptr);
    EXPECT_EQ(pCloned->GetUnions().GetCount(), 1);
    EXPECT_EQ(pCloned->GetSelectList().GetCount(), 1);
}

TEST(CZxQueryInfoTest, PropagateHandsTheDatabaseToNestedQueries)
{
    CTestDatabaseInfo database;
    CZxQueryInfo view;
    view.SetDatabaseInfo(&database);
    auto* pSelected = new CZxQueryInfo();
    view.GetSelectList().AddTail(new SelectItemSubQuery(pSelected));
    // A union part passes the database further down; a sub-query only takes it.
    auto* pUnionPart = new CZxQueryInfo();
    auto* pInsideUnion = new CZxQueryInfo();
    pUnionPart->GetNestedItems().AddTail(new SelectItemSubQuery(pInsideUnion));
    auto* pWhere = new SelectItem();
    auto* pGroup = new SelectItem();
    // The union item is a grandchild of the WHERE root, so a walk over the direct children alone
    // would miss it.
    pGroup->AddChild(new SelectItemUnion(pUnionPart));
    pWhere->AddChild(pGroup);
    view.SetWhere(pWhere);
    auto* pSubQuery = new CZxQueryInfo();
    auto* pInsideSubQuery = new CZxQueryInfo();
    pSubQuery->GetNestedItems().AddTail(new SelectItemSubQuery(pInsideSubQuery));
    view.GetOtherItems().AddTail(new SelectItemSubQuery(pSubQuery));
    view.GetNestedItems().AddTail(new SelectItemSubQuery());     // no query: nothing to do
    // The kind says sub-query but the object is a plain SelectItem. A walk that cast by kind alone
    // would read a query pointer this object does not have.
    auto* pPlainKind6 = new SelectItem();
    pPlainKind6->SetKind(SelectItem::KIND_SUBQUERY);
    view.GetNestedItems().AddTail(pPlainKind6);                   // a kind without its class

    view.PropagateDatabaseInfo();

    EXPECT_EQ(pSelected->GetDatabaseInfo(), &database);
    EXPECT_EQ(pUnionPart->GetDatabaseInfo(), &database);
    EXPECT_EQ(pInsideUnion->GetDatabaseInfo(), &database);
    EXPECT_EQ(pSubQuery->GetDatabaseInfo(), &database);
    EXPECT_EQ(pInsideSubQuery->GetDatabaseInfo(), nullptr);
}

// The queries of the union entries are deleted with the view, whether it goes on its own or with
// the database that holds it. The third entry has no query, so both cases end at a count of 2.
TEST(CZxQueryInfoTest, UnionPartsGoWithTheirView)
{
    // A union part that counts its own deletion.
    class CCountedQueryInfo : public CZxQueryInfo
    {
    public:
        explicit CCountedQueryInfo(int& nDeleted) : m_nDeleted(nDeleted) {}
        ~CCountedQueryInfo() override { ++m_nDeleted; }

    private:
        int& m_nDeleted;
    };

    struct CCase
    {
        const char* pszName;
        bool bInDatabase; // deleted by the database that holds the view
    };
    const CCase cases[] = {{"a view on its own", false}, {"a view of a database", true}};
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        int nDeleted = 0;
        auto pView = std::make_unique<CZxQueryInfo>();
        pView->GetUnions().AddTail(new CZxUnionEntry(new CCountedQueryInfo(nDeleted), 1));
        pView->GetUnions().AddTail(new CZxUnionEntry(new CCountedQueryInfo(nDeleted), 2));
        pView->GetUnions().AddTail(new CZxUnionEntry(nullptr, 3));
        if (c.bInDatabase)
        {
            // The database lives only in this block. At its end it deletes the view released into
            // it, and with it the union parts, before the count is read.
            auto pDatabase = std::make_unique<CTestDatabaseInfo>();
            pDatabase->AddQuery(pView.release());
        }
        else
        {
            pView.reset();
        }
        EXPECT_EQ(nDeleted, 2);
    }
}

// A destination structure as a conversion makes it: names changed to lower case, source names
// as read; the views ActiveCustomers (over the table) and TopCustomers (over that view).
class CZxQueryInfoInDatabaseTest : public testing::Test
{
protected:
    // The source names and the destination names differ, so a test can see which one a lookup or a
    // rewrite used. Sources are entered by ID, so each object is made before the view that reads
    // from it.
    CZxQueryInfoInDatabaseTest()
    {
        m_database.SetSchemaName(u"sales");
        m_pCustomers = new CTestTableInfo();
        m_pCustomers->SetSrcName(u"Customers");
        m_pCustomers->SetName(u"customers");
        for (const auto& [pszSrc, pszName] : {std::pair{u"CustomerID", u"customer_id"}, {u"Name", u"name"}, {u"City", u"city"}})
            CTestTableBuilder::AddField(*m_pCustomers, pszSrc)->SetName(pszName);
        m_database.AddTable(m_pCustomers);

        m_pActive = AddView(u"ActiveCustomers", u"active_customers");
        m_pActive->GetSources().SetAt(u"Customers", m_pCustomers->GetID());
        m_pActiveName = AddColumnRef(*m_pActive, u"Customers", u"Name");
        m_pActiveCity = AddColumnRef(*m_pActive, u"", u"City");

        m_pTop = AddView(u"TopCustomers", u"top_customers");
        m_pTop->GetSources().SetAt(u"ActiveCustomers", m_pActive->GetID());
    }

    // The database takes the view and deletes it at its own end, so the returned pointer is
    // borrowed and lasts as long as the fixture.
    CTestQueryInfo* AddView(const char16_t* pszSrcName, const char16_t* pszName)
    {
        auto* pView = new CTestQueryInfo();
        pView->SetSrcName(pszSrcName);
        pView->SetName(pszName);
        m_database.AddQuery(pView);
        return pView;
    }

    CTestDatabaseInfo m_database;
    CTestTableInfo* m_pCustomers = nullptr;
    CTestQueryInfo* m_pActive = nullptr;
    SelectItemField* m_pActiveName = nullptr;
    SelectItemField* m_pActiveCity = nullptr;
    CTestQueryInfo* m_pTop = nullptr;
};

// The added view has the source name customers, which equals the table's when case is ignored. The
// lookup still gives the table, so tables win over views. Without a database the result is null.
TEST_F(CZxQueryInfoInDatabaseTest, FindSourceByNameLooksAtTablesFirstThenViews)
{
    CTestQueryInfo* pSameName = AddView(u"customers", u"shadow");
    EXPECT_EQ(m_pTop->FindSourceByName(u"CUSTOMERS"), m_pCustomers);
    EXPECT_EQ(m_pTop->FindSourceByName(u"activecustomers"), m_pActive);
    EXPECT_EQ(m_pTop->FindSourceByName(u"shadow"), nullptr); // by source name only
    EXPECT_NE(pSameName, nullptr);
    EXPECT_EQ(CZxQueryInfo().FindSourceByName(u"Customers"), nullptr);
}

TEST_F(CZxQueryInfoInDatabaseTest, ResolveNamesRewritesReferencesToTheDestinationNames)
{
    SelectItemField* pStar = AddColumnRef(*m_pActive, u"Customers", u"*");
    SelectItemField* pUnknown = AddColumnRef(*m_pActive, u"Customers", u"Missing");
    SelectItemField* pAliasStar = AddColumnRef(*m_pActive, u"c", u"*");

    m_pActive->ResolveNames();

    EXPECT_EQ(Rendered(*m_pActiveName), "customers|name|sales");
    EXPECT_EQ(Rendered(*m_pActiveCity), "|city|sales"); // unqualified stays unqualified
    EXPECT_EQ(pStar->GetTable().ToUtf8(), "customers");
    EXPECT_EQ(pStar->GetText().ToUtf8(), "*");
    EXPECT_EQ(Rendered(*pUnknown), "Customers|Missing|"); // resolves nowhere: unchanged
    EXPECT_EQ(Rendered(*pAliasStar), "c|*|");
}

// The names come from the output of ActiveCustomers. The alias a is not in the sources, so its
// column is looked for in the sources there are and the alias is kept: a.City becomes a.city. A
// qualifier that is the view's source name is replaced by its destination name.
TEST_F(CZxQueryInfoInDatabaseTest, ResolveNamesGoesThroughASourceView)
{
    SelectItemField* pUnqualified = AddColumnRef(*m_pTop, u"", u"Name");
    SelectItemField* pByAlias = AddColumnRef(*m_pTop, u"a", u"City");
    SelectItemField* pByView = AddColumnRef(*m_pTop, u"ActiveCustomers", u"NAME");
    auto* pFrom = new SelectItem();
    pFrom->SetText(u"[active_customers] AS [a]");
    m_pTop->GetFromList().AddTail(pFrom);

    // No call to ResolveNames comes before this one, so the destination names in the text show
    // that building the SQL resolves them. The FROM text appears just as it was set.
    EXPECT_EQ(m_pTop->BuildQuerySQL().ToUtf8(), "SELECT [name], [a].[city], [active_customers].[name] FROM [active_customers] AS [a]");
    EXPECT_EQ(Rendered(*pUnqualified), "|name|sales");
    EXPECT_EQ(Rendered(*pByAlias), "a|city|sales");
    EXPECT_EQ(Rendered(*pByView), "active_customers|name|sales");
    // The columns found in the source view were resolved there in turn.
    EXPECT_EQ(Rendered(*m_pActiveName), "customers|name|sales");
    EXPECT_EQ(Rendered(*m_pActiveCity), "|city|sales");
}

// Three ways a source view supplies a column: a select item with an alias in SetText7 is rendered
// with that alias, CustomerName; an output column is rendered with its name, total; and a star
// passes on the columns of the table behind it, so CustomerID arrives as customer_id.
TEST_F(CZxQueryInfoInDatabaseTest, ASourceViewOutputsItsAliasesAndTheColumnsOfItsStar)
{
    m_pActiveName->SetText7(u"CustomerName");
    m_pActive->AddColumn(u"Total", NewAlias(u"Total", u"total"));
    CTestQueryInfo* pAll = AddView(u"AllCustomers", u"all_customers");
    pAll->GetSources().SetAt(u"Customers", m_pCustomers->GetID());
    AddColumnRef(*pAll, u"", u"*");
    m_pTop->GetSources().SetAt(u"AllCustomers", pAll->GetID());

    SelectItemField* pAliased = AddColumnRef(*m_pTop, u"ActiveCustomers", u"Name");
    SelectItemField* pOutput = AddColumnRef(*m_pTop, u"", u"TOTAL");
    SelectItemField* pThroughStar = AddColumnRef(*m_pTop, u"AllCustomers", u"CustomerID");
    m_pTop->ResolveNames();

    EXPECT_EQ(Rendered(*pAliased), "active_customers|CustomerName|sales");
    EXPECT_EQ(Rendered(*pOutput), "|total|sales");
    EXPECT_EQ(Rendered(*pThroughStar), "all_customers|customer_id|sales");
}

// The children go when Text5 is empty and Text6 names a known column. City alone ends with 0
// children, while x with City and the unknown Nowhere each keep their one child.
TEST_F(CZxQueryInfoInDatabaseTest, KeptReferenceToAKnownColumnDropsItsChildren)
{
    struct CCase
    {
        const char16_t* pszText5;
        const char16_t* pszText6;
        int nExpectedChildren;
    };
    const CCase cases[] = {{u"", u"City", 0}, {u"x", u"City", 1}, {u"", u"Nowhere", 1}};
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(CString(c.pszText6).ToUtf8());
        auto* pKept = new SelectItemField();
        pKept->SetKind(SelectItem::KIND_FIELD_KEPT);
        pKept->SetText5(c.pszText5);
        pKept->SetText6(c.pszText6);
        pKept->AddChild(new SelectItem());
        m_pActive->GetOrderByList().AddTail(pKept);
        m_pActive->ResolveNames();
        EXPECT_EQ(pKept->GetChildren().GetCount(), c.nExpectedChildren);
    }
}

// An unqualified name passes when a source or the view's own output has it, or when it is yes or
// no in any case of letters. A qualifier that names a source ties the search to that source, so
// Customers.Yes fails although yes alone passes.
TEST_F(CZxQueryInfoInDatabaseTest, ReferenceCheckNeedsASelectedColumnOrABooleanConstant)
{
    struct CCase
    {
        const char16_t* pszQualifier;
        const char16_t* pszColumn;
        ZxTypeErrors nExpected;
    };
    const CCase cases[] = {
        {u"Customers", u"Name", 0},
        {u"", u"name", 0},
        {u"x", u"City", 0},     // an alias: any source may hold it
        {u"", u"Missing", 1},
        {u"Customers", u"Missing", 1},
        {u"", u"yes", 0},
        {u"", u"NO", 0},
        {u"Customers", u"Yes", 1},
        {u"Customers", u"*", 0},
        {u"", u"Total", 0},     // one of the view's own output columns
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(std::string(CString(c.pszQualifier).ToUtf8()) + "." + CString(c.pszColumn).ToUtf8());
        CTestQueryInfo view;
        view.SetDatabaseInfo(&m_database);
        view.GetSources().SetAt(u"Customers", m_pCustomers->GetID());
        view.AddColumn(u"Total", NewAlias(u"total", u"total"));
        view.AddFieldRef(c.pszQualifier, c.pszColumn);
        // Cleared first, so a 1 read afterwards was set by GetCorrect. The flag has to be read
        // after that call, which leaves it at 0 for a faulty view.
        view.SetViewFlag(0);
        EXPECT_EQ(view.GetCorrect(), c.nExpected);
        EXPECT_EQ(view.GetViewFlag(), c.nExpected == 0 ? 1 : 0);
    }
}

// A field can exist in the table and still fail when it is not selected. The view's output column
// has the same name, but the reference is qualified with Customers, so that column does not make
// it pass.
TEST_F(CZxQueryInfoInDatabaseTest, ReferenceToAnUnselectedColumnFailsEvenWhenAnOutputColumnHasItsName)
{
    CTestTableBuilder::AddField(*m_pCustomers, u"Unselected")->SetSelected(0);
    struct CCase
    {
        const char16_t* pszColumn;
        ZxTypeErrors nExpected;
    };
    const CCase cases[] = {{u"Unselected", 1}, {u"Name", 0}};
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(CString(c.pszColumn).ToUtf8());
        // Without sources the check looks at the qualified table only, not at its whole selection.
        CTestQueryInfo view;
        view.SetDatabaseInfo(&m_database);
        view.AddColumn(u"Unselected", NewAlias(u"Unselected", u"unselected"));
        view.AddFieldRef(u"Customers", c.pszColumn);
        EXPECT_EQ(view.GetCorrect(), c.nExpected);
    }
}

TEST_F(CZxQueryInfoInDatabaseTest, CheckWalksTheSourcesAndTheNestedQueries)
{
    EXPECT_EQ(m_pTop->GetCorrect(), 0);

    m_pCustomers->SetCorrect(101); // a warning of a source comes through...
    EXPECT_EQ(m_pTop->GetCorrect(), 101);
    EXPECT_EQ(m_pActive->GetCorrect(), 101);
    m_pCustomers->SetCorrect(7);   // ...and so does an error
    EXPECT_EQ(m_pTop->GetCorrect(), 7);
    m_pCustomers->SetCorrect(0);

    auto* pNested = new CTestQueryInfo();
    pNested->SetDatabaseInfo(&m_database);
    pNested->AddFieldRef(u"", u"Missing");
    m_pTop->GetSubQueries().AddTail(pNested);
    EXPECT_EQ(m_pTop->GetCorrect(), 1);
    // RemoveAll empties the list without deleting, so the query is taken out first and then
    // deleted by hand. The other order would leave a dangling pointer in the list.
    m_pTop->GetSubQueries().RemoveAll();
    delete pNested;

    m_pTop->GetSources().SetAt(u"Gone", u"{unknown}");
    EXPECT_EQ(m_pTop->GetCorrect(), 1);
    m_pTop->GetSources().RemoveKey(u"Gone");

    // An unselected source passes only when its name is found again as a column.
    m_pActive->SetSelected(0);
    EXPECT_EQ(m_pTop->GetCorrect(), 1);
    m_pActive->AddColumn(u"ActiveCustomers", NewAlias(u"activecustomers", u"x"));
    EXPECT_EQ(m_pTop->GetCorrect(), 0);
}

// The fixture makes TopCustomers read from ActiveCustomers, and this test adds the way back.
// Nowhere exists in no source, so a search for it goes all the way round. A walk that lost track
// of the views it is already in would recurse until the stack runs out.
TEST_F(CZxQueryInfoInDatabaseTest, ViewsUsingEachOtherInACircleEndEveryWalk)
{
    m_pActive->GetSources().SetAt(u"TopCustomers", m_pTop->GetID());
    AddColumnRef(*m_pTop, u"", u"Nowhere");
    AddColumnRef(*m_pTop, u"TopCustomers", u"Name");
    AddColumnRef(*m_pActive, u"", u"*");

    m_pTop->ResolveNames();
    EXPECT_EQ(m_pTop->GetCorrect(), 1);
    EXPECT_EQ(m_pActive->GetCorrect(), 1);
    EXPECT_EQ(m_pActive->GetFieldInfoBySrcName(u"Nowhere"), nullptr);
}

// The select list already has Name, yet the lookup gives null until a star is recorded. From then
// on it continues into the sources and returns the table's own field object, not a copy.
TEST_F(CZxQueryInfoInDatabaseTest, FieldBySrcNameGoesThroughTheSourcesOfAStar)
{
    EXPECT_EQ(m_pActive->GetFieldInfoBySrcName(u"Name"), nullptr); // no "*" and no output columns
    m_pActive->AddFieldRef(u"", u"*");
    EXPECT_EQ(m_pActive->GetFieldInfoBySrcName(u"city"), m_pCustomers->GetFieldInfoBySrcName(u"City"));
    EXPECT_EQ(m_pActive->GetFieldInfoBySrcName(u"Missing"), nullptr);
}

// The answer depends on the qualifiers as written. An unqualified Name that comes from a view does
// not count, nor does Customers, which names a table; activecustomers counts, as it names a view.
TEST_F(CZxQueryInfoInDatabaseTest, UsesQuerySourceWhenAQualifierNamesAView)
{
    EXPECT_EQ(m_pActive->UsesQuerySource(), 0);
    AddColumnRef(*m_pTop, u"", u"Name");
    EXPECT_EQ(m_pTop->UsesQuerySource(), 0);
    AddColumnRef(*m_pTop, u"activecustomers", u"Name");
    EXPECT_EQ(m_pTop->UsesQuerySource(), 1);
}
