/*
 * Holds what the connection pages share: the copy of the last fitting description, the engine
 * calls behind a wait dialog, and the refusal of a bad entry. A page passes each incoming
 * description to KeepConnectionInfo and starts a new one from CopyKeptConnectionInfo, so both ends
 * work on clones and not on the caller's object.
 */
#include "CPmxConnection.h"

#include "CMapStringToString.h"
#include "gui/dialogs/CWaitDlg.h"
#include "CZxCoreInfo.h"
#include "CZxDatabaseConnectionInfo.h"
#include "gui/base/IPmxDialogView.h"
#include "OrvaneMessages.h"

CPmxConnection::CPmxConnection(UINT nIDTemplate, int nSide, CPmxDialog* pParentStep)
    : CPmxDialog(nIDTemplate, pParentStep), m_nSide(nSide)
{
}

CPmxConnection::~CPmxConnection() = default;

BOOL CPmxConnection::TakeDropDown(UINT nId)
{
    if (m_nDropDownId != nId)
        return FALSE;
    // Cleared on the first match, so a later repaint of the same combo doesn't open its list
    // again.
    m_nDropDownId = 0;
    return TRUE;
}

BOOL CPmxConnection::PreTranslateKey(int nKey)
{
    // F1 is not taken: it goes on to the step, which passes it to the wizard's help.
    return nKey == VK_ESCAPE || nKey == VK_RETURN;
}

void CPmxConnection::OnOK()
{
}

void CPmxConnection::OnCancel()
{
}

void CPmxConnection::OnClose()
{
}

BOOL CPmxConnection::KeepConnectionInfo(const CZxDatabaseConnectionInfo* pInfo)
{
    // A null or foreign description also drops the former copy, so its hidden settings can't leak
    // into the next one built.
    if (pInfo == nullptr || pInfo->GetDBType() != GetDBType())
    {
        m_pKept.reset();
        return FALSE;
    }
    m_pKept.reset(pInfo->Clone());
    // The table selection belongs to the step, which sets it on the description it takes.
    m_pKept->GetSelectedTables()->RemoveAll();
    return TRUE;
}

CZxDatabaseConnectionInfo* CPmxConnection::CopyKeptConnectionInfo() const
{
    return m_pKept ? m_pKept->Clone() : nullptr;
}

BOOL CPmxConnection::RunRequest(int nWaitTextId,
                                const std::function<BOOL(CZxCoreInfo& info, IZxWaitDialogPort* pWait)>& fnRequest)
{
    CZxCoreInfo info(GetWindowHandle(), OrvaneMessages::GetCaption());
    CWaitDlg wait(this, OrvaneMessages::LoadString(nWaitTextId));
    return fnRequest(info, &wait);
}

BOOL CPmxConnection::Refuse(const CString& strText, UINT nFocusId, BOOL bShowErrors)
{
    if (bShowErrors)
        MessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
    // The focus moves even when bShowErrors is off and no box was shown.
    if (GetView() != nullptr)
        GetView()->SetFocus(nFocusId);
    return FALSE;
}

BOOL CPmxConnection::Refuse(int nStringId, UINT nFocusId, BOOL bShowErrors)
{
    return Refuse(OrvaneMessages::LoadString(nStringId), nFocusId, bShowErrors);
}

void CPmxConnection::ShowDropDown(UINT nId)
{
    // Stored before Changed, because the view asks TakeDropDown when it shows the control.
    m_nDropDownId = nId;
    Changed(nId);
    if (GetView() != nullptr)
        GetView()->SetFocus(nId);
}

void CPmxConnection::TestConnection(CZxDatabaseConnectionInfo* pInfo)
{
    const BOOL bConnected = RunRequest(OrvaneMessages::IDS_WAIT_CONNECTING, [&](CZxCoreInfo& info, IZxWaitDialogPort* pWait) {
        return info.CheckConnection(pInfo, TRUE, pWait);
    });
    // Nothing is said on failure, as TRUE above leaves the error box to the engine.
    if (bConnected)
        MessageBox(OrvaneMessages::IDS_CONNECTION_SUCCEEDED, MB_OK | MB_ICONINFORMATION);
}
