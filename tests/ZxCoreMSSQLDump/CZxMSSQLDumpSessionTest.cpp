/*
 * Saves connection and table descriptions to a session store, reads them into new objects and
 * compares the settings. Other tests fill the store by hand with the keys of older sessions, to
 * check which value wins and what is used when a key is absent. The last test needs no store: it
 * checks the defaults of a new description, the text shown for it, and that cloning and assigning
 * carry its settings over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CMSSQLDumpTestFamily.h"
#include "CZxMSSQLDumpDatabaseConnectionInfo.h"
#include "SessionSerializer.h"

namespace
{
// The settings of the script saved in and read back from the real session store.
class CMSSQLDumpSessionTest : public ::testing::Test
{
protected:
    // Each test gets a new fixture, so this runs before every test body, though after m_pStore has
    // been created.
    CMSSQLDumpSessionTest() { ZxMSSQLDumpInit(CString()); }

    // A store holding only the "MSSQLDump" values of an older session, as given.
    void WriteOldSection(const std::function<void(CZxSerializer&)>& fnWrite)
    {
        // Each section is left before the next is entered, so the two stand side by side and not
        // one inside the other.
        m_pStore->EnterSection(u"Common", TRUE);
        m_pStore->LeaveSection();
        m_pStore->EnterSection(u"MSSQLDump", TRUE);
        fnWrite(*m_pStore);
        m_pStore->LeaveSection();
    }

    // Owned by the fixture; a test that needs several clean stores assigns a new one, which frees
    // the old.
    std::unique_ptr<CZxSerializer> m_pStore = CreateSessionSerializer();
};
} // namespace

TEST_F(CMSSQLDumpSessionTest, ScriptSettingsRoundTrip)
{
    CZxMSSQLDumpDatabaseConnectionInfo saved;
    saved.SetDatabaseName(u"shop");
    saved.SetOutputFileName(u"/tmp/out put.sql");
    // Every value away from a new description's, so that each is seen read back.
    saved.SetLineFeedChars(u"\r\n");
    saved.SetInsertComments(0);
    saved.SetQuoteNames(0);
    saved.Serialize(m_pStore.get());
    // A separate object, so that values can only come from the store and not from what was set
    // above.
    CZxMSSQLDumpDatabaseConnectionInfo restored;
    restored.UnSerialize(m_pStore.get());
    EXPECT_EQ(restored.GetDatabaseName(), CString(u"shop"));
    EXPECT_EQ(restored.GetOutputFileName(), CString(u"/tmp/out put.sql"));
    EXPECT_EQ(restored.GetLineFeedChars(), CString(u"\r\n"));
    EXPECT_EQ(restored.GetInsertComments(), 0);
    EXPECT_EQ(restored.GetQuoteNames(), 0);
    m_pStore->EnterSection(u"MSSQLDump", FALSE);
    // The line feed is not stored as its raw characters, yet UnSerialize gave them back above. The
    // older LineFeedWindows key is not written any more.
    EXPECT_NE(m_pStore->ReadString(u"LineFeedChars", CString(), FALSE), CString(u"\r\n"));
    EXPECT_FALSE(m_pStore->HasValue(u"LineFeedWindows"));
}

TEST_F(CMSSQLDumpSessionTest, OlderSessionsGiveTheirSettingsThroughTheLegacyKeys)
{
    struct CCase
    {
        const char* pszName;
        std::function<void(CZxSerializer&)> fnWrite;
        const char16_t* pszLineFeed;
        int bQuoteNames;
        int bInsertComments;
    };
    // With no key at all the result is CR LF, quoted names and no comments, which differs from a
    // new description's LF and comments on. LineFeedWindows 0 gives LF and VersionNew 0 turns
    // quoting off. In the last case both generations of keys are present: LineFeedChars beats
    // LineFeedWindows, and QuoteNames 1 beats VersionNew 0.
    const CCase cases[] = {
        {"nothing", [](CZxSerializer&) {}, u"\r\n", 1, 0},
        {"Unix line feed", [](CZxSerializer& store) { store.WriteInt(u"LineFeedWindows", 0); }, u"\n", 1, 0},
        {"old version names", [](CZxSerializer& store) { store.WriteInt(u"VersionNew", 0); }, u"\r\n", 0, 0},
        {"new keys win",
         [](CZxSerializer& store) {
             store.WriteInt(u"LineFeedWindows", 0);
             store.WriteString(u"LineFeedChars", u"\r", TRUE);
             store.WriteInt(u"VersionNew", 0);
             store.WriteInt(u"QuoteNames", 1);
             store.WriteInt(u"InsertComments", 1);
         },
         u"\r", 1, 1},
    };
    for (const CCase& testCase : cases)
    {
        SCOPED_TRACE(testCase.pszName);
        // A new store for each case, or the keys of one case would still be there in the next.
        m_pStore = CreateSessionSerializer();
        WriteOldSection(testCase.fnWrite);
        CZxMSSQLDumpDatabaseConnectionInfo restored;
        restored.UnSerialize(m_pStore.get());
        EXPECT_EQ(restored.GetLineFeedChars(), CString(testCase.pszLineFeed));
        EXPECT_EQ(restored.GetQuoteNames(), testCase.bQuoteNames);
        EXPECT_EQ(restored.GetInsertComments(), testCase.bInsertComments);
    }
}

TEST_F(CMSSQLDumpSessionTest, TableSettingsRoundTripAndComeFromTheLiveSectionOfOlderSessions)
{
    CZxMSSQLDumpTableInfo saved;
    saved.SetName(u"t");
    saved.SetTableType(u"InnoDB");
    saved.SetCharSet(u"utf8");
    saved.Serialize(m_pStore.get());
    CZxMSSQLDumpTableInfo restored;
    restored.UnSerialize(m_pStore.get(), nullptr);
    EXPECT_EQ(restored.GetTableType(), CString(u"InnoDB"));
    EXPECT_EQ(restored.GetCharSet(), CString(u"utf8"));

    // Only CharSet is written here. The object still holds InnoDB from the read before, so the
    // empty table type below shows that UnSerialize replaces a setting even when it finds no value
    // for it.
    m_pStore->EnterSection(u"MSSQL", TRUE);
    m_pStore->WriteString(u"CharSet", u"latin2", FALSE);
    m_pStore->LeaveSection();
    restored.UnSerialize(m_pStore.get(), nullptr);
    EXPECT_EQ(restored.GetTableType(), CString());
    EXPECT_EQ(restored.GetCharSet(), CString(u"latin2"));
}

TEST_F(CMSSQLDumpSessionTest, DescriptionDefaultsTextCopiesAndAssignment)
{
    CZxMSSQLDumpDatabaseConnectionInfo info;
    EXPECT_EQ(info.GetDBType(), DB_MSSQL_DUMP);
    EXPECT_EQ(info.IsFileWriter(), 1);
    EXPECT_EQ(info.GetUserName(), CString(u"sa"));
    EXPECT_EQ(info.GetLineFeedChars(), CString(u"\n"));
    // A new description has comments on, while an older session without the key reads as 0 in the
    // test above.
    EXPECT_EQ(info.GetInsertComments(), 1);
    EXPECT_EQ(info.GetQuoteNames(), 1);
    info.SetDatabaseName(u"shop");
    // The file part after the last separator of either kind; a name ending in one stays whole.
    const struct
    {
        const char16_t* pszPath;
        const char16_t* pszShown;
    } names[] = {
        {u"/home/u/out.sql", u"out.sql"},
        {u"C:\\out\\a.sql", u"a.sql"},
        {u"C:\\out/sub\\b.sql", u"b.sql"},
        {u"\\\\srv\\share/c.sql", u"c.sql"},
        {u"d.sql", u"d.sql"},
        {u"/home/u/", u"/home/u/"},
        {u"C:\\out\\", u"C:\\out\\"},
        {u"", u""},
    };
    // The same object takes each path in turn. For C:\out/sub\b.sql the last separator is the
    // backslash, so b.sql is shown. The text breaks its lines with CR LF even though the line feed
    // set for the script is LF.
    for (const auto& name : names)
    {
        info.SetOutputFileName(name.pszPath);
        EXPECT_EQ(info.GetDatabaseConnectionInfo(),
                  CString(u"-- MSSQL Dump --\r\nFileName: ") + name.pszShown + u"\r\nDatabase: shop\r\n")
            << CString(name.pszPath).ToUtf8();
    }
    // Neither value is a default, and the path is one that is shown whole, so a setting lost in
    // copying would be noticed.
    info.SetOutputFileName(u"/home/u/");
    info.SetQuoteNames(0);
    // Clone hands over a new object that the caller must delete.
    std::unique_ptr<CZxMSSQLDumpDatabaseConnectionInfo> pCopy(info.Clone());
    EXPECT_EQ(pCopy->GetOutputFileName(), CString(u"/home/u/"));
    EXPECT_EQ(pCopy->GetQuoteNames(), 0);
    CZxMSSQLDumpDatabaseConnectionInfo assigned;
    // The cast selects the assignment of the base class, as code that knows only the base type
    // would use it; the script settings must come across all the same.
    static_cast<CZxDatabaseConnectionInfo&>(assigned) = info;
    EXPECT_EQ(assigned.GetDatabaseName(), CString(u"shop"));
    EXPECT_EQ(assigned.GetQuoteNames(), 0);
}
