#include "CPmxHelp.h"

#include <sys/stat.h>

#include "CPmxDialog.h"
#include "IPmxDialogView.h"
#include "OrvaneMessages.h"

void CPmxHelp::Show(CPmxDialog& owner, const CString& strHelpFolder, UINT nContext)
{
    CString strPage;
    strPage.Format(u"%s%X.html", strHelpFolder.GetString(), nContext);
    struct stat info = {};
    if (::stat(strPage.ToUtf8().c_str(), &info) != 0 || !S_ISREG(info.st_mode))
    {
        CString strText;
        strText.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_HELP_PAGE_MISSING), strPage.GetString());
        owner.MessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    IPmxDialogView* pView = owner.GetView();
    if (pView == nullptr)
        return;
    CPmxDialog* pOwner = &owner;
    pView->OpenAddress(strPage, [pOwner, strPage](int nExitCode) {
        if (nExitCode == 0)
            return;
        CString strText;
        strText.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_HELP_PAGE_NOT_OPENED), strPage.GetString());
        pOwner->MessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
    });
}
