/*
 * Checks how the logon check weighs its two sources. A state from logind settles the answer
 * whatever the utmp file holds; with std::nullopt in its place the records of the file decide. The
 * files are built from raw records in a temporary folder, so the machine's real logons play no
 * part.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utmp.h>
#include <vector>

#include "CDispatcherLogonCheck.h"
#include "CTempFolder.h"

namespace
{
// A utmp file is a plain row of these structures, so joined results make a file of several
// records.
std::string Entry(short nType, const char* pszUser)
{
    utmp entry{};
    entry.ut_type = nType;
    std::strncpy(entry.ut_user, pszUser, sizeof entry.ut_user);
    std::strncpy(entry.ut_line, "pts/0", sizeof entry.ut_line);
    return std::string(reinterpret_cast<const char*>(&entry), sizeof entry);
}

TEST(CDispatcherLogonCheckTest, LogindDecidesWhenItAnswers)
{
    CTempFolder folder;
    // utmp says logged on: logind's answer still decides.
    folder.WriteBytes("utmp", Entry(USER_PROCESS, "ann"));
    const CDispatcherLogonCheck check(folder.PathText("utmp"));
    // A lingering user has services running but no session, so it counts as logged off, as does a
    // closing one.
    const struct
    {
        const char16_t* pszState;
        bool bLoggedOn;
    } cases[] = {{u"active", true}, {u"online", true}, {u"closing", false}, {u"lingering", false}, {u"offline", false}};
    for (const auto& test : cases)
        EXPECT_EQ(test.bLoggedOn, check.IsLoggedOn(u"ann", CString(test.pszState))) << CString(test.pszState).ToUtf8();
}

TEST(CDispatcherLogonCheckTest, WithoutLogindAUserProcessOfTheAccountInUtmpCounts)
{
    CTempFolder folder;
    // In the first case the match is the second record, so the search has to go past the first.
    const struct
    {
        const char* pszCase;
        std::string strUtmp;
        bool bLoggedOn;
    } cases[] = {
        {"user process", Entry(LOGIN_PROCESS, "LOGIN") + Entry(USER_PROCESS, "ann"), true},
        {"another account", Entry(USER_PROCESS, "bob"), false},
        {"dead process only", Entry(DEAD_PROCESS, "ann"), false},
        {"empty file", "", false},
    };
    for (const auto& test : cases)
    {
        folder.WriteBytes("utmp", test.strUtmp);
        EXPECT_EQ(test.bLoggedOn, CDispatcherLogonCheck(folder.PathText("utmp")).IsLoggedOn(u"ann", std::nullopt))
            << test.pszCase;
    }
    // A missing file means not logged on; it is no error.
    EXPECT_FALSE(CDispatcherLogonCheck(folder.PathText("missing")).IsLoggedOn(u"ann", std::nullopt));
}
} // namespace
