#pragma once
#include <optional>

#include "CString.h"

// Whether the task's account is logged on, for tasks that run only then. logind knows best: the
// user's state "active" or "online" means a session that is not closing; "closing", "lingering"
// (a user manager kept without a session) and "offline" do not count. When loginctl is missing
// or cannot reach logind, a USER_PROCESS entry of the account in utmp counts instead.
class CDispatcherLogonCheck
{
public:
    explicit CDispatcherLogonCheck(CString strUtmpPath);

    // Asks loginctl (found in PATH).
    bool IsLoggedOn(const CString& strAccount) const;
    // With logind's answer given: the user's state, or none when logind could not be reached.
    bool IsLoggedOn(const CString& strAccount, const std::optional<CString>& logindState) const;
    // "loginctl show-user <account> -p State --value": the state; "offline" when logind knows no
    // such user; none when it cannot be asked.
    static std::optional<CString> AskLogind(const CString& strAccount);

private:
    bool HasUtmpEntry(const CString& strAccount) const;

    CString m_strUtmpPath;
};
