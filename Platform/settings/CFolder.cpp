/*
 * Creates chains of folders and answers questions about paths and the user's data home, sharing no
 * state between calls. CreateWithParents walks a path from the top and hands its prefixes to
 * MakeFolder. It stops at the first failure, so errno still describes the level that failed.
 */
#include "CFolder.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// mkdir applies the umask, so the bits are set again on what was created.
bool MakeFolder(const std::string& strPath, mode_t nMode)
{
    if (::mkdir(strPath.c_str(), nMode) == 0)
        return ::chmod(strPath.c_str(), nMode) == 0;
    struct stat info {};
    // EEXIST may mean a file as well as a folder, so stat decides; it follows links, so a link to
    // a folder is accepted.
    if (errno != EEXIST || ::stat(strPath.c_str(), &info) != 0)
        return false;
    if (S_ISDIR(info.st_mode))
        return true;
    // Whoever reports the failure names what stands in the way.
    errno = ENOTDIR;
    return false;
}
} // namespace

BOOL CFolder::CreateWithParents(const CString& strPath, unsigned nMode)
{
    const std::string strFolder = strPath.ToUtf8();
    if (strFolder.empty())
        return FALSE;
    for (std::size_t nSlash = strFolder.find('/', 1); ; nSlash = strFolder.find('/', nSlash + 1))
    {
        // For "/a/b/" the prefixes are "/a", "/a/b" and "/a/b/"; the last ends in a slash and is
        // skipped, its folder being made already. At npos, substr gives the whole path.
        const std::string strPrefix = strFolder.substr(0, nSlash);
        if (!strPrefix.empty() && strPrefix.back() != '/' && !MakeFolder(strPrefix, static_cast<mode_t>(nMode)))
            return FALSE;
        if (nSlash == std::string::npos)
            return TRUE;
    }
}

CString CFolder::GetParent(const CString& strPath)
{
    const int nSlash = strPath.ReverseFind(u'/');
    return nSlash < 0 ? CString() : strPath.Left(nSlash + 1);
}

std::size_t CFolder::GetMaxFileNameBytes(const CString& strFolder)
{
    const long nMax = ::pathconf(strFolder.IsEmpty() ? "." : strFolder.ToUtf8().c_str(), _PC_NAME_MAX);
    return nMax > 0 ? static_cast<std::size_t>(nMax) : NAME_MAX;
}

CString CFolder::GetDataHome()
{
    const char* pszData = std::getenv("XDG_DATA_HOME");
    if (pszData != nullptr && pszData[0] == '/')
        return CString(pszData) + u"/";
    const char* pszHome = std::getenv("HOME");
    if (pszHome != nullptr && pszHome[0] == '/')
        return CString(pszHome) + u"/.local/share/";
    return CString();
}
