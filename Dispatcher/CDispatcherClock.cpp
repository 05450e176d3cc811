/*
 * Adds an offset fixed at construction to each reading of the system time: a start one hour ahead
 * gives 3600, none gives 0.
 */
#include "CDispatcherClock.h"

#include "CString.h"

CDispatcherClock::CDispatcherClock(std::optional<std::time_t> tStart)
    : m_tOffset(tStart ? *tStart - std::time(nullptr) : 0)
{
}

std::time_t CDispatcherClock::Now() const
{
    return std::time(nullptr) + m_tOffset;
}

CString CDispatcherClock::Format(std::time_t t)
{
    std::tm local{};
    ::localtime_r(&t, &local);
    char szText[32];
    std::strftime(szText, sizeof szText, "%Y-%m-%d %H:%M:%S", &local);
    return CString(szText);
}
