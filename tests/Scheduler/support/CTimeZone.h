#pragma once

#include <optional>
#include <string>

// Sets TZ for one test and puts the old value back afterwards, calling tzset() both times, so
// that the local time functions follow it.
class CTimeZone
{
public:
    explicit CTimeZone(const char* pszZone);
    CTimeZone(const CTimeZone&) = delete;
    CTimeZone& operator=(const CTimeZone&) = delete;
    ~CTimeZone();

private:
    std::optional<std::string> m_strOld;
};
