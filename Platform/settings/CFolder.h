#pragma once
#include <cstddef>

#include "CString.h"
#include "PlatformTypes.h"

// Folders made the way the program's private data needs them.
class CFolder
{
public:
    // Creates the folder and its missing parents, each created one with exactly these bits; an
    // existing folder is left as it is. FALSE when any level cannot be made or is no folder,
    // errno saying why (ENOTDIR for a level that is no folder).
    static BOOL CreateWithParents(const CString& strPath, unsigned nMode = 0700);
    // The folder part of a path, with its trailing "/"; empty for a bare name.
    static CString GetParent(const CString& strPath);
    // The longest file name, in bytes, that the file system holding the folder takes (NAME_MAX
    // when it does not say).
    static std::size_t GetMaxFileNameBytes(const CString& strFolder);
    // Where the user's data live: "${XDG_DATA_HOME:-$HOME/.local/share}/", with its trailing
    // "/". An empty or relative XDG_DATA_HOME does not count, as for every XDG-aware program;
    // empty when neither gives a full path.
    static CString GetDataHome();
};
