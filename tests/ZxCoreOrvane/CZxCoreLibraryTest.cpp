/*
 * Checks how the core library starts and stops its backends and loads its message texts, and how
 * those steps depend on each other. Init runs the backends in list order, stops at the first that
 * returns 0, and turns to the texts only when all have started; Destroy runs the stops and empties
 * the texts. Most tests use fake backends that write to a journal, while the last one goes through
 * the engine's global functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CTempFolder.h"
#include "kinds/CZxCoreLibrary.h"
#include "kinds/CZxCoreMessages.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
const CString kEnglishVersion = u"Vantrel. Core library 1.6 (Unicode).";

// Backends that record their starts and stops in one journal; the one named in failAt fails.
class CZxCoreLibraryTest : public testing::Test
{
protected:
    // The callbacks write to the fixture's journal through this, so a library must not be used
    // after its fixture is gone. The names are captured by value because they end with the loop or
    // the call. An empty strFailAt matches no backend, so all of them succeed.
    CZxCoreLibrary MakeLibrary(const std::string& strFailAt = std::string())
    {
        std::vector<CZxCoreLibrary::CBackend> backends;
        for (const std::string strName : {"DB2", "DB2Dump", "MSSQL", "MSSQLAzure", "MSSQLDump"})
        {
            auto fnDestroy = [this, strName] { m_journal.push_back("stop " + strName); };
            backends.push_back({[this, strName, strFailAt](const CString& strFolder) {
                                    // The entry is written before the result is chosen, so a
                                    // failing backend appears in the journal too.
                                    m_journal.push_back("start " + strName + " " + strFolder.ToUtf8());
                                    return strName == strFailAt ? 0 : 1;
                                },
                                strName == "MSSQLAzure" ? std::function<void()>() : fnDestroy});
        }
        return CZxCoreLibrary(std::move(backends), m_messages);
    }

    // A language folder whose catalogue gives the version text in another language.
    void WriteCatalogue(const CTempFolder& folder, const std::string& strVersion) const
    {
        // A catalogue line is a number, a tab and the text; 113 is the number the tests read back
        // as IDS_VERSION.
        folder.WriteBytes("ZxCore_Res.txt", "113\t" + strVersion + "\n");
    }

    // Libraries made in one test share these messages, so texts loaded through one are still there
    // for the next.
    CZxCoreMessages m_messages;
    std::vector<std::string> m_journal;
};

TEST_F(CZxCoreLibraryTest, InitStartsEveryBackendInOrderWithTheFolderThenLoadsTheTexts)
{
    CZxCoreLibrary library = MakeLibrary();

    EXPECT_EQ(library.Init(CString()), 1);

    EXPECT_EQ(m_journal, (std::vector<std::string>{"start DB2 ", "start DB2Dump ", "start MSSQL ",
                                                   "start MSSQLAzure ", "start MSSQLDump "}));
    EXPECT_EQ(m_messages.LoadString(CZxCoreMessages::IDS_VERSION), kEnglishVersion);
}

TEST_F(CZxCoreLibraryTest, TheFirstFailingBackendEndsInitAndLeavesTheTextsAsTheyWere)
{
    struct CCase
    {
        std::string strFailAt;
        std::vector<std::string> started;
    };
    const CCase cases[] = {
        {"DB2", {"start DB2 x"}},
        {"DB2Dump", {"start DB2 x", "start DB2Dump x"}},
        {"MSSQLAzure", {"start DB2 x", "start DB2Dump x", "start MSSQL x", "start MSSQLAzure x"}},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(test.strFailAt);
        m_journal.clear();
        // This loads the English texts that the failing Init must leave alone; its own journal
        // entries are then cleared.
        ASSERT_EQ(MakeLibrary().Init(CString()), 1);
        m_journal.clear();

        // The temporary library is destroyed at the end of this statement, so the journal also
        // shows that destruction alone stops no backend.
        EXPECT_EQ(MakeLibrary(test.strFailAt).Init(u"x"), 0);

        // No backend is stopped, none after the failure is started, and the texts loaded before
        // stay (the folder "x" was never looked at).
        EXPECT_EQ(m_journal, test.started);
        EXPECT_EQ(m_messages.LoadString(CZxCoreMessages::IDS_VERSION), kEnglishVersion);
    }
}

TEST_F(CZxCoreLibraryTest, TextsComeFromTheFolderAndAnEmptyFolderKeepsTheOneGivenLast)
{
    CTempFolder folder;
    WriteCatalogue(folder, "Kernbibliothek 1.6");
    CZxCoreLibrary library = MakeLibrary();

    ASSERT_EQ(library.Init(folder.GetText()), 1);
    EXPECT_EQ(m_messages.LoadString(CZxCoreMessages::IDS_VERSION), u"Kernbibliothek 1.6");
    // A number the catalogue lacks keeps the English text.
    EXPECT_EQ(m_messages.LoadString(CZxCoreMessages::IDS_PROCESS_STARTED), u"Process started.");

    // Only the file changes here, so reading 1.7 after an Init with an empty folder proves that
    // the catalogue is read again from the remembered folder.
    WriteCatalogue(folder, "Kernbibliothek 1.7");
    ASSERT_EQ(library.Init(CString()), 1);
    EXPECT_EQ(m_messages.LoadString(CZxCoreMessages::IDS_VERSION), u"Kernbibliothek 1.7");
}

TEST_F(CZxCoreLibraryTest, AFolderWithoutCatalogueFailsAfterTheBackendsAndEmptiesEveryText)
{
    CTempFolder folder;
    CZxCoreLibrary library = MakeLibrary();
    ASSERT_EQ(library.Init(CString()), 1);
    m_journal.clear();

    EXPECT_EQ(library.Init(folder.GetText()), 0);

    // Five entries are the five starts; stopping the backends after the failed load would add
    // more.
    EXPECT_EQ(m_journal.size(), 5u);
    EXPECT_EQ(m_messages.LoadString(CZxCoreMessages::IDS_VERSION), CString());
    EXPECT_EQ(m_messages.LoadString(CZxCoreMessages::IDS_UNHANDLED_EXCEPTION), CString());
}

TEST_F(CZxCoreLibraryTest, DestroyStopsTheBackendsThatHaveAStopThenEmptiesTheTexts)
{
    CZxCoreLibrary library = MakeLibrary();
    EXPECT_EQ(m_messages.LoadString(CZxCoreMessages::IDS_VERSION), CString());   // before any Init
    ASSERT_EQ(library.Init(CString()), 1);
    m_journal.clear();

    library.Destroy();

    // MSSQLAzure was given an empty std::function, which would throw std::bad_function_call if
    // called, so Destroy has to pass over it. The stops run in the same order as the starts.
    EXPECT_EQ(m_journal, (std::vector<std::string>{"stop DB2", "stop DB2Dump", "stop MSSQL", "stop MSSQLDump"}));
    EXPECT_EQ(m_messages.LoadString(CZxCoreMessages::IDS_VERSION), CString());
}

// This uses the engine's global state instead of the fixture, and leaves its texts empty, so a
// later test that needs them must call ZxCoreInit itself.
TEST(ZxCoreOrvaneTest, TheEngineStartsTheRealBackendsAndGivesItsVersionUntilDestroyed)
{
    ASSERT_NE(ZxCoreInit(CString()), 0);
    EXPECT_EQ(ZxCoreGetVer(), kEnglishVersion);
    EXPECT_EQ(LoadCoreString(CZxCoreMessages::IDS_TABLE_EXISTS), u"Table '%s' exists. Skipping creation.");
    EXPECT_EQ(LoadCoreString(9999), CString());

    ZxCoreDestroy();
    EXPECT_EQ(ZxCoreGetVer(), CString());
}
} // namespace
