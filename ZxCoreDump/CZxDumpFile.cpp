#include "CZxDumpFile.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

CZxDumpFile::CUnwritable CZxDumpFile::CheckWritable(const CString& strPath)
{
    const std::string file = strPath.ToUtf8();
    const std::string::size_type nSlash = file.rfind('/');
    const std::string folder = nSlash == std::string::npos ? std::string(".") : file.substr(0, nSlash == 0 ? 1 : nSlash);
    // Opening without truncating leaves the file's bytes and time as they are.
    const int hExisting = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (hExisting >= 0)
        ::close(hExisting);
    else if (errno != ENOENT)
        return {errno, false, CString()};
    // The folder must take a new file: the script is written anew by the run.
    std::string probe = folder + "/.orvane-check-XXXXXX";
    const int hProbe = ::mkstemp(probe.data());
    if (hProbe < 0)
        return {errno, true, CString::FromUtf8(folder)};
    ::close(hProbe);
    ::unlink(probe.c_str());
    return {};
}

CZxDumpFile::~CZxDumpFile()
{
    if (m_nFile >= 0)
        ::close(m_nFile);
}

int CZxDumpFile::Open(const CString& strPath, bool bTruncate)
{
    Close();
    m_nError = 0;
    // A write beyond the process's file size limit raises SIGXFSZ, which would end the program
    // without a word; ignored, the write fails with EFBIG and is reported as the size limit.
    std::signal(SIGXFSZ, SIG_IGN);
    const int nFlags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (bTruncate ? O_TRUNC : 0);
    m_nFile = ::open(strPath.ToUtf8().c_str(), nFlags, 0666);
    return m_nFile >= 0 ? 0 : Fail(errno);
}

int CZxDumpFile::Write(std::string_view bytes)
{
    if (m_nError != 0)
        return m_nError;
    if (!IsOpen())
        return EBADF;
    std::size_t nWritten = 0;
    while (nWritten < bytes.size())
    {
        const ssize_t nDone = ::write(m_nFile, bytes.data() + nWritten, bytes.size() - nWritten);
        if (nDone < 0)
        {
            if (errno == EINTR)
                continue;
            const int nError = errno;
            CutBack(nWritten);
            return Fail(nError);
        }
        nWritten += static_cast<std::size_t>(nDone);
    }
    return 0;
}

int CZxDumpFile::Sync()
{
    if (m_nError != 0)
        return m_nError;
    if (!IsOpen())
        return EBADF;
    if (::fsync(m_nFile) == 0 || errno == EINVAL || errno == EROFS)
        return 0;
    return Fail(errno);
}

int CZxDumpFile::Close()
{
    if (m_nFile < 0)
        return 0;
    const int nResult = ::close(m_nFile);
    m_nFile = -1;
    // After EINTR the descriptor is gone all the same on Linux, and nothing was lost.
    return nResult == 0 || errno == EINTR ? 0 : Fail(errno);
}

int CZxDumpFile::Fail(int nError)
{
    if (m_nError == 0)
        m_nError = nError;
    return nError;
}

void CZxDumpFile::CutBack(std::size_t nWritten) const
{
    if (nWritten == 0)
        return;
    // With O_APPEND the offset stands right after this write's own bytes, whatever other
    // connections appended before them.
    const off_t nEnd = ::lseek(m_nFile, 0, SEEK_CUR);
    if (nEnd < static_cast<off_t>(nWritten))
        return;
    // A cut that fails leaves the torn statement; the failure that led here is reported anyway.
    [[maybe_unused]] const int nCut = ::ftruncate(m_nFile, nEnd - static_cast<off_t>(nWritten));
}
