/*
 * Tests how changes that triggers noted in a history store are replayed between a fake source and
 * a fake destination on one shared server. Build makes the tables and the target structure, a
 * first Run makes the triggers and copies the rows, Apply changes rows under a set clock, and a
 * second Run replays the history. That order matters, as changes made before the first run would
 * leave no history. Rows and History read the result back as sorted text. Cases share the server,
 * driver and recorder, so Build drops both databases and the recorder is cleared before the run
 * under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../driver/CCopyRunRecorder.h"
#include "fake/CFakeConnectionInfo.h"
#include "fake/CFakeHistory.h"
#include "fake/CFakeKind.h"
#include "CTestDatabaseInfo.h"
#include "CTestFieldInfo.h"
#include "CTestFilterInfo.h"
#include "CTestFilterItemInfo.h"
#include "CTestTableBuilder.h"
#include "CTestTableInfo.h"
#include "kinds/CZxCoreClassFactory.h"
#include "driver/CZxCoreCopy.h"
#include "history/CZxCoreHistorySync.h"
#include "history/CZxKeyFragment.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
// The fakes are registered under these two kinds, so a run asking the factory for either one works
// on the in-memory server.
constexpr DBTypes SOURCE_KIND = DB_MSSQL;
constexpr DBTypes DESTINATION_KIND = DB_MYSQL;

// One row of "stock": its key is "Code Key" (and "Bin" for a composite key).
struct CRowSpec
{
    // Only a pointer is kept, so the text must outlive the row. Keys built at run time therefore
    // live in named strings and not in temporaries.
    const char16_t* pszCode;
    int nBin;
    int nQty;
};

// A change made outside the runs: 'i'nsert, 'u'pdate (quantity) or 'd'elete, on "src" or "dst",
// stamped with the given time of day.
struct CChange
{
    const char* pszSide;
    char cOp;
    // An insert uses the whole row. An update finds the old row by code and bin and takes the
    // quantity as the new one; a delete uses code and bin alone.
    CRowSpec row;
    const char* pszTime;
};

struct CCase
{
    const char* pszName;
    // Off, the source rules and changes on the destination are undone. On, changes travel both
    // ways and the later one wins.
    bool bDual;
    bool bComposite;
    bool bFilter;   // "Qty" > 100 OR "Bin" = 9 on the source
    std::vector<CRowSpec> initial;
    std::vector<CChange> changes;
    // These four lists are compared with sorted results, so they must be written in byte order:
    // "<x>&y" before "A", and capitals before "_" and small letters.
    std::vector<std::string> src;
    std::vector<std::string> dst;
    // The state is 1 for an insert, 2 for an update and 3 for a delete, so "A|3" is a delete of A
    // that is still in the store.
    std::vector<std::string> srcHistory;   // "code|bin|state" (bin only for a composite key)
    std::vector<std::string> dstHistory;
};

const std::vector<CRowSpec> kAB = {{u"A", 1, 10}, {u"B", 1, 20}};
// Two keys whose texts are longer than the history's key column and alike in its first 322
// characters, so a key cut to fit would name the other row.
const std::u16string kLong1 = std::u16string(400, u'L') + u"1";
const std::u16string kLong2 = std::u16string(400, u'L') + u"2";
// The same two keys in UTF-8, for the expected lines.
const std::string L1 = std::string(400, 'L') + "1";
const std::string L2 = std::string(400, 'L') + "2";
// Points into kLong1 and kLong2, so it must stay below them: objects in one file are initialised
// in the order they are defined.
const std::vector<CRowSpec> kLong = {{kLong1.c_str(), 1, 1}, {kLong2.c_str(), 1, 2}, {u"A", 1, 10}};
// Spaces, markup characters and underscores play a part in the key text itself, as in
// <Code_0020Key>, so values holding them must come back unchanged.
const std::vector<CRowSpec> kAwkward = {{u"a b", 1, 1}, {u"<x>&y", 1, 2}, {u"_5_5_5_", 1, 3}};

// The order is that of the table's columns. Rows are read by position elsewhere: 0 is the code, 1
// the bin and 2 the quantity.
std::vector<CZxVariant> Values(const CRowSpec& row)
{
    return {CZxVariant(CString(row.pszCode), DT_TEXT), CZxVariant(row.nBin, DT_NUMBER), CZxVariant(row.nQty, DT_NUMBER)};
}

// Gives rows the same form and order as Rows does, so the result of the first copy can be compared
// with the case's input.
std::vector<std::string> Lines(const std::vector<CRowSpec>& rows)
{
    std::vector<std::string> lines;
    for (const CRowSpec& row : rows)
        lines.push_back(CString(row.pszCode).ToUtf8() + "|" + std::to_string(row.nBin) + "|" + std::to_string(row.nQty));
    std::ranges::sort(lines);
    return lines;
}

class CZxCoreHistoryReplayTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(ZxCoreInit(CString()), 0);
        g_ClassFactory.RegisterKind(std::make_shared<CFakeKind>(SOURCE_KIND, m_pServer));
        g_ClassFactory.RegisterKind(std::make_shared<CFakeKind>(DESTINATION_KIND, m_pServer));
    }

    void TearDown() override
    {
        g_ClassFactory.RestoreDefaultKinds();
        // The factory is global, and CZxCoreCopyTest expects that no backend serves DB_MYSQL, so
        // the fake must not stay registered under it.
        g_ClassFactory.UnregisterKind(DESTINATION_KIND);
    }

    // "stock" on the source with the rows; the target "stock_dst" names its columns otherwise.
    void Build(const CCase& c)
    {
        // The cases of one test share the server; rows and histories left by the case before would
        // spoil the checks after the first run.
        m_pServer->Drop(u"src");
        m_pServer->Drop(u"dst");
        {
            auto lock = m_pServer->Lock();
            CFakeTable table;
            table.strName = u"stock";
            table.columns = {{u"Code Key", u"VARCHAR"}, {u"Bin", u"INTEGER"}, {u"Qty", u"INTEGER"}};
            table.indexes.push_back(CFakeIndex{u"PK_stock", 1, 1, {u"Code Key"}});
            if (c.bComposite)
                table.indexes.back().columns.push_back(u"Bin");
            for (const CRowSpec& row : c.initial)
                table.rows.push_back(Values(row));
            m_pServer->Database(u"src").tables.push_back(table);
            // Asking for a database creates it, as the line above relies on after the drop. The
            // destination starts without tables, so the first run has to make "stock_dst".
            m_pServer->Database(u"dst");
        }
        m_pTarget = std::make_unique<CTestDatabaseInfo>();
        m_pTarget->SetName(u"dst");
        m_pTarget->SetThreadsCount(1);
        // Without triggers no change would be noted, and the second run would have no history to
        // replay.
        m_pTarget->SetWithTriggers(1);
        m_pTarget->SetBidirectionalSync(c.bDual ? 1 : 0);
        auto* pTable = new CTestTableInfo();
        pTable->SetName(u"stock_dst");
        pTable->SetSrcName(u"stock");
        m_pTarget->AddTable(pTable);
        // Destination name first, then source name. The names differ on purpose: each side's key
        // text uses its own column names, <Code_0020Key> on the source and <code_005Fkey> on the
        // destination, so a replay has to translate between them.
        const CString names[][2] = {{m_strCodeColumn, u"Code Key"}, {u"bin", u"Bin"}, {u"qty", u"Qty"}};
        for (const auto& name : names)
        {
            CTestFieldInfo* pField = CTestTableBuilder::AddField(*pTable, name[0]);
            pField->SetSrcName(name[1]);
            pField->SetSQLType(name[0] == m_strCodeColumn ? u"VARCHAR" : u"INTEGER");
        }
        if (c.bComposite)
            CTestTableBuilder::AddIndex(*pTable, u"PK_stock_dst", {m_strCodeColumn, u"bin"}, 1, 1);
        else
            CTestTableBuilder::AddIndex(*pTable, u"PK_stock_dst", {m_strCodeColumn}, 1, 1);
        if (c.bFilter)
        {
            CTestFilterInfo filter(SOURCE_KIND);
            // A condition's join ties it to the one before, so the second one's OR decides and the
            // first one's AND has nothing to join. The row {A, 1, 10} fails both conditions, while
            // {Z, 9, 1} passes by its bin.
            filter.GetConditions().AddTail(new CTestFilterItemInfo(u"Qty", CZxFilterItemInfo::COND_GREATER,
                                                                   CZxVariant(100, DT_NUMBER), CZxFilterItemInfo::JOIN_AND));
            filter.GetConditions().AddTail(new CTestFilterItemInfo(u"Bin", CZxFilterItemInfo::COND_EQUAL,
                                                                   CZxVariant(9, DT_NUMBER), CZxFilterItemInfo::JOIN_OR));
            pTable->SetFilter(&filter);
        }
    }

    // One structure serves as target and as source structure, since its tables and fields carry
    // their source names too. The connection infos are new for each run, so what lasts from one
    // run to the next is in the server, the structure and the driver.
    OperationResult Run()
    {
        CFakeConnectionInfo source(SOURCE_KIND, u"src");
        CFakeConnectionInfo destination(DESTINATION_KIND, u"dst");
        return m_driver.OperationStart(&source, &destination, m_pTarget.get(), m_pTarget.get(), nullptr,
                                       m_recorder.Error(), m_recorder.Message());
    }

    // Rows as "code|bin|qty", sorted.
    std::vector<std::string> Rows(const CString& strDatabase, const CString& strTable)
    {
        auto lock = m_pServer->Lock();
        std::vector<std::string> rows;
        // A table that does not exist gives an empty list, the same as a table without rows.
        if (CFakeTable* pTable = m_pServer->Database(strDatabase).FindTable(strTable))
            for (const auto& row : pTable->rows)
            {
                std::string strRow;
                // The bar is skipped while the text is empty, which works because the first column
                // is the key code and no case leaves it empty.
                for (const CZxVariant& value : row)
                    strRow += (strRow.empty() ? "" : "|") + CString(value.GetWString()).ToUtf8();
                rows.push_back(strRow);
            }
        std::ranges::sort(rows);
        return rows;
    }

    // History rows of the table as "key values|state", sorted.
    std::vector<std::string> History(const CString& strDatabase, const CString& strTable)
    {
        auto lock = m_pServer->Lock();
        std::vector<std::string> rows;
        CFakeTable* pHistory = m_pServer->Database(strDatabase).FindTable(u"history_store");
        // A missing store gives a line that no case expects, so it cannot pass for an empty
        // history.
        if (pHistory == nullptr)
            return {"no history store"};
        for (const auto& row : pHistory->rows)
        {
            // One store serves all tables of a database. Its columns are the time mark, table
            // name, full key text, key column and state.
            if (CString(row[1].GetWString()) != strTable)
                continue;
            CZxKeyFragment::CParts parts;
            const CString strKey(row[2].GetWString());
            const CString strStored(row[3].GetWString());
            // An unreadable key counts as a failure here, so tests that plant bad keys read the
            // store's rows directly instead.
            EXPECT_TRUE(CZxKeyFragment::Parse(strKey, parts));
            // The key column holds the key, or its mark when the key is too long for it.
            if (strKey.GetLength() <= CFakeHistory::KEY_TEXT_LENGTH)
                EXPECT_EQ(strKey, strStored);
            else
                EXPECT_TRUE(CZxKeyFragment::IsLongKeyMark(strStored) &&
                            strStored.GetLength() <= CFakeHistory::KEY_TEXT_LENGTH)
                    << strStored.ToUtf8();
            std::string strRow;
            // Only the values are kept and the column names are dropped, so a case can write "A|3"
            // for either side although the two name their columns differently.
            for (const auto& part : parts)
                strRow += part.second.ToUtf8() + "|";
            rows.push_back(strRow + CString(row[4].GetWString()).ToUtf8());
        }
        std::ranges::sort(rows);
        return rows;
    }

    // Makes one change the way a user of the database would, through the server's Change, which is
    // given the old and the new row: no old row means an insert, no new row a delete, and both an
    // update.
    void Apply(const CChange& change)
    {
        const CString strDatabase = CString::FromUtf8(change.pszSide);
        const CString strTable = strDatabase == u"src" ? u"stock" : u"stock_dst";
        // Set before the change, because the history row takes its time mark from this clock, and
        // that mark decides which side wins.
        m_pServer->SetClock(u"2026-01-01 " + CString::FromUtf8(change.pszTime));
        const std::vector<CZxVariant> newRow = Values(change.row);
        if (change.cOp == 'i')
        {
            m_pServer->Change(strDatabase, strTable, nullptr, &newRow);
            return;
        }
        // A copy, taken under the lock and used after it is released, since Change is called
        // without holding the lock.
        std::vector<CZxVariant> oldRow;
        {
            auto lock = m_pServer->Lock();
            // The quantity is not compared, so a case need not know the current one. The bin is
            // compared even when the key is the code alone.
            for (const auto& row : m_pServer->Database(strDatabase).FindTable(strTable)->rows)
                if (CString(row[0].GetWString()) == change.row.pszCode && row[1].GetDouble() == change.row.nBin)
                    oldRow = row;
        }
        // A fatal failure leaves only this function, so Replay still goes on with its next change.
        ASSERT_FALSE(oldRow.empty()) << change.pszSide << " " << CString(change.row.pszCode).ToUtf8();
        m_pServer->Change(strDatabase, strTable, &oldRow, change.cOp == 'u' ? &newRow : nullptr);
    }

    // The first run makes the triggers and copies the rows; the changes made after it are
    // replayed by the second run, which leaves the rows and histories the case expects.
    void Replay(const CCase& c)
    {
        Build(c);
        // Ends only this replay when the first run fails; the caller's loop still goes on to the
        // next case.
        ASSERT_EQ(Run(), OR_SUCCESS) << m_recorder.Describe();
        std::vector<CRowSpec> copied = c.initial;
        // States the filter once more in plain code, so the copied rows are checked against a rule
        // that does not depend on the filter classes.
        if (c.bFilter)
            std::erase_if(copied, [](const CRowSpec& row) { return !(row.nQty > 100 || row.nBin == 9); });
        EXPECT_EQ(Rows(u"dst", u"stock_dst"), Lines(copied));
        // Empty on both sides: the rows the copy itself wrote to the destination must not look
        // like changes, or the next run would replay them.
        EXPECT_EQ(History(u"src", u"stock"), std::vector<std::string>{});
        EXPECT_EQ(History(u"dst", u"stock_dst"), std::vector<std::string>{});

        for (const CChange& change : c.changes)
            Apply(change);
        // Clears what the first run told, so the message and the empty error list checked below
        // belong to the second run alone.
        m_recorder.errors.clear();
        m_recorder.messages.clear();
        EXPECT_EQ(Run(), OR_SUCCESS) << m_recorder.Describe();
        // The second run replays the history rather than copying the table again.
        EXPECT_TRUE(m_recorder.HasMessage(CString(u"Synchronizing data in table 'stock_dst'.") +
                                          (c.bDual ? u" With bidirectional triggers." : u" With triggers.")))
            << m_recorder.Describe();
        // The source is compared as well, because a replay both ways writes to it, and one way
        // must leave it as the changes made it.
        EXPECT_EQ(Rows(u"src", u"stock"), c.src);
        EXPECT_EQ(Rows(u"dst", u"stock_dst"), c.dst);
        EXPECT_EQ(History(u"src", u"stock"), c.srcHistory);
        EXPECT_EQ(History(u"dst", u"stock_dst"), c.dstHistory);
        EXPECT_TRUE(m_recorder.errors.empty()) << m_recorder.Describe();
    }

    // Both kinds get this same server, so the tests can fill and inspect either database without a
    // connection.
    std::shared_ptr<CFakeServer> m_pServer = std::make_shared<CFakeServer>();
    // Must be set before Build, which puts it into the structure. A longer name makes the
    // destination's key text longer for the same value.
    CString m_strCodeColumn = u"code_key";   // the key column's name on the destination
    std::unique_ptr<CTestDatabaseInfo> m_pTarget;
    CCopyRunRecorder m_recorder;
    // Used for both runs of a replay, so the second run also shows that nothing kept from the
    // first one disturbs it.
    CZxCoreCopy m_driver;
};


// The first run makes the triggers and copies the rows without leaving history behind; then
// changes made outside the runs are replayed by the second run.
TEST_F(CZxCoreHistoryReplayTest, ChangesReplayedByContentOnBothSidesAndHistories)
{
    // A replayed change leaves the store, and one that is not replayed stays. One way, B set to 99
    // on the destination returns to the source's 20, a row deleted there is put back, and an
    // insert there stays as "D|1". Both ways, the later mark decides and equal marks go to the
    // source. Deletes are never replayed in either mode. With the filter, A at 11 still fails it,
    // so "A|2" stays, while Z passes by its bin and reaches the destination.
    const CCase cases[] = {
        {"source insert", false, false, false, kAB, {{"src", 'i', {u"C", 1, 30}, "13:00:00"}},
         {"A|1|10", "B|1|20", "C|1|30"}, {"A|1|10", "B|1|20", "C|1|30"}, {}, {}},
        {"source update", false, false, false, kAB, {{"src", 'u', {u"B", 1, 21}, "13:00:00"}},
         {"A|1|10", "B|1|21"}, {"A|1|10", "B|1|21"}, {}, {}},
        {"source delete is kept, not replayed", false, false, false, kAB, {{"src", 'd', {u"A", 1, 10}, "13:00:00"}},
         {"B|1|20"}, {"A|1|10", "B|1|20"}, {"A|3"}, {}},
        {"destination update undone", false, false, false, kAB, {{"dst", 'u', {u"B", 1, 99}, "13:00:00"}},
         {"A|1|10", "B|1|20"}, {"A|1|10", "B|1|20"}, {}, {}},
        {"destination delete put back", false, false, false, kAB, {{"dst", 'd', {u"A", 1, 10}, "13:00:00"}},
         {"A|1|10", "B|1|20"}, {"A|1|10", "B|1|20"}, {}, {}},
        {"destination insert is kept", false, false, false, kAB, {{"dst", 'i', {u"D", 1, 5}, "13:00:00"}},
         {"A|1|10", "B|1|20"}, {"A|1|10", "B|1|20", "D|1|5"}, {}, {"D|1"}},
        {"both one way: the source rules", false, false, false, kAB,
         {{"src", 'u', {u"B", 1, 21}, "13:00:01"}, {"dst", 'u', {u"B", 1, 77}, "13:00:02"}},
         {"A|1|10", "B|1|21"}, {"A|1|10", "B|1|21"}, {}, {}},
        {"both ways: destination update", true, false, false, kAB, {{"dst", 'u', {u"B", 1, 77}, "13:00:00"}},
         {"A|1|10", "B|1|77"}, {"A|1|10", "B|1|77"}, {}, {}},
        {"both ways: destination insert", true, false, false, kAB, {{"dst", 'i', {u"D", 1, 5}, "13:00:00"}},
         {"A|1|10", "B|1|20", "D|1|5"}, {"A|1|10", "B|1|20", "D|1|5"}, {}, {}},
        {"both ways: source later wins", true, false, false, kAB,
         {{"src", 'u', {u"B", 1, 21}, "13:00:02"}, {"dst", 'u', {u"B", 1, 77}, "13:00:01"}},
         {"A|1|10", "B|1|21"}, {"A|1|10", "B|1|21"}, {}, {}},
        {"both ways: destination later wins", true, false, false, kAB,
         {{"src", 'u', {u"B", 1, 21}, "13:00:01"}, {"dst", 'u', {u"B", 1, 77}, "13:00:02"}},
         {"A|1|10", "B|1|77"}, {"A|1|10", "B|1|77"}, {}, {}},
        {"both ways: .5 is later than .25", true, false, false, kAB,
         {{"src", 'u', {u"B", 1, 21}, "13:00:00.5"}, {"dst", 'u', {u"B", 1, 77}, "13:00:00.25"}},
         {"A|1|10", "B|1|21"}, {"A|1|10", "B|1|21"}, {}, {}},
        {"both ways: .1 is later than .09", true, false, false, kAB,
         {{"src", 'u', {u"B", 1, 21}, "13:00:00.09"}, {"dst", 'u', {u"B", 1, 77}, "13:00:00.1"}},
         {"A|1|10", "B|1|77"}, {"A|1|10", "B|1|77"}, {}, {}},
        {"both ways: equal marks favour the source", true, false, false, kAB,
         {{"src", 'u', {u"B", 1, 21}, "13:00:01"}, {"dst", 'u', {u"B", 1, 77}, "13:00:01"}},
         {"A|1|10", "B|1|21"}, {"A|1|10", "B|1|21"}, {}, {}},
        {"both ways: deletes stay on both sides", true, false, false, kAB,
         {{"src", 'd', {u"A", 1, 10}, "13:00:01"}, {"dst", 'd', {u"B", 1, 20}, "13:00:01"}},
         {"B|1|20"}, {"A|1|10"}, {"A|3"}, {"B|3"}},
        {"a row the filter leaves out stays", false, false, true, {{u"A", 1, 10}, {u"Z", 9, 1}},
         {{"src", 'u', {u"A", 1, 11}, "13:00:00"}, {"src", 'u', {u"Z", 9, 2}, "13:00:00"}},
         {"A|1|11", "Z|9|2"}, {"Z|9|2"}, {"A|2"}, {}},
        {"awkward keys one way", false, false, false, kAwkward,
         {{"src", 'u', {u"a b", 1, 11}, "13:00:00"}, {"src", 'u', {u"<x>&y", 1, 12}, "13:00:00"},
          {"src", 'u', {u"_5_5_5_", 1, 13}, "13:00:00"}},
         {"<x>&y|1|12", "_5_5_5_|1|13", "a b|1|11"}, {"<x>&y|1|12", "_5_5_5_|1|13", "a b|1|11"}, {}, {}},
        {"awkward keys both ways", true, false, false, kAwkward,
         {{"dst", 'u', {u"a b", 1, 21}, "13:00:00"}, {"dst", 'i', {u"<p & q>", 1, 5}, "13:00:00"}},
         {"<p & q>|1|5", "<x>&y|1|2", "_5_5_5_|1|3", "a b|1|21"},
         {"<p & q>|1|5", "<x>&y|1|2", "_5_5_5_|1|3", "a b|1|21"}, {}, {}},
        {"long keys one way", false, false, false, kLong,
         {{"src", 'u', {kLong1.c_str(), 1, 11}, "13:00:00"}, {"src", 'u', {kLong2.c_str(), 1, 12}, "13:00:00"}},
         {"A|1|10", L1 + "|1|11", L2 + "|1|12"}, {"A|1|10", L1 + "|1|11", L2 + "|1|12"}, {}, {}},
        {"long key: destination update undone", false, false, false, kLong,
         {{"dst", 'u', {kLong2.c_str(), 1, 99}, "13:00:00"}},
         {"A|1|10", L1 + "|1|1", L2 + "|1|2"}, {"A|1|10", L1 + "|1|1", L2 + "|1|2"}, {}, {}},
        {"long keys both ways: each later change wins", true, false, false, kLong,
         {{"src", 'u', {kLong1.c_str(), 1, 11}, "13:00:01"}, {"dst", 'u', {kLong1.c_str(), 1, 77}, "13:00:02"},
          {"src", 'u', {kLong2.c_str(), 1, 12}, "13:00:02"}, {"dst", 'u', {kLong2.c_str(), 1, 88}, "13:00:01"}},
         {"A|1|10", L1 + "|1|77", L2 + "|1|12"}, {"A|1|10", L1 + "|1|77", L2 + "|1|12"}, {}, {}},
        {"long key: delete is kept, not replayed", false, false, false, kLong,
         {{"src", 'd', {kLong1.c_str(), 1, 1}, "13:00:00"}},
         {"A|1|10", L2 + "|1|2"}, {"A|1|10", L1 + "|1|1", L2 + "|1|2"}, {L1 + "|3"}, {}},
        {"composite key", false, true, false, kAB,
         {{"src", 'i', {u"A", 2, 5}, "13:00:00"}, {"src", 'u', {u"A", 1, 11}, "13:00:00"}},
         {"A|1|11", "A|2|5", "B|1|20"}, {"A|1|11", "A|2|5", "B|1|20"}, {}, {}},
    };
    for (const CCase& c : cases)
    {
        // Puts the case's name on failures raised inside Replay and its helpers, whose own lines
        // are the same for all cases.
        SCOPED_TRACE(c.pszName);
        Replay(c);
    }
}

// A key whose text fits the history's key column in the source's naming but not in the
// destination's, where the key column has a longer name: each side's store holds it as that
// side's triggers wrote it, and changes on either side are matched and replayed.
TEST_F(CZxCoreHistoryReplayTest, AKeyTooLongOnlyInTheDestinationsNaming)
{
    // Comes before Replay, as Build reads it for the field, its type and the primary key.
    m_strCodeColumn = u"code_key_as_the_destination_catalog_names_it";
    // The value takes 250 characters and the tags come on top. <Code_0020Key> and its end tag add
    // 29, which makes 279. The destination's name, with each of its 7 underscores written as
    // _005F, adds 149, which makes 399. Changing the names or this length may put both texts on
    // the same side of the limit.
    const std::u16string strCode(250, u'K');
    const std::string K(250, 'K');
    const std::vector<CRowSpec> rows = {{strCode.c_str(), 1, 1}, {u"A", 1, 10}};
    // The last two cases swap the marks .25 and .5, so each side wins once although its key is
    // stored in a different form from the other's.
    const CCase cases[] = {
        {"one way", false, false, false, rows, {{"src", 'u', {strCode.c_str(), 1, 11}, "13:00:00"}},
         {"A|1|10", K + "|1|11"}, {"A|1|10", K + "|1|11"}, {}, {}},
        {"destination update undone", false, false, false, rows, {{"dst", 'u', {strCode.c_str(), 1, 99}, "13:00:00"}},
         {"A|1|10", K + "|1|1"}, {"A|1|10", K + "|1|1"}, {}, {}},
        {"both ways: the destination's later change wins", true, false, false, rows,
         {{"src", 'u', {strCode.c_str(), 1, 11}, "13:00:00.25"}, {"dst", 'u', {strCode.c_str(), 1, 77}, "13:00:00.5"}},
         {"A|1|10", K + "|1|77"}, {"A|1|10", K + "|1|77"}, {}, {}},
        {"both ways: the source's later change wins", true, false, false, rows,
         {{"src", 'u', {strCode.c_str(), 1, 11}, "13:00:00.5"}, {"dst", 'u', {strCode.c_str(), 1, 77}, "13:00:00.25"}},
         {"A|1|10", K + "|1|11"}, {"A|1|10", K + "|1|11"}, {}, {}},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        Replay(c);
    }
}

// A history row whose key cannot be read is reported once with its fields and stays; the rows
// after it are still replayed.
TEST_F(CZxCoreHistoryReplayTest, UnreadableHistoryRowIsReportedAndKept)
{
    // Only Build reads this case, so the changes and expected lists stay empty and the test makes
    // its own checks.
    const CCase c{"", false, false, false, kAB, {}, {}, {}, {}, {}};
    Build(c);
    ASSERT_EQ(Run(), OR_SUCCESS) << m_recorder.Describe();
    // A proper change beside the bad row, to show that one unreadable key does not stop the replay
    // of the rest.
    Apply({"src", 'u', {u"B", 1, 21}, "13:00:00"});
    {
        auto lock = m_pServer->Lock();
        CFakeTable* pHistory = m_pServer->Database(u"src").FindTable(u"history_store");
        // Written straight into the store in its column order. The key has an opening tag without
        // a closing one, so it cannot be parsed.
        pHistory->rows.push_back({CZxVariant(CString(u"2026-01-01 13:00:00"), DT_DATETIME),
                                  CZxVariant(CString(u"stock"), DT_TEXT), CZxVariant(CString(u"<Code_0020Key>A"), DT_TEXT),
                                  CZxVariant(CString(u"<Code_0020Key>A"), DT_TEXT), CZxVariant(2, DT_NUMBER)});
    }
    m_recorder.errors.clear();
    EXPECT_EQ(Run(), OR_SUCCESS) << m_recorder.Describe();
    // Fatal, because the next check reads the first error and would go outside an empty list.
    ASSERT_EQ(m_recorder.errors.size(), 1u) << m_recorder.Describe();
    EXPECT_EQ(m_recorder.errors[0].ToUtf8(),
              "Bad history record in source: [2026-01-01 13:00:00], [stock], [<Code_0020Key>A], [<Code_0020Key>A], [2]");
    EXPECT_EQ(Rows(u"dst", u"stock_dst"), (std::vector<std::string>{"A|1|10", "B|1|21"}));
    // Taken only now, since Rows above takes the same lock itself.
    auto lock = m_pServer->Lock();
    // The one row left is the bad one; the row for B went once it was replayed.
    EXPECT_EQ(m_pServer->Database(u"src").FindTable(u"history_store")->rows.size(), 1u);
}

// A key text that does not name exactly the table's key (part of it, a column outside it, one
// twice, or in another order) would select several rows or none: it is reported once with its
// fields, stays, and no row changes, although the source's quantities differ from the
// destination's so that any replay would show.
TEST_F(CZxCoreHistoryReplayTest, KeyTextsNotNamingTheWholeKeyAreReportedAndKept)
{
    struct CBadKey
    {
        const char* pszName;
        bool bComposite;
        bool bDual;
        // The side whose store gets the bad row. The key text uses that side's own column names,
        // so the names themselves are not what makes it bad, except for columns outside the key.
        const char* pszSide;
        const char16_t* pszKey;
    };
    // These texts are well formed, so parsing alone does not turn them down; they are wrong in
    // which columns they name, how often or in what order. The two-column key runs code, then bin,
    // which is why the last case is refused although both columns are there.
    const CBadKey cases[] = {
        {"part of a two-column key", true, false, "src", u"<Code_0020Key>A</Code_0020Key>"},
        {"part of a two-column key, both ways", true, true, "src", u"<Code_0020Key>A</Code_0020Key>"},
        {"part of a two-column key on the destination", true, false, "dst", u"<bin>1</bin>"},
        {"part, both ways, on the destination", true, true, "dst", u"<code_005Fkey>A</code_005Fkey>"},
        {"a column outside a two-column key", true, false, "src",
         u"<Code_0020Key>A</Code_0020Key><Bin>1</Bin><Qty>10</Qty>"},
        {"a column outside a one-column key", false, false, "src", u"<Code_0020Key>A</Code_0020Key><Bin>1</Bin>"},
        {"a column outside a one-column key on the destination", false, true, "dst",
         u"<code_005Fkey>A</code_005Fkey><qty>10</qty>"},
        {"only a column outside the key", false, true, "src", u"<Qty>10</Qty>"},
        {"a key column twice, one-column key", false, false, "src",
         u"<Code_0020Key>A</Code_0020Key><Code_0020Key>B</Code_0020Key>"},
        {"a key column twice, two-column key", true, true, "src",
         u"<Code_0020Key>A</Code_0020Key><Code_0020Key>A</Code_0020Key>"},
        {"a key column twice, on the destination", true, false, "dst",
         u"<code_005Fkey>A</code_005Fkey><code_005Fkey>A</code_005Fkey>"},
        {"key columns out of order", true, true, "src", u"<Bin>1</Bin><Code_0020Key>A</Code_0020Key>"},
    };
    // Chosen so that part of the key fits two rows: code A alone fits (A, 1) and (A, 2), and bin 1
    // alone fits (A, 1) and (B, 1). Replaying such a text would touch more than one row.
    const std::vector<CRowSpec> rows = {{u"A", 1, 10}, {u"A", 2, 11}, {u"B", 1, 20}};
    for (const CBadKey& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // CCase takes the both-ways flag before the composite one, the reverse of CBadKey.
        Build({"", c.bDual, c.bComposite, false, c.bComposite ? rows : kAB, {}, {}, {}, {}, {}});
        ASSERT_EQ(Run(), OR_SUCCESS) << m_recorder.Describe();
        const bool bSource = std::string_view(c.pszSide) == "src";
        const CString strTable = bSource ? u"stock" : u"stock_dst";
        {
            // Writing the rows directly instead of through Change adds no history. The source then
            // holds 99 where the destination has 10, 11 or 20, so a replay in either direction
            // would alter a row.
            auto lock = m_pServer->Lock();
            // The source's rows change behind its triggers' back.
            for (auto& row : m_pServer->Database(u"src").FindTable(u"stock")->rows)
                row[2] = CZxVariant(99, DT_NUMBER);
            m_pServer->Database(bSource ? u"src" : u"dst")
                .FindTable(u"history_store")
                ->rows.push_back({CZxVariant(CString(u"2026-01-01 13:00:00"), DT_DATETIME), CZxVariant(strTable, DT_TEXT),
                                  CZxVariant(CString(c.pszKey), DT_TEXT), CZxVariant(CString(c.pszKey), DT_TEXT),
                                  CZxVariant(2, DT_NUMBER)});
        }
        // Taken after the rows were altered and before the run, so the comparison shows what the
        // run alone did.
        const std::vector<std::string> dst = Rows(u"dst", u"stock_dst");
        const std::vector<std::string> src = Rows(u"src", u"stock");
        m_recorder.errors.clear();
        // The result is not checked here; the errors, rows and history below decide the case.
        Run();
        const std::string strKey = CString(c.pszKey).ToUtf8();
        std::vector<std::string> errors;
        for (const CString& strError : m_recorder.errors)
            errors.push_back(strError.ToUtf8());
        // Comparing the whole list proves one report and no other error. The key appears twice
        // because the row holds it both as full text and in the key column.
        EXPECT_EQ(errors, std::vector<std::string>{std::string("Bad history record in ") +
                                                   (bSource ? "source" : "destination") + ": [2026-01-01 13:00:00], [" +
                                                   strTable.ToUtf8() + "], [" + strKey + "], [" + strKey + "], [2]"});
        EXPECT_EQ(Rows(u"dst", u"stock_dst"), dst);
        EXPECT_EQ(Rows(u"src", u"stock"), src);
        // The history below is a reference into the server's data, so the lock is held while it is
        // read. It is taken after the calls to Rows, which lock for themselves.
        auto lock = m_pServer->Lock();
        const auto& history = m_pServer->Database(bSource ? u"src" : u"dst").FindTable(u"history_store")->rows;
        std::vector<CString> kept;
        for (const auto& row : history)
            kept.emplace_back(row[2].GetWString());
        // Exactly the planted row remains: it was not removed, and the run added none of its own.
        EXPECT_EQ(kept, std::vector<CString>{CString(c.pszKey)});
    }
}

// Marks compare as date-times: a fraction's digits are tenths, hundredths and so on, whatever
// their number. Each pair is checked both ways round.
TEST(CZxCoreHistorySyncTest, TimeMarksCompareAsDateTimes)
{
    struct CMarks
    {
        const char16_t* pszEarlier;
        const char16_t* pszLater;   // equal to the first when bEqual
        bool bEqual;
    };
    // Taken as whole numbers, 25 would beat 5 and 09 would beat 1, yet .25 is earlier than .5 and
    // .09 earlier than .1. Trailing zeros change nothing (.1 equals .100), no fraction equals a
    // zero one, and digits as far as the seventh are accepted. The day counts before any fraction,
    // as in the pair with .5 on the first and .25 on the second.
    const CMarks cases[] = {
        {u"2026-01-01 13:00:00", u"2026-01-01 13:00:01", false},
        {u"2026-01-01 13:00:00.25", u"2026-01-01 13:00:00.5", false},
        {u"2026-01-01 13:00:00.09", u"2026-01-01 13:00:00.1", false},
        {u"2026-01-01 13:00:00.003", u"2026-01-01 13:00:00.01", false},
        {u"2026-01-01 13:00:00.1234567", u"2026-01-01 13:00:00.124", false},
        {u"2026-01-01 13:00:00", u"2026-01-01 13:00:00.000001", false},
        {u"2026-01-01 13:00:00.997", u"2026-01-01 13:00:01", false},
        {u"2025-12-31 23:59:59.997", u"2026-01-01 00:00:00", false},
        {u"2026-01-01 13:00:00.5", u"2026-01-02 13:00:00.25", false},
        {u"2026-01-01 13:00:00", u"2026-01-01 13:00:00", true},
        {u"2026-01-01 13:00:00.1", u"2026-01-01 13:00:00.100", true},
        {u"2026-01-01 13:00:00", u"2026-01-01 13:00:00.0000000", true},
        {u"2026-01-01 13:00:00.25", u"2026-01-01 13:00:00.2500000", true},
        // A mark that is no date counts as the earliest.
        {u"garbage", u"2026-01-01 00:00:00", false},
    };
    for (const CMarks& c : cases)
    {
        SCOPED_TRACE(CString(c.pszEarlier).ToUtf8() + " / " + CString(c.pszLater).ToUtf8());
        // This must hold for every pair. The swapped call below holds only for equal marks, so a
        // comparison that said yes to everything would fail there.
        EXPECT_TRUE(CZxCoreHistorySync::IsLaterOrEqual(c.pszLater, c.pszEarlier));
        EXPECT_EQ(CZxCoreHistorySync::IsLaterOrEqual(c.pszEarlier, c.pszLater), c.bEqual);
    }
}
} // namespace
