#pragma once
#include <QString>
#include <ctime>
#include <memory>
#include <string>

#include "CString.h"
#include "crontab/ISchedulerCrontab.h"
#include "manager/ISchedulerClock.h"
#include "store/ISchedulerRunState.h"

class CSchedulerManager;

// The scheduler as the pictures show it: a manager over the task store of the pictures' own data
// folder, with a crontab kept in memory (the user's is never read or written), a clock fixed on a
// Monday morning and no runs, and sample tasks filled with one trigger of each kind.
class CSchedulerPictures
{
public:
    // Monday 2 June 2025, 10:30 local time.
    static constexpr int YEAR = 2025, MONTH = 6, DAY = 2, HOUR = 10, MINUTE = 30;
    // A clock that stands at that moment, for every window the pictures show.
    class CFixedClock : public ISchedulerClock
    {
    public:
        std::time_t Now() const override;
    };

    explicit CSchedulerPictures(const QString& strProgramFolder);
    ~CSchedulerPictures();

    CSchedulerManager& GetManager() { return *m_pManager; }
    // Makes the task (when missing) and gives it a daily, a weekly, a monthly (third Wednesday),
    // a once and a logon trigger, in this order, with an end date and a repetition on some.
    void AddSampleTriggers(const CString& strTaskName);

private:
    class CMemoryCrontab : public ISchedulerCrontab
    {
    public:
        bool Read(std::string& strText, CString& strError) override;
        bool Write(const std::string& strText, CString& strError) override;

    private:
        std::string m_strText;
    };
    class CNoRuns : public ISchedulerRunState
    {
    public:
        bool IsRunning(const CString&) const override { return false; }
        std::optional<std::time_t> GetLastStarted(const CString&) const override { return std::nullopt; }
    };

    CMemoryCrontab m_crontab;
    CFixedClock m_clock;
    CNoRuns m_runs;
    std::unique_ptr<CSchedulerManager> m_pManager;
};
