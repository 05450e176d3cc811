/*
 * Turns the arguments into one command. Parse takes out the options wherever they stand, then
 * judges the remaining words by their number and the first of them. What does not fit throws, so
 * the caller gets a complete command or an exception.
 */
#include "CDispatcherCommandLine.h"

#include <cstdio>

#include "CSchedulerException.h"

namespace
{
// The digit limit keeps the later stoul and stoi calls in range, at most 9999 for a trigger and
// 99999 for the grace time. Signs and blanks are refused too.
bool IsNumber(const std::string& strText, std::size_t nMaxDigits)
{
    return !strText.empty() && strText.size() <= nMaxDigits && strText.find_first_not_of("0123456789") == std::string::npos;
}

std::time_t ParseLocalTime(const std::string& strText)
{
    std::tm local{};
    char chSeparator = 0;
    int nSecond = 0;
    int nUsed = 0;
    // The %n fields store how far the text was read and are not counted in the result. "2025-01-06
    // 22:00" gives 6 fields and 16 characters used, with ":30" added 7 and 19. Trailing text
    // leaves the count short of the size and is refused.
    const int nFields = std::sscanf(strText.c_str(), "%4d-%2d-%2d%c%2d:%2d%n:%2d%n", &local.tm_year, &local.tm_mon,
                                    &local.tm_mday, &chSeparator, &local.tm_hour, &local.tm_min, &nUsed, &nSecond, &nUsed);
    if (nFields < 6 || (chSeparator != ' ' && chSeparator != 'T') || static_cast<std::size_t>(nUsed) != strText.size())
        throw CSchedulerException(u"--now takes a local time such as 2025-01-06 22:00:00, not " + CString(strText));
    // A tm counts years from 1900 and months from 0, so 2025-01 becomes 125 and 0. The -1 below
    // lets mktime find out whether summer time applies.
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    local.tm_sec = nSecond;
    local.tm_isdst = -1;
    return std::mktime(&local);
}
} // namespace

CDispatcherCommandLine CDispatcherCommandLine::Parse(const std::vector<std::string>& arguments)
{
    CDispatcherCommandLine line;
    std::vector<std::string> words;
    for (const std::string& strArgument : arguments)
    {
        if (strArgument.rfind("--", 0) == 0)
            line.ParseOption(strArgument);
        else
            words.push_back(strArgument);
    }
    if (words.size() == 3 && words[0] == "fire" && IsNumber(words[2], 4))
    {
        line.m_verb = CVerb::Fire;
        line.m_nTrigger = static_cast<std::size_t>(std::stoul(words[2]));
    }
    else if (words.size() == 2 && words[0] == "run")
        line.m_verb = CVerb::Run;
    else
        throw CSchedulerException(u"Unknown command line");
    // The id is used to build paths in the task folder, so it must not contain a separator.
    if (words[1].empty() || words[1].find('/') != std::string::npos)
        throw CSchedulerException(u"A task id is no file name");
    line.m_strId = CString::FromUtf8(words[1]);
    return line;
}

const char* CDispatcherCommandLine::GetUsage()
{
    return "Usage:\n"
           "  Orvane_Sched fire <task id> <trigger index>   start the task if the trigger makes it due now\n"
           "  Orvane_Sched run <task id>                     start the task now\n"
           "Options for tests: --now=\"YYYY-MM-DD HH:MM:SS\" (local time) --grace=<seconds>\n";
}

void CDispatcherCommandLine::ParseOption(const std::string& strArgument)
{
    if (strArgument.rfind("--now=", 0) == 0)
        m_tNow = ParseLocalTime(strArgument.substr(6));
    else if (strArgument.rfind("--grace=", 0) == 0 && IsNumber(strArgument.substr(8), 5))
        m_nGraceSeconds = std::stoi(strArgument.substr(8));
    else
        throw CSchedulerException(u"Unknown option " + CString(strArgument));
}
