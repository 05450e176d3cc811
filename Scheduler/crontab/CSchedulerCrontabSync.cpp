#include "CSchedulerCrontabSync.h"

#include "CSchedulerCronLines.h"
#include "CSchedulerCrontabBlock.h"

CSchedulerCrontabSync::CSchedulerCrontabSync(ISchedulerCrontab& crontab, CString strDispatcher)
    : m_crontab(crontab)
    , m_strDispatcher(std::move(strDispatcher))
{
}

// The crontab is written only when its text changes, so a sync with nothing to do leaves a
// user without a crontab without one.
bool CSchedulerCrontabSync::Sync(const std::vector<CSchedulerCronTask>& tasks, std::time_t tNow, CString& strError)
{
    std::vector<std::string> lines;
    if (!CSchedulerCronLines(m_strDispatcher).Of(tasks, tNow, lines, strError))
        return false;
    std::string strOld;
    if (!m_crontab.Read(strOld, strError))
        return false;
    std::string strNew;
    if (!CSchedulerCrontabBlock::Replace(strOld, lines, strNew, strError))
        return false;
    return strNew == strOld || m_crontab.Write(strNew, strError);
}
