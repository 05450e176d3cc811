/*
 * Copies a task record's fields at construction and forwards Run and Terminate to the manager by
 * the stored name, without ".job".
 */
#include "CSchedulerTask.h"

#include "CSchedulerManager.h"
#include "store/CSchedulerTaskStatus.h"

// The texts are filled by position, so their order here must match the members of CTexts.
CSchedulerTask::CSchedulerTask(const CSchedulerTaskRecord& record, DWORD dwStatus, CSchedulerManager* pManager)
    : m_strId(record.strId), m_strName(record.strName), m_strAccount(record.strAccount),
      m_texts{record.strComment, record.strWorkingDirectory, record.strApplication}, m_dwStatus(dwStatus),
      m_pManager(pManager)
{
}

CString CSchedulerTask::GetName() const
{
    return m_strName + u".job";
}

CString CSchedulerTask::GetStatusText() const
{
    return CSchedulerTaskStatus::GetText(m_dwStatus);
}

BOOL CSchedulerTask::Run() const
{
    return m_pManager != nullptr ? m_pManager->RunTask(m_strName) : FALSE;
}

BOOL CSchedulerTask::Terminate() const
{
    return m_pManager != nullptr ? m_pManager->TerminateTask(m_strName) : FALSE;
}
