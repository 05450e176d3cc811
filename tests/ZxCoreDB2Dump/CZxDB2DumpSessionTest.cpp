/*
 * Saves DB2 dump settings to a session store and reads them back, then edits the store by hand to
 * imitate other stored values. The connection's settings and the table's settings share the
 * section DB2Dump, but the table's reader prefers a section named DB2 when there is one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CDB2DumpTestFamily.h"
#include "CZxDB2DumpDatabaseConnectionInfo.h"
#include "SessionSerializer.h"

TEST(CZxDB2DumpSessionTest, SettingsLiveInTheDb2DumpSection)
{
    std::unique_ptr<CZxSerializer> pStore = CreateSessionSerializer();
    CZxDB2DumpDatabaseConnectionInfo saved;
    saved.SetOutputFileName(u"/tmp/db2.sql");
    saved.SetLineFeedChars(u"\r\n");
    saved.Serialize(pStore.get());
    EXPECT_TRUE(pStore->HasSection(u"DB2Dump"));
    EXPECT_FALSE(pStore->HasSection(u"MSSQLDump"));
    CZxDB2DumpDatabaseConnectionInfo restored;
    restored.UnSerialize(pStore.get());
    EXPECT_EQ(restored.GetOutputFileName(), CString(u"/tmp/db2.sql"));
    EXPECT_EQ(restored.GetLineFeedChars(), CString(u"\r\n"));
    // Not set by this test, so 1 is the default.
    EXPECT_EQ(restored.GetInsertComments(), 1);

    // LineFeedWindows 0 turns the line feed into a bare \n, and VersionNew 0 switches off both
    // name quoting and comments.
    pStore->EnterSection(u"DB2Dump", TRUE);
    pStore->WriteInt(u"LineFeedWindows", 0);
    pStore->WriteInt(u"VersionNew", 0);
    pStore->LeaveSection();
    restored.UnSerialize(pStore.get());
    EXPECT_EQ(restored.GetLineFeedChars(), CString(u"\n"));
    EXPECT_EQ(restored.GetQuoteNames(), 0);
    EXPECT_EQ(restored.GetInsertComments(), 0);
}

TEST(CZxDB2DumpSessionTest, TableSettingsComeFromTheLiveDb2SectionOfOlderSessions)
{
    std::unique_ptr<CZxSerializer> pStore = CreateSessionSerializer();
    CZxDB2DumpTableInfo saved;
    saved.SetTableType(u"HEAP");
    saved.Serialize(pStore.get());
    EXPECT_TRUE(pStore->HasSection(u"DB2Dump"));
    CZxDB2DumpTableInfo restored;
    restored.UnSerialize(pStore.get(), nullptr);
    EXPECT_EQ(restored.GetTableType(), CString(u"HEAP"));
    EXPECT_EQ(restored.GetCharSet(), CString(u"latin1"));
    // Once this section exists it replaces DB2Dump as a whole: TableType becomes BDB, and CharSet,
    // which is not written here, reads as empty instead of the earlier latin1.
    pStore->EnterSection(u"DB2", TRUE);
    pStore->WriteString(u"TableType", u"BDB", FALSE);
    pStore->LeaveSection();
    restored.UnSerialize(pStore.get(), nullptr);
    EXPECT_EQ(restored.GetTableType(), CString(u"BDB"));
    EXPECT_EQ(restored.GetCharSet(), CString());
}
