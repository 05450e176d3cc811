#pragma once
#include "store/CSchedulerTaskRecord.h"
#include "CString.h"
#include "PlatformTypes.h"

class CSchedulerManager;

// One task of the manager's list as the last refresh found it: its name, account, texts and
// status at that moment. A snapshot, copied by value; changes go through the manager by name,
// and so do Run and Stop of the row (the manager is not owned and outlives its list).
class CSchedulerTask
{
public:
    struct CTexts
    {
        CString strComment;
        CString strWorkingDirectory;
        CString strApplication;
    };

    CSchedulerTask(const CSchedulerTaskRecord& record, DWORD dwStatus, CSchedulerManager* pManager = nullptr);

    // The name with ".job", as the list shows it.
    CString GetName() const;
    const CString& GetId() const { return m_strId; }
    const CString& GetAccount() const { return m_strAccount; }
    DWORD GetStatus() const { return m_dwStatus; }
    CString GetStatusText() const;
    // The comment first.
    const CTexts& GetTexts() const { return m_texts; }
    // Start the task now and stop its whole run, through the manager; 1, as the status shows
    // the outcome (0 only when there is no manager, or the dispatcher could not be started).
    BOOL Run() const;
    BOOL Terminate() const;

private:
    CString m_strId;
    CString m_strName;
    CString m_strAccount;
    CTexts m_texts;
    DWORD m_dwStatus = 0;
    CSchedulerManager* m_pManager = nullptr;
};
