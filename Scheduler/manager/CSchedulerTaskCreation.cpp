#include "CSchedulerTaskCreation.h"

#include "CPlatformException.h"
#include "CSchedulerManager.h"
#include "scripts/CSchedulerScript.h"

namespace
{
CSchedulerTaskCreation::CResult Failed(CSchedulerTaskCreation::Step nStep, const CString& strReason)
{
    return {nStep, strReason};
}

// The undo of a failed creation: the step's own failure is the one reported.
void RemoveQuietly(const CString& strScript)
{
    try
    {
        CSchedulerScript::Remove(strScript);
    }
    catch (const CPlatformException&)
    {
    }
}
} // namespace

CSchedulerTaskCreation::CResult CSchedulerTaskCreation::Create(CSchedulerManager& manager, const CString& strTaskName,
                                                               const CString& strSessionName,
                                                               const CString& strProgramFolder)
{
    const CString strName = CSchedulerManager::ToTaskName(strTaskName);
    try
    {
        CSchedulerScript::CheckTaskName(strName);
        CSchedulerScript::CheckSessionName(strSessionName);
    }
    catch (const CPlatformException& error)
    {
        return Failed(Step::Names, error.GetErrMessage());
    }
    // Checked before the script is written: the script of a task of that name is not ours to
    // replace here (a task made again goes through ReplaceTask).
    if (manager.TaskExists(strName))
        return Failed(Step::CreateTask, u"A task named \"" + strName + u"\" exists already");
    const CString strScript = CSchedulerScript::GetPath(manager.GetScriptsFolder(), strName);
    try
    {
        CSchedulerScript::Write(strScript, strSessionName, strProgramFolder);
    }
    catch (const CPlatformException& error)
    {
        return Failed(Step::Script, error.GetErrMessage());
    }
    if (!manager.CreateTask(strName))
    {
        const CString strReason = manager.GetLastErrorText();
        RemoveQuietly(strScript);
        return Failed(Step::CreateTask, strReason);
    }
    if (!manager.SetApplication(strName, strScript, strProgramFolder))
    {
        const CString strReason = manager.GetLastErrorText();
        manager.DiscardUnscheduledTask(strName);
        RemoveQuietly(strScript);
        return Failed(Step::SetApplication, strReason);
    }
    return {};
}
