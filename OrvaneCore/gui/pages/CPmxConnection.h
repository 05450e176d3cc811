#pragma once
#include <functional>
#include <memory>

#include "gui/base/CPmxDialog.h"
#include "CString.h"
#include "PlatformTypes.h"

class CZxCoreInfo;
class CZxDatabaseConnectionInfo;
class IZxWaitDialogPort;

// A connection page: a dialog embedded in the source or destination step that edits one kind of
// connection description. It shows a description, builds a new one from its controls and checks
// that one before the wizard moves on. It keeps a copy of the last description of its own kind,
// so that what the page does not show (a script's line feed, a server's options) survives the
// round trip. As an embedded page it never closes itself: Escape and Enter are taken, F1 goes on
// to the step and the wizard.
class CPmxConnection : public CPmxDialog
{
public:
    enum Side
    {
        SIDE_SOURCE = 0,
        SIDE_DESTINATION = 1,
    };

    CPmxConnection(UINT nIDTemplate, int nSide, CPmxDialog* pParentStep);
    ~CPmxConnection() override;

    int GetSide() const { return m_nSide; }

    // The page's kind (a DBTypes value).
    virtual int GetDBType() = 0;
    // TRUE when the description can be used on this page's side; otherwise, with bShowErrors,
    // a box says why, and the focus goes to the control to mend.
    virtual BOOL CheckConnection(CZxDatabaseConnectionInfo* pInfo, BOOL bShowErrors) = 0;
    // Shows a description of the page's kind; anything else (or none) resets the defaults.
    virtual void SetConnectionInfo(CZxDatabaseConnectionInfo* pInfo) = 0;
    // A new description of the page's kind from the controls, owned by the caller.
    virtual CZxDatabaseConnectionInfo* CreateConnectionInfo() = 0;

    // The combo whose list is to drop down, once: the view asks when it shows that control.
    BOOL TakeDropDown(UINT nId);

    BOOL PreTranslateKey(int nKey) override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;

protected:
    // Keeps a copy of pInfo, its table selection emptied, when it is of the page's kind (TRUE);
    // otherwise forgets the one kept.
    BOOL KeepConnectionInfo(const CZxDatabaseConnectionInfo* pInfo);
    // A copy of the kept description; null when none is kept.
    CZxDatabaseConnectionInfo* CopyKeptConnectionInfo() const;

    // Runs one request of the engine behind a wait dialog saying nWaitTextId; the engine does
    // the work on its worker thread.
    BOOL RunRequest(int nWaitTextId, const std::function<BOOL(CZxCoreInfo& info, IZxWaitDialogPort* pWait)>& fnRequest);
    // The Test button: connects with the description behind a wait dialog; the engine shows its
    // own error box, a success is said.
    void TestConnection(CZxDatabaseConnectionInfo* pInfo);
    // A refused check: the box (when bShowErrors, with the exclamation icon), the focus on the
    // control to mend; FALSE.
    BOOL Refuse(const CString& strText, UINT nFocusId, BOOL bShowErrors);
    BOOL Refuse(int nStringId, UINT nFocusId, BOOL bShowErrors);
    // Opens the combo's list and focuses it.
    void ShowDropDown(UINT nId);

private:
    int m_nSide;
    std::unique_ptr<CZxDatabaseConnectionInfo> m_pKept;
    UINT m_nDropDownId = 0;
};
