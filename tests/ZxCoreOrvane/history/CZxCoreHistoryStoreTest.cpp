/*
 * Checks the static functions of CZxCoreHistoryStore on their own, without a server or a copy run.
 * CTriggerTable stands in for a database table: it answers existence questions from a fixed set of
 * names and logs the trigger calls it receives. The first test feeds CreateTriggers a list of
 * cases and compares its return value, the call log and the messages that reach the recorder. The
 * second checks the text for kinds without history and the answer for a null kind.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../driver/CCopyRunRecorder.h"
#include "corekind/CTestCoreConnectionInfo.h"
#include "history/CZxCoreHistoryStore.h"
#include "CZxException.h"
#include "backend/CZxTable.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
// A table that has the triggers a test gives it and writes down every trigger call in order.
class CTriggerTable : public CZxTable
{
public:
    CTriggerTable(std::set<std::string> existing) : m_existing(std::move(existing)) {}

    // Questions, creations and drops share one log, so a comparison also checks their order
    // relative to each other.
    std::vector<std::string> calls;

    // The answer comes from the set given at construction, which creating or dropping does not
    // change. A 7 that turns up later in a create call shows that this very answer was handed on,
    // which a 1 could not tell from a plain true.
    int IsExistTrigger(const CString& strName) override
    {
        calls.push_back("exists " + strName.ToUtf8());
        return m_existing.count(strName.ToUtf8()) ? 7 : 0;   // any nonzero answer is passed on
    }
    void CreateInsertTrigger(const CString& strName, int bExists) override { Note("insert", strName, bExists); }
    void CreateUpdateTrigger(const CString& strName, int bExists) override { Note("update", strName, bExists); }
    void CreateDeleteTrigger(const CString& strName, int bExists) override { Note("delete", strName, bExists); }
    void DropTrigger(const CString& strName) override { calls.push_back("drop " + strName.ToUtf8()); }
    // The name contains a space, so the tests also show that trigger names take the table name
    // unchanged, as in "a_u_Order Lines".
    CString GetTableName() override { return u"Order Lines"; }

    // From here on the table answers as an empty one: no fields, indexes or keys, -1 for lookups
    // by name and null for objects. CreateTriggers gets its connection info as an argument; if it
    // is changed to ask the table for its connection, this class must supply one first.
    int GetFieldIndexByName(const CString&) override { return -1; }
    int GetIndexIndexByName(const CString&) override { return -1; }
    int GetFieldCount() override { return 0; }
    int GetIndexCount() override { return 0; }
    int GetForeignKeyCount() override { return 0; }
    CZxField* GetField(int) override { return nullptr; }
    CZxIndex* GetIndex(int) override { return nullptr; }
    CZxForeignKey* GetForeignKey(int) override { return nullptr; }
    CString GetFieldName(int) override { return {}; }
    CString GetIndexName(int) override { return {}; }
    CString GetForeignKeyName(int) override { return {}; }
    int SetTableName(const CString&) override { return 0; }
    int AddFieldEx(CZxFieldInfo*, int) override { return 0; }
    int AddIndexEx(CZxIndexInfo*, int) override { return 0; }
    int AddForeignKeyEx(CZxForeignKeyInfo*, int) override { return 0; }
    int RemoveField(int, int) override { return 0; }
    int RemoveField(const CString&, int) override { return 0; }
    int RemoveIndex(int, int) override { return 0; }
    int RemoveIndex(const CString&, int) override { return 0; }
    int RemoveForeignKey(int, int) override { return 0; }
    int RemoveForeignKey(const CString&, int) override { return 0; }
    int RenameField(int, const CString&, int) override { return 0; }
    int RenameField(const CString&, const CString&, int) override { return 0; }
    int ClearAll() override { return 0; }
    CZxTableInfo* GetTableInfo() override { return nullptr; }
    CZxDatabaseConnection* GetDatabaseConnection() override { return nullptr; }
    CZxTableSet* GetTableSet() override { return nullptr; }

private:
    void Note(const char* pszKind, const CString& strName, int bExists)
    {
        calls.push_back(std::string(pszKind) + " " + strName.ToUtf8() + " " + std::to_string(bExists));
    }

    std::set<std::string> m_existing;
};

struct CStoreCase
{
    const char* pszName;
    std::set<std::string> existing;
    int bCreate;
    // Set as the connection flag. It decides the outcome when all three triggers exist: 0 leaves
    // them alone, 1 has them written again.
    int nFlag;
    // Expected to be 1 when at least one missing trigger was created, and 0 otherwise, also after
    // modifying or dropping.
    int nResult;
    std::vector<std::string> calls;      // after the three existence questions
    std::vector<std::string> messages;
};

// The questions go insert, delete, update, while the changes go update, insert, delete. They are
// expected in every case, before the first change and even when nothing is changed.
const std::vector<std::string> kAsked = {"exists a_i_Order Lines", "exists a_d_Order Lines", "exists a_u_Order Lines"};
const std::set<std::string> kAll = {"a_u_Order Lines", "a_i_Order Lines", "a_d_Order Lines"};

TEST(CZxCoreHistoryStoreTest, TriggerCallsAndMessages)
{
    // A failed start ends the test here, since the message comparisons below could not succeed
    // without the texts.
    ASSERT_NE(ZxCoreInit(CString()), 0);   // the message texts
    // In "two present" the flag is 1, yet a_u and a_d are not modified: as long as one trigger is
    // missing, just the missing ones are created. When dropping, the triggers that exist are
    // dropped and a missing one gets neither call nor message.
    const CStoreCase cases[] = {
        {"all missing", {}, 1, 0, 1,
         {"update a_u_Order Lines 0", "insert a_i_Order Lines 0", "delete a_d_Order Lines 0"},
         {"Creating trigger 'a_u_Order Lines' for 'Shop.Order Lines'",
          "Creating trigger 'a_i_Order Lines' for 'Shop.Order Lines'",
          "Creating trigger 'a_d_Order Lines' for 'Shop.Order Lines'"}},
        {"two present", {"a_u_Order Lines", "a_d_Order Lines"}, 1, 1, 1,
         {"insert a_i_Order Lines 0"},
         {"Creating trigger 'a_i_Order Lines' for 'Shop.Order Lines'"}},
        {"all present, flag cleared", kAll, 1, 0, 0, {}, {}},
        {"all present, flag set", kAll, 1, 1, 0,
         {"update a_u_Order Lines 7", "insert a_i_Order Lines 7", "delete a_d_Order Lines 7"},
         {"Modifying trigger 'a_u_Order Lines' for 'Shop'.'Order Lines'",
          "Modifying trigger 'a_i_Order Lines' for 'Shop'.'Order Lines'",
          "Modifying trigger 'a_d_Order Lines' for 'Shop'.'Order Lines'"}},
        {"drop the present ones", {"a_i_Order Lines", "a_d_Order Lines"}, 0, 1, 0,
         {"drop a_i_Order Lines", "drop a_d_Order Lines"},
         {"Dropping trigger 'a_i_Order Lines' for 'Shop'.'Order Lines'",
          "Dropping trigger 'a_d_Order Lines' for 'Shop'.'Order Lines'"}},
        {"drop with none present", {}, 0, 0, 0, {}, {}},
    };
    for (const CStoreCase& test : cases)
    {
        SCOPED_TRACE(test.pszName);
        CCopyRunRecorder recorder;
        CZxCoreCopyReport report;
        // The first callback is left null; errors and messages go to the recorder.
        report.SetCallbacks(nullptr, CCopyRunRecorder::Error(), CCopyRunRecorder::Message());
        CTestCoreConnectionInfo info(DB_MSSQL, u"Shop");
        info.SetConnectionFlag(test.nFlag);
        // The table is new for each case, so its log starts empty.
        CTriggerTable table(test.existing);
        EXPECT_EQ(CZxCoreHistoryStore::CreateTriggers(report, u"Shop", table, test.bCreate, info), test.nResult);
        std::vector<std::string> expected = kAsked;
        expected.insert(expected.end(), test.calls.begin(), test.calls.end());
        EXPECT_EQ(table.calls, expected);
        std::vector<std::string> messages;
        for (const CString& strMessage : recorder.messages)
            messages.push_back(strMessage.ToUtf8());
        EXPECT_EQ(messages, test.messages);
        EXPECT_TRUE(recorder.errors.empty());
    }
}

// A side whose kind keeps no history is named so that the user knows why it has no triggers.
TEST(CZxCoreHistoryStoreTest, NamesTheKindWithoutHistory)
{
    EXPECT_EQ(CZxCoreHistoryStore::NotAvailableText(DB_DB2).ToUtf8(), "trigger synchronization is not available for DB2");
    EXPECT_EQ(CZxCoreHistoryStore::NotAvailableText(DB_MSSQL_DUMP).ToUtf8(),
              "trigger synchronization is not available for SQL Server script");
    EXPECT_EQ(CZxCoreHistoryStore::NotAvailableText(DB_DB2_DUMP).ToUtf8(),
              "trigger synchronization is not available for DB2 script");
    EXPECT_EQ(CZxCoreHistoryStore::NotAvailableText(DB_MSSQL_AZURE).ToUtf8(),
              "trigger synchronization is not available for SQL Azure");
    // A null kind counts as one without history, so callers may ask before they know that a kind
    // was found.
    EXPECT_FALSE(CZxCoreHistoryStore::SuppliesHistory(nullptr));
}
}
