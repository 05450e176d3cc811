/*
 * Turns the text files of a proc folder into process records. Find reads and parses one "stat"
 * file; List calls it for each numeric folder name, and SessionMembers filters that list. Nothing
 * is cached, so each call sees the processes as they are at that moment, and two calls may differ.
 * Read failures yield no value, an empty text or a shorter list rather than an exception.
 */
#include "CSchedulerProcessTable.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace
{
// The fields after the name in "stat", counted from the state (field 3).
constexpr int kSessionField = 6 - 3;
// Index 19 of the values after the name; the session is index 3 and the state index 0.
constexpr int kStartTimeField = 22 - 3;

// A process may end while its file is read: the read then fails (ESRCH), and it is not there.
std::optional<std::string> ReadText(const std::filesystem::path& path)
{
    const int hFile = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (hFile < 0)
        return std::nullopt;
    std::string strText;
    char buffer[4096];
    ssize_t nRead = 0;
    // Reads until the end, since proc files do not tell their size beforehand. A read broken off
    // by a signal is repeated; any other error leaves nRead negative for the test below.
    while ((nRead = ::read(hFile, buffer, sizeof buffer)) > 0 || (nRead < 0 && errno == EINTR))
    {
        if (nRead > 0)
            strText.append(buffer, static_cast<std::size_t>(nRead));
    }
    ::close(hFile);
    if (nRead < 0)
        return std::nullopt;
    return strText;
}

bool IsPid(const std::string& strName)
{
    return !strName.empty() && strName.find_first_not_of("0123456789") == std::string::npos;
}

// "pid (name) state ppid pgrp session ... starttime ...": the name may hold blanks and
// parentheses, so the fields are counted after its last ")".
std::optional<CSchedulerProcess> ParseStat(pid_t nPid, const std::string& strStat)
{
    const std::size_t nOpen = strStat.find('(');
    // In "42 (a) b) S 1 42 42" the first "(" and the last ")" enclose the name "a) b", and the
    // values start at "S".
    const std::size_t nClose = strStat.rfind(')');
    if (nOpen == std::string::npos || nClose == std::string::npos || nClose < nOpen)
        return std::nullopt;
    std::istringstream fields(strStat.substr(nClose + 1));
    std::vector<std::string> values;
    for (std::string strField; fields >> strField;)
        values.push_back(strField);
    // The start time has the highest index used, so this one test covers the session and the state
    // too.
    if (values.size() <= static_cast<std::size_t>(kStartTimeField))
        return std::nullopt;
    CSchedulerProcess process;
    process.nPid = nPid;
    process.strName = CString::FromUtf8(strStat.substr(nOpen + 1, nClose - nOpen - 1));
    // "Z" is a zombie and "X" a dead process: neither runs code any more, so both are marked
    // alike.
    process.bZombie = values[0] == "Z" || values[0] == "X";
    process.nSession = static_cast<pid_t>(std::strtol(values[kSessionField].c_str(), nullptr, 10));
    process.nStartTicks = std::strtoull(values[kStartTimeField].c_str(), nullptr, 10);
    return process;
}
} // namespace

CSchedulerProcessTable::CSchedulerProcessTable(CString strRoot) : m_strRoot(std::move(strRoot))
{
}

std::optional<CSchedulerProcess> CSchedulerProcessTable::Find(pid_t nPid) const
{
    const std::string strPid = std::to_string(nPid);
    const std::optional<std::string> strStat = ReadText(std::filesystem::path(m_strRoot.ToUtf8()) / strPid / "stat");
    return strStat ? ParseStat(nPid, *strStat) : std::nullopt;
}

std::vector<CSchedulerProcess> CSchedulerProcessTable::List() const
{
    std::vector<CSchedulerProcess> processes;
    std::error_code error;
    // The error code overloads keep a missing or unreadable folder from throwing; the loop then
    // ends with what it has gathered.
    for (std::filesystem::directory_iterator entries(m_strRoot.ToUtf8(), error), end; !error && entries != end;
         entries.increment(error))
    {
        const std::string strName = entries->path().filename().string();
        if (!IsPid(strName))
            continue;
        // The process may have ended since its folder was listed; Find then gives nothing and it
        // is skipped.
        if (std::optional<CSchedulerProcess> process = Find(static_cast<pid_t>(std::stol(strName))))
            processes.push_back(std::move(*process));
    }
    return processes;
}

std::vector<pid_t> CSchedulerProcessTable::SessionMembers(pid_t nSession, std::uint64_t nLeaderStart) const
{
    std::vector<pid_t> members;
    for (const CSchedulerProcess& process : List())
    {
        // The leader itself passes, as its start equals nLeaderStart. A start of 0, which Stop
        // passes when none was recorded, lets every living process of the session through.
        if (process.nSession == nSession && !process.bZombie && process.nStartTicks >= nLeaderStart)
            members.push_back(process.nPid);
    }
    return members;
}

CString CSchedulerProcessTable::GetBootId() const
{
    std::optional<std::string> strId = ReadText(std::filesystem::path(m_strRoot.ToUtf8()) / "sys/kernel/random/boot_id");
    if (!strId)
        return CString();
    // The file ends in a line feed, which must go: the id is compared with the one kept on a
    // "Boot=" line, read back without its line end.
    while (!strId->empty() && (strId->back() == '\n' || strId->back() == ' '))
        strId->pop_back();
    return CString::FromUtf8(*strId);
}

bool CSchedulerProcessTable::ShowsOtherUsers() const
{
    std::error_code error;
    // With an error code given, a failed lookup counts as false instead of throwing.
    return std::filesystem::exists(std::filesystem::path(m_strRoot.ToUtf8()) / "1", error);
}
