/*
 * Runs three steps, each only when the one before gave an empty cause: make the folder, create a
 * temporary file in it, make the sessions folder under it. The steps rely on the trailing "/" that
 * AsFolder adds, and a failed system call is reported with its errno text.
 */
#include "CPmxWorkingFolder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "settings/CFolder.h"
#include "CPmxSettings.h"
#include "OrvaneMessages.h"

namespace
{
CString Formatted(int nId, const CString& strArgument)
{
    CString strText;
    strText.Format(OrvaneMessages::LoadString(nId), strArgument.GetString());
    return strText;
}
} // namespace

CString CPmxWorkingFolder::AsFolder(const CString& strText)
{
    // "/data" becomes "/data/", while "/data/" and "/" come back unchanged.
    return strText.IsEmpty() || strText.View().ends_with(u'/') ? strText : strText + u"/";
}

CString CPmxWorkingFolder::Prepare(const CString& strFolder)
{
    if (strFolder.IsEmpty())
        return OrvaneMessages::LoadString(OrvaneMessages::IDS_FOLDER_EMPTY);
    if (!strFolder.View().starts_with(u'/'))
        return OrvaneMessages::LoadString(OrvaneMessages::IDS_FOLDER_NOT_FULL_PATH);
    CString strCause = MakeFolder(strFolder);
    if (strCause.IsEmpty())
        strCause = ProbeWriting(strFolder);
    if (strCause.IsEmpty())
        strCause = MakeSessionsFolder(strFolder);
    return strCause;
}

CString CPmxWorkingFolder::MakeFolder(const CString& strFolder)
{
    // Looked at without its "/": a file given as a folder is named as a file.
    std::string strPath = strFolder.ToUtf8();
    // Relies on the path ending with "/", since the last character is dropped whatever it is. The
    // root "/" is kept, because stat fails on an empty path.
    if (strPath.size() > 1)
        strPath.pop_back();
    struct stat info {};
    if (::stat(strPath.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? CString() : OrvaneMessages::LoadString(OrvaneMessages::IDS_FOLDER_NOT_FOLDER);
    // Only a missing path is created; another stat failure, such as EACCES, goes straight to the
    // message with its own errno.
    if (errno == ENOENT && CFolder::CreateWithParents(strFolder, 0700))
        return CString();
    // Saved at once, because building the message may change errno.
    const int nError = errno;
    return Formatted(OrvaneMessages::IDS_FOLDER_NOT_CREATED, Reason(nError));
}

CString CPmxWorkingFolder::ProbeWriting(const CString& strFolder)
{
    // mkstemp replaces the six X characters in place, so strProbe afterwards holds the real name
    // to unlink.
    std::string strProbe = (strFolder + u".orvane-probe-XXXXXX").ToUtf8();
    const int hFile = ::mkstemp(strProbe.data());
    if (hFile < 0)
    {
        const int nError = errno;
        return Formatted(OrvaneMessages::IDS_FOLDER_NOT_WRITABLE, Reason(nError));
    }
    ::close(hFile);
    ::unlink(strProbe.c_str());
    return CString();
}

CString CPmxWorkingFolder::MakeSessionsFolder(const CString& strFolder)
{
    const CString strSessions = CPmxSettings::GetSessionsFolderUnder(strFolder);
    if (CFolder::CreateWithParents(strSessions, 0700))
        return CString();
    const CString strReason = Reason(errno);
    CString strText;
    strText.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_FOLDER_SESSIONS_NOT_CREATED), strSessions.GetString(),
                   strReason.GetString());
    return strText;
}

CString CPmxWorkingFolder::Reason(int nError)
{
    return CString(std::generic_category().message(nError));
}
