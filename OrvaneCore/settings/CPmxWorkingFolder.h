#pragma once
#include "CString.h"

// Makes ready the working folder a user typed, so that the program's next start finds what it
// needs there: a missing folder is made with its parents (private, 0700), a file written and
// removed again shows that it takes new files (permission bits alone pass a read-only mount,
// and say nothing when root asks), and its sessions folder is made, since a start without one
// fails. A refusal comes back as its cause, ready to be shown after the folder's name.
class CPmxWorkingFolder
{
public:
    // The text as a folder: with its trailing "/"; an empty text stays empty.
    static CString AsFolder(const CString& strText);
    // Empty when the folder (ending with "/") can be used; otherwise why not.
    static CString Prepare(const CString& strFolder);

private:
    static CString MakeFolder(const CString& strFolder);
    static CString ProbeWriting(const CString& strFolder);
    static CString MakeSessionsFolder(const CString& strFolder);
    // The system's text of an errno value.
    static CString Reason(int nError);
};
