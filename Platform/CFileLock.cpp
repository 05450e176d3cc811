/*
 * Opens the file and blocks in flock until the exclusive lock is granted; closing the descriptor
 * in the destructor releases it.
 */
#include "CFileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#include "CPlatformException.h"

CFileLock::CFileLock(const CString& strPath, const CString& strWhat)
{
    const std::string strNative = strPath.ToUtf8();
    m_hFile = ::open(strNative.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_hFile < 0)
        throw CPlatformException::FromErrno(u"Cannot open the " + strWhat + u" lock " + strPath);
    while (::flock(m_hFile, LOCK_EX) != 0)
    {
        if (errno != EINTR)
        {
            // Built before close, which may change errno. A constructor that throws runs no
            // destructor, so the descriptor is closed here.
            const CPlatformException error =
                CPlatformException::FromErrno(u"Cannot lock the " + strWhat + u" " + strPath);
            ::close(m_hFile);
            throw error;
        }
    }
}

CFileLock::~CFileLock()
{
    ::close(m_hFile);
}
