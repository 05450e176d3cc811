/*
 * Checks when the library's texts can be read: initialisation loads them, destruction empties
 * them, and a language folder that cannot be read makes initialisation fail. The folder outlives a
 * destroy, which the second test relies on.
 */
#include <gtest/gtest.h>

#include "CTempFolder.h"
#include "ZxDB2.h"

namespace
{
// Every test leaves the library without texts, as before its initialisation.
class ZxDB2Test : public ::testing::Test
{
protected:
    void TearDown() override { ZxDB2Destroy(); }
};

TEST_F(ZxDB2Test, TextsAreEmptyUntilInitialisedAndAfterDestroy)
{
    // Destroying before any initialisation must do no harm.
    ZxDB2Destroy();
    EXPECT_EQ(ZxDB2GetVer(), u"");
    ASSERT_TRUE(ZxDB2Init(u""));
    EXPECT_EQ(ZxDB2GetVer(), u"Vantrel. DB2 library 1.6 (UniCode).");
    ZxDB2Destroy();
    EXPECT_EQ(ZxDB2GetVer(), u"");
    EXPECT_EQ(ZxDB2EngineName(), u"DB2");
}

TEST_F(ZxDB2Test, LanguageFolderIsKeptWhenInitialisedAgainWithoutOne)
{
    CTempFolder folder;
    // Text 101 is the version text; a tab parts number and text.
    folder.WriteBytes("ZxCoreDB2_Res.txt", "101\tDB2-Bibliothek\n");
    ASSERT_TRUE(ZxDB2Init(folder.GetText()));
    EXPECT_EQ(ZxDB2GetVer(), u"DB2-Bibliothek");
    ZxDB2Destroy();
    ASSERT_TRUE(ZxDB2Init(u""));
    EXPECT_EQ(ZxDB2GetVer(), u"DB2-Bibliothek");
}

TEST_F(ZxDB2Test, MissingCatalogueFailsAndLeavesTextsEmpty)
{
    CTempFolder folder;
    EXPECT_FALSE(ZxDB2Init(folder.PathText("missing")));
    EXPECT_EQ(ZxDB2GetVer(), u"");
}
} // namespace
