#pragma once
#include <memory>
#include <string>
#include <vector>

#include "CEnvGuard.h"
#include "CTempFolder.h"

// The desktop's opener in tests: while it lives, PATH is a private folder alone, holding an
// "xdg-open" shell script that records each address it gets and exits with the chosen code
// (or no "xdg-open" at all), so that no browser ever starts and the real opening code runs.
class CFakeXdgOpen
{
public:
    // The code that leaves no "xdg-open" on PATH.
    static constexpr int kMissing = -1;

    explicit CFakeXdgOpen(int nExitCode);
    CFakeXdgOpen(const CFakeXdgOpen&) = delete;
    CFakeXdgOpen& operator=(const CFakeXdgOpen&) = delete;
    ~CFakeXdgOpen();

    // Rewrites the script (or removes it for kMissing); openers started later see the change.
    void SetExitCode(int nExitCode);
    // The addresses the script got, one per run, in order.
    std::vector<std::string> GetOpened() const;

private:
    CTempFolder m_folder;
    std::unique_ptr<CEnvGuard> m_pPath;
};
