/*
 * Checks how a table's copy, overwrite, modify and sync options, its selection, its parts and its
 * filter depend on each other. Options puts the selection and all options on one line, so an
 * unexpected side effect of a setter fails the comparison too. COrdersDatabase supplies the common
 * data, CKeyTable the cases for choosing a key index, and CConfiguredOrders a saved table to take
 * over. The store fixture writes a table through a serializer and reads it back with a class
 * factory. The setters act on each other, so the order of the calls is part of many cases.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CSerializerProbe.h"
#include "CTestClassFactory.h"
#include "CTestDatabaseInfo.h"
#include "CTestFieldInfo.h"
#include "CTestFilterInfo.h"
#include "CTestFilterItemInfo.h"
#include "CTestForeignKeyInfo.h"
#include "CTestIndexInfo.h"
#include "CTestTableBuilder.h"
#include "CTestTableInfo.h"
#include "CZxFrameworkException.h"
#include "CZxSerializer.h"
#include "values/CZxVariant.h"
#include "SessionSerializer.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace
{
// The selection and the twelve options, in the order the table saves them.
std::string Options(const CZxTableInfo& table)
{
    // These are the values the getters present. CI and CFK read 0 for a table without indexes or
    // keys even while the stored options are on, so equal lines do not prove equal stored options.
    const std::pair<const char*, int> values[] = {
        {"Sel", table.GetSelected()},           {"CS", table.GetCopyStructure()},
        {"CI", table.GetCopyIndexes()},         {"CFK", table.GetCopyForeignKeys()},
        {"CD", table.GetCopyData()},            {"OT", table.GetOverwriteTable()},
        {"TT", table.GetTruncateTable()},       {"MF", table.GetModifyFields()},
        {"MI", table.GetModifyIndexes()},       {"MFK", table.GetModifyForeignKeys()},
        {"SI", table.GetSyncInsert()},          {"SU", table.GetSyncUpdate()},
        {"SD", table.GetSyncDrop()},
    };
    std::string strText;
    for (const auto& [pszName, nValue] : values)
        strText += (strText.empty() ? "" : " ") + std::string(pszName) + "=" + std::to_string(nValue);
    return strText;
}

template <class T>
std::vector<std::string> Names(const CList<T*>& list)
{
    std::vector<std::string> arrNames;
    POSITION pos = list.GetHeadPosition();
    while (pos != nullptr)
        arrNames.push_back(list.GetNext(pos)->GetName().ToUtf8());
    return arrNames;
}

// An empty list gives true, so the callers check the names or the count of the parts as well.
template <class T>
bool AllLinkedTo(const CList<T*>& list, const CZxTableInfo* pTable)
{
    POSITION pos = list.GetHeadPosition();
    while (pos != nullptr)
        if (list.GetNext(pos)->GetTable() != pTable)
            return false;
    return true;
}

std::vector<std::string> ConditionFields(const CZxFilterInfo* pFilter)
{
    std::vector<std::string> arrFields;
    POSITION pos = pFilter->GetConditions().GetHeadPosition();
    while (pos != nullptr)
        arrFields.push_back(pFilter->GetConditions().GetNext(pos)->GetFieldID().ToUtf8());
    return arrFields;
}

// Every condition compares its field with 1 and is joined by AND, because the tests look only at
// the field references and the SQL text. Callers often pass the pointer of the temporary result to
// SetFilter; that filter is gone at the end of the statement, so SetFilter has to copy it.
std::unique_ptr<CTestFilterInfo> MakeFilter(std::initializer_list<const char16_t*> fields, const char16_t* pszSQL = u"",
                                            DBTypes nDBType = DB_TEST_KIND)
{
    auto pFilter = std::make_unique<CTestFilterInfo>(nDBType);
    for (const char16_t* pszField : fields)
        pFilter->GetConditions().AddTail(new CTestFilterItemInfo(pszField, CZxFilterItemInfo::COND_EQUAL,
                                                                 CZxVariant(1, DT_NUMBER), CZxFilterItemInfo::JOIN_AND));
    pFilter->SetSQLQuery(pszSQL);
    return pFilter;
}
} // namespace

TEST(CZxTableInfoDefaultsTest, NewTableCopiesAndSynchronizesEverything)
{
    CTestTableInfo table;
    // Without indexes or keys there is nothing to copy of them, whatever the options say.
    EXPECT_EQ(Options(table), "Sel=1 CS=1 CI=0 CFK=0 CD=1 OT=0 TT=0 MF=0 MI=0 MFK=0 SI=1 SU=1 SD=1");
    EXPECT_EQ(table.GetChunkSize(), 200000);
    EXPECT_EQ(table.GetFilter(), nullptr);
    EXPECT_EQ(table.GetDatabaseInfo(), nullptr);
    EXPECT_EQ(table.IsProcessed(), 0);

    CTestTableInfo other;
    // An index without columns is enough. No option is set here: the getter turns from 0 to 1
    // because the table now has an index and the stored option was on from the start.
    CTestTableBuilder::AddIndex(table, u"IX", {});
    CTestTableBuilder::AddForeignKey(table, u"FK", other);
    EXPECT_EQ(table.GetCopyIndexes(), 1);
    EXPECT_EQ(table.GetCopyForeignKeys(), 1);
}

TEST(CZxTableInfoDefaultsTest, NullPartIsRefused)
{
    CTestTableInfo table;
    EXPECT_THROW(table.AddField(nullptr), CZxFrameworkException);
    EXPECT_THROW(table.AddIndex(nullptr), CZxFrameworkException);
    EXPECT_THROW(table.AddForeignKey(nullptr), CZxFrameworkException);
}

// A database with the table Orders (fields Id and Name, a primary key, a key to Customers) and
// the table Customers (field Id).
struct COrdersDatabase
{
    // Customers comes first because the key of Orders refers to it. Both tables have a field
    // called Id, so a test can tell whether a lookup used the right table. The 0 after Id makes it
    // not nullable, and the two ones make the index primary and unique.
    COrdersDatabase()
    {
        m_pCustomers = AddTable(u"Customers");
        CTestTableBuilder::AddField(*m_pCustomers, u"Id", 0);
        m_pOrders = AddTable(u"Orders");
        m_pId = CTestTableBuilder::AddField(*m_pOrders, u"Id", 0);
        m_pName = CTestTableBuilder::AddField(*m_pOrders, u"Name");
        m_pIndex = CTestTableBuilder::AddIndex(*m_pOrders, u"PK_Orders", {u"Id"}, 1, 1);
        m_pKey = CTestTableBuilder::AddForeignKey(*m_pOrders, u"FK_Customer", *m_pCustomers, {u"Id"});
    }

    CTestTableInfo* AddTable(const char16_t* pszName)
    {
        auto* pTable = new CTestTableInfo();
        pTable->SetName(pszName);
        pTable->SetSrcName(pszName);
        m_database.AddTable(pTable);
        return pTable;
    }

    CTestDatabaseInfo m_database;
    CTestTableInfo* m_pCustomers = nullptr;
    CTestTableInfo* m_pOrders = nullptr;
    CTestFieldInfo* m_pId = nullptr;
    CTestFieldInfo* m_pName = nullptr;
    CTestIndexInfo* m_pIndex = nullptr;
    CTestForeignKeyInfo* m_pKey = nullptr;
};

// The data sits in a plain struct beside the fixture so that table-driven tests can also build a
// fresh copy for each case inside their loop.
class CZxTableInDatabaseTest : public testing::Test, public COrdersDatabase
{
};

// Overwriting a table needs its structure and excludes truncating, modifying and synchronizing.
// Turning the structure off also turns off indexes, keys, overwrite, truncate and modify, but the
// sync options follow the rows and stay on until CopyData goes. A refused setter leaves the
// options as they are and reports nothing. When the whole database is overwritten, the structure
// and the rows go together, and overwriting the table cannot be turned off alone.
TEST(CZxTableInfoOptionsTest, SettersKeepTheRules)
{
    struct CCase
    {
        const char* pszName;
        int bOverwriteDatabase;
        std::function<void(CZxTableInfo&)> fnAct;
        const char* pszExpected;
    };
    const CCase cases[] = {
        {"OverwriteTable clears truncate, modify and sync", 0,
         [](CZxTableInfo& t) {
             t.SetTruncateTable(1);
             t.SetModifyFields(1);
             t.SetModifyIndexes(1);
             t.SetModifyForeignKeys(1);
             t.SetOverwriteTable(1);
         },
         "Sel=1 CS=1 CI=1 CFK=1 CD=1 OT=1 TT=0 MF=0 MI=0 MFK=0 SI=0 SU=0 SD=0"},
        {"modify options are taken without OverwriteTable", 0,
         [](CZxTableInfo& t) {
             t.SetModifyFields(1);
             t.SetModifyIndexes(1);
             t.SetModifyForeignKeys(1);
         },
         "Sel=1 CS=1 CI=1 CFK=1 CD=1 OT=0 TT=0 MF=1 MI=1 MFK=1 SI=1 SU=1 SD=1"},
        {"modify options refused under OverwriteTable", 0,
         [](CZxTableInfo& t) {
             t.SetOverwriteTable(1);
             t.SetModifyFields(1);
             t.SetModifyIndexes(1);
             t.SetModifyForeignKeys(1);
         },
         "Sel=1 CS=1 CI=1 CFK=1 CD=1 OT=1 TT=0 MF=0 MI=0 MFK=0 SI=0 SU=0 SD=0"},
        {"ModifyIndexes refused when indexes are not copied", 0,
         [](CZxTableInfo& t) {
             t.SetCopyIndexes(0);
             t.SetModifyIndexes(1);
         },
         "Sel=1 CS=1 CI=0 CFK=1 CD=1 OT=0 TT=0 MF=0 MI=0 MFK=0 SI=1 SU=1 SD=1"},
        {"OverwriteTable refused without CopyStructure", 0,
         [](CZxTableInfo& t) {
             t.SetCopyStructure(0);
             t.SetOverwriteTable(1);
         },
         "Sel=1 CS=0 CI=0 CFK=0 CD=1 OT=0 TT=0 MF=0 MI=0 MFK=0 SI=1 SU=1 SD=1"},
        {"CopyIndexes refused without CopyStructure", 0,
         [](CZxTableInfo& t) {
             // The index option cannot come back alone: with the structure off, the call has no
             // effect and CI stays 0.
             t.SetCopyStructure(0);
             t.SetCopyIndexes(1);
         },
         "Sel=1 CS=0 CI=0 CFK=0 CD=1 OT=0 TT=0 MF=0 MI=0 MFK=0 SI=1 SU=1 SD=1"},
        {"CopyStructure off clears overwrite, truncate and modify", 0,
         [](CZxTableInfo& t) {
             t.SetTruncateTable(1);
             t.SetModifyFields(1);
             t.SetCopyStructure(0);
         },
         "Sel=1 CS=0 CI=0 CFK=0 CD=1 OT=0 TT=0 MF=0 MI=0 MFK=0 SI=1 SU=1 SD=1"},
        {"CopyData off clears sync", 0, [](CZxTableInfo& t) { t.SetCopyData(0); },
         "Sel=1 CS=1 CI=1 CFK=1 CD=0 OT=0 TT=0 MF=0 MI=0 MFK=0 SI=0 SU=0 SD=0"},
        {"OverwriteTable kept under OverwriteDatabase", 1, [](CZxTableInfo& t) { t.SetOverwriteTable(0); },
         "Sel=1 CS=1 CI=1 CFK=1 CD=1 OT=1 TT=0 MF=0 MI=0 MFK=0 SI=0 SU=0 SD=0"},
        {"CopyStructure off under OverwriteDatabase drops the rows too", 1, [](CZxTableInfo& t) { t.SetCopyStructure(0); },
         "Sel=0 CS=0 CI=0 CFK=0 CD=0 OT=0 TT=0 MF=0 MI=0 MFK=0 SI=0 SU=0 SD=0"},
        {"CopyData on under OverwriteDatabase brings the structure back", 1,
         [](CZxTableInfo& t) {
             // The first call takes the rows along and unselects the table. The second brings back
             // both, together with overwrite, so the line ends the same as before the two calls.
             t.SetCopyStructure(0);
             t.SetCopyData(1);
         },
         "Sel=1 CS=1 CI=1 CFK=1 CD=1 OT=1 TT=0 MF=0 MI=0 MFK=0 SI=0 SU=0 SD=0"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CTestDatabaseInfo database;
        auto* pTable = new CTestTableInfo();
        database.AddTable(pTable);
        CTestTableBuilder::AddField(*pTable, u"Id");
        CTestTableBuilder::AddIndex(*pTable, u"IX", {u"Id"});
        CTestTableBuilder::AddForeignKey(*pTable, u"FK", *pTable);
        // Set once the table has its parts and before the case acts, so that the setters under
        // test already see the database's option.
        database.SetOverwriteDatabase(c.bOverwriteDatabase);

        c.fnAct(*pTable);

        EXPECT_EQ(Options(*pTable), c.pszExpected);
    }
}

// The steps build on each other. With Id off, Name still keeps the rows; with Name off too, CD
// falls to 0 while the index and the key still hold the structure. When the key goes last, nothing
// is selected and the table leaves the selection. Going back, a field restores structure and rows,
// but an index restores only the structure. The sync options do not move at any step.
TEST_F(CZxTableInDatabaseTest, SelectionOfThePartsDrivesTheTable)
{
    struct CStep
    {
        CZxObjectInfo* pPart;
        int bSelected;
        const char* pszExpected;
    };
    const CStep steps[] = {
        {m_pId, 0, "Sel=1 CS=1 CI=1 CFK=1 CD=1 OT=0 TT=0 MF=0 MI=0 MFK=0 SI=1 SU=1 SD=1"},
        {m_pName, 0, "Sel=1 CS=1 CI=1 CFK=1 CD=0 OT=0 TT=0 MF=0 MI=0 MFK=0 SI=1 SU=1 SD=1"},
        {m_pIndex, 0, "Sel=1 CS=1 CI=0 CFK=1 CD=0 OT=0 TT=0 MF=0 MI=0 MFK=0 SI=1 SU=1 SD=1"},
        {m_pKey, 0, "Sel=0 CS=0 CI=0 CFK=0 CD=0 OT=0 TT=0 MF=0 MI=0 MFK=0 SI=1 SU=1 SD=1"},
        // One field back brings both copy options back.
        {m_pName, 1, "Sel=1 CS=1 CI=0 CFK=0 CD=1 OT=0 TT=0 MF=0 MI=0 MFK=0 SI=1 SU=1 SD=1"},
        {m_pName, 0, "Sel=0 CS=0 CI=0 CFK=0 CD=0 OT=0 TT=0 MF=0 MI=0 MFK=0 SI=1 SU=1 SD=1"},
        // An index alone is structure without rows.
        {m_pIndex, 1, "Sel=1 CS=1 CI=1 CFK=0 CD=0 OT=0 TT=0 MF=0 MI=0 MFK=0 SI=1 SU=1 SD=1"},
    };
    // Customers is taken out first, so the selection of the database depends on Orders alone and
    // has to follow it at each step.
    m_pCustomers->SetSelected(0);
    for (const CStep& step : steps)
    {
        SCOPED_TRACE(step.pPart->GetName().ToUtf8() + " selected " + std::to_string(step.bSelected));
        step.pPart->SetSelected(step.bSelected);
        EXPECT_EQ(Options(*m_pOrders), step.pszExpected);
        EXPECT_EQ(m_database.GetSelected(), m_pOrders->GetSelected());
    }
}

// The loop runs 0 before 1, so the second pass starts with every part off and has to turn each one
// back on.
TEST_F(CZxTableInDatabaseTest, SelectingTheTableSelectsEveryPart)
{
    for (const int bSelected : {0, 1})
    {
        SCOPED_TRACE(bSelected);
        m_pOrders->SetSelected(bSelected);
        const std::vector<int> arrParts = {m_pId->GetSelected(), m_pName->GetSelected(), m_pIndex->GetSelected(),
                                           m_pKey->GetSelected()};
        EXPECT_EQ(arrParts, std::vector<int>(4, bSelected));
        EXPECT_EQ(m_pOrders->GetCopyStructure(), bSelected);
        EXPECT_EQ(m_pOrders->GetCopyData(), bSelected);
        EXPECT_EQ(m_pOrders->GetSelected(), bSelected);
    }
}

// Copied rows still need their fields, so turning the structure off drops only the index and the
// key. When the rows go as well, nothing needs the fields and the table is no longer selected.
TEST_F(CZxTableInDatabaseTest, StructureOffKeepsTheFieldsOfCopiedRows)
{
    m_pOrders->SetCopyStructure(0);

    EXPECT_EQ(m_pId->GetSelected(), 1);
    EXPECT_EQ(m_pName->GetSelected(), 1);
    EXPECT_EQ(m_pIndex->GetSelected(), 0);
    EXPECT_EQ(m_pKey->GetSelected(), 0);

    m_pOrders->SetCopyData(0);

    EXPECT_EQ(m_pId->GetSelected(), 0);
    EXPECT_EQ(m_pOrders->GetSelected(), 0);
}

// Conditions on columns the table lacks are dropped. Columns match without regard to case, and the
// condition keeps its spelling, so NAME stays NAME. A filter left with neither conditions nor SQL
// text is not kept at all, and GetFilter gives null.
TEST_F(CZxTableInDatabaseTest, SetFilterKeepsOnlyConditionsOnColumnsOfTheTable)
{
    struct CCase
    {
        const char* pszName;
        std::initializer_list<const char16_t*> fields;
        const char16_t* pszSQL;
        bool bKept;
        std::vector<std::string> arrKept;
    };
    const CCase cases[] = {
        {"all columns exist", {u"Id", u"NAME"}, u"", true, {"Id", "NAME"}},
        {"a missing column is dropped", {u"Missing", u"Name"}, u"", true, {"Name"}},
        {"nothing left drops the filter", {u"Missing"}, u"", false, {}},
        {"an empty filter is dropped", {}, u"", false, {}},
        {"SQL text alone keeps the filter", {u"Missing"}, u"Amount > 0", true, {}},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // Gives the table a filter beforehand, so that a null result shows the old one was removed
        // as well and not merely left alone.
        m_pOrders->SetFilter(MakeFilter({u"Id"}).get()); // replaced by every call
        const auto pFilter = MakeFilter(c.fields, c.pszSQL);

        m_pOrders->SetFilter(pFilter.get());

        ASSERT_EQ(m_pOrders->GetFilter() != nullptr, c.bKept);
        if (c.bKept)
        {
            EXPECT_EQ(ConditionFields(m_pOrders->GetFilter()), c.arrKept);
        }
        EXPECT_EQ(pFilter->GetConditions().GetCount(), static_cast<int>(c.fields.size())); // the caller's is untouched
    }
}

TEST_F(CZxTableInDatabaseTest, SetFilterKeepsItsOwnCopy)
{
    auto pFilter = MakeFilter({u"Id"});
    m_pOrders->SetFilter(pFilter.get());
    pFilter.reset();

    ASSERT_NE(m_pOrders->GetFilter(), nullptr);
    EXPECT_THAT(ConditionFields(m_pOrders->GetFilter()), ElementsAre("Id"));

    // The argument is the object the setter is about to replace. It has to be copied before the
    // old filter is deleted, or the copy would read freed memory.
    m_pOrders->SetFilter(m_pOrders->GetFilter()); // its own filter again
    ASSERT_NE(m_pOrders->GetFilter(), nullptr);
    EXPECT_THAT(ConditionFields(m_pOrders->GetFilter()), ElementsAre("Id"));

    m_pOrders->SetFilter(nullptr);
    EXPECT_EQ(m_pOrders->GetFilter(), nullptr);
}

// The order is the table's own code, then fields, indexes and keys, and the first nonzero code is
// returned: with 7 on a field and 3 on an index the result is 7. A field's error counts even when
// the field is unselected, while unselected indexes and keys are passed over. The argument decides
// whether an unselected field is itself an error, with code 1.
TEST(CZxTableInfoCorrectTest, GetCorrectAllReturnsTheFirstErrorThatCounts)
{
    struct CCase
    {
        const char* pszName;
        std::function<void(COrdersDatabase&)> fnArrange;
        int bCheckSelected;
        ZxTypeErrors nExpected;
    };
    const CCase cases[] = {
        {"all correct", [](COrdersDatabase&) {}, 1, 0},
        {"the table's own code first", [](COrdersDatabase& t) { t.m_pOrders->SetCorrect(5); t.m_pId->SetCorrect(7); }, 0, 5},
        {"a field error counts unselected too", [](COrdersDatabase& t) { t.m_pName->SetCorrect(7); t.m_pName->SetSelected(0); }, 0, 7},
        {"an unselected field is 1 when checked", [](COrdersDatabase& t) { t.m_pName->SetSelected(0); }, 1, 1},
        {"an unselected field is fine unchecked", [](COrdersDatabase& t) { t.m_pName->SetSelected(0); }, 0, 0},
        {"fields before indexes", [](COrdersDatabase& t) { t.m_pName->SetCorrect(7); t.m_pIndex->SetCorrect(3); }, 0, 7},
        {"a selected index", [](COrdersDatabase& t) { t.m_pIndex->SetCorrect(3); t.m_pKey->SetCorrect(4); }, 1, 3},
        {"an unselected index is not checked", [](COrdersDatabase& t) { t.m_pIndex->SetCorrect(3); t.m_pIndex->SetSelected(0); }, 1, 0},
        {"a selected key", [](COrdersDatabase& t) { t.m_pKey->SetCorrect(4); }, 1, 4},
        {"an unselected key is not checked", [](COrdersDatabase& t) { t.m_pKey->SetCorrect(4); t.m_pKey->SetSelected(0); }, 1, 0},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        COrdersDatabase fresh;
        c.fnArrange(fresh);
        EXPECT_EQ(fresh.m_pOrders->GetCorrectAll(c.bCheckSelected), c.nExpected);
    }
}

TEST_F(CZxTableInDatabaseTest, LookupsOfIndexesAndKeys)
{
    CString strIndexID = m_pIndex->GetID();
    strIndexID.MakeLower();
    // Should the ID have no letters, this changes nothing and the lookup is right to succeed. That
    // is why the expectation below depends on whether the two texts are equal.
    CString strKeyID = m_pKey->GetID();
    strKeyID.MakeLower();
    // The null goes in at the head, so each search meets it before the real entry. The cast picks
    // the AddHead that takes one element over the one that takes a list.
    m_pOrders->GetIndexInfos().AddHead(static_cast<CZxIndexInfo*>(nullptr)); // null entries are skipped
    m_pOrders->GetForeignKeyInfos().AddHead(static_cast<CZxForeignKeyInfo*>(nullptr));

    EXPECT_EQ(m_pOrders->FindIndexInfo(u"pk_orders"), m_pIndex);
    EXPECT_EQ(m_pOrders->FindIndexInfoBySrcName(u"PK_ORDERS"), m_pIndex);
    EXPECT_EQ(m_pOrders->FindIndexInfoByID(strIndexID), m_pIndex);
    EXPECT_EQ(m_pOrders->FindIndexInfo(u"Missing"), nullptr);
    EXPECT_EQ(m_pOrders->FindForeignKeyInfo(u"fk_customer"), m_pKey);
    EXPECT_EQ(m_pOrders->FindForeignKeyInfoBySrcName(u"FK_CUSTOMER"), m_pKey);
    EXPECT_EQ(m_pOrders->FindForeignKeyInfoByID(m_pKey->GetID()), m_pKey);
    // Key IDs compare exactly.
    EXPECT_EQ(m_pOrders->FindForeignKeyInfoByID(strKeyID), strKeyID == m_pKey->GetID() ? m_pKey : nullptr);
    EXPECT_EQ(m_pOrders->GetPrimaryKeyIndex(), m_pIndex);
}

// A table waits for those its keys refer to, and in the other direction for those whose keys refer
// to it. A key to the table itself does not count, or the table would wait for itself forever, and
// neither does a key whose target is not in the database.
TEST_F(CZxTableInDatabaseTest, ProcessedFlagsFollowTheKeys)
{
    auto* pLoose = AddTable(u"Loose");                 // no keys
    auto* pSelf = AddTable(u"Self");
    CTestTableBuilder::AddForeignKey(*pSelf, u"FK_Self", *pSelf);
    auto* pDangling = AddTable(u"Dangling");
    CTestTableBuilder::AddForeignKey(*pDangling, u"FK_Gone", *pDangling)->SetRefTableID(u"{not in the database}");

    EXPECT_TRUE(pLoose->AreReferencedTablesProcessed());
    EXPECT_TRUE(pSelf->AreReferencedTablesProcessed());
    EXPECT_TRUE(pDangling->AreReferencedTablesProcessed());
    EXPECT_FALSE(m_pOrders->AreReferencedTablesProcessed());
    EXPECT_FALSE(m_pCustomers->AreReferencingTablesProcessed());
    EXPECT_TRUE(m_pOrders->AreReferencingTablesProcessed());

    // Clears the flags of all tables, so the changes that follow come from the two SetProcessed
    // calls alone.
    m_database.SetTablesProcessed(0);
    m_pCustomers->SetProcessed(1);
    EXPECT_EQ(m_pCustomers->IsProcessed(), 1);
    EXPECT_TRUE(m_pOrders->AreReferencedTablesProcessed());

    m_pOrders->SetProcessed(1);
    EXPECT_TRUE(m_pCustomers->AreReferencingTablesProcessed());
}

TEST_F(CZxTableInDatabaseTest, TableWithoutDatabaseWaitsForNothing)
{
    CTestTableInfo loose;
    CTestTableBuilder::AddForeignKey(loose, u"FK", *m_pCustomers);

    EXPECT_TRUE(loose.AreReferencedTablesProcessed());
    EXPECT_TRUE(loose.AreReferencingTablesProcessed());
}

// A clone keeps the ID and the options but belongs to no database and is not processed. With 0 it
// has all parts, with 1 only the selected ones, so Name and the key are missing then. The parts
// must point to the clone, since the original may be deleted first.
TEST_F(CZxTableInDatabaseTest, CloneCopiesOptionsAndSelectedParts)
{
    m_pOrders->SetTruncateTable(1);
    m_pOrders->SetChunkSize(5000);
    m_pOrders->SetFilter(MakeFilter({u"Id", u"Name"}).get());
    m_pOrders->SetProcessed(1);
    m_pName->SetSelected(0);
    m_pKey->SetSelected(0);

    for (const int bOnlySelected : {0, 1})
    {
        SCOPED_TRACE(bOnlySelected);
        std::unique_ptr<CZxTableInfo> pClone(static_cast<CZxTableInfo*>(m_pOrders->Clone(bOnlySelected)));

        EXPECT_EQ(pClone->GetID(), m_pOrders->GetID());
        EXPECT_EQ(pClone->GetChunkSize(), 5000);
        EXPECT_EQ(pClone->GetDatabaseInfo(), nullptr);
        EXPECT_EQ(pClone->IsProcessed(), 0);
        EXPECT_EQ(Names(pClone->GetFieldInfos()),
                  (bOnlySelected ? std::vector<std::string>{"Id"} : std::vector<std::string>{"Id", "Name"}));
        EXPECT_EQ(Names(pClone->GetIndexInfos()), std::vector<std::string>{"PK_Orders"});
        EXPECT_EQ(pClone->GetForeignKeyInfos().GetCount(), bOnlySelected ? 0 : 1);
        EXPECT_TRUE(AllLinkedTo(pClone->GetFieldInfos(), pClone.get()));
        EXPECT_TRUE(AllLinkedTo(pClone->GetIndexInfos(), pClone.get()));
        EXPECT_TRUE(AllLinkedTo(pClone->GetForeignKeyInfos(), pClone.get()));
        EXPECT_EQ(pClone->GetFieldInfoByName(u"Id")->GetID(), m_pId->GetID());
        // The filter is checked against the fields the copy has.
        ASSERT_NE(pClone->GetFilter(), nullptr);
        // The original filter has conditions on Id and Name. The selected-only clone has no field
        // Name, so its filter keeps the condition on Id alone.
        EXPECT_EQ(ConditionFields(pClone->GetFilter()),
                  (bOnlySelected ? std::vector<std::string>{"Id"} : std::vector<std::string>{"Id", "Name"}));
        // The options are copied as they are, not through the setters.
        EXPECT_EQ(Options(*pClone), Options(*m_pOrders));
    }
}

// The stale values match nothing, so the right IDs must be found without them. The columns of the
// key resolve to fields of Orders, the table that has the key, and not to the Id of Customers;
// only the table ID points there.
TEST_F(CZxTableInDatabaseTest, RetrieveIDsResolvesIndexAndKeyColumns)
{
    m_pIndex->GetIndexFieldInfo(0)->SetFieldID(u"stale");
    m_pKey->GetForeignKeyFieldInfo(0)->SetFieldID(u"stale");
    m_pKey->SetRefTableID(u"stale");

    m_database.RetrieveIDs();

    EXPECT_EQ(m_pIndex->GetIndexFieldInfo(0)->GetFieldID(), m_pId->GetID());
    EXPECT_EQ(m_pKey->GetForeignKeyFieldInfo(0)->GetFieldID(), m_pId->GetID());
    EXPECT_EQ(m_pKey->GetRefTableID(), m_pCustomers->GetID());
}

// The two flags go to AddIndex in this order. A definition with both at 0 is a plain index, which
// does not count as a way to identify rows.
struct CIndexDef
{
    const char16_t* pszName;
    std::initializer_list<const char16_t*> columns;
    int bPrimaryKey;
    int bUnique;
};

// Choosing the index that identifies rows. Every case starts from fields Id and Code (not
// nullable) and Email and Note (nullable), all selected, and adds its indexes.
struct CKeyTable
{
    CKeyTable()
    {
        CTestTableBuilder::AddField(m_table, u"Id", 0);
        CTestTableBuilder::AddField(m_table, u"Code", 0);
        CTestTableBuilder::AddField(m_table, u"Email", 1);
        CTestTableBuilder::AddField(m_table, u"Note", 1);
    }

    void AddIndexes(std::initializer_list<CIndexDef> indexes)
    {
        for (const CIndexDef& def : indexes)
            CTestTableBuilder::AddIndex(m_table, def.pszName, def.columns, def.bPrimaryKey, def.bUnique);
    }

    static std::string NameOf(const CZxIndexInfo* pIndex) { return pIndex != nullptr ? pIndex->GetName().ToUtf8() : "none"; }

    // GetKeyFieldNames uses the map as a set: the names are the keys and each value must be null.
    // The list has the order in which the map hands its entries out.
    std::vector<std::string> KeyFieldNames()
    {
        CMapStringToPtr mapNames;
        m_table.GetKeyFieldNames(mapNames);
        std::vector<std::string> arrNames;
        POSITION pos = mapNames.GetStartPosition();
        while (pos != nullptr)
        {
            CString strName;
            void* pValue = nullptr;
            mapNames.GetNextAssoc(pos, strName, pValue);
            EXPECT_EQ(pValue, nullptr);
            arrNames.push_back(strName.ToUtf8());
        }
        return arrNames;
    }

    CTestTableInfo m_table;
};

class CZxTableKeyIndexTest : public testing::Test, public CKeyTable
{
};

// The primary key wins even with two columns against a unique index with one. Without a primary
// key the column count decides: UQ_3 has three, UQ_2a and UQ_2b have two each, and UQ_2a wins
// because it was added earlier.
TEST_F(CZxTableKeyIndexTest, ShortestKeyIndex)
{
    struct CCase
    {
        const char* pszName;
        std::initializer_list<CIndexDef> indexes;
        const char* pszExpected;
    };
    const CCase cases[] = {
        {"the primary key wins over a shorter unique index",
         {{u"UQ_Code", {u"Code"}, 0, 1}, {u"PK", {u"Id", u"Code"}, 1, 1}}, "PK"},
        {"the fewest columns, the earlier on a tie",
         {{u"UQ_3", {u"Id", u"Code", u"Email"}, 0, 1}, {u"UQ_2a", {u"Id", u"Code"}, 0, 1}, {u"UQ_2b", {u"Code", u"Email"}, 0, 1}},
         "UQ_2a"},
        {"plain indexes do not count", {{u"IX_Id", {u"Id"}, 0, 0}, {u"UQ_2", {u"Id", u"Code"}, 0, 1}}, "UQ_2"},
        {"no unique index", {{u"IX_Id", {u"Id"}, 0, 0}}, "none"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CKeyTable fresh;
        fresh.AddIndexes(c.indexes);
        EXPECT_EQ(NameOf(fresh.m_table.GetShortestKeyIndex()), c.pszExpected);
    }
}

// The primary key is used while at least one of its columns is selected, and only those columns
// are named: with Id off, a key on Id and Email gives Email. Otherwise the unique indexes are
// searched, and one with a non-nullable column goes first. For UQ_CodeNote that names Code and
// leaves Note out. If all their columns are nullable, the names come from all of them, Email and
// Note here, although the chosen index is the first, UQ_Email.
TEST_F(CZxTableKeyIndexTest, KeyIndexAndKeyFieldNamesRestOnSelectedFields)
{
    struct CCase
    {
        const char* pszName;
        std::initializer_list<CIndexDef> indexes;
        std::initializer_list<const char16_t*> unselected;
        const char* pszExpected;
        std::vector<std::string> arrFieldNames;
    };
    const CCase cases[] = {
        {"the primary key with a selected column",
         {{u"UQ_Code", {u"Code"}, 0, 1}, {u"PK", {u"Id", u"Email"}, 1, 1}}, {u"Id"}, "PK", {"Email"}},
        {"a primary key without selected columns gives way",
         {{u"PK", {u"Id"}, 1, 1}, {u"UQ_Code", {u"Code"}, 0, 1}}, {u"Id"}, "UQ_Code", {"Code"}},
        {"a non-nullable column comes first",
         {{u"UQ_Email", {u"Email"}, 0, 1}, {u"UQ_CodeNote", {u"Note", u"Code"}, 0, 1}}, {}, "UQ_CodeNote", {"Code"}},
        {"nullable columns when nothing else",
         {{u"UQ_Email", {u"Email"}, 0, 1}, {u"UQ_Note", {u"Note"}, 0, 1}}, {}, "UQ_Email", {"Email", "Note"}},
        {"columns the table lacks do not count", {{u"PK", {u"Missing"}, 1, 1}}, {}, "none", {}},
        {"plain indexes do not count", {{u"IX_Id", {u"Id"}, 0, 0}}, {}, "none", {}},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CKeyTable fresh;
        fresh.AddIndexes(c.indexes);
        for (const char16_t* pszField : c.unselected)
            fresh.m_table.GetFieldInfoByName(pszField)->SetSelected(0);

        EXPECT_EQ(NameOf(fresh.m_table.GetKeyIndex()), c.pszExpected);
        EXPECT_EQ(fresh.KeyFieldNames(), c.arrFieldNames);
    }
}

// The first call could have stored the pointer to UQ_1. After the list has been changed from
// outside, the second call has to search again, or it would return a deleted index.
TEST_F(CZxTableKeyIndexTest, UniqueIndexIsNeverOneRemovedFromTheList)
{
    AddIndexes({{u"IX", {u"Id"}, 0, 0}, {u"UQ_1", {u"Id"}, 0, 1}, {u"UQ_2", {u"Code"}, 0, 1}});
    ASSERT_EQ(NameOf(m_table.GetUniqueIndex()), "UQ_1");

    CList<CZxIndexInfo*>& lstIndexes = m_table.GetIndexInfos();
    const POSITION pos = lstIndexes.FindIndex(1);
    // Position 1 is UQ_1, as IX stands at 0. The list does not delete its objects, so the index is
    // deleted here and its entry removed before anything reads the list again.
    delete lstIndexes.GetAt(pos);
    lstIndexes.RemoveAt(pos);

    EXPECT_EQ(NameOf(m_table.GetUniqueIndex()), "UQ_2");
}

// Taking over a saved configuration into a table freshly read from the database.
struct CConfiguredOrders : COrdersDatabase
{
    // The saved table knows only the field Name, and its options differ from those of a new table.
    // Whatever Orders shows of them after Configure was therefore taken over.
    CConfiguredOrders()
    {
        m_configured.SetName(u"Orders");
        m_configured.SetSrcName(u"Orders");
        m_pConfiguredName = CTestTableBuilder::AddField(m_configured, u"Name");
        m_pConfiguredName->SetTypeMapped(u"NVARCHAR");
        m_configured.SetCopyData(0);
        m_configured.SetTruncateTable(1);
        m_configured.SetChunkSize(1234);
    }

    CTestTableInfo m_configured;
    CTestFieldInfo* m_pConfiguredName = nullptr;
};

class CZxTableConfigureTest : public testing::Test, public CConfiguredOrders
{
};

// Parts are matched by name and take over their settings, such as the mapped type, but keep the ID
// they were read with, which other objects may refer to. The sync options are 0 because turning
// CopyData off in the configuration had cleared them.
TEST_F(CZxTableConfigureTest, TakesOverOptionsAndMatchingParts)
{
    const CString strNameID = m_pName->GetID();
    m_configured.SetFilter(MakeFilter({u"Name"}).get());

    m_pOrders->Configure(&m_configured, DB_TEST_KIND);

    // The configuration has no index or key, so those options come out off.
    EXPECT_EQ(Options(*m_pOrders), "Sel=1 CS=1 CI=0 CFK=0 CD=0 OT=0 TT=1 MF=0 MI=0 MFK=0 SI=0 SU=0 SD=0");
    EXPECT_EQ(m_pOrders->GetChunkSize(), 1234);
    EXPECT_EQ(m_pName->GetTypeMapped(), CString(u"NVARCHAR"));
    EXPECT_EQ(m_pName->GetID(), strNameID);
    ASSERT_NE(m_pOrders->GetFilter(), nullptr);
    EXPECT_THAT(ConditionFields(m_pOrders->GetFilter()), ElementsAre("Name"));
}

// Id, the index and the key are in the database but not in the configuration, so they count as
// new, and the database's option decides whether they are selected. Name is in both and stays
// selected either way. The option has to be set before Configure runs.
TEST_F(CZxTableConfigureTest, NewPartsFollowAutoStructureUpdate)
{
    for (const int bAutoStructureUpdate : {0, 1})
    {
        SCOPED_TRACE(bAutoStructureUpdate);
        CConfiguredOrders fresh;
        fresh.m_database.SetAutoStructureUpdate(bAutoStructureUpdate);

        fresh.m_pOrders->Configure(&fresh.m_configured, DB_TEST_KIND);

        EXPECT_EQ(fresh.m_pId->GetSelected(), bAutoStructureUpdate);
        EXPECT_EQ(fresh.m_pIndex->GetSelected(), bAutoStructureUpdate);
        EXPECT_EQ(fresh.m_pKey->GetSelected(), bAutoStructureUpdate);
        EXPECT_EQ(fresh.m_pName->GetSelected(), 1);
    }
}

// The configured filter is for DB_MSSQL while the table is configured for DB_TEST_KIND, so it
// cannot be taken over. The filter Orders had before does not survive either.
TEST_F(CZxTableConfigureTest, FilterOfAnotherKindIsDropped)
{
    m_pOrders->SetFilter(MakeFilter({u"Id"}).get());
    m_configured.SetFilter(MakeFilter({u"Name"}, u"", DB_MSSQL).get());

    m_pOrders->Configure(&m_configured, DB_TEST_KIND);

    EXPECT_EQ(m_pOrders->GetFilter(), nullptr);
}

// A backend kind that has no index class.
class CFactoryWithoutIndexes : public CTestClassFactory
{
public:
    CZxIndexInfo* CreateIndexInfo(DBTypes /*nDBType*/) override { return nullptr; }
};

class CZxTableInfoStoreTest : public CZxTableInDatabaseTest
{
protected:
    // The section Table1 is entered and not left, so whatever the tests write or read lands inside
    // it. CopyData goes first because turning it off clears the sync options, which would undo the
    // next call. Note is added as a third field.
    CZxTableInfoStoreTest()
    {
        m_pSerializer->EnterSection(u"Table1", TRUE);
        m_pOrders->SetCopyData(0);
        m_pOrders->SetSyncUpdate(1);
        m_pOrders->SetModifyFields(1);
        m_pOrders->SetTruncateTable(1);
        m_pOrders->SetChunkSize(777);
        m_pOrders->SetFilter(MakeFilter({u"Name"}, u"Id > 3").get());
        CTestTableBuilder::AddField(*m_pOrders, u"Note");
    }

    // Reads from the section the serializer is in at that moment. A test that enters a deeper
    // section therefore has to leave it again before calling this. The caller owns the new table.
    std::unique_ptr<CZxTableInfo> Restore()
    {
        std::unique_ptr<CZxTableInfo> pTable(m_factory.CreateTableInfo(DB_TEST_KIND));
        pTable->UnSerialize(m_pSerializer.get(), &m_factory);
        return pTable;
    }

    std::unique_ptr<CZxSerializer> m_pSerializer = CreateSessionSerializer();
    CTestClassFactory m_factory;
};

TEST_F(CZxTableInfoStoreTest, WritesOptionsAndNumberedParts)
{
    m_pOrders->Serialize(m_pSerializer.get());

    EXPECT_THAT(CSerializerProbe::SectionNames(*m_pSerializer),
                ElementsAre("Options", "Common", "Fields", "Indexes", "ForeignKeys", "Filter"));
    m_pSerializer->EnterSection(u"Options", FALSE);
    EXPECT_THAT(CSerializerProbe::ValueNames(*m_pSerializer),
                testing::IsSupersetOf({"CopyStructure", "CopyIndexes", "CopyForeignKeys", "CopyData", "OverwriteTable",
                                       "TruncateTable", "ModifyFields", "ModifyIndexes", "ModifyForeignKeys", "SyncInsert",
                                       "SyncUpdate", "SyncDrop", "ChunkSize"}));
    m_pSerializer->LeaveSection();
    m_pSerializer->EnterSection(u"Fields", FALSE);
    EXPECT_THAT(CSerializerProbe::SectionNames(*m_pSerializer), ElementsAre("Field1", "Field2", "Field3"));
    m_pSerializer->LeaveSection();
    m_pSerializer->EnterSection(u"ForeignKeys", FALSE);
    EXPECT_THAT(CSerializerProbe::SectionNames(*m_pSerializer), ElementsAre("ForeignKey1"));
    m_pSerializer->LeaveSection();
    m_pSerializer->EnterSection(u"Filter", FALSE);
    EXPECT_EQ(m_pSerializer->ReadInt(u"DBType", 0), DB_TEST_KIND);
    m_pSerializer->LeaveSection();
}

// The default of -1 tells a value that was not written from a stored 0. If the presented 0 were
// saved, a table saved without indexes would refuse to copy those it is given after loading.
TEST_F(CZxTableInfoStoreTest, CopyOptionsOfIndexesAndKeysAreSavedAsSetNotAsPresented)
{
    // Without indexes and keys the getters give 0; the options themselves stay on.
    CTestTableInfo bare;
    bare.Serialize(m_pSerializer.get());

    m_pSerializer->EnterSection(u"Options", FALSE);
    EXPECT_EQ(m_pSerializer->ReadInt(u"CopyIndexes", -1), 1);
    EXPECT_EQ(m_pSerializer->ReadInt(u"CopyForeignKeys", -1), 1);
    m_pSerializer->LeaveSection();

    // Restored, the table copies the indexes and keys it is given later.
    const auto pRestored = Restore();
    CTestTableBuilder::AddIndex(*pRestored, u"IX", {});
    CTestTableBuilder::AddForeignKey(*pRestored, u"FK", *pRestored);
    EXPECT_EQ(pRestored->GetCopyIndexes(), 1);
    EXPECT_EQ(pRestored->GetCopyForeignKeys(), 1);
}

TEST_F(CZxTableInfoStoreTest, RestoresOptionsPartsAndFilter)
{
    m_pOrders->Serialize(m_pSerializer.get());

    const auto pRestored = Restore();

    EXPECT_EQ(Options(*pRestored), Options(*m_pOrders));
    EXPECT_EQ(pRestored->GetChunkSize(), 777);
    EXPECT_THAT(Names(pRestored->GetFieldInfos()), ElementsAre("Id", "Name", "Note"));
    EXPECT_THAT(Names(pRestored->GetIndexInfos()), ElementsAre("PK_Orders"));
    EXPECT_THAT(Names(pRestored->GetForeignKeyInfos()), ElementsAre("FK_Customer"));
    EXPECT_TRUE(AllLinkedTo(pRestored->GetFieldInfos(), pRestored.get()));
    EXPECT_TRUE(AllLinkedTo(pRestored->GetIndexInfos(), pRestored.get()));
    EXPECT_TRUE(AllLinkedTo(pRestored->GetForeignKeyInfos(), pRestored.get()));
    ASSERT_NE(pRestored->GetFilter(), nullptr);
    EXPECT_THAT(ConditionFields(pRestored->GetFilter()), ElementsAre("Name"));
    EXPECT_EQ(pRestored->GetFilter()->GetSQLQuery(), CString(u"Id > 3"));
}

TEST_F(CZxTableInfoStoreTest, ReadsPartsInStoredOrderWhateverTheirNames)
{
    m_pOrders->Serialize(m_pSerializer.get());
    m_pSerializer->EnterSection(u"Fields", FALSE);
    m_pSerializer->DeleteSection(u"Field1");
    // The section of Id is deleted and written again under a new name, so it now comes last. The
    // fields must follow the stored order, giving Name, Note, Id. Of the two calls to
    // LeaveSection, one leaves Zeta and one leaves Fields, which returns to the table's own
    // section.
    m_pSerializer->EnterSection(u"Zeta", TRUE);
    m_pId->Serialize(m_pSerializer.get());
    m_pSerializer->LeaveSection();
    m_pSerializer->LeaveSection();

    EXPECT_THAT(Names(Restore()->GetFieldInfos()), ElementsAre("Name", "Note", "Id"));
}

TEST_F(CZxTableInfoStoreTest, LoadsWithoutKeysAndFilter)
{
    m_pOrders->Serialize(m_pSerializer.get());
    m_pSerializer->DeleteSection(u"ForeignKeys");
    m_pSerializer->DeleteSection(u"Filter");
    // A table that had keys and a filter loses them.
    CTestTableInfo restored;
    CTestTableBuilder::AddForeignKey(restored, u"FK_Old", restored);
    // The table has no fields yet, so a condition would be dropped at once. SQL text alone keeps
    // the filter, and there is something for loading to remove.
    restored.SetFilter(MakeFilter({}, u"1 = 1").get());

    restored.UnSerialize(m_pSerializer.get(), &m_factory);

    EXPECT_EQ(restored.GetForeignKeyInfos().GetCount(), 0);
    EXPECT_EQ(restored.GetFilter(), nullptr);
    EXPECT_EQ(restored.GetFieldInfos().GetCount(), 3);
}

// The saved table had CopyData off, TruncateTable on and a chunk size of 777, so the defaults seen
// here cannot be left over from saving. CI and CFK read 1 because the index and the key themselves
// are still loaded.
TEST_F(CZxTableInfoStoreTest, MissingOptionsTakeTheDefaults)
{
    m_pOrders->Serialize(m_pSerializer.get());
    m_pSerializer->EnterSection(u"Options", FALSE);
    for (const char16_t* pszKey : {u"CopyStructure", u"CopyIndexes", u"CopyForeignKeys", u"CopyData", u"OverwriteTable",
                                   u"TruncateTable", u"ModifyFields", u"ModifyIndexes", u"ModifyForeignKeys",
                                   u"SyncInsert", u"SyncUpdate", u"SyncDrop", u"ChunkSize"})
        m_pSerializer->DeleteValue(pszKey);
    m_pSerializer->LeaveSection();

    const auto pRestored = Restore();

    EXPECT_EQ(Options(*pRestored), "Sel=1 CS=1 CI=1 CFK=1 CD=1 OT=0 TT=0 MF=0 MI=0 MFK=0 SI=1 SU=1 SD=1");
    EXPECT_EQ(pRestored->GetChunkSize(), 200000);
}

// The factory makes no filter for DB_MSSQL. Loading goes on without the filter and does not throw,
// unlike for an index whose class is missing.
TEST_F(CZxTableInfoStoreTest, FilterOfAKindWithoutFilterClassIsLeftOut)
{
    m_pOrders->SetFilter(MakeFilter({u"Name"}, u"", DB_MSSQL).get());
    m_pOrders->Serialize(m_pSerializer.get());

    EXPECT_EQ(Restore()->GetFilter(), nullptr);
}

// The first save writes the section. The second has to delete it, or loading would bring back a
// filter the table no longer has.
TEST_F(CZxTableInfoStoreTest, SavingWithoutFilterRemovesTheOldOne)
{
    m_pOrders->Serialize(m_pSerializer.get());
    m_pOrders->SetFilter(nullptr);

    m_pOrders->Serialize(m_pSerializer.get());

    EXPECT_FALSE(m_pSerializer->HasSection(u"Filter"));
}

// A table loaded without its indexes would look complete, so a factory that returns null for an
// index ends the loading with an exception.
TEST_F(CZxTableInfoStoreTest, PartsOfAKindWithoutClassAreAnError)
{
    m_pOrders->Serialize(m_pSerializer.get());
    CFactoryWithoutIndexes factoryWithoutIndexes;
    CTestTableInfo restored;

    EXPECT_THROW(restored.UnSerialize(m_pSerializer.get(), &factoryWithoutIndexes), CZxFrameworkException);
}
