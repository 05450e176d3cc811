#include "CPmxHelp.h"

#include <sys/stat.h>

#include "gui/base/CPmxDialog.h"
#include "gui/base/IPmxDialogView.h"
#include "OrvaneMessages.h"

namespace
{
BOOL IsFile(const CString& strPath)
{
    struct stat info = {};
    return ::stat(strPath.ToUtf8().c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void SayPage(CPmxDialog& owner, int nStringId, const CString& strPage)
{
    CString strText;
    strText.Format(OrvaneMessages::LoadString(nStringId), strPage);
    owner.MessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}
} // namespace

CString CPmxHelp::GetPagePath(const CString& strHelpFolder, UINT nContext)
{
    CString strPath = strHelpFolder;
    if (!strPath.IsEmpty() && strPath[strPath.GetLength() - 1] != u'/')
        strPath += u'/';
    strPath.AppendFormat(u"%X.html", nContext);
    return strPath;
}

void CPmxHelp::Show(CPmxDialog& owner, const CString& strHelpFolder, UINT nContext)
{
    const CString strPage = GetPagePath(strHelpFolder, nContext);
    if (!IsFile(strPage))
    {
        SayPage(owner, OrvaneMessages::IDS_HELP_PAGE_MISSING, strPage);
        return;
    }
    IPmxDialogView* pView = owner.GetView();
    if (pView == nullptr)
        return;
    CPmxDialog* pOwner = &owner;
    pView->OpenAddress(strPage, [pOwner, strPage](int nExitCode) {
        if (nExitCode != 0)
            SayPage(*pOwner, OrvaneMessages::IDS_HELP_PAGE_NOT_OPENED, strPage);
    });
}
