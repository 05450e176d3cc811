#include "CSchedulerPorts.h"

#include "crontab/CSchedulerCrontabProgram.h"
#include "gui/base/CPmxDialog.h"
#include "manager/CSchedulerSystemClock.h"
#include "process/CProcess.h"

namespace
{
constexpr char16_t kDispatcherName[] = u"Orvane_Sched";
}

CSchedulerPorts::CSchedulerPorts()
    : m_pOwnCrontab(std::make_unique<CSchedulerCrontabProgram>()), m_pOwnClock(std::make_unique<CSchedulerSystemClock>()),
      m_pCrontab(m_pOwnCrontab.get()), m_pClock(m_pOwnClock.get()), m_strProcRoot(u"/proc/"),
      m_strDispatcher(CProcess::GetOwnFolder() + kDispatcherName)
{
}

CSchedulerPorts::CSchedulerPorts(ISchedulerCrontab& crontab, const ISchedulerClock& clock, CString strProcRoot,
                                 CString strDispatcher)
    : m_pCrontab(&crontab), m_pClock(&clock), m_strProcRoot(std::move(strProcRoot)), m_strDispatcher(std::move(strDispatcher))
{
}

CSchedulerPorts::~CSchedulerPorts() = default;
