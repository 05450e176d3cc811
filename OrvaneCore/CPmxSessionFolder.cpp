/*
 * Turns the stored path and bare file names into file system calls: creating the folder, listing
 * and checking names, and deleting files. Listing and the clean-up of temporaries share one
 * directory walk, ForEachEntry, and differ only in the visitor they pass. Failed system calls
 * mostly surface as CPlatformException built from errno, so errno must be read before another call
 * can change it.
 */
#include "CPmxSessionFolder.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <iostream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "settings/CFolder.h"
#include "CPlatformException.h"
#include "CPmxSessionManagerException.h"
#include "CStdioFile.h"
#include "OrvaneMessages.h"

namespace
{
constexpr mode_t kFolderMode = 0700;

// mkdir applies the umask, so the bits are set again on what was created.
bool MakeFolder(const std::string& strPath)
{
    // With a umask of 0100, for example, mkdir alone would leave 0600, a folder its owner could
    // not enter.
    if (::mkdir(strPath.c_str(), kFolderMode) == 0)
        return ::chmod(strPath.c_str(), kFolderMode) == 0;
    struct stat info {};
    // errno is tested before stat can overwrite it. As stat follows links, a link to a folder
    // passes, while a plain file of that name fails.
    return errno == EEXIST && ::stat(strPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Folders and the like are no session files; an entry that cannot be looked at is kept, so the
// reader reports why it cannot be read.
bool IsOtherThanFile(const CString& strPath)
{
    struct stat info {};
    return ::stat(strPath.ToUtf8().c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}
} // namespace

void CPmxSessionFolder::Create() const
{
    const std::string strPath = m_strPath.ToUtf8();
    // Works through the path's prefixes, parents first: "/a/b" gives "/a", then "/a/b". Starting
    // at 1 skips the leading slash. Prefixes that are empty or end in a slash are passed over, so
    // "a//b/" makes only "a" and "a//b", and an empty path makes nothing.
    for (std::size_t nSlash = strPath.find('/', 1); ; nSlash = strPath.find('/', nSlash + 1))
    {
        const std::string strPrefix = strPath.substr(0, nSlash);
        if (!strPrefix.empty() && strPrefix.back() != '/' && !MakeFolder(strPrefix))
            throw CPmxSessionManagerException(OrvaneMessages::IDS_SESSION_FOLDER_NOT_CREATED, m_strPath);
        if (nSlash == std::string::npos)
            return;
    }
}

CString CPmxSessionFolder::MakePath(const CString& strFileName) const
{
    // Joining an empty folder with a slash would point at the root directory instead of the
    // working directory.
    if (m_strPath.IsEmpty())
        return strFileName;
    return m_strPath.Right(1) == u"/" ? m_strPath + strFileName : m_strPath + u"/" + strFileName;
}

std::vector<CString> CPmxSessionFolder::ListFiles(const CString& strExtension) const
{
    std::vector<CString> fileNames;
    ForEachEntry([&](const CString& strFileName) {
        // The name is tested first, so only matching entries cost a stat.
        if (HasExtension(strFileName, strExtension) && !IsOtherThanFile(MakePath(strFileName)))
            fileNames.push_back(strFileName);
    });
    // readdir promises no order.
    std::sort(fileNames.begin(), fileNames.end());
    return fileNames;
}

void CPmxSessionFolder::RemoveAbandonedTemporaries(const std::function<BOOL(const CString&)>& isOwnTarget) const
{
    ForEachEntry([&](const CString& strFileName) {
        const CString strTarget = CStdioFile::GetTemporaryTarget(strFileName);
        if (strTarget.IsEmpty() || !isOwnTarget(strTarget))
            return;
        // Caught for each file, so one failure does not end the walk; an error from reading the
        // folder itself still reaches the caller.
        try
        {
            CStdioFile::RemoveAbandonedTemporary(MakePath(strFileName));
        }
        catch (const CPlatformException& error)
        {
            std::cerr << "Orvane: left temporary file " << strFileName.ToUtf8() << ": " << error.what() << '\n';
        }
    });
}

std::size_t CPmxSessionFolder::GetMaxFileNameBytes() const
{
    return CFolder::GetMaxFileNameBytes(GetSearchPath());
}

CString CPmxSessionFolder::GetSearchPath() const
{
    // opendir fails on an empty path, so the working directory is spelled out.
    return m_strPath.IsEmpty() ? CString(u".") : m_strPath;
}

void CPmxSessionFolder::ForEachEntry(const std::function<void(const CString&)>& visit) const
{
    const CString strFolder = GetSearchPath();
    // The owner closes the directory even when a visitor throws.
    const std::unique_ptr<DIR, int (*)(DIR*)> pDir(::opendir(strFolder.ToUtf8().c_str()), &::closedir);
    if (!pDir)
        throw CPlatformException::FromErrno(u"Cannot read folder " + strFolder);
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared again after each visit, since the visitor's own calls may have set it.
    errno = 0;
    while (const dirent* pEntry = ::readdir(pDir.get()))
    {
        visit(CString(pEntry->d_name));
        errno = 0;
    }
    if (errno != 0)
        throw CPlatformException::FromErrno(u"Cannot read folder " + strFolder);
}

BOOL CPmxSessionFolder::Exists(const CString& strFileName) const
{
    const CString strPath = MakePath(strFileName);
    struct stat info {};
    // lstat looks at the link itself; stat would report a dangling link as ENOENT, like a free
    // name.
    if (::lstat(strPath.ToUtf8().c_str(), &info) == 0)
        return TRUE;
    if (errno == ENOENT)
        return FALSE;
    throw CPlatformException::FromErrno(u"Cannot look up file " + strPath);
}

void CPmxSessionFolder::Remove(const CString& strFileName) const
{
    const CString strPath = MakePath(strFileName);
    // A name that is already gone counts as a failure too.
    if (::unlink(strPath.ToUtf8().c_str()) != 0)
        throw CPlatformException::FromErrno(u"Cannot delete file " + strPath);
}

BOOL CPmxSessionFolder::HasExtension(const CString& strFileName, const CString& strExtension)
{
    // The name must be longer than the extension: "a.SAV" matches ".sav", but a file called just
    // ".sav" does not.
    return strFileName.GetLength() > strExtension.GetLength() &&
           strFileName.Right(strExtension.GetLength()).CompareNoCase(strExtension) == 0;
}
