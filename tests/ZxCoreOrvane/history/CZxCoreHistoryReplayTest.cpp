#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../driver/CCopyRunRecorder.h"
#include "CFakeConnectionInfo.h"
#include "CFakeKind.h"
#include "CTestDatabaseInfo.h"
#include "CTestFieldInfo.h"
#include "CTestFilterInfo.h"
#include "CTestFilterItemInfo.h"
#include "CTestTableBuilder.h"
#include "CTestTableInfo.h"
#include "CZxCoreClassFactory.h"
#include "CZxCoreCopy.h"
#include "CZxCoreHistorySync.h"
#include "CZxKeyFragment.h"
#include "ZxCoreOrvane.h"

namespace
{
constexpr DBTypes SOURCE_KIND = DB_MSSQL;
constexpr DBTypes DESTINATION_KIND = DB_MYSQL;

// One row of "stock": its key is "Code Key" (and "Bin" for a composite key).
struct CRowSpec
{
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
    CRowSpec row;
    const char* pszTime;
};

struct CCase
{
    const char* pszName;
    bool bDual;
    bool bComposite;
    bool bFilter;   // "Qty" > 100 OR "Bin" = 9 on the source
    std::vector<CRowSpec> initial;
    std::vector<CChange> changes;
    std::vector<std::string> src;
    std::vector<std::string> dst;
    std::vector<std::string> srcHistory;   // "code|bin|state" (bin only for a composite key)
    std::vector<std::string> dstHistory;
};

const std::vector<CRowSpec> kAB = {{u"A", 1, 10}, {u"B", 1, 20}};
const std::vector<CRowSpec> kAwkward = {{u"a b", 1, 1}, {u"<x>&y", 1, 2}, {u"_5_5_5_", 1, 3}};

std::vector<CZxVariant> Values(const CRowSpec& row)
{
    return {CZxVariant(CString(row.pszCode), DT_TEXT), CZxVariant(row.nBin, DT_NUMBER), CZxVariant(row.nQty, DT_NUMBER)};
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
        g_ClassFactory.UnregisterKind(DESTINATION_KIND);
    }

    // "stock" on the source with the rows; the target "stock_dst" names its columns otherwise.
    void Build(const CCase& c)
    {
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
            m_pServer->Database(u"dst");
        }
        m_pTarget = std::make_unique<CTestDatabaseInfo>();
        m_pTarget->SetName(u"dst");
        m_pTarget->SetThreadsCount(1);
        m_pTarget->SetWithTriggers(1);
        m_pTarget->SetBidirectionalSync(c.bDual ? 1 : 0);
        auto* pTable = new CTestTableInfo();
        pTable->SetName(u"stock_dst");
        pTable->SetSrcName(u"stock");
        m_pTarget->AddTable(pTable);
        const char16_t* names[][2] = {{u"code_key", u"Code Key"}, {u"bin", u"Bin"}, {u"qty", u"Qty"}};
        for (const auto& name : names)
        {
            CTestFieldInfo* pField = CTestTableBuilder::AddField(*pTable, name[0]);
            pField->SetSrcName(name[1]);
            pField->SetSQLType(name[0] == std::u16string_view(u"code_key") ? u"VARCHAR" : u"INTEGER");
        }
        if (c.bComposite)
            CTestTableBuilder::AddIndex(*pTable, u"PK_stock_dst", {u"code_key", u"bin"}, 1, 1);
        else
            CTestTableBuilder::AddIndex(*pTable, u"PK_stock_dst", {u"code_key"}, 1, 1);
        if (c.bFilter)
        {
            CTestFilterInfo filter(SOURCE_KIND);
            filter.GetConditions().AddTail(new CTestFilterItemInfo(u"Qty", CZxFilterItemInfo::COND_GREATER,
                                                                   CZxVariant(100, DT_NUMBER), CZxFilterItemInfo::JOIN_AND));
            filter.GetConditions().AddTail(new CTestFilterItemInfo(u"Bin", CZxFilterItemInfo::COND_EQUAL,
                                                                   CZxVariant(9, DT_NUMBER), CZxFilterItemInfo::JOIN_OR));
            pTable->SetFilter(&filter);
        }
    }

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
        if (CFakeTable* pTable = m_pServer->Database(strDatabase).FindTable(strTable))
            for (const auto& row : pTable->rows)
            {
                std::string strRow;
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
        if (pHistory == nullptr)
            return {"no history store"};
        for (const auto& row : pHistory->rows)
        {
            if (CString(row[1].GetWString()) != strTable)
                continue;
            CZxKeyFragment::CParts parts;
            EXPECT_TRUE(CZxKeyFragment::Parse(CString(row[2].GetWString()), parts));
            EXPECT_EQ(CString(row[2].GetWString()), CString(row[3].GetWString()));
            std::string strRow;
            for (const auto& part : parts)
                strRow += part.second.ToUtf8() + "|";
            rows.push_back(strRow + CString(row[4].GetWString()).ToUtf8());
        }
        std::ranges::sort(rows);
        return rows;
    }

    void Apply(const CChange& change)
    {
        const CString strDatabase = CString::FromUtf8(change.pszSide);
        const CString strTable = strDatabase == u"src" ? u"stock" : u"stock_dst";
        m_pServer->SetClock(u"2026-01-01 " + CString::FromUtf8(change.pszTime));
        const std::vector<CZxVariant> newRow = Values(change.row);
        if (change.cOp == 'i')
        {
            m_pServer->Change(strDatabase, strTable, nullptr, &newRow);
            return;
        }
        std::vector<CZxVariant> oldRow;
        {
            auto lock = m_pServer->Lock();
            for (const auto& row : m_pServer->Database(strDatabase).FindTable(strTable)->rows)
                if (CString(row[0].GetWString()) == change.row.pszCode && row[1].GetDouble() == change.row.nBin)
                    oldRow = row;
        }
        ASSERT_FALSE(oldRow.empty()) << change.pszSide << " " << CString(change.row.pszCode).ToUtf8();
        m_pServer->Change(strDatabase, strTable, &oldRow, change.cOp == 'u' ? &newRow : nullptr);
    }

    std::shared_ptr<CFakeServer> m_pServer = std::make_shared<CFakeServer>();
    std::unique_ptr<CTestDatabaseInfo> m_pTarget;
    CCopyRunRecorder m_recorder;
    CZxCoreCopy m_driver;
};

std::vector<std::string> Lines(const std::vector<CRowSpec>& rows)
{
    std::vector<std::string> lines;
    for (const CRowSpec& row : rows)
        lines.push_back(CString(row.pszCode).ToUtf8() + "|" + std::to_string(row.nBin) + "|" + std::to_string(row.nQty));
    std::ranges::sort(lines);
    return lines;
}

// The first run makes the triggers and copies the rows without leaving history behind; then
// changes made outside the runs are replayed by the second run.
TEST_F(CZxCoreHistoryReplayTest, ChangesReplayedByContentOnBothSidesAndHistories)
{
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
        {"composite key", false, true, false, kAB,
         {{"src", 'i', {u"A", 2, 5}, "13:00:00"}, {"src", 'u', {u"A", 1, 11}, "13:00:00"}},
         {"A|1|11", "A|2|5", "B|1|20"}, {"A|1|11", "A|2|5", "B|1|20"}, {}, {}},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        Build(c);
        ASSERT_EQ(Run(), OR_SUCCESS) << m_recorder.Describe();
        std::vector<CRowSpec> copied = c.initial;
        if (c.bFilter)
            std::erase_if(copied, [](const CRowSpec& row) { return !(row.nQty > 100 || row.nBin == 9); });
        EXPECT_EQ(Rows(u"dst", u"stock_dst"), Lines(copied));
        EXPECT_EQ(History(u"src", u"stock"), std::vector<std::string>{});
        EXPECT_EQ(History(u"dst", u"stock_dst"), std::vector<std::string>{});

        for (const CChange& change : c.changes)
            Apply(change);
        m_recorder.errors.clear();
        m_recorder.messages.clear();
        EXPECT_EQ(Run(), OR_SUCCESS) << m_recorder.Describe();
        // The second run replays the history rather than copying the table again.
        EXPECT_TRUE(m_recorder.HasMessage(CString(u"Synchronizing data in table 'stock_dst'.") +
                                          (c.bDual ? u" With bidirectional triggers." : u" With triggers.")))
            << m_recorder.Describe();
        EXPECT_EQ(Rows(u"src", u"stock"), c.src);
        EXPECT_EQ(Rows(u"dst", u"stock_dst"), c.dst);
        EXPECT_EQ(History(u"src", u"stock"), c.srcHistory);
        EXPECT_EQ(History(u"dst", u"stock_dst"), c.dstHistory);
        EXPECT_TRUE(m_recorder.errors.empty()) << m_recorder.Describe();
    }
}

// A history row whose key cannot be read is reported once with its fields and stays; the rows
// after it are still replayed.
TEST_F(CZxCoreHistoryReplayTest, UnreadableHistoryRowIsReportedAndKept)
{
    const CCase c{"", false, false, false, kAB, {}, {}, {}, {}, {}};
    Build(c);
    ASSERT_EQ(Run(), OR_SUCCESS) << m_recorder.Describe();
    Apply({"src", 'u', {u"B", 1, 21}, "13:00:00"});
    {
        auto lock = m_pServer->Lock();
        CFakeTable* pHistory = m_pServer->Database(u"src").FindTable(u"history_store");
        pHistory->rows.push_back({CZxVariant(CString(u"2026-01-01 13:00:00"), DT_DATETIME),
                                  CZxVariant(CString(u"stock"), DT_TEXT), CZxVariant(CString(u"<Code_0020Key>A"), DT_TEXT),
                                  CZxVariant(CString(u"<Code_0020Key>A"), DT_TEXT), CZxVariant(2, DT_NUMBER)});
    }
    m_recorder.errors.clear();
    EXPECT_EQ(Run(), OR_SUCCESS) << m_recorder.Describe();
    ASSERT_EQ(m_recorder.errors.size(), 1u) << m_recorder.Describe();
    EXPECT_EQ(m_recorder.errors[0].ToUtf8(),
              "Bad history record in source: [2026-01-01 13:00:00], [stock], [<Code_0020Key>A], [<Code_0020Key>A], [2]");
    EXPECT_EQ(Rows(u"dst", u"stock_dst"), (std::vector<std::string>{"A|1|10", "B|1|21"}));
    auto lock = m_pServer->Lock();
    EXPECT_EQ(m_pServer->Database(u"src").FindTable(u"history_store")->rows.size(), 1u);
}

TEST(CZxCoreHistorySyncTest, LaterOrEqualTimeMarks)
{
    EXPECT_TRUE(CZxCoreHistorySync::IsLaterOrEqual(u"2026-01-01 13:00:01", u"2026-01-01 13:00:00"));
    EXPECT_TRUE(CZxCoreHistorySync::IsLaterOrEqual(u"2026-01-01 13:00:00", u"2026-01-01 13:00:00"));
    EXPECT_FALSE(CZxCoreHistorySync::IsLaterOrEqual(u"2026-01-01 13:00:00", u"2026-01-01 13:00:00.5"));
    EXPECT_FALSE(CZxCoreHistorySync::IsLaterOrEqual(u"2025-12-31 23:59:59", u"2026-01-01 00:00:00"));
    // A mark that is no date counts as the earliest.
    EXPECT_FALSE(CZxCoreHistorySync::IsLaterOrEqual(u"garbage", u"2026-01-01 00:00:00"));
}
} // namespace
