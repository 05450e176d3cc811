/*
 * Gives a run its log file and writes time-stamped lines to it. Open tries the fixed name unless
 * each run wants its own file, and falls back to a dated name with a counter. The file is the
 * run's once its exclusive lock is held, which lasts until Close. One mutex covers opening,
 * writing and closing, and the first failed write silences the log until the next Open.
 */
#include "CPmxRunLog.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "settings/CFolder.h"
#include "CPlatformException.h"
#include "CShortName.h"
#include "OrvaneMessages.h"

namespace
{
constexpr int kFileMode = 0600;
// Same-second runs of one session are told apart by a number after the name.
constexpr int kMaxNameTries = 100;
constexpr char kStartFormat[] = "%Y-%m-%d %H.%M.%S";
constexpr char16_t kExtension[] = u".log";

std::size_t Utf8Size(const CString& strText)
{
    return strText.ToUtf8().size();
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
    // Both formats used here give 19 characters, well within the 64.
    char szText[64] = {};
    std::strftime(szText, sizeof(szText), pszFormat, &local);
    return CString(szText);
}

CString CPmxRunLog::MakeSessionPart(const CString& strSessionName, std::size_t nMaxBytes)
{
    // Cut first, so that the hash is the whole name's; each replacement keeps the byte count.
    CString strPart = CShortName::Fit(strSessionName, nMaxBytes, CShortName::Measure::Utf8Bytes, u"~");
    // A slash would name a subfolder and a null would end the path early: "a/b" becomes "a_b".
    strPart.Replace(u'/', u'_');
    strPart.Replace(u'\0', u'_');
    return strPart;
}

void CPmxRunLog::Open(const CString& strFolder, const CString& strFileName, const CString& strSessionName,
                      BOOL bEachRun)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    m_bFailed = false;
    m_strFileName.Empty();
    if (!strFolder.IsEmpty() && !CFolder::CreateWithParents(strFolder))
        ThrowOpenError(OrvaneMessages::IDS_LOG_FOLDER_NOT_CREATED, strFolder, errno);
    // Folder and name are joined as they are, so a folder must end with its separator. Any failure
    // here leads to a file of the run's own.
    if (!bEachRun && OpenLocked(strFolder + strFileName, FALSE))
        return;
    OpenOwnFile(strFolder, strSessionName);
}

void CPmxRunLog::OpenOwnFile(const CString& strFolder, const CString& strSessionName)
{
    const CString strStart = FormatNow(kStartFormat) + u"_";
    CString strNumber;
    strNumber.Format(u"_%d", kMaxNameTries);
    // Room for the longest number is kept from the start, so each try has the same stem. The start
    // takes 20 bytes, "_100" and ".log" 4 each: a limit of 255 leaves 227 for the session. A limit
    // below 28 gives 0 instead of wrapping round.
    const std::size_t nFixedBytes = Utf8Size(strStart) + Utf8Size(strNumber) + Utf8Size(kExtension);
    const std::size_t nMaxBytes = CFolder::GetMaxFileNameBytes(strFolder);
    const CString strStem =
        strFolder + strStart + MakeSessionPart(strSessionName, nMaxBytes > nFixedBytes ? nMaxBytes - nFixedBytes : 0);
    CString strPath;
    for (int nTry = 1; nTry <= kMaxNameTries; ++nTry)
    {
        strPath = strStem;
        if (nTry > 1)
            strPath.AppendFormat(u"_%d", nTry);
        strPath += kExtension;
        if (OpenLocked(strPath, TRUE))
            return;
        // Just a taken name is worth another number; the second try ends in "_2.log".
        if (errno != EEXIST)
            break;
    }
    ThrowOpenError(OrvaneMessages::IDS_LOG_NOT_OPENED, strPath, errno);
}

void CPmxRunLog::ThrowOpenError(int nTextId, const CString& strPath, int nError)
{
    CString strText;
    strText.Format(OrvaneMessages::LoadString(nTextId), strPath, CString(std::strerror(nError)));
    throw CPlatformException(nError, strText);
}

BOOL CPmxRunLog::OpenLocked(const CString& strPath, BOOL bExclusiveName)
{
    const std::string strNative = strPath.ToUtf8();
    const int nFlags = O_WRONLY | O_CREAT | O_CLOEXEC | O_APPEND | (bExclusiveName ? O_EXCL : 0);
    const int hFile = ::open(strNative.c_str(), nFlags, kFileMode);
    if (hFile < 0)
        return FALSE;
    // Does not wait for the other run; closing the file gives the lock up.
    if (::flock(hFile, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(hFile);
        errno = EEXIST;    // taken by another run: try a name of our own
        return FALSE;
    }
    // Truncated only once it is ours.
    if (::ftruncate(hFile, 0) != 0)
    {
        // Kept because close may change errno, which the caller reads.
        const int nError = errno;
        ::close(hFile);
        errno = nError;
        return FALSE;
    }
    m_hFile = hFile;
    m_strFileName = strPath;
    return TRUE;
}

int CPmxRunLog::WriteLine(const CString& strText)
{
    const std::lock_guard<std::mutex> guard(m_lock);
    // Nothing to write to, or a failure already told: neither counts as a new error.
    if (m_hFile < 0 || m_bFailed)
        return 0;
    // Appended piece by piece: GCC 12's optimiser warns falsely on "[" + std::string.
    std::string strLine(1, '[');
    strLine += FormatNow("%Y-%m-%d %H:%M:%S").ToUtf8();
    strLine += "]: ";
    strLine += strText.ToUtf8();
    strLine += '\n';
    std::size_t nDone = 0;
    while (nDone < strLine.size())
    {
        // May take part of the line: of 50 bytes, 30 written leave 20 for the next turn.
        const ssize_t nWritten = ::write(m_hFile, strLine.data() + nDone, strLine.size() - nDone);
        if (nWritten < 0 && errno == EINTR)
            continue;
        if (nWritten <= 0)
        {
            // Read before CutBack can change errno; a write of 0 bytes counts as EIO, so the loop
            // cannot spin.
            const int nError = nWritten < 0 ? errno : EIO;
            m_bFailed = true;
            CutBack(nDone);
            return nError;
        }
        nDone += static_cast<std::size_t>(nWritten);
    }
    return 0;
}

void CPmxRunLog::CutBack(std::size_t nWritten) const
{
    if (nWritten == 0)
        return;
    // Appending, the offset stands right after the line's own bytes.
    const off_t nEnd = ::lseek(m_hFile, 0, SEEK_CUR);
    // Also catches a failed lseek, which gives -1. With 30 bytes written and the offset at 1030,
    // the file is cut to 1000.
    if (nEnd < static_cast<off_t>(nWritten))
        return;
    // A cut that fails leaves the torn line; the failure that led here is told anyway.
    [[maybe_unused]] const int nCut = ::ftruncate(m_hFile, nEnd - static_cast<off_t>(nWritten));
}

void CPmxRunLog::Close()
{
    const std::lock_guard<std::mutex> guard(m_lock);
    if (m_hFile >= 0)
        ::close(m_hFile);
    // Makes a second Close harmless, as from the destructor; the file name stays.
    m_hFile = -1;
}
