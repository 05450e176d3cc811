#include "CZxDumpFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

CZxDumpFile::~CZxDumpFile()
{
    Close();
}

int CZxDumpFile::Open(const CString& strPath, bool bTruncate)
{
    Close();
    const int nFlags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (bTruncate ? O_TRUNC : 0);
    m_nFile = ::open(strPath.ToUtf8().c_str(), nFlags, 0666);
    return m_nFile >= 0 ? 0 : errno;
}

int CZxDumpFile::Write(std::string_view bytes)
{
    if (!IsOpen())
        return EBADF;
    while (!bytes.empty())
    {
        const ssize_t nWritten = ::write(m_nFile, bytes.data(), bytes.size());
        if (nWritten < 0)
        {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(nWritten));
    }
    return 0;
}

void CZxDumpFile::Close() noexcept
{
    if (m_nFile >= 0)
        ::close(m_nFile);
    m_nFile = -1;
}
