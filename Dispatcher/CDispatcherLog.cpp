#include "CDispatcherLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "CDispatcherClock.h"
#include "CPlatformException.h"
#include "CSchedulerException.h"

namespace
{
// A line that never ends still lets the log rotate this far past its cap.
constexpr off_t kLongestLine = 1024 * 1024;
} // namespace

CDispatcherLog::CDispatcherLog(CString strPath, off_t nMaxBytes) : m_strPath(std::move(strPath)), m_nMaxBytes(nMaxBytes)
{
    Open();
    RotateIfFull(true);
}

CDispatcherLog::~CDispatcherLog()
{
    if (m_hFile >= 0)
        ::close(m_hFile);
}

void CDispatcherLog::WriteLine(std::time_t tMoment, const CString& strText)
{
    std::string strLine = m_bInLine ? "\n" : "";
    strLine += (CDispatcherClock::Format(tMoment) + u" " + strText).ToUtf8() + "\n";
    m_bInLine = false;
    Append(strLine.data(), strLine.size());
    RotateIfFull(true);
}

void CDispatcherLog::Write(const char* pBytes, std::size_t nBytes)
{
    // Line by line, so that the log is cut at a line's end.
    while (nBytes > 0)
    {
        const void* pEnd = std::memchr(pBytes, '\n', nBytes);
        const std::size_t nLine = pEnd != nullptr ? static_cast<std::size_t>(static_cast<const char*>(pEnd) - pBytes) + 1 : nBytes;
        Append(pBytes, nLine);
        m_bInLine = pEnd == nullptr;
        RotateIfFull(!m_bInLine);
        pBytes += nLine;
        nBytes -= nLine;
    }
}

void CDispatcherLog::Open()
{
    m_hFile = ::open(m_strPath.ToUtf8().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    struct stat info {};
    if (m_hFile < 0 || ::fstat(m_hFile, &info) != 0)
        throw CSchedulerException(CPlatformException::FromErrno(u"Cannot open the task's log " + m_strPath));
    m_nSize = info.st_size;
}

void CDispatcherLog::Append(const char* pBytes, std::size_t nBytes)
{
    // A full disk loses log lines, never the run: the write's result is only counted.
    while (nBytes > 0)
    {
        const ssize_t nWritten = ::write(m_hFile, pBytes, nBytes);
        if (nWritten < 0 && errno == EINTR)
            continue;
        if (nWritten <= 0)
            return;
        m_nSize += nWritten;
        pBytes += nWritten;
        nBytes -= static_cast<std::size_t>(nWritten);
    }
}

void CDispatcherLog::RotateIfFull(bool bAtLineEnd)
{
    if (m_nSize < m_nMaxBytes || (!bAtLineEnd && m_nSize < m_nMaxBytes + kLongestLine))
        return;
    const std::string strPath = m_strPath.ToUtf8();
    if (::rename(strPath.c_str(), (strPath + ".1").c_str()) != 0)
        return;
    ::close(m_hFile);
    m_hFile = -1;
    try
    {
        Open();
    }
    catch (const CPlatformException&)
    {
        // The run goes on; its output is lost until the end.
    }
}
