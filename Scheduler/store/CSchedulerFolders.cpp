/*
 * Derives the two data folders from the user's data home and creates a folder on demand. An empty
 * path means that there is no data home; it passes through the getters and becomes an error only
 * in Require.
 */
#include "CSchedulerFolders.h"

#include <cerrno>

#include "settings/CFolder.h"
#include "CPlatformException.h"
#include "CSchedulerException.h"

namespace
{
CString GetDataFolder()
{
    const CString strData = CFolder::GetDataHome();
    // Appending to an empty data home would give a path relative to the current folder.
    return strData.IsEmpty() ? strData : strData + u"Orvane/";
}

CString GetSubFolder(const char16_t* pszName)
{
    const CString strData = GetDataFolder();
    return strData.IsEmpty() ? strData : strData + pszName + u"/";
}
} // namespace

CString CSchedulerFolders::GetTasksFolder()
{
    return GetSubFolder(u"Tasks");
}

CString CSchedulerFolders::GetScriptsFolder()
{
    return GetSubFolder(u"Scripts");
}

void CSchedulerFolders::Require(const CString& strFolder, const CString& strWhat)
{
    // No system call has failed here, so the error number is given explicitly.
    if (strFolder.IsEmpty())
        throw CSchedulerException(ENOENT, u"No folder for the " + strWhat + u": neither XDG_DATA_HOME nor HOME is set");
    if (!CFolder::CreateWithParents(strFolder, 0700))
        throw CSchedulerException(
            CPlatformException::FromErrno(u"Cannot create the " + strWhat + u" folder " + strFolder));
}
