#pragma once
#include <ctime>
#include <utility>
#include <vector>

#include "triggers/CSchedulerTrigger.h"
#include "CString.h"
#include "PlatformTypes.h"

// One scheduled task as the store keeps it, and its file's text: UTF-8 lines of key=value, the
// values escaped (CEscapedText), one "Trigger" line per trigger in order. The id (a GUID) names
// the file, so a task's name never becomes a path. No password is kept: a task runs as the
// user who made it, from that user's crontab. The ODBC variables are those of the program that
// made the task, since cron starts the script with an almost empty environment.
struct CSchedulerTaskRecord
{
    static constexpr DWORD TASK_FLAG_DISABLED = 0x4;
    static constexpr DWORD TASK_FLAG_RUN_ONLY_IF_LOGGED_ON = 0x2000;

    CString strId;
    CString strName;
    CString strApplication;
    CString strWorkingDirectory;
    CString strComment;
    CString strAccount;
    std::time_t tCreated = 0;   // whole seconds
    CString strParameters;      // always empty: parameters are where a password would show
    DWORD dwFlags = 0;
    // Name and value of each of ODBCINI, ODBCSYSINI and LD_LIBRARY_PATH that was set.
    std::vector<std::pair<CString, CString>> environment;
    std::vector<CSchedulerTrigger> triggers;

    bool operator==(const CSchedulerTaskRecord&) const = default;

    // The variables of the running program that a task keeps.
    static std::vector<std::pair<CString, CString>> RecordEnvironment();

    CString ToText() const;
    // Throws CSchedulerException with the reason when the text is no task record.
    static CSchedulerTaskRecord FromText(const std::vector<CString>& lines);
};
