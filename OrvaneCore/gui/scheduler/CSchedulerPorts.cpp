/*
 * Binds the scheduler's surroundings in one of two ways: the default constructor creates and owns
 * a crontab and a clock, the other borrows both.
 */
#include "CSchedulerPorts.h"

#include "crontab/CSchedulerCrontabProgram.h"
#include "gui/base/CPmxDialog.h"
#include "gui/scheduler/CTriggerDialog.h"
#include "manager/CSchedulerSystemClock.h"
#include "process/CProcess.h"

namespace
{
constexpr char16_t kDispatcherName[] = u"Orvane_Sched";

std::unique_ptr<CPmxDialog> MakeTriggerPage(CSchedulerManager& manager, const CString& strTaskName, CPmxDialog* pParent)
{
    auto pPage = std::make_unique<CTriggerDialog>(pParent);
    pPage->Init(manager, CTriggerDialog::MODE_EDIT, strTaskName);
    return pPage;
}
} // namespace

// The owning pointers are declared before the raw ones and so are built first; with the members
// reordered, get() would be called on pointers not yet constructed.
CSchedulerPorts::CSchedulerPorts()
    : m_pOwnCrontab(std::make_unique<CSchedulerCrontabProgram>()), m_pOwnClock(std::make_unique<CSchedulerSystemClock>()),
      m_pCrontab(m_pOwnCrontab.get()), m_pClock(m_pOwnClock.get()), m_strProcRoot(u"/proc/"),
      m_strDispatcher(CProcess::GetOwnFolder() + kDispatcherName), m_fnMakeTriggerPage(MakeTriggerPage)
{
}

// The crontab and the clock are borrowed and must outlive this object.
CSchedulerPorts::CSchedulerPorts(ISchedulerCrontab& crontab, const ISchedulerClock& clock, CString strProcRoot,
                                 CString strDispatcher)
    : m_pCrontab(&crontab), m_pClock(&clock), m_strProcRoot(std::move(strProcRoot)), m_strDispatcher(std::move(strDispatcher)),
      m_fnMakeTriggerPage(MakeTriggerPage)
{
}

// Defined here because the header only forward-declares the interfaces, and unique_ptr needs the
// complete types to delete them.
CSchedulerPorts::~CSchedulerPorts() = default;
