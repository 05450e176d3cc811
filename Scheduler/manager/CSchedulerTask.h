#pragma once
#include "CSchedulerTaskRecord.h"
#include "CString.h"
#include "PlatformTypes.h"

// One task of the manager's list as the last refresh found it: its name, account, texts and
// status at that moment. A snapshot, copied by value; changes go through the manager by name.
class CSchedulerTask
{
public:
    struct CTexts
    {
        CString strComment;
        CString strWorkingDirectory;
        CString strApplication;
    };

    CSchedulerTask(const CSchedulerTaskRecord& record, DWORD dwStatus);

    // The name with ".job", as the list shows it.
    CString GetName() const;
    const CString& GetId() const { return m_strId; }
    const CString& GetAccount() const { return m_strAccount; }
    DWORD GetStatus() const { return m_dwStatus; }
    CString GetStatusText() const;
    // The comment first.
    const CTexts& GetTexts() const { return m_texts; }

private:
    CString m_strId;
    CString m_strName;
    CString m_strAccount;
    CTexts m_texts;
    DWORD m_dwStatus = 0;
};
