/*
 * Sets up a manager whose data folder, crontab, clock and run state belong to the test, and offers
 * lookups over what it stored.
 */
#include "CStoreTestFixture.h"
#include "CTestTriggers.h"

#include <filesystem>

// XDG_DATA_HOME is set before the manager is built, because members are initialised in the order
// the header declares them.
CStoreTestFixture::CStoreTestFixture()
    : m_dataHome("XDG_DATA_HOME", m_folder.Path("data").string()), m_crontab(m_folder.Path("crontab").string()),
      m_pManager(std::make_unique<CSchedulerManager>(m_crontab, m_clock, m_runState,
                                                     m_folder.PathText("program/Orvane_Sched")))
{
}

CString CStoreTestFixture::IdOf(const CString& strName)
{
    m_pManager->Refresh();
    for (const CSchedulerTask& task : m_pManager->GetTasks())
    {
        // Listed names carry .job, so T is found as T.job.
        if (task.GetName() == strName + u".job")
            return task.GetId();
    }
    ADD_FAILURE() << "no task " << strName;
    return CString();
}

std::string CStoreTestFixture::AllFileBytes() const
{
    std::string strBytes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder.GetPath()))
    {
        if (entry.is_regular_file())
            strBytes += m_folder.ReadBytes(entry.path()) + "\n";
    }
    return strBytes;
}

CSchedulerTrigger CStoreTestFixture::DailyAt(WORD wHour, WORD wMinute)
{
    return CTestTriggers::Daily({2025, 1, 1}, wHour, wMinute, 1);
}
