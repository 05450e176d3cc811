/*
 * Tests a settings file addressed by section and name, with integer and string values. Values are
 * written through a store and read back, often through a second store on the same path so that
 * they must come from the file. The tests also fix where the file lies, its permissions, its text
 * form, how damaged lines are treated and that two writing processes keep each other's values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CPlatformException.h"
#include "settings/CSettingsStore.h"
#include "CTempFolder.h"

namespace
{
class CSettingsStoreTest : public ::testing::Test
{
protected:
    // The two folders above the file do not exist at first, so the first write has to make them.
    CString FilePath() const { return m_folder.PathText("config/Maker/App.conf"); }

    CTempFolder m_folder;
};

mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat info {};
    EXPECT_EQ(0, ::stat(path.c_str(), &info)) << path;
    // The mask drops the file type and keeps the permission bits, with set-id and sticky bits, so
    // a comparison with 0700 is exact.
    return info.st_mode & 07777;
}

TEST_F(CSettingsStoreTest, FileLiesUnderXdgConfigHomeOrHomeConfig)
{
    const char* pszConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied before the variable is changed, because the pointer from getenv may not keep the old
    // text. Whether it was set at all is told by pszConfig, so that an unset variable ends up
    // unset again and not empty.
    const std::string strSaved = pszConfig ? pszConfig : "";
    ::setenv("XDG_CONFIG_HOME", "/x/conf", 1);
    EXPECT_EQ(CString(u"/x/conf/Halvern Technologies/Morvale x86 for MSSQL & DB2.conf"),
              CSettingsStore(u"Halvern Technologies", u"Morvale x86 for MSSQL & DB2").GetFilePath());
    // A relative XDG_CONFIG_HOME does not count.
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    const char* pszHome = std::getenv("HOME");
    // The fallback is checked only where HOME is an absolute path, as the expected text is built
    // from it.
    if (pszHome != nullptr && pszHome[0] == '/')
    {
        EXPECT_EQ(CString(pszHome) + u"/.config/M/A.conf", CSettingsStore(u"M", u"A").GetFilePath());
    }
    if (pszConfig)
        ::setenv("XDG_CONFIG_HOME", strSaved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(CSettingsStoreTest, MissingFileGivesDefaultsAndFirstWriteMakesPrivateFolders)
{
    CSettingsStore store(FilePath());
    // Reading needs no file: both kinds return the given default, and the file first comes with
    // the write below.
    EXPECT_EQ(7, store.GetProfileInt(u"S", u"N", 7));
    EXPECT_EQ(CString(u"d"), store.GetProfileString(u"S", u"N", u"d"));
    store.WriteProfileInt(u"S", u"N", 1);
    EXPECT_EQ(0700u, ModeOf(m_folder.Path("config")));
    EXPECT_EQ(0700u, ModeOf(m_folder.Path("config/Maker")));
    EXPECT_EQ(0600u, ModeOf(m_folder.Path("config/Maker/App.conf")));
}

TEST_F(CSettingsStoreTest, ValuesReadBackTypedWhateverTheirText)
{
    // Holds what could upset a line-based file: an equals sign, brackets, both line-break
    // characters, a tab, a character outside the BMP and a trailing blank. The backslash followed
    // by x41 must come back as these four characters and not as the letter A.
    const CString strOdd(u"a=b [c] \\x41 \r\nline2\t\u00e9\U0001F600 end ");
    {
        // The inner scope ends this store before the next one opens the file, so nothing can be
        // read from the first one's memory.
        CSettingsStore store(FilePath());
        store.WriteValues({CSettingsStore::CValue::Int(u"Sec", u"Minus", -1),
                           CSettingsStore::CValue::Int(u"Sec", u"Big", static_cast<int>(0xFFFFFFF0u)),
                           CSettingsStore::CValue::String(u"Sec", u"Odd=name]", strOdd),
                           CSettingsStore::CValue::String(u"Other [x]", u"Empty", CString())});
    }
    CSettingsStore store(FilePath());
    EXPECT_EQ(-1, store.GetProfileInt(u"sec", u"MINUS", 0)) << "names compare without case";
    // As an int this is -16: a value with the top bit set must survive the way through the file.
    EXPECT_EQ(static_cast<int>(0xFFFFFFF0u), store.GetProfileInt(u"Sec", u"Big", 0));
    EXPECT_EQ(strOdd, store.GetProfileString(u"Sec", u"Odd=name]", CString()));
    // An empty string is a stored value and not a missing one, so the default on the next line is
    // not used.
    EXPECT_TRUE(store.HasValue(u"Other [x]", u"Empty", CSettingsStore::Kind::String));
    EXPECT_EQ(CString(), store.GetProfileString(u"Other [x]", u"Empty", u"default"));
}

// A name is compared whole: one holding NUL reads back, and a second write replaces it.
TEST_F(CSettingsStoreTest, NamesHoldingNulReadBackAndAreWrittenOnce)
{
    // The lengths are given because the names contain NUL: 3 + 1 + 4 characters make 8.
    const CString strName(u"Key\0Tail", 8);
    const CString strSection(u"Sec\0tion", 8);
    CSettingsStore store(FilePath());
    store.WriteProfileString(strSection, strName, u"first");
    store.WriteProfileString(strSection, strName, u"second");
    store.WriteProfileString(strSection, CString(u"Key\0Other", 9), u"other");
    store.WriteProfileString(strSection, u"Key", u"plain");
    // A fresh store reads the file, and case is ignored behind the NUL too.
    EXPECT_EQ(CString(u"second"), CSettingsStore(FilePath()).GetProfileString(strSection, CString(u"KEY\0tail", 8), u"-"));
    EXPECT_EQ(CString(u"other"), store.GetProfileString(strSection, CString(u"Key\0Other", 9), u"-"));
    EXPECT_EQ(CString(u"plain"), store.GetProfileString(strSection, u"Key", u"-"));
    // The section Sec is a different one from the name that goes on after the NUL, so the default
    // comes back.
    EXPECT_EQ(CString(u"-"), store.GetProfileString(u"Sec", u"Key", u"-"));
    const std::string strFile = m_folder.ReadBytes("config/Maker/App.conf");
    // The second write took the place of the first, so Key\x00Tail has one line and still stands
    // at the top. NUL is written as \x00, and sz: marks a string.
    EXPECT_EQ("[Sec\\x00tion]\nKey\\x00Tail=sz:second\nKey\\x00Other=sz:other\nKey=sz:plain\n", strFile);
}

TEST_F(CSettingsStoreTest, ValueOfTheOtherKindReadsAsMissing)
{
    CSettingsStore store(FilePath());
    store.WriteProfileString(u"S", u"Flag", u"1");
    store.WriteProfileInt(u"S", u"Text", 5);
    // The stored kind decides: the string "1" is not converted, so the default 9 is returned.
    EXPECT_EQ(9, store.GetProfileInt(u"S", u"Flag", 9));
    EXPECT_EQ(CString(u"d"), store.GetProfileString(u"S", u"Text", u"d"));
    EXPECT_FALSE(store.HasValue(u"S", u"Flag", CSettingsStore::Kind::Dword));
    // Rewriting with the other kind replaces the value.
    store.WriteProfileInt(u"S", u"Flag", 0);
    EXPECT_EQ(0, store.GetProfileInt(u"S", u"Flag", 9));
}

TEST_F(CSettingsStoreTest, DamagedLinesAreSkippedAndTheRestReads)
{
    // Damaged are a line without an equals sign, a value ahead of any section, digits followed by
    // a letter, a number beyond 32 bits and a value without a kind. A and E stand around the bad
    // lines of the section and must still read.
    m_folder.WriteBytes("App.conf", "garbage\nx=dword:1\n[S]\nA=dword:12\nB=dword:12x\nC=dword:99999999999\n"
                                    "D=oops\nE=sz:fine\n");
    CSettingsStore store(m_folder.PathText("App.conf"));
    EXPECT_EQ(12, store.GetProfileInt(u"S", u"A", 0));
    EXPECT_EQ(-5, store.GetProfileInt(u"S", u"B", -5));
    EXPECT_EQ(-5, store.GetProfileInt(u"S", u"C", -5));
    EXPECT_EQ(CString(u"fine"), store.GetProfileString(u"S", u"E", CString()));
}

TEST_F(CSettingsStoreTest, UnwritablePlaceThrows)
{
    // A regular file stands where the folder would have to be, so neither the folder nor the
    // settings file can be made.
    m_folder.WriteBytes("file", "x");
    CSettingsStore store(m_folder.PathText("file/App.conf"));
    EXPECT_THROW(store.WriteProfileInt(u"S", u"N", 1), CPlatformException);
    EXPECT_THROW(CSettingsStore(CString()).WriteProfileInt(u"S", u"N", 1), CPlatformException);
}

// Two processes, each writing its own values one by one, must both find all of them.
TEST_F(CSettingsStoreTest, ConcurrentWritersLoseNothing)
{
    constexpr int kValues = 40;
    const CString strPath = FilePath();
    pid_t children[2] = {};
    for (int nChild = 0; nChild < 2; ++nChild)
    {
        children[nChild] = ::fork();
        ASSERT_GE(children[nChild], 0);
        if (children[nChild] == 0)
        {
            // Each child opens its own store after the fork, so the two share only the file. It
            // leaves through _exit, which keeps the inherited test fixture from being torn down in
            // the child as well.
            CSettingsStore store(strPath);
            for (int i = 0; i < kValues; ++i)
            {
                CString strName;
                // The child number is part of the name, so the 2 * 40 names never collide and a
                // missing one means a lost write.
                strName.Format(u"P%d_%d", nChild, i);
                store.WriteProfileInt(u"Race", strName, i);
            }
            ::_exit(0);
        }
    }
    // Both children must have ended before the file is read below.
    for (const pid_t child : children)
    {
        int nStatus = 0;
        ASSERT_EQ(child, ::waitpid(child, &nStatus, 0));
        EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);
    }
    CSettingsStore store(strPath);
    for (int nChild = 0; nChild < 2; ++nChild)
    {
        for (int i = 0; i < kValues; ++i)
        {
            CString strName;
            strName.Format(u"P%d_%d", nChild, i);
            // The default -1 is never written, as the values run from 0 to 39, so a lost value
            // cannot pass for a stored one.
            EXPECT_EQ(i, store.GetProfileInt(u"Race", strName, -1)) << strName;
        }
    }
}
} // namespace
