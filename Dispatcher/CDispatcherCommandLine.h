#pragma once
#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "CString.h"

// What the dispatcher is asked to do: "fire <id> <trigger>" from a crontab line (the trigger's
// index from 0, as the line gives it) or "run <id>" from the scheduler step. For the tests,
// "--now=<local time>" sets the clock's start ("YYYY-MM-DD HH:MM" with optional ":SS", a "T" or a
// blank between) and "--grace=<seconds>" the time a stopped run has before it is killed.
class CDispatcherCommandLine
{
public:
    enum class CVerb
    {
        Fire,
        Run,
    };
    static constexpr int DEFAULT_GRACE_SECONDS = 30;

    // The arguments after the program's name; throws CSchedulerException saying what is wrong.
    static CDispatcherCommandLine Parse(const std::vector<std::string>& arguments);
    static const char* GetUsage();

    CVerb GetVerb() const { return m_verb; }
    const CString& GetId() const { return m_strId; }
    std::size_t GetTrigger() const { return m_nTrigger; }
    const std::optional<std::time_t>& GetNow() const { return m_tNow; }
    int GetGraceSeconds() const { return m_nGraceSeconds; }

private:
    void ParseOption(const std::string& strArgument);

    CVerb m_verb = CVerb::Run;
    CString m_strId;
    std::size_t m_nTrigger = 0;
    std::optional<std::time_t> m_tNow;
    int m_nGraceSeconds = DEFAULT_GRACE_SECONDS;
};
