/*
 * Sets up a scheduler whose output is the same on each run, for pictures. The manager works on a
 * crontab kept in memory and a clock fixed at one moment, and AddSampleTriggers fills a task with
 * a set of differing triggers.
 */
#include "CSchedulerPictures.h"

#include <QDir>

#include "base/CPmxQtText.h"
#include "manager/CSchedulerManager.h"
#include "triggers/CSchedulerTrigger.h"

namespace
{
// Starts each sample with equal begin and end dates, 6 January 2025; a caller that needs other
// dates changes them afterwards.
CSchedulerTrigger PictureTrigger(WORD wType, WORD wHour, WORD wMinute)
{
    CSchedulerTrigger trigger;
    trigger.TriggerType = wType;
    trigger.wBeginYear = trigger.wEndYear = 2025;
    trigger.wBeginMonth = trigger.wEndMonth = 1;
    trigger.wBeginDay = trigger.wEndDay = 6;
    trigger.wStartHour = wHour;
    trigger.wStartMinute = wMinute;
    return trigger;
}
} // namespace

// Returns what the last Write stored; neither call can fail, so the error text is left untouched.
bool CSchedulerPictures::CMemoryCrontab::Read(std::string& strText, CString&)
{
    strText = m_strText;
    return true;
}

bool CSchedulerPictures::CMemoryCrontab::Write(const std::string& strText, CString&)
{
    m_strText = strText;
    return true;
}

std::time_t CSchedulerPictures::CFixedClock::Now() const
{
    std::tm local {};
    // std::tm counts years from 1900 and months from 0, so 2025 is held as 125 and January as 0.
    local.tm_year = YEAR - 1900;
    local.tm_mon = MONTH - 1;
    local.tm_mday = DAY;
    local.tm_hour = HOUR;
    local.tm_min = MINUTE;
    // A negative value lets mktime work out whether daylight saving time applies.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

CSchedulerPictures::CSchedulerPictures(const QString& strProgramFolder)
    : m_pManager(std::make_unique<CSchedulerManager>(
          m_crontab, m_clock, m_runs, CPmxQtText::FromQt(QDir(strProgramFolder).filePath(QStringLiteral("Orvane_Sched")))))
{
}

// Defined where the manager's full type is included, which a unique_ptr needs to delete it.
CSchedulerPictures::~CSchedulerPictures() = default;

void CSchedulerPictures::AddSampleTriggers(const CString& strTaskName)
{
    CSchedulerManager& manager = *m_pManager;
    if (!manager.TaskExists(strTaskName))
        manager.CreateTask(strTaskName);
    // Existing triggers go first, so a second call does not pile up duplicates. Index 0 is deleted
    // each time because the rest move down.
    while (manager.GetTriggerCount(strTaskName) > 0)
        manager.DeleteTrigger(strTaskName, 0);

    CSchedulerTrigger daily = PictureTrigger(CSchedulerTrigger::TIME_TRIGGER_DAILY, 22, 0);
    daily.Type.Daily.DaysInterval = 1;
    CSchedulerTrigger weekly = PictureTrigger(CSchedulerTrigger::TIME_TRIGGER_WEEKLY, 7, 45);
    weekly.Type.Weekly = {2, 0x2 | 0x20};
    // Repeats every 30 minutes for 240 minutes, which is 8 intervals.
    weekly.MinutesInterval = 30;
    weekly.MinutesDuration = 240;
    CSchedulerTrigger monthly = PictureTrigger(CSchedulerTrigger::TIME_TRIGGER_MONTHLYDOW, 23, 5);
    // The mask drops one month's bit from the full set; the cast is needed because the result is
    // an int, which braces would not narrow to a WORD.
    monthly.Type.MonthlyDOW = {3, 0x8, static_cast<WORD>(CSchedulerTrigger::ALL_MONTHS & ~0x80)};
    monthly.rgFlags = CSchedulerTrigger::FLAG_HAS_END_DATE;
    monthly.wEndYear = 2025;
    monthly.wEndMonth = 12;
    monthly.wEndDay = 31;
    CSchedulerTrigger once = PictureTrigger(CSchedulerTrigger::TIME_TRIGGER_ONCE, 6, 15);
    // Begin and end move together, keeping the two dates equal as PictureTrigger made them.
    once.wBeginMonth = once.wEndMonth = 7;
    once.wBeginDay = once.wEndDay = 4;
    const CSchedulerTrigger logon = PictureTrigger(CSchedulerTrigger::EVENT_TRIGGER_AT_LOGON, 0, 0);
    for (const CSchedulerTrigger& trigger : {daily, weekly, monthly, once, logon})
        manager.AddTrigger(strTaskName, trigger);
}
