/*
 * Tests what a database description keeps, hands down to its tables and views, and gives up when
 * it is saved, restored, cloned or configured from an earlier description. The helpers at the top
 * build descriptions from named tables and views, then flatten options, names and back links into
 * plain vectors, so that one comparison covers a whole object. Two fixtures hold the common
 * starting points: a database of two tables, and a fresh description next to a saved one. Pointers
 * returned by the helpers are borrowed from the database they were added to, so no test deletes
 * them. The last test limits how many table copies may succeed, to see that a copy failing midway
 * leaves nothing behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CLiveCount.h"
#include "CTestClassFactory.h"
#include "CTestDatabaseInfo.h"
#include "CTestFieldInfo.h"
#include "CTestForeignKeyInfo.h"
#include "CTestQueryInfo.h"
#include "CTestTableBuilder.h"
#include "CTestTableInfo.h"
#include "CZxFrameworkException.h"
#include "query/CZxQueryInfo.h"
#include "CZxSerializer.h"
#include "query/CZxUnionEntry.h"
#include "query/SelectItemSubQuery.h"
#include "SessionSerializer.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::UnorderedElementsAre;

namespace
{
// Every saved option and text of the database as "key=value" lines, for one-line comparisons
// with a readable difference.
std::vector<std::string> DescribeOptions(const CZxDatabaseInfo& database)
{
    // The order is part of the contract: the literal lists of defaults further down are compared
    // element by element, so an option added here has to be added at the same position there.
    const std::pair<const char*, int> values[] = {
        {"OverwriteDatabase", database.GetOverwriteDatabase()},
        {"CloseExistingConnections", database.GetCloseExistingConnections()},
        {"OverwriteTables", database.GetOverwriteTables()},
        {"AutoStructureUpdate", database.GetAutoStructureUpdate()},
        {"CreateLogsEnabled", database.GetCreateLogsEnabled()},
        {"CreateDiff", database.GetCreateDiff()},
        {"CreateUndiff", database.GetCreateUndiff()},
        {"BulkInsert", database.GetBulkInsert()},
        {"Quant", database.GetQuant()},
        {"CaseState", database.GetCaseState()},
        {"MaxThreads", database.GetMaxThreads()},
        {"MaxQuant", database.GetMaxQuant()},
        {"MaxBulk", database.GetMaxBulk()},
        {"UseHistoryCopyData", database.GetUseHistoryCopyData()},
        {"UseTriggersOnlyMaster", database.GetUseTriggersOnlyMaster()},
        {"BidirectionalSync", database.GetBidirectionalSync()},
        {"CleanHistoryAfterUse", database.GetCleanHistoryAfterUse()},
        {"WithTriggers", database.GetWithTriggers()},
        {"WithBidirectional", database.GetWithBidirectional()},
        {"HandleSelectedObjects", database.GetHandleSelectedObjects()},
        {"ThreadsCount", database.GetThreadsCount()},
        {"ChunkTable", database.GetChunkTable()},
        {"ChunkSizeMax", database.GetChunkSizeMax()},
    };
    std::vector<std::string> lines;
    for (const auto& [pszName, nValue] : values)
        lines.push_back(std::string(pszName) + "=" + std::to_string(nValue));
    lines.push_back("GarbageSymbols=" + database.GetGarbageSymbols().ToUtf8());
    lines.push_back("GarbageReplace=" + database.GetGarbageReplace().ToUtf8());
    lines.push_back("Version=" + database.GetVersion().ToUtf8());
    // SchemaName has to stay the last line. The clone and BuildNameMap tests take these lines as
    // their expectation and overwrite only back(), because the schema is the one text that does
    // not travel with the options.
    lines.push_back("SchemaName=" + database.GetSchemaName().ToUtf8());
    return lines;
}

// Sets every option and text to a value that is neither its construction nor its read default.
void SetUnusualOptions(CZxDatabaseInfo& database)
{
    // Each value in this function differs from what a new description starts with, for example
    // MaxThreads 7 against 1 and ChunkTable 0 against 1. An option that a copy or a restore
    // forgets therefore shows up as its default in DescribeOptions.
    database.SetCloseExistingConnections(1);
    database.SetOverwriteTables(1);
    database.SetAutoStructureUpdate(1);
    database.SetCreateLogsEnabled(1);
    database.SetCreateDiff(1);
    database.SetCreateUndiff(1);
    database.SetBulkInsert(0);
    database.SetQuant(1);
    database.SetCaseState(3);
    database.SetMaxThreads(7);
    database.SetMaxQuant(500);
    database.SetMaxBulk(250);
    database.SetUseHistoryCopyData(0);
    database.SetUseTriggersOnlyMaster(1);
    database.SetBidirectionalSync(1);
    database.SetCleanHistoryAfterUse(0);
    database.SetWithTriggers(1);
    database.SetWithBidirectional(1);
    database.SetHandleSelectedObjects(1);
    database.SetThreadsCount(4);
    database.SetChunkTable(0);
    database.SetChunkSizeMax(5000);
    // On a database that already has tables, this call also reaches down and sets OverwriteTable
    // on each of them. Tests that care about table flags have to account for that.
    database.SetOverwriteDatabase(1);
    database.SetGarbageSymbols(u"$#");
    database.SetGarbageReplace(u"_");
    database.SetVersion(u"11.5");
    database.SetSchemaName(u"SALES");
}

// Creates a table whose name and source name are equal and passes it to the database, which frees
// it. The returned pointer is for further setup and checks, and is good only as long as the
// database keeps the table. A test that needs the two names to differ changes one afterwards, as
// LookupsIgnoreCase does.
CTestTableInfo* AddTable(CZxDatabaseInfo& database, const char16_t* pszName)
{
    auto* pTable = new CTestTableInfo();
    pTable->SetName(pszName);
    pTable->SetSrcName(pszName);
    database.AddTable(pTable);
    return pTable;
}

// Works like AddTable for views. The source name matters here even where a test never looks it up,
// because Uses takes it as the key of a dependency.
CZxQueryInfo* AddQuery(CZxDatabaseInfo& database, const char16_t* pszName)
{
    auto* pQuery = new CTestQueryInfo();
    pQuery->SetName(pszName);
    pQuery->SetSrcName(pszName);
    database.AddQuery(pQuery);
    return pQuery;
}

// pQuery selects from pSource.
void Uses(CZxQueryInfo* pQuery, const CZxQueryInfo* pSource)
{
    // A dependency is an entry in the user's source map, from the source name of the used view to
    // its ID. Both have to be final before this call, since a later rename would not reach the
    // entry. SortQueries and QueryDependsOn are tested on these entries.
    pQuery->GetSources().SetAt(pSource->GetSrcName(), pSource->GetID());
}

// Keeps the list order, so ElementsAre on the result checks the order as well as the content. An
// empty list has a null head position and gives an empty vector.
template <class TYPE>
std::vector<std::string> Names(const CList<TYPE*>& lst)
{
    std::vector<std::string> names;
    POSITION pos = lst.GetHeadPosition();
    while (pos != nullptr)
        names.push_back(lst.GetNext(pos)->GetName().ToUtf8());
    return names;
}

// Collects the database each element points back to, one entry per element. Comparing with the
// owner's address shows that restored or cloned parts are linked to their new owner and not to the
// one they came from.
template <class TYPE>
std::vector<CZxDatabaseInfo*> Links(const CList<TYPE*>& lst)
{
    std::vector<CZxDatabaseInfo*> links;
    POSITION pos = lst.GetHeadPosition();
    while (pos != nullptr)
        links.push_back(lst.GetNext(pos)->GetDatabaseInfo());
    return links;
}

// Options, Common and Tables sections, all empty, as the oldest sessions could hold them.
void WriteEmptySections(CZxSerializer& serializer)
{
    // Each section is left before the next one is entered, so the three stand side by side with no
    // values in them. Reading them back makes every option fall to its read default.
    for (const char16_t* pszSection : {u"Options", u"Common", u"Tables"})
    {
        serializer.EnterSection(pszSection, TRUE);
        serializer.LeaveSection();
    }
}
} // namespace

// Pins two separate sets of defaults. A new description gets the first from its constructor, and a
// restored one gets the second for values its session does not hold. They differ on purpose of the
// test: BulkInsert is 1 when new but 0 when read, MaxQuant is 100 against 1, and ThreadsCount is
// -1 against 1. Changing one set must not move the other.
TEST(CZxDatabaseInfoTest, NewAndRestoredDescriptionsHaveTheirOwnDefaults)
{
    const std::vector<std::string> newDefaults = {
        "OverwriteDatabase=0", "CloseExistingConnections=0", "OverwriteTables=0", "AutoStructureUpdate=0",
        "CreateLogsEnabled=0", "CreateDiff=0", "CreateUndiff=0", "BulkInsert=1", "Quant=0", "CaseState=0",
        "MaxThreads=1", "MaxQuant=100", "MaxBulk=100", "UseHistoryCopyData=1", "UseTriggersOnlyMaster=0",
        "BidirectionalSync=0", "CleanHistoryAfterUse=1", "WithTriggers=0", "WithBidirectional=0",
        "HandleSelectedObjects=0", "ThreadsCount=-1", "ChunkTable=1", "ChunkSizeMax=200000",
        "GarbageSymbols=", "GarbageReplace=", "Version=", "SchemaName="};
    const std::vector<std::string> readDefaults = {
        "OverwriteDatabase=1", "CloseExistingConnections=0", "OverwriteTables=0", "AutoStructureUpdate=1",
        "CreateLogsEnabled=0", "CreateDiff=0", "CreateUndiff=0", "BulkInsert=0", "Quant=0", "CaseState=0",
        "MaxThreads=1", "MaxQuant=1", "MaxBulk=1", "UseHistoryCopyData=0", "UseTriggersOnlyMaster=0",
        "BidirectionalSync=0", "CleanHistoryAfterUse=0", "WithTriggers=0", "WithBidirectional=0",
        "HandleSelectedObjects=0", "ThreadsCount=1", "ChunkTable=1", "ChunkSizeMax=200000",
        "GarbageSymbols=", "GarbageReplace=", "Version=", "SchemaName="};

    CTestDatabaseInfo fresh;
    EXPECT_THAT(DescribeOptions(fresh), ElementsAreArray(newDefaults));
    EXPECT_EQ(fresh.GetSelected(), 1);
    EXPECT_EQ(fresh.GetTableCount(), 0);

    std::unique_ptr<CZxSerializer> pSerializer = CreateSessionSerializer();
    WriteEmptySections(*pSerializer);
    CTestDatabaseInfo restored;
    SetUnusualOptions(restored); // restoring replaces every option, whatever it was
    CTestClassFactory factory;
    restored.UnSerialize(pSerializer.get(), &factory);
    EXPECT_THAT(DescribeOptions(restored), ElementsAreArray(readDefaults));
}

// Writes a full description and reads it into another object through the same serializer. Here the
// schema name survives as well, unlike in a clone, because the option lines are compared with no
// exception for it.
TEST(CZxDatabaseInfoTest, SaveAndRestoreKeepOptionsTablesAndViews)
{
    CTestDatabaseInfo original;
    SetUnusualOptions(original);
    AddTable(original, u"Customers");
    // Deselected because a table starts out selected: a restore that lost the flag would bring
    // Orders back with 1.
    AddTable(original, u"Orders")->SetSelected(0);
    AddQuery(original, u"ActiveCustomers");
    std::unique_ptr<CZxSerializer> pSerializer = CreateSessionSerializer();
    original.Serialize(pSerializer.get());

    CTestDatabaseInfo restored;
    AddTable(restored, u"Stale"); // replaced by what was saved
    CTestClassFactory factory;
    restored.UnSerialize(pSerializer.get(), &factory);

    EXPECT_EQ(DescribeOptions(restored), DescribeOptions(original));
    EXPECT_THAT(Names(restored.GetTableInfos()), ElementsAre("Customers", "Orders"));
    EXPECT_THAT(Links(restored.GetTableInfos()), ElementsAre(&restored, &restored));
    EXPECT_EQ(restored.FindTable(u"Orders")->GetSelected(), 0);
    EXPECT_THAT(Names(restored.GetQueryInfos()), ElementsAre("ActiveCustomers"));
    EXPECT_THAT(Links(restored.GetQueryInfos()), ElementsAre(&restored));
}

// A missing view class costs only the views, while a missing table class stops the restore. The
// same saved data serves both halves; what changes is the factory in the first and the kind of the
// receiving database in the second.
TEST(CZxDatabaseInfoTest, RestoringNeedsATableClassButSkipsViewsWithoutOne)
{
    // A factory that knows the test kind's tables but no view class.
    class CNoViewsFactory : public CTestClassFactory
    {
    public:
        // Null is the factory's answer for a kind it has no view class for. UnSerialize has to
        // pass over the saved view then, leaving the query list empty and the tables intact.
        CZxQueryInfo* CreateQueryInfo(DBTypes /*nDBType*/) override { return nullptr; }
    };

    CTestDatabaseInfo original;
    AddTable(original, u"Customers");
    AddQuery(original, u"ActiveCustomers");
    std::unique_ptr<CZxSerializer> pSerializer = CreateSessionSerializer();
    original.Serialize(pSerializer.get());

    CTestDatabaseInfo restored;
    CNoViewsFactory noViews;
    restored.UnSerialize(pSerializer.get(), &noViews);
    EXPECT_THAT(Names(restored.GetTableInfos()), ElementsAre("Customers"));
    EXPECT_EQ(restored.GetQueryInfos().GetCount(), 0);

    // The class asked of the factory follows the kind of the description being restored, not the
    // kind that was saved. The data is unchanged, yet the restore throws instead of returning a
    // database without its tables.
    CTestDatabaseInfo otherKind(DB_ORACLE); // the test factory has no Oracle table class
    CTestClassFactory factory;
    EXPECT_THROW(otherKind.UnSerialize(pSerializer.get(), &factory), CZxFrameworkException);
}

// The SQL Server and DB2 scripts take workers (their writers put the chunks in order); other
// script kinds do not.
TEST(CZxDatabaseInfoTest, ThreadingNeedsAThreadedSourceAndADestinationThatTakesIt)
{
    struct CCase
    {
        DBTypes nSrc;
        DBTypes nDest;
        BOOL bExpected;
    };
    // Rows are paired so that one side decides. DB_MSSQL to DB_DB2_DUMP is TRUE and DB_DB2 to
    // DB_DB2_DUMP is FALSE, so there the source is what fails. DB_MSSQL is accepted as a source in
    // other rows, so its FALSE row turns on the destination. A server kind can play one role
    // without the other: DB_DB2 takes workers as a destination but does not feed them as a source.
    const CCase cases[] = {
        {DB_MSSQL, DB_DB2, TRUE},         {DB_MSSQL_AZURE, DB_DB2, TRUE},  {DB_MYSQL, DB_MSSQL, TRUE},
        {DB_INTERBASE, DB_MSSQL_AZURE, TRUE}, {DB_MSSQL, DB_DB2_DUMP, TRUE}, {DB_MSSQL, DB_MSSQL_DUMP, TRUE},
        {DB_DB2, DB_DB2_DUMP, FALSE}, {DB_MSSQL, static_cast<DBTypes>(10), FALSE},
        {DB_POSTGRESQL, static_cast<DBTypes>(22), FALSE}, {DB_DB2, DB_MSSQL, FALSE}, {DB_SQLITE, DB_SQLITE, FALSE},
        {DB_UNKNOWN, DB_MSSQL, FALSE},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nSrc) + " -> " + std::to_string(c.nDest));
        EXPECT_EQ(CZxDatabaseInfo::IsThreadingSupported(c.nSrc, c.nDest), c.bExpected);
    }
}

// A database of two tables, as a structure reader makes it.
class CZxDatabaseCascadeTest : public testing::Test
{
protected:
    // Both tables start selected and belong to m_database. The pointers only save the tests a
    // lookup.
    CZxDatabaseCascadeTest()
        : m_pCustomers(AddTable(m_database, u"Customers")), m_pOrders(AddTable(m_database, u"Orders"))
    {
    }

    // Has to be declared before the table pointers. Members are initialised in declaration order,
    // and the initialisers of the pointers already add tables to this object.
    CTestDatabaseInfo m_database;
    CTestTableInfo* m_pCustomers;
    CTestTableInfo* m_pOrders;
};

// The database's flag follows its tables like a logical OR. With both selected, deselecting
// Customers leaves it at 1; deselecting Orders too brings it to 0; selecting Orders alone raises
// it to 1 again. In the other direction, setting the flag on the database overwrites the flag of
// both tables.
TEST_F(CZxDatabaseCascadeTest, SelectionGoesDownToTablesAndComesBackUp)
{
    m_database.SetSelected(0);
    EXPECT_EQ(m_pCustomers->GetSelected(), 0);
    EXPECT_EQ(m_pOrders->GetSelected(), 0);
    EXPECT_EQ(m_database.GetSelected(), 0);

    m_database.SetSelected(1);
    EXPECT_EQ(m_pCustomers->GetSelected(), 1);
    EXPECT_EQ(m_pOrders->GetSelected(), 1);
    EXPECT_EQ(m_database.GetSelected(), 1);

    m_pCustomers->SetSelected(0);
    EXPECT_EQ(m_database.GetSelected(), 1);
    m_pOrders->SetSelected(0);
    EXPECT_EQ(m_database.GetSelected(), 0);
    m_pOrders->SetSelected(1);
    EXPECT_EQ(m_database.GetSelected(), 1);
}

// A table reports a change of its selection to the database, and the database is itself the one
// changing it here. It has to ignore those reports until its own pass over the tables is done.
TEST(CZxDatabaseInfoTest, TablesCallingBackDuringTheCascadeLeaveTheDatabaseAlone)
{
    // Notes the database's selection each time the database changes the table's.
    class CWatchingTableInfo : public CTestTableInfo
    {
    public:
        // The database is read after the base call, when any report from the table has already
        // been made. The table must have been added to a database before its selection changes,
        // because the override follows GetDatabaseInfo.
        void SetSelected(int bSelected) override
        {
            CTestTableInfo::SetSelected(bSelected);
            m_seen.push_back(GetDatabaseInfo()->GetSelected());
        }
        std::vector<int> m_seen;
    };

    CTestDatabaseInfo database;
    auto* pTable = new CWatchingTableInfo();
    database.AddTable(pTable);

    database.SetSelected(0);

    // The only table is already deselected at this moment, so a database that reacted to the
    // report would read 0. The recorded 1 shows that it still has its old value and takes the new
    // one once the cascade is over.
    EXPECT_THAT(pTable->m_seen, ElementsAre(1));
    EXPECT_EQ(database.GetSelected(), 0);
}

TEST_F(CZxDatabaseCascadeTest, OverwriteDatabaseSwitchedOnOverwritesEveryTable)
{
    // Truncating and overwriting exclude each other on a table. This flag is set first so that the
    // cascade has something to clear.
    m_pOrders->SetTruncateTable(1);

    m_database.SetOverwriteDatabase(1);
    EXPECT_EQ(m_pCustomers->GetOverwriteTable(), 1);
    EXPECT_EQ(m_pOrders->GetOverwriteTable(), 1);
    EXPECT_EQ(m_pOrders->GetTruncateTable(), 0);

    // The cascade works one way. Switching the option off changes the database alone, and the
    // tables keep the 1 they were given, so a caller who wants them back at 0 has to reset them
    // one by one.
    m_database.SetOverwriteDatabase(0);
    EXPECT_EQ(m_database.GetOverwriteDatabase(), 0);
    EXPECT_EQ(m_pCustomers->GetOverwriteTable(), 1);
    EXPECT_EQ(m_pOrders->GetOverwriteTable(), 1);
}

// Unlike OverwriteDatabase, this setter passes both values down, so 0 clears the mark on the
// tables again.
TEST_F(CZxDatabaseCascadeTest, TablesProcessedAllAtOnce)
{
    m_database.SetTablesProcessed(1);
    EXPECT_EQ(m_pCustomers->IsProcessed(), 1);
    EXPECT_EQ(m_pOrders->IsProcessed(), 1);
    m_database.SetTablesProcessed(0);
    EXPECT_EQ(m_pCustomers->IsProcessed(), 0);
    EXPECT_EQ(m_pOrders->IsProcessed(), 0);
}

TEST_F(CZxDatabaseCascadeTest, RetrieveIDsResolvesTheKeysOfEveryTable)
{
    // Both tables get a field of the same name. The two IDs differ, so a lookup in the wrong table
    // would put the wrong ID into the key and be caught below.
    CTestFieldInfo* pCustomerID = CTestTableBuilder::AddField(*m_pCustomers, u"CustomerID");
    CTestFieldInfo* pOrderCustomer = CTestTableBuilder::AddField(*m_pOrders, u"CustomerID");
    CTestForeignKeyInfo* pKey =
        CTestTableBuilder::AddForeignKey(*m_pOrders, u"FK_Customer", *m_pCustomers, {u"CustomerID"});
    // As read from a session: names only, the referenced table in another case.
    pKey->SetRefTableName(u"CUSTOMERS");
    // With the IDs blanked, RetrieveIDs has only names to work from. Whatever the builder filled
    // in cannot make the checks pass.
    pKey->SetRefTableID(CString());
    pKey->GetForeignKeyFieldInfo(0)->SetFieldID(CString());
    pKey->GetForeignKeyFieldInfo(0)->SetRefFieldID(CString());

    m_database.RetrieveIDs();

    EXPECT_EQ(pKey->GetRefTableID(), m_pCustomers->GetID());
    EXPECT_EQ(pKey->GetForeignKeyFieldInfo(0)->GetFieldID(), pOrderCustomer->GetID());
    EXPECT_EQ(pKey->GetForeignKeyFieldInfo(0)->GetRefFieldID(), pCustomerID->GetID());
}

TEST_F(CZxDatabaseCascadeTest, LookupsIgnoreCase)
{
    // Only the source name changes, the name stays Orders. FindTable goes by the name and so
    // returns null for dbo.Orders, while FindTableBySrcName finds the table under it.
    m_pOrders->SetSrcName(u"dbo.Orders");
    CZxQueryInfo* pView = AddQuery(m_database, u"OpenOrders");
    CString strOrdersID = m_pOrders->GetID();
    strOrdersID.MakeLower();
    CString strViewID = pView->GetID();
    strViewID.MakeLower();

    EXPECT_EQ(m_database.FindTable(u"customers"), m_pCustomers);
    EXPECT_EQ(m_database.FindTable(u"dbo.Orders"), nullptr);
    EXPECT_EQ(m_database.FindTableBySrcName(u"DBO.ORDERS"), m_pOrders);
    EXPECT_EQ(m_database.FindTableByID(strOrdersID), m_pOrders);
    EXPECT_EQ(m_database.FindQueryBySrcName(u"openorders"), pView);
    EXPECT_EQ(m_database.FindQueryByID(strViewID), pView);
    // Tables and views are searched separately: the ID of a table, valid as it is, finds nothing
    // among the views.
    EXPECT_EQ(m_database.FindQueryByID(strOrdersID), nullptr);
}

// Clone(1) copies the selected parts only and Clone(0) copies all. In both cases the result is a
// separate object tree that the caller owns, with IDs kept and addresses new. Options, log folder
// and name map come along, while the schema name starts empty.
TEST_F(CZxDatabaseCascadeTest, CloneOfTheSelectionKeepsOnlySelectedPartsLinkedToTheClone)
{
    SetUnusualOptions(m_database);
    m_database.SetLogsFolder(u"/var/log/orvane");
    m_database.GetNameMap().SetAt(u"old", u"new");
    m_pOrders->SetSelected(0);
    CZxQueryInfo* pKept = AddQuery(m_database, u"Kept");
    AddQuery(m_database, u"Dropped")->SetSelected(0);
    // The queries inside a union or a nested item are not in the database's own list. Cloning has
    // to descend into both places to link them to the clone, otherwise they would point at the
    // wrong database or at none.
    pKept->GetUnions().AddTail(new CZxUnionEntry(new CTestQueryInfo(), 1));
    pKept->GetNestedItems().AddTail(new SelectItemSubQuery(new CTestQueryInfo()));

    std::unique_ptr<CZxObjectInfo> pObject(m_database.Clone(1));
    auto& clone = static_cast<CZxDatabaseInfo&>(*pObject);

    EXPECT_EQ(clone.GetID(), m_database.GetID());
    EXPECT_EQ(clone.GetSchemaName(), CString());
    EXPECT_EQ(clone.GetLogsFolder(), CString(u"/var/log/orvane"));
    std::vector<std::string> expectedOptions = DescribeOptions(m_database);
    // The source has SALES here, so the clone's empty schema is the one line in which the two may
    // differ.
    expectedOptions.back() = "SchemaName=";
    EXPECT_EQ(DescribeOptions(clone), expectedOptions);
    CString strMapped;
    EXPECT_TRUE(clone.GetNameMap().Lookup(u"old", strMapped));

    ASSERT_EQ(clone.GetTableCount(), 1);
    // The same ID at a different address means a real copy that can still be matched with its
    // original.
    EXPECT_EQ(clone.GetTableInfos().GetHead()->GetID(), m_pCustomers->GetID());
    EXPECT_NE(clone.GetTableInfos().GetHead(), m_pCustomers);
    EXPECT_THAT(Links(clone.GetTableInfos()), ElementsAre(&clone));
    ASSERT_EQ(clone.GetQueryInfos().GetCount(), 1);
    CZxQueryInfo* pClonedView = clone.GetQueryInfos().GetHead();
    EXPECT_EQ(pClonedView->GetID(), pKept->GetID());
    EXPECT_EQ(pClonedView->GetDatabaseInfo(), &clone);
    ASSERT_EQ(pClonedView->GetUnions().GetCount(), 1);
    EXPECT_EQ(pClonedView->GetUnions().GetHead()->GetQueryInfo()->GetDatabaseInfo(), &clone);
    ASSERT_EQ(pClonedView->GetNestedItems().GetCount(), 1);
    // The cast is unchecked. It holds because the one nested item added above is a
    // SelectItemSubQuery, and the count is asserted first.
    const auto* pNested = static_cast<SelectItemSubQuery*>(pClonedView->GetNestedItems().GetHead());
    EXPECT_EQ(pNested->GetQueryInfo()->GetDatabaseInfo(), &clone);

    std::unique_ptr<CZxObjectInfo> pWhole(m_database.Clone(0));
    EXPECT_EQ(static_cast<CZxDatabaseInfo&>(*pWhole).GetTableCount(), 2);
    EXPECT_EQ(static_cast<CZxDatabaseInfo&>(*pWhole).GetQueryInfos().GetCount(), 2);
}

// A view has to be created after the views it selects from, so the used one moves ahead of its
// user. Views not involved keep their place: when A uses B, the list A, B, C becomes B, A, C. For
// A uses C and C uses B the result is B, C, A, which takes following the dependency through more
// than one step.
TEST(CZxDatabaseInfoTest, SortQueriesPutsUsedViewsFirst)
{
    struct CCase
    {
        const char* pszTitle;
        // pairs of (user, used) as positions in the list A, B, C
        std::vector<std::pair<int, int>> uses;
        std::vector<std::string> expected;
    };
    const CCase cases[] = {
        {"no dependency keeps the order", {}, {"A", "B", "C"}},
        {"A uses B", {{0, 1}}, {"B", "A", "C"}},
        {"a chain A uses B uses C", {{0, 1}, {1, 2}}, {"C", "B", "A"}},
        {"A uses C, C uses B", {{0, 2}, {2, 1}}, {"B", "C", "A"}},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszTitle);
        CTestDatabaseInfo database;
        // Elements of a braced list are evaluated from left to right, so the views enter the
        // database as A, B, C and the index pairs of a case match their positions.
        CZxQueryInfo* views[] = {AddQuery(database, u"A"), AddQuery(database, u"B"), AddQuery(database, u"C")};
        for (const auto& [nUser, nUsed] : c.uses)
            Uses(views[nUser], views[nUsed]);

        database.SortQueries();

        EXPECT_EQ(Names(database.GetQueryInfos()), c.expected);
    }
}

// A uses B, B uses C and C uses A, so no order can satisfy all three. The sort must still end, and
// must neither lose a view nor list one twice. Within the circle no order is required.
TEST(CZxDatabaseInfoTest, SortQueriesFinishesOnViewsUsingEachOtherInACircle)
{
    CTestDatabaseInfo database;
    CZxQueryInfo* pA = AddQuery(database, u"A");
    CZxQueryInfo* pB = AddQuery(database, u"B");
    CZxQueryInfo* pC = AddQuery(database, u"C");
    CZxQueryInfo* pD = AddQuery(database, u"D");
    Uses(pA, pB);
    Uses(pB, pC);
    Uses(pC, pA);
    Uses(pD, pA);

    database.SortQueries();

    std::vector<std::string> names = Names(database.GetQueryInfos());
    EXPECT_EQ(names.size(), 4u);
    EXPECT_THAT(names, UnorderedElementsAre("A", "B", "C", "D"));
    // D stands outside the circle, so it still comes after the view it uses.
    EXPECT_LT(std::find(names.begin(), names.end(), "A"), std::find(names.begin(), names.end(), "D"));
}

TEST(CZxDatabaseInfoTest, DependencyThroughANestedQueryCountsExceptForOracle)
{
    const DBTypes kinds[] = {DB_TEST_KIND, DB_ORACLE};
    for (DBTypes nKind : kinds)
    {
        SCOPED_TRACE(nKind);
        CTestDatabaseInfo database(nKind);
        CZxQueryInfo* pOuter = AddQuery(database, u"Outer");
        CZxQueryInfo* pInner = AddQuery(database, u"Inner");
        CZxQueryInfo* pUnrelated = AddQuery(database, u"Unrelated");
        // This query is never added to the database. It belongs to the nested item that receives
        // it, and it is reachable only by searching the items of pOuter.
        auto* pNested = new CZxQueryInfo();
        Uses(pNested, pInner);
        pOuter->GetNestedItems().AddTail(new SelectItemSubQuery(pNested));

        // A view without sources of its own is not searched further.
        EXPECT_FALSE(database.QueryDependsOn(pOuter, pInner));
        // One source of its own, even an unrelated one, is enough for the nested items of pOuter
        // to be searched. The same question about pInner is asked before and after this line, and
        // for DB_TEST_KIND the answer turns from FALSE to TRUE.
        Uses(pOuter, pUnrelated);
        // The comparison with FALSE turns the BOOL into a bool, so any nonzero result matches the
        // expectation.
        EXPECT_EQ(database.QueryDependsOn(pOuter, pInner) != FALSE, nKind != DB_ORACLE);
        EXPECT_TRUE(database.QueryDependsOn(pOuter, pUnrelated));
        EXPECT_FALSE(database.QueryDependsOn(pInner, pOuter));
    }
}

// A freshly read description and an earlier one of the same database, whose settings a session
// run takes over.
class CZxBuildNameMapTest : public testing::Test
{
protected:
    // BuildNameMap is called on this one and changes it. The saved description is passed in as the
    // source of the settings.
    CTestDatabaseInfo m_fresh;
    CTestDatabaseInfo m_saved;
};

// The name maps are merged with the saved side winning. Key a is in both and ends as saved, b
// comes in from the saved map, and c, known only to the fresh map, stays fresh. The name and the
// schema describe what was just read, so they are not replaced.
TEST_F(CZxBuildNameMapTest, TakesOverTheSavedOptionsButNotTheSchemaOrIdentity)
{
    SetUnusualOptions(m_saved);
    m_saved.SetName(u"Saved");
    m_saved.GetNameMap().SetAt(u"a", u"saved");
    m_saved.GetNameMap().SetAt(u"b", u"saved");
    m_fresh.SetSchemaName(u"DBO");
    m_fresh.SetName(u"Fresh");
    m_fresh.GetNameMap().SetAt(u"a", u"fresh");
    m_fresh.GetNameMap().SetAt(u"c", u"fresh");

    m_fresh.BuildNameMap(&m_saved, DB_TEST_KIND);

    std::vector<std::string> expected = DescribeOptions(m_saved);
    expected.back() = "SchemaName=DBO";
    EXPECT_EQ(DescribeOptions(m_fresh), expected);
    EXPECT_EQ(m_fresh.GetName(), CString(u"Fresh"));
    CString strValue;
    for (const char16_t* pszKey : {u"a", u"b"})
    {
        ASSERT_TRUE(m_fresh.GetNameMap().Lookup(pszKey, strValue));
        EXPECT_EQ(strValue, CString(u"saved"));
    }
    ASSERT_TRUE(m_fresh.GetNameMap().Lookup(u"c", strValue));
    EXPECT_EQ(strValue, CString(u"fresh"));
}

TEST(CZxDatabaseInfoTest, BuildNameMapConfiguresKnownTablesAndSelectsNewOnesByAutoStructureUpdate)
{
    struct CCase
    {
        const char* pszTitle;
        int bAutoStructureUpdate;
        int bOverwriteTables;
        int bSavedCopiesData; // whether a selected saved table copies rows
        // Taken over as a plain option: it does not overwrite the tables on its way in.
        int bOverwriteDatabase;
        // the new table's Selected, CopyStructure, CopyData, OverwriteTable
        std::vector<int> expectedNew;
    };
    // The first row shows that AutoStructureUpdate decides alone: with it off, a new table stays
    // deselected with all flags at 0, even though OverwriteTables is 1. With it on, CopyData
    // follows the selected saved table and OverwriteTable follows OverwriteTables. The last row
    // has OverwriteDatabase at 1 and still expects OverwriteTable 0.
    const CCase cases[] = {
        {"update off", 0, 1, 1, 0, {0, 0, 0, 0}},
        {"update on", 1, 0, 1, 0, {1, 1, 1, 0}},
        {"update on, saved tables copy structure only", 1, 0, 0, 0, {1, 1, 0, 0}},
        {"update on, overwrite tables", 1, 1, 1, 0, {1, 1, 1, 1}},
        {"update on, saved database overwritten", 1, 0, 1, 1, {1, 1, 1, 0}},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszTitle);
        CTestDatabaseInfo fresh;
        AddTable(fresh, u"customers");
        CTestTableInfo* pNew = AddTable(fresh, u"Invoices");
        CTestDatabaseInfo saved;
        saved.SetAutoStructureUpdate(c.bAutoStructureUpdate);
        saved.SetOverwriteTables(c.bOverwriteTables);
        // Set while the saved database has no tables, so its cascade touches none of those added
        // below.
        saved.SetOverwriteDatabase(c.bOverwriteDatabase);
        AddTable(saved, u"Customers")->SetSelected(0);
        AddTable(saved, u"Orders")->SetCopyData(c.bSavedCopiesData);
        // Orders is the only saved table left selected, since Customers and Dropped are both
        // switched off. Its CopyData is therefore the one that a new table follows.
        AddTable(saved, u"Dropped");
        saved.FindTable(u"Dropped")->SetSelected(0);

        fresh.BuildNameMap(&saved, DB_TEST_KIND);

        // Configuring adds no tables: Orders and Dropped exist only in the saved description and
        // do not appear here. The known table is matched without regard to case, so customers
        // takes the deselected state of Customers.
        EXPECT_EQ(fresh.GetTableCount(), 2);
        EXPECT_EQ(fresh.FindTable(u"Customers")->GetSelected(), 0);
        EXPECT_EQ(fresh.GetOverwriteDatabase(), c.bOverwriteDatabase);
        EXPECT_EQ((std::vector<int>{pNew->GetSelected(), pNew->GetCopyStructure(), pNew->GetCopyData(),
                                    pNew->GetOverwriteTable()}),
                  c.expectedNew);
    }
}

// A source that lost tables (or whose catalog reads as empty) must not make a run copy nothing
// in silence: the selected tables it lacks are kept by name, through Clone to the run's copy.
TEST_F(CZxBuildNameMapTest, SelectedSavedTablesTheFreshOneLacksAreKeptByName)
{
    AddTable(m_fresh, u"customers");
    AddTable(m_saved, u"Customers");
    AddTable(m_saved, u"Orders");
    AddTable(m_saved, u"Dropped")->SetSelected(0);

    m_fresh.BuildNameMap(&m_saved, DB_TEST_KIND);

    // Customers is found under another case and Dropped was not selected, so of the three saved
    // tables only Orders counts as missing.
    EXPECT_EQ(m_fresh.GetMissingTables(), std::vector<CString>{u"Orders"});
    const std::unique_ptr<CZxDatabaseInfo> pClone(static_cast<CZxDatabaseInfo*>(m_fresh.Clone(0)));
    EXPECT_EQ(pClone->GetMissingTables(), std::vector<CString>{u"Orders"});
    // A later configuration from a description that has them all forgets them.
    AddTable(m_fresh, u"Orders");
    // The list is built anew on each call. If it were only appended to, Orders would still be
    // reported after the table has come back.
    m_fresh.BuildNameMap(&m_saved, DB_TEST_KIND);
    EXPECT_TRUE(m_fresh.GetMissingTables().empty());
}

// The saved state passes through a serializer first, so the views are configured from a restored
// description, as in a session run. A view the saved description does not know stays in the fresh
// one and is only deselected, which is why pNewView can still be read at the end.
TEST_F(CZxBuildNameMapTest, ViewsTakeOverTheirSavedStateAndUnknownViewsAreDropped)
{
    AddQuery(m_saved, u"Kept")->SetLowerCase(CZxObjectInfo::CASE_LOWER);
    AddQuery(m_saved, u"Deselected")->SetSelected(0);
    std::unique_ptr<CZxSerializer> pSerializer = CreateSessionSerializer();
    m_saved.Serialize(pSerializer.get());
    CTestDatabaseInfo restored;
    CTestClassFactory factory;
    restored.UnSerialize(pSerializer.get(), &factory);
    CZxQueryInfo* pKept = AddQuery(m_fresh, u"Kept");
    CZxQueryInfo* pDeselected = AddQuery(m_fresh, u"Deselected");
    CZxQueryInfo* pNewView = AddQuery(m_fresh, u"NewView");

    m_fresh.BuildNameMap(&restored, DB_TEST_KIND);

    EXPECT_EQ(pKept->GetSelected(), 1);
    EXPECT_EQ(pKept->GetLowerCase(), CZxObjectInfo::CASE_LOWER);
    EXPECT_EQ(pDeselected->GetSelected(), 0);
    EXPECT_EQ(pNewView->GetSelected(), 0);
}

namespace
{
// A table whose copies can be made to fail.
class CCountedTable : public CTestTableInfo
{
public:
    // Creating a table this way copies no CLiveCount, so filling the original database does not
    // use up the allowance set later.
    CCountedTable() = default;
    // Copying m_count is the step that can throw. It comes after the base part is built, so a
    // failure hits a table that is already partly constructed.
    CCountedTable(const CCountedTable& other, int bOnlySelected)
        : CTestTableInfo(other, bOnlySelected), m_count(other.m_count)
    {
    }

    // The override is needed for the database copy to produce tables of this class. The inherited
    // Clone knows nothing of m_count, and no copy would be counted or fail.
    CZxObjectInfo* Clone(int bOnlySelected) const override { return new CCountedTable(*this, bOnlySelected); }

private:
    CLiveCount m_count;
};
} // namespace

TEST(CZxDatabaseInfoCopyTest, CopyFailingHalfwayFreesTheTablesItCopied)
{
    CTestDatabaseInfo database;
    for (int nTable = 0; nTable < 3; ++nTable)
        database.AddTable(new CCountedTable());
    // Taken after the three originals exist and before any copying, so it counts what must remain
    // afterwards.
    const int nLive = CLiveCount::GetLive();

    // Two of the three tables copy and the third throws. The constructor of the copy does not
    // finish, so the destructor of that object never runs, and the two finished tables have to be
    // released while the exception passes through.
    CLiveCount::AllowCopies(2);
    EXPECT_THROW(CTestDatabaseInfo copy(database, 0), std::bad_alloc);
    // The allowance is static and outlives this test. Without the reset, later copies in the same
    // process would fail too.
    CLiveCount::AllowAllCopies();
    EXPECT_EQ(CLiveCount::GetLive(), nLive);
}
