#include <gtest/gtest.h>

#include <set>

#include "CString.h"
#include "OrvaneMessages.h"

namespace
{
// The steps' header texts, as the product words them (double blanks and the blank after
// "Source" included).
TEST(CGuiTextsTest, HeaderTextsAreTheProductsOwn)
{
    const struct
    {
        int nId;
        const char16_t* pszText;
    } kHeaders[] = {
        {4553, u"Customize conversion settings to be applied."},
        {4554, u"Customization"},
        {4555, u"Specify a destination and provide the appropriate information needed."},
        {4556, u"Choose Destination"},
        {4557, u"At last you can save the current session configuration. Click COMMIT to execute the copying  process."},
        {4558, u"Execution"},
        {4559, u"Schedule your task for regular conversion and synchronization running"},
        {4560, u"Morvale built in  Scheduler"},
        {4561, u"Create a new session or load a saved one. Information about source and destination bases is displayed "
               u"for your convenience."},
        {4562, u"Sessions"},
        {4563, u"Specify a source and provide the appropriate information needed."},
        {4564, u"Choose Source "},
        {4565, u"This wizard will guide you through the steps required for copying  process execution."},
        {4566, u"Welcome to Morvale"},
    };
    for (const auto& header : kHeaders)
        EXPECT_EQ(CString(header.pszText), OrvaneMessages::LoadString(header.nId)) << header.nId;
}

// Every number the window's logic shows has its text, and the buttons that share the window
// have mnemonics of their own.
TEST(CGuiTextsTest, EveryNumberTheWindowUsesHasItsText)
{
    const int kIds[] = {3502, 3524, 3525, 3526, 3527, 3528, 4001, 4020, 4152, 4156, 4161, 4163, 4501, 4502, 4503, 4504, 4505, 4506,
                        4507, 4508, 4550, 4600, 4650, 4700, 4750, 4800, 5051, 5055};
    for (int nId : kIds)
        EXPECT_FALSE(OrvaneMessages::LoadString(nId).IsEmpty()) << nId;

    std::set<char16_t> mnemonics;
    for (int nId : {4501, 4502, 4503, 4504, 4507, 4508, 4550, 4600, 4650, 4700, 4750, 4800})
    {
        const CString strText = OrvaneMessages::LoadString(nId);
        const int nAt = strText.Find(u'&');
        ASSERT_GE(nAt, 0) << nId;
        const CString strKey = strText.Mid(nAt + 1, 1);
        CString strLower(strKey);
        strLower.MakeLower();
        EXPECT_TRUE(mnemonics.insert(strLower[0]).second) << "mnemonic repeated by " << nId;
    }
    // Commit and Stop stand in for Next and Cancel: neither repeats a letter of the others.
    for (int nId : {4505, 4506})
    {
        const CString strText = OrvaneMessages::LoadString(nId);
        CString strKey = strText.Mid(strText.Find(u'&') + 1, 1);
        strKey.MakeLower();
        EXPECT_EQ(0u, mnemonics.count(strKey[0])) << nId;
    }
}
} // namespace
