#include "CPmxRunLog.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "CFolder.h"

namespace
{
constexpr int kFileMode = 0600;
// Same-second runs of one session are told apart by a number after the name.
constexpr int kMaxNameTries = 100;

// A session name may hold characters no file name can.
CString FileNamePart(const CString& strName)
{
    CString strPart = strName;
    strPart.Replace(u'/', u'_');
    strPart.Replace(u'\0', u'_');
    return strPart;
}
} // namespace

CPmxRunLog::~CPmxRunLog()
{
    Close();
}

CString CPmxRunLog::FormatNow(const char* pszFormat)
{
    const std::time_t now = std::time(nullptr);
    struct tm local {};
    ::localtime_r(&now, &local);
    char szText[64] = {};
    std::strftime(szText, sizeof(szText), pszFormat, &local);
    return CString(szText);
}

void CPmxRunLog::Open(const CString& strFolder, const CString& strFileName, const CString& strSessionName,
                      BOOL bEachRun)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    if (!strFolder.IsEmpty() && !CFolder::CreateWithParents(strFolder))
        return;
    if (!bEachRun && OpenLocked(strFolder + strFileName, FALSE))
        return;
    const CString strStem = strFolder + FormatNow("%Y-%m-%d %H.%M.%S") + u"_" + FileNamePart(strSessionName);
    for (int nTry = 1; nTry <= kMaxNameTries; ++nTry)
    {
        CString strPath = strStem;
        if (nTry > 1)
            strPath.AppendFormat(u"_%d", nTry);
        if (OpenLocked(strPath + u".log", TRUE))
            return;
        if (errno != EEXIST)
            return;
    }
}

BOOL CPmxRunLog::OpenLocked(const CString& strPath, BOOL bExclusiveName)
{
    const std::string strNative = strPath.ToUtf8();
    const int nFlags = O_WRONLY | O_CREAT | O_CLOEXEC | O_APPEND | (bExclusiveName ? O_EXCL : 0);
    const int hFile = ::open(strNative.c_str(), nFlags, kFileMode);
    if (hFile < 0)
        return FALSE;
    if (::flock(hFile, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(hFile);
        errno = EEXIST;    // taken by another run: try a name of our own
        return FALSE;
    }
    // Truncated only once it is ours.
    if (::ftruncate(hFile, 0) != 0)
    {
        ::close(hFile);
        return FALSE;
    }
    m_hFile = hFile;
    m_strFileName = strPath;
    return TRUE;
}

void CPmxRunLog::WriteLine(const CString& strText)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    if (m_hFile < 0)
        return;
    // Appended piece by piece: GCC 12's optimiser warns falsely on "[" + std::string.
    std::string strLine(1, '[');
    strLine += FormatNow("%Y-%m-%d %H:%M:%S").ToUtf8();
    strLine += "]: ";
    strLine += strText.ToUtf8();
    strLine += '\n';
    std::size_t nDone = 0;
    while (nDone < strLine.size())
    {
        const ssize_t nWritten = ::write(m_hFile, strLine.data() + nDone, strLine.size() - nDone);
        if (nWritten < 0 && errno == EINTR)
            continue;
        if (nWritten <= 0)
            return;    // a full disk costs log lines, never the run
        nDone += static_cast<std::size_t>(nWritten);
    }
}

void CPmxRunLog::Close()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    if (m_hFile >= 0)
        ::close(m_hFile);
    m_hFile = -1;
}
