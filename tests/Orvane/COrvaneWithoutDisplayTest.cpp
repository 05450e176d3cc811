#include <gtest/gtest.h>

#include <string>

#include "process/CProcess.h"
#include "CTempFolder.h"

namespace
{
// The program started where there is no display at all, as on a server or from cron.
class COrvaneWithoutDisplayTest : public ::testing::Test
{
protected:
    int Run(const std::string& strArguments, std::string& rstrOutput) const
    {
        // Its settings and its working folder in the test's folder, never the user's.
        const std::string strCommand = "exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_CONFIG_HOME='" +
                                       m_folder.Path("config").string() + "' XDG_DATA_HOME='" +
                                       m_folder.Path("data").string() + "' '" ORVANE_PROGRAM_DIR "Orvane' " +
                                       strArguments + " > '" + m_folder.Path("out").string() + "' 2>&1";
        CProcess process;
        process.Start(u"/bin/sh", {u"-c", CString(strCommand)}, CString());
        EXPECT_TRUE(process.Wait(60000));
        if (process.IsRunning())
            process.Kill();
        rstrOutput = m_folder.ReadBytes("out");
        return process.GetExitCode();
    }

    CTempFolder m_folder;
};

TEST_F(COrvaneWithoutDisplayTest, TheWindowSaysItNeedsADisplayAndHowToRunWithoutOne)
{
    std::string strOutput;
    EXPECT_EQ(1, Run("", strOutput));
    EXPECT_NE(std::string::npos, strOutput.find("needs a display")) << strOutput;
    EXPECT_NE(std::string::npos, strOutput.find("/Session:")) << strOutput;
    // Qt is never asked for a platform it cannot have.
    EXPECT_EQ(std::string::npos, strOutput.find("qt.qpa")) << strOutput;
}

TEST_F(COrvaneWithoutDisplayTest, CommandLineHelpAndUninstallPrintTheirTexts)
{
    std::string strOutput;
    EXPECT_EQ(0, Run("'/?'", strOutput));
    EXPECT_EQ(0u, strOutput.find("Usage: Orvane /Session:\"Session Name\"")) << strOutput;
    EXPECT_EQ(0, Run("/Uninstall", strOutput));
    EXPECT_EQ("This installation names no uninstall page.\n", strOutput);
}
} // namespace
