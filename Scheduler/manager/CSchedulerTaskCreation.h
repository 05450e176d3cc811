#pragma once
#include "CString.h"

class CSchedulerManager;

// The steps that make a new task for a session, as one call for the task dialog: the script,
// then the task, then the task's application (the script) and working folder (the program
// folder). No task is made without its script: when a step fails, what the earlier steps made
// is removed, and the result tells which step failed and why; the dialog shows message 4583
// for the task and 4584 for its application.
class CSchedulerTaskCreation
{
public:
    enum class Step
    {
        None,            // the task was made
        Names,           // the task or session name was refused
        Script,          // the script could not be written
        CreateTask,      // message 4583
        SetApplication,  // message 4584
    };
    struct CResult
    {
        Step nFailedStep = Step::None;
        CString strReason;
        bool Succeeded() const { return nFailedStep == Step::None; }
    };

    static CResult Create(CSchedulerManager& manager, const CString& strTaskName, const CString& strSessionName,
                          const CString& strProgramFolder);
};
