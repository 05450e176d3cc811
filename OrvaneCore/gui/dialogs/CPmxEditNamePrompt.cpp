/*
 * Asks for a new name in a modal dialog and returns both the name and the apply-to-all choice even
 * after a cancel, so callers must look at bOk first.
 */
#include "CPmxEditNamePrompt.h"

#include "CPmxEditNameDlg.h"

IPmxRenamePromptPort::CAnswer CPmxEditNamePrompt::Ask(CPmxDialog& owner, const CString& strName,
                                                      const CString& strProposal, const CNameCheck& fnCheck)
{
    CPmxEditNameDlg prompt(&owner);
    prompt.SetNames(strName, strProposal);
    prompt.SetNameCheck(fnCheck);
    CAnswer answer;
    answer.bOk = prompt.DoModal() == IDOK;
    answer.strName = prompt.GetName();
    answer.bApplyToAll = prompt.GetApplyToAll();
    return answer;
}
