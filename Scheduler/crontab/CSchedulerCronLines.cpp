#include "CSchedulerCronLines.h"

#include "CSchedulerCronFields.h"
#include "rules/CSchedulerOccurrence.h"
#include "scripts/CSchedulerScript.h"
#include "store/CSchedulerTaskRecord.h"
#include "store/CSchedulerTaskStatus.h"

namespace
{
bool IsPlainId(const CString& strId)
{
    if (strId.IsEmpty())
        return false;
    for (char16_t ch : strId.View())
        if (!((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') || ch == u'-' || ch == u'{' || ch == u'}'))
            return false;
    return true;
}
}

CSchedulerCronLines::CSchedulerCronLines(CString strDispatcher)
    : m_strDispatcher(std::move(strDispatcher))
{
}

bool CSchedulerCronLines::HasLine(const CSchedulerTrigger& trigger, std::time_t tNow)
{
    if ((trigger.rgFlags & CSchedulerTrigger::FLAG_DISABLED) != 0 || !CSchedulerTaskStatus::IsRunnable(trigger))
        return false;
    // A moment up to an hour old may still be started by a late fire.
    return CSchedulerOccurrence(trigger).NextAfter(tNow - CSchedulerOccurrence::MAX_LATENESS_SECONDS - 1).has_value();
}

bool CSchedulerCronLines::Of(const std::vector<CSchedulerCronTask>& tasks, std::time_t tNow, std::vector<std::string>& lines, CString& strError) const
{
    lines.clear();
    std::string strCommand;
    for (const CSchedulerCronTask& task : tasks)
    {
        if ((task.dwFlags & CSchedulerTaskRecord::TASK_FLAG_DISABLED) != 0 || !task.bHasApplication)
            continue;
        for (std::size_t nIndex = 0; nIndex < task.triggers.size(); ++nIndex)
        {
            if (!HasLine(task.triggers[nIndex], tNow))
                continue;
            if (strCommand.empty() && !Command(strCommand, strError))
                return false;
            if (!IsPlainId(task.strId))
            {
                strError = u"The task id \"" + task.strId + u"\" cannot be written to the crontab.";
                return false;
            }
            lines.push_back(CSchedulerCronFields::Of(task.triggers[nIndex]) + ' ' + strCommand + " fire " + task.strId.ToUtf8() + ' '
                            + std::to_string(nIndex));
        }
    }
    return true;
}

// Single quotes keep the shell from reading anything in the path (CSchedulerScript::Quote);
// cron itself turns "\%" back into "%" before the shell sees the line. A path that is empty or
// not absolute (the program could not find itself) would make every line run nothing.
bool CSchedulerCronLines::Command(std::string& strCommand, CString& strError) const
{
    if (m_strDispatcher.IsEmpty() || m_strDispatcher[0] != u'/')
    {
        strError = u"The path of the dispatcher is not a whole path: \"" + m_strDispatcher + u"\"";
        return false;
    }
    if (m_strDispatcher.FindOneOf(u"\r\n") >= 0)
    {
        strError = u"The path of the dispatcher holds a line break, which a crontab line cannot hold: " + m_strDispatcher;
        return false;
    }
    CString strQuoted = CSchedulerScript::Quote(m_strDispatcher);
    strQuoted.Replace(u"%", u"\\%");
    strCommand = strQuoted.ToUtf8();
    return true;
}
