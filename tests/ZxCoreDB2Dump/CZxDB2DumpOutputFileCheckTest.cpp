/*
 * Runs a dump connection's output-file check against real files in a temporary folder and compares
 * the error text it throws. The fixture makes a fresh folder for each test and deletes it
 * afterwards; CheckFailure turns the check's exception into a string, so that a pass and a failure
 * are both plain text comparisons. One test shows that a passing check leaves folder, contents and
 * file time as they were, the other that a failing one names the path and the system's reason.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "CZxDB2DumpDatabaseConnectionInfo.h"
#include "CZxException.h"
#include "ZxDB2Dump.h"

namespace
{
namespace fs = std::filesystem;

// A script destination checks its file without opening it for the run: the folder must take a
// new file and an existing file must be writable.
class CZxDumpOutputFileCheckTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The library's texts, which the failures are told in.
        ASSERT_NE(ZxDB2DumpInit(CString()), 0);
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        m_folder = fs::temp_directory_path() / ("orvane-script-check-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        // Deleting entries needs write and search permission on the folder that holds them, so the
        // owner bits are added back before remove_all. This covers m_folder itself, not its
        // subfolders.
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_folder);
    }

    static std::vector<std::string> Entries(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // A directory iterator gives its entries in no set order, so the names are sorted to
        // compare reliably.
        std::sort(names.begin(), names.end());
        return names;
    }

    // The check's error text for the file, empty when it passes.
    static std::string CheckFailure(const fs::path& file)
    {
        CZxDB2DumpDatabaseConnectionInfo script;
        script.SetOutputFileName(CString::FromUtf8(file.string()));
        script.SetDatabaseName(u"sales");
        try
        {
            script.CheckOutputFile();
        }
        catch (const CZxException& e)
        {
            return e.GetErrMessage().ToUtf8();
        }
        return std::string();
    }

    fs::path m_folder;
};

TEST_F(CZxDumpOutputFileCheckTest, AWritableFolderPassesAndNothingIsLeftInItNorWrittenToTheFile)
{
    const fs::path existing = m_folder / "kept.sql";
    {
        std::ofstream out(existing, std::ios::binary);
        out << "CREATE TABLE t (a INT);\r\n";
    }
    // An old time, so that a write would show.
    const fs::file_time_type oldTime = fs::last_write_time(existing) - std::chrono::hours(48);
    // Set after the block above has closed the stream, because the flush on closing would put the
    // current time back.
    fs::last_write_time(existing, oldTime);

    for (const fs::path& file : {m_folder / "new.sql", existing})
    {
        SCOPED_TRACE(file.string());

        EXPECT_EQ(CheckFailure(file), "");

        // In the new.sql pass this shows that no probe file or empty script stays behind.
        EXPECT_EQ(Entries(m_folder), std::vector<std::string>{"kept.sql"});
        std::ifstream in(existing, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "CREATE TABLE t (a INT);\r\n");
        EXPECT_EQ(fs::last_write_time(existing), oldTime);
    }
}

TEST_F(CZxDumpOutputFileCheckTest, AnUnusableFolderOrFileFailsNamingItAndTheSystemsReason)
{
    const fs::path missing = m_folder / "missing";
    const fs::path locked = m_folder / "locked";
    fs::create_directories(locked);
    fs::create_directories(m_folder / "folder.sql");
    struct CCase
    {
        fs::path file;
        std::string strExpected;
        bool bNeedsPermissions;
    };
    const CCase cases[] = {
        {missing / "out.sql",
         "The script cannot be written in the folder '" + missing.string() + "': No such file or directory", false},
        {m_folder / "folder.sql",
         "The script '" + (m_folder / "folder.sql").string() + "' cannot be overwritten: Is a directory", false},
        // Permissions bind everyone but the superuser.
        {locked / "out.sql",
         "The script cannot be written in the folder '" + locked.string() + "': Permission denied", true},
    };
    // Read and search without write: the folder can be entered and listed but takes no new file.
    // It must come after the folders are made.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(test.file.string());
        if (test.bNeedsPermissions && ::geteuid() == 0)
            continue;

        EXPECT_EQ(CheckFailure(test.file), test.strExpected);

        // A failed check must not create the folder it missed.
        EXPECT_FALSE(fs::exists(missing));
    }
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(locked));
}
} // namespace
