#pragma once
#include <cstdint>
#include <optional>
#include <sys/types.h>
#include <vector>

#include "CString.h"

// One process as its "stat" file in the proc folder shows it.
struct CSchedulerProcess
{
    pid_t nPid = 0;
    pid_t nSession = 0;
    std::uint64_t nStartTicks = 0;   // clock ticks since the boot
    CString strName;
    bool bZombie = false;
};

// The machine's processes read from a proc folder: "/proc/", or a made-up one in the tests. A
// run is known by its session, its leader's start time and the boot it ran in, never by a pid
// alone, which a later process may hold. A process that is gone, or that went while it was
// read, is simply not there.
class CSchedulerProcessTable
{
public:
    // strRoot with its trailing "/".
    explicit CSchedulerProcessTable(CString strRoot = u"/proc/");

    std::optional<CSchedulerProcess> Find(pid_t nPid) const;
    std::vector<CSchedulerProcess> List() const;
    // The living (not zombie) processes of the session that started no earlier than its leader.
    std::vector<pid_t> SessionMembers(pid_t nSession, std::uint64_t nLeaderStart) const;
    // Empty when it cannot be read.
    CString GetBootId() const;
    // Whether the folder shows other users' processes: mounted with "hidepid" it hides them, and
    // process 1, which is always there and never ours, is the first to go.
    bool ShowsOtherUsers() const;

private:
    CString m_strRoot;
};
