#pragma once
#include <vector>

#include "CString.h"
#include "PlatformTypes.h"

class CPmxDialog;

// The notes above the task list: what keeps tasks from starting or from being shown (no cron
// daemon, a crontab that could not be brought up to date, task files that cannot be read), one
// line each, so the user learns it without a box to close. Empty when all is well.
class CActionLogCtrl
{
public:
    CActionLogCtrl(CPmxDialog& owner, UINT nId);

    void SetLines(const std::vector<CString>& lines);
    std::vector<CString> GetLines() const;

private:
    CPmxDialog& m_owner;
    UINT m_nId;
};
