/*
 * Checks that the ports put questions to the window only on the GUI thread, and elsewhere answer
 * at once without it. Both tests create the ports on their own thread, which then counts as the
 * GUI thread; the first test calls them from a worker.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "gui/services/CPmxGuiThreadPorts.h"
#include "gui/CScriptedMessageBox.h"

namespace
{
TEST(CPmxGuiThreadPortsTest, OffTheGuiThreadNothingWaitsForTheUser)
{
    CScriptedMessageBox window;
    std::vector<CString> log;
    CPmxGuiThreadPorts ports(window, window, [&log](const CString& strText) { log.push_back(strText); });

    const struct
    {
        UINT nType;
        // The default button's answer: MB_DEFBUTTON2 turns Yes into No and OK into Cancel.
        int nAnswer;
    } kCases[] = {
        {MB_OK | MB_ICONERROR, IDOK},
        {MB_YESNO | MB_ICONWARNING, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
    };
    for (const auto& c : kCases)
    {
        int nAnswer = 0;
        // Starts as TRUE so that the FALSE checked below must come from the call.
        BOOL bYes = TRUE;
        std::thread([&] {
            nAnswer = ports.MessageBox(nullptr, u"Row refused", u"Warning", c.nType);
            bYes = ports.AskYesNo(u"Replace it?", u"Question");
        }).join();
        EXPECT_EQ(c.nAnswer, nAnswer) << c.nType;
        EXPECT_FALSE(bYes);
    }
    EXPECT_EQ(0u, window.GetCount());
    // One entry for each of the five cases, although each makes two calls.
    ASSERT_EQ(5u, log.size());
    EXPECT_EQ(u"Warning: Row refused", log[0]);
}

TEST(CPmxGuiThreadPortsTest, OnTheGuiThreadTheWindowAsks)
{
    CScriptedMessageBox window;
    std::vector<CString> log;
    CPmxGuiThreadPorts ports(window, window, [&log](const CString& strText) { log.push_back(strText); });
    // Answers are used in the order queued.
    window.Answer(IDNO);
    window.Answer(IDYES);

    EXPECT_EQ(IDNO, ports.MessageBox(nullptr, u"Stop?", u"Caption", MB_YESNO));
    EXPECT_TRUE(ports.AskYesNo(u"Replace it?", u"Caption"));
    EXPECT_EQ(2u, window.GetCount());
    EXPECT_TRUE(log.empty());
}
} // namespace
