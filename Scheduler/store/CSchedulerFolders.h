#pragma once
#include "CString.h"

// Where the scheduled tasks live: "${XDG_DATA_HOME:-~/.local/share}/Orvane/Tasks/" for the
// task store and ".../Orvane/Scripts/" for the run scripts. Data, not settings, and never the
// program folder, which may be read-only. Both folders are private (0700).
class CSchedulerFolders
{
public:
    // With their trailing "/"; empty when neither XDG_DATA_HOME nor HOME gives a folder.
    static CString GetTasksFolder();
    static CString GetScriptsFolder();
    // Creates the folder (0700, parents too) when missing; throws CSchedulerException naming it.
    static void Require(const CString& strFolder, const CString& strWhat);
};
