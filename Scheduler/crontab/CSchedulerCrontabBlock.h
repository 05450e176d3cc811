#pragma once

#include "CString.h"

#include <string>
#include <vector>

// Our marked block inside the user's crontab. Every byte outside the block stays as it was
// (other programs' lines, comments, CRLF line ends, a last line without its newline); the block
// is added at the end when missing and goes with its markers when it has no lines. Markers that
// do not make exactly one block (END first, BEGIN alone, two blocks) are not guessed at.
class CSchedulerCrontabBlock
{
public:
    static constexpr const char* BEGIN_MARKER = "# BEGIN Orvane scheduled tasks";
    static constexpr const char* END_MARKER = "# END Orvane scheduled tasks";

    // The crontab with the block holding these lines; false with the cause in strError when
    // the markers are broken.
    static bool Replace(const std::string& strCrontab, const std::vector<std::string>& lines, std::string& strResult, CString& strError);
};
