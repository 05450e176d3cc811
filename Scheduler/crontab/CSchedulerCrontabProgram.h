#pragma once

#include "ISchedulerCrontab.h"

#include "CString.h"

#include <string>
#include <vector>

// The user's crontab through the `crontab` program (found in PATH): `crontab -l` reads it,
// where "no crontab for <user>" means an empty one and any other failure is an error, and
// `crontab -` replaces it with the text on its standard input. With a user name (root only)
// it works on that user's crontab with `-u`. The window waits for it on its one thread, so a
// `crontab` that hangs (a locked spool, a stuck NSS lookup) is killed after the time-out and the
// change fails with that cause.
class CSchedulerCrontabProgram : public ISchedulerCrontab
{
public:
    static constexpr int kTimeoutMs = 10000;

    explicit CSchedulerCrontabProgram(CString strUser = CString(), int nTimeoutMs = kTimeoutMs);

    bool Read(std::string& strText, CString& strError) override;
    bool Write(const std::string& strText, CString& strError) override;

private:
    struct CResult
    {
        int nExitCode = -1;
        std::string strOutput;
        std::string strErrors;
    };

    // Runs crontab with the arguments and the input; false with the cause when it cannot run.
    bool Run(const std::vector<std::string>& arguments, const std::string& strInput, CResult& result, CString& strError) const;
    std::vector<std::string> Arguments(const char* pszAction) const;
    static CString Failure(const char* pszWhat, const CResult& result);

    CString m_strUser;
    int m_nTimeoutMs;
};
