/*
 * Tests the per-run socket folders: clearing away those whose process has ended, and creating and
 * removing the folder of the running process. The process id inside the folder name decides which
 * ones go, so the tests build names from an ended child and from their own id.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "process/CProcess.h"
#include "ipc/CSocketFolder.h"
#include "CTempFolder.h"

namespace
{
// The id of a child that has ended: no process runs under it any more.
pid_t EndedChild()
{
    // The shell kills itself, and the wait returns once it has ended, so the id is that of a
    // finished process.
    CProcess child;
    child.Start(u"/bin/sh", {u"-c", u"kill -9 $$"}, CString());
    EXPECT_TRUE(child.Wait(10000));
    return child.GetProcessId();
}

TEST(CSocketFolderTest, FoldersOfEndedRunsGoAndTheRestStay)
{
    CTempFolder folder;
    const std::string strDead = "orvane-" + std::to_string(EndedChild()) + "-abc123";
    const std::string strLive = "orvane-" + std::to_string(::getpid()) + "-abc123";
    // Besides the dead and the live run, one name has no number in the place of the id and one has
    // another prefix; both must stay.
    for (const std::string& strName : {strDead, strLive, std::string("orvane-x-1"), std::string("other-1-1")})
    {
        std::filesystem::create_directories(folder.Path(strName));
        // A file inside each folder means that removal has to work on a folder that is not empty.
        folder.WriteBytes(strName + "/{GUID}_Command", "left by a killed program");
    }
    folder.WriteBytes("orvane-1-file", "not a folder");

    CSocketFolder::RemoveStale(folder.GetText(), u"orvane");
    EXPECT_FALSE(std::filesystem::exists(folder.Path(strDead))) << "a killed run's folder";
    EXPECT_TRUE(std::filesystem::exists(folder.Path(strLive) / "{GUID}_Command")) << "a running run's folder";
    EXPECT_TRUE(std::filesystem::exists(folder.Path("orvane-x-1")));
    EXPECT_TRUE(std::filesystem::exists(folder.Path("other-1-1")));
    EXPECT_TRUE(std::filesystem::exists(folder.Path("orvane-1-file")));
}

TEST(CSocketFolderTest, NewFolderIsPrivateNamedAfterThisProcessAndRemovedWhole)
{
    CTempFolder folder;
    const char* pszSaved = std::getenv("XDG_RUNTIME_DIR");
    // The text is copied, as the pointer from getenv may no longer hold the old value once setenv
    // has run.
    const std::string strSaved = pszSaved != nullptr ? pszSaved : "";
    ::setenv("XDG_RUNTIME_DIR", folder.GetPath().c_str(), 1);
    const CString strCreated = CSocketFolder::Create(u"orvane");
    // Restored before the first check, so that an ASSERT that ends the test early cannot leave the
    // variable changed.
    if (pszSaved != nullptr)
        ::setenv("XDG_RUNTIME_DIR", strSaved.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");

    const std::filesystem::path created(strCreated.ToUtf8());
    EXPECT_EQ(folder.GetPath(), created.parent_path());
    // A find result of 0 means that the name begins with this text; what follows the last hyphen
    // is left open.
    EXPECT_EQ(0u, created.filename().string().find("orvane-" + std::to_string(::getpid()) + "-"));
    struct stat info {};
    ASSERT_EQ(0, ::stat(created.c_str(), &info));
    EXPECT_EQ(0700u, info.st_mode & 07777);
    folder.WriteBytes(created / "x_Status", "");
    CSocketFolder::Remove(strCreated);
    EXPECT_FALSE(std::filesystem::exists(created));
}
} // namespace
