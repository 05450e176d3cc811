#pragma once
#include "gui/base/CPmxDialog.h"

class CSchedulerManager;

// The Settings page of the task dialog: the task's comment, the account it runs as and whether
// it runs only while that user is logged on. A task runs from its maker's crontab, so the
// account is that user's login name, shown read-only; no password is asked or kept (843 and 844
// stay hidden). The page is filled once; when it shows again, the comment is read again only if
// the user has not changed it meanwhile.
class CTaskSettingsDialog : public CPmxDialog
{
public:
    static constexpr UINT IDD = 840;
    static constexpr UINT IDC_COMMENT = 841;
    static constexpr UINT IDC_ACCOUNT = 842;
    static constexpr UINT IDC_PASSWORD = 843;
    static constexpr UINT IDC_CONFIRM_PASSWORD = 844;
    static constexpr UINT IDC_RUN_ONLY_IF_LOGGED_ON = 2825;
    static constexpr int MODE_EDIT = 1;

    explicit CTaskSettingsDialog(CPmxDialog* pParent);

    void Init(CSchedulerManager* pManager, int nMode, const CString& strTaskName);

    BOOL OnInitDialog() override;
    // The page became the current tab.
    void OnShown();
    // Whether the account can be written: an empty one gives message 4581. TRUE when it can.
    BOOL Check();
    // Writes account, flag and comment; a refusal shows its cause. TRUE when all were written.
    BOOL Apply();

private:
    BOOL IsEditing() const;
    void ShowFailure(int nMessageId);

    CSchedulerManager* m_pManager = nullptr;
    int m_nMode = 0;
    CString m_strTaskName;
    // The comment as the page last showed it from the task.
    CString m_strShownComment;
};
