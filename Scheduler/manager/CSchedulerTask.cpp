#include "CSchedulerTask.h"

#include "CSchedulerTaskStatus.h"

CSchedulerTask::CSchedulerTask(const CSchedulerTaskRecord& record, DWORD dwStatus)
    : m_strId(record.strId), m_strName(record.strName), m_strAccount(record.strAccount),
      m_texts{record.strComment, record.strWorkingDirectory, record.strApplication}, m_dwStatus(dwStatus)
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
