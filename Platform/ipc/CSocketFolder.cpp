/*
 * Makes the socket folder of a run and clears away those whose process has died. Create picks the
 * parent, sweeps it with RemoveStale and only then makes the new folder. The sweep reads the
 * process id back out of each name with ProcessIdIn, so the name built in Create and that parser
 * must change together. Errors while removing are swallowed, but failing to create a folder
 * throws.
 */
#include "CSocketFolder.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "process/CCommandLineSwitch.h"
#include "CPlatformException.h"

namespace
{
// The process id between the prefix and the next "-", or 0 when the name has none.
pid_t ProcessIdIn(const std::string& strEntry, const std::string& strPrefix)
{
    if (!strEntry.starts_with(strPrefix))
        return 0;
    const std::size_t nDash = strEntry.find('-', strPrefix.size());
    // Nine digits at most keep the number within a 32-bit pid_t. With the prefix "stem-", the name
    // "stem-1234-ab" has its dash four places on and yields 1234.
    if (nDash == std::string::npos || nDash == strPrefix.size() || nDash - strPrefix.size() > 9)
        return 0;
    pid_t nProcess = 0;
    for (std::size_t nPos = strPrefix.size(); nPos < nDash; ++nPos)
    {
        if (strEntry[nPos] < '0' || strEntry[nPos] > '9')
            return 0;
        nProcess = nProcess * 10 + (strEntry[nPos] - '0');
    }
    return nProcess;
}

bool IsRunning(pid_t nProcess)
{
    // Signal 0 only tests for existence. A refusal such as EPERM still means that the process
    // exists, so ESRCH alone counts as dead.
    return ::kill(nProcess, 0) == 0 || errno != ESRCH;
}
} // namespace

CString CSocketFolder::GetParent()
{
    const char* pszRuntime = std::getenv("XDG_RUNTIME_DIR");
    if (pszRuntime != nullptr && pszRuntime[0] == '/' && ::access(pszRuntime, W_OK) == 0
        && CCommandLineSwitch::CanCarry(CString::FromUtf8(pszRuntime)))
        return CString::FromUtf8(pszRuntime);
    return u"/tmp";
}

CString CSocketFolder::Create(const CString& strStem)
{
    const CString strParent = GetParent();
    RemoveStale(strParent, strStem);
    std::string strTemplate = strParent.ToUtf8() + "/" + strStem.ToUtf8() + "-" + std::to_string(::getpid()) + "-XXXXXX";
    // mkdtemp writes the final name over the six X's in place, so strTemplate holds the real path
    // afterwards.
    if (::mkdtemp(strTemplate.data()) == nullptr)
        throw CPlatformException::FromErrno(u"Cannot create a folder for the connection in " + strParent);
    return CString::FromUtf8(strTemplate);
}

void CSocketFolder::Remove(const CString& strFolder)
{
    std::error_code error;
    std::filesystem::remove_all(std::filesystem::path(strFolder.ToUtf8()), error);
}

void CSocketFolder::RemoveStale(const CString& strParent, const CString& strStem)
{
    const std::string strPrefix = strStem.ToUtf8() + "-";
    std::error_code error;
    std::filesystem::directory_iterator entries(std::filesystem::path(strParent.ToUtf8()), error);
    if (error)
        return;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error))
    {
        const std::string strPath = entries->path().string();
        if (IsStale(entries->path().filename().string(), strPrefix, strPath))
            Remove(CString::FromUtf8(strPath));
    }
}

BOOL CSocketFolder::IsStale(const std::string& strEntry, const std::string& strPrefix, const std::string& strPath)
{
    const pid_t nProcess = ProcessIdIn(strEntry, strPrefix);
    if (nProcess <= 0 || IsRunning(nProcess))
        return FALSE;
    // lstat does not follow links, so a symbolic link with a matching name fails the directory
    // test and stays.
    struct stat info {};
    return ::lstat(strPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}
