/*
 * Turns a context number into a page path, checks that the page exists and asks the dialog's view
 * to open it. Failures show up at two moments: a missing page is reported before the view is
 * involved, a failed opener later through the callback with its exit code. Both end in a message
 * box of the owner dialog that names the path.
 */
#include "CPmxHelp.h"

#include <sys/stat.h>

#include "CPmxAddressOpener.h"
#include "gui/base/CPmxDialog.h"
#include "gui/base/IPmxDialogView.h"
#include "OrvaneMessages.h"

namespace
{
BOOL IsFile(const CString& strPath)
{
    // stat follows symbolic links, so a link to a page counts as a file while a folder of that
    // name does not.
    struct stat info = {};
    return ::stat(strPath.ToUtf8().c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void SayPage(CPmxDialog& owner, int nStringId, const CString& strPage)
{
    CString strText;
    strText.Format(OrvaneMessages::LoadString(nStringId), strPage);
    owner.MessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

// Why xdg-open did not show the page, by the exit codes it documents.
CString DescribeExitCode(int nExitCode)
{
    static constexpr struct
    {
        int nExitCode;
        int nTextId;
    } kCauses[] = {
        {CPmxAddressOpener::kNoOpener, OrvaneMessages::IDS_HELP_NO_OPENER},
        {1, OrvaneMessages::IDS_HELP_OPENER_USAGE},
        {2, OrvaneMessages::IDS_HELP_OPENER_NO_FILE},
        {3, OrvaneMessages::IDS_HELP_OPENER_NO_BROWSER},
        {4, OrvaneMessages::IDS_HELP_OPENER_FAILED},
    };
    // The table goes first, so kNoOpener and the codes 1 to 4 get their own texts and only other
    // codes reach the general ones below.
    for (const auto& cause : kCauses)
    {
        if (cause.nExitCode == nExitCode)
            return OrvaneMessages::LoadString(cause.nTextId);
    }
    // 143 is reported as signal 15 (143 - 128), while 128 itself and 5 are reported as plain exit
    // codes.
    CString strCause;
    // The opener gives 128 + n when signal n ended it.
    if (nExitCode > 128)
        strCause.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_HELP_OPENER_SIGNAL), nExitCode - 128);
    else
        strCause.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_HELP_OPENER_EXIT_CODE), nExitCode);
    return strCause;
}
} // namespace

CString CPmxHelp::GetPagePath(const CString& strHelpFolder, UINT nContext)
{
    CString strPath = strHelpFolder;
    // The length is tested before the last character is read; an empty folder gets no slash, which
    // leaves a relative page name. Folder "/help" and context 0x1A2B give "/help/1A2B.html".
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
    // The path is captured by copy, so the callback can still name the page after Show has
    // returned.
    pView->OpenAddress(strPage, [pOwner, strPage](int nExitCode) {
        if (nExitCode != 0)
            pOwner->MessageBox(GetOpenFailureText(strPage, nExitCode), MB_OK | MB_ICONEXCLAMATION);
    });
}

CString CPmxHelp::GetOpenFailureText(const CString& strPage, int nExitCode)
{
    CString strText;
    strText.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_HELP_PAGE_NOT_OPENED),
                   DescribeExitCode(nExitCode).GetString(), strPage.GetString());
    return strText;
}
