#include "CSchedulerCronLines.h"

#include "CSchedulerCronFields.h"
#include "CSchedulerOccurrence.h"
#include "CSchedulerTriggerCheck.h"

namespace
{
// A task's own flag that keeps all its triggers from starting it.
constexpr DWORD TASK_FLAG_DISABLED = 0x4;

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
    if (trigger.TriggerType > CSchedulerTrigger::TIME_TRIGGER_MONTHLYDOW || (trigger.rgFlags & CSchedulerTrigger::FLAG_DISABLED) != 0
        || !CSchedulerTriggerCheck::IsValid(trigger))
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
        if ((task.dwFlags & TASK_FLAG_DISABLED) != 0 || !task.bHasApplication)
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

// Single quotes keep the shell from reading anything in the path; a quote inside is written
// as '\''. Cron itself turns "\%" back into "%" before the shell sees the line.
bool CSchedulerCronLines::Command(std::string& strCommand, CString& strError) const
{
    std::string strQuoted = "'";
    for (char ch : m_strDispatcher.ToUtf8())
    {
        if (ch == '\n' || ch == '\r')
        {
            strError = u"The path of the dispatcher holds a line break, which a crontab line cannot hold: " + m_strDispatcher;
            return false;
        }
        if (ch == '\'')
            strQuoted += "'\\''";
        else if (ch == '%')
            strQuoted += "\\%";
        else
            strQuoted += ch;
    }
    strCommand = strQuoted + "'";
    return true;
}
