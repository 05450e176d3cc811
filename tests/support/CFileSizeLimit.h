#pragma once
#include <functional>
#include <string>
#include <sys/types.h>

// Runs a piece of a test in a child process whose files cannot grow beyond a size, so that a
// write meets EFBIG (SIGXFSZ ignored) the way a full disk meets ENOSPC, halfway through its
// bytes, without touching the limit of the test program itself. The child's function returns a
// report, which the parent compares.
class CFileSizeLimit
{
public:
    // The report of fn run under the limit, or a text saying how the child ended otherwise.
    static std::string Run(off_t nLimit, const std::function<std::string()>& fn);
};
