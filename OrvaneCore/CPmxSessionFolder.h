#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "CString.h"
#include "PlatformTypes.h"

// The folder that holds the session files. An empty path is the working directory.
class CPmxSessionFolder
{
public:
    void SetPath(const CString& strPath) { m_strPath = strPath; }
    const CString& GetPath() const { return m_strPath; }

    // Creates the folder and its missing parents, each private to the user (0700); an existing
    // folder is left as it is. Failure throws CPmxSessionManagerException (3608).
    void Create() const;
    // Folder + "/" + file name.
    CString MakePath(const CString& strFileName) const;
    // Names of the regular files whose extension matches (any letter case), sorted by name.
    std::vector<CString> ListFiles(const CString& strExtension) const;
    // TRUE when anything, even a dangling link, carries that name; a folder that cannot be
    // searched throws rather than pass the name as free.
    BOOL Exists(const CString& strFileName) const;
    void Remove(const CString& strFileName) const;
    // Deletes the temporary files that interrupted atomic writes of the targets isOwnTarget
    // accepts left behind; one whose writer is still at work stays. A file that cannot be looked
    // at is reported on standard error and left.
    void RemoveAbandonedTemporaries(const std::function<BOOL(const CString&)>& isOwnTarget) const;
    // The longest file name in bytes the folder's file system takes.
    std::size_t GetMaxFileNameBytes() const;

    static BOOL HasExtension(const CString& strFileName, const CString& strExtension);

private:
    CString GetSearchPath() const;
    void ForEachEntry(const std::function<void(const CString&)>& visit) const;

    CString m_strPath;
};
