#pragma once
#include "CString.h"
#include "PlatformTypes.h"

// The private folder (0700) that holds the sockets of one run, named "<stem>-<pid>-XXXXXX" under
// $XDG_RUNTIME_DIR (or /tmp when that is unset, relative, not writable, or holds a double
// quote, which no socket name on a command line may). The process id in the name lets the next
// run tell the folders of a killed run, whose cleanup never came, from those of a run still
// going: each new folder is made after the dead ones of the same stem and user are removed.
class CSocketFolder
{
public:
    // The new folder's path; failures throw CPlatformException.
    static CString Create(const CString& strStem);
    // Removes the folder and the sockets in it; one already gone is no error.
    static void Remove(const CString& strFolder);
    // Removes the folders of that stem under the parent that belong to this user and name a
    // process that no longer runs.
    static void RemoveStale(const CString& strParent, const CString& strStem);
    // Where Create makes its folders.
    static CString GetParent();

private:
    static BOOL IsStale(const std::string& strEntry, const std::string& strPrefix, const std::string& strPath);
};
