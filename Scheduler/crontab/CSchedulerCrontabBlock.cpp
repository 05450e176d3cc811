#include "CSchedulerCrontabBlock.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace
{
// A marker line: its first byte and the byte after its line end.
struct CMarker
{
    std::size_t nStart = 0;
    std::size_t nEnd = 0;
};

struct CMarkers
{
    std::vector<CMarker> begins;
    std::vector<CMarker> ends;
};

// A line is a marker when it is the marker alone; a CR before its LF is part of its line end.
CMarkers FindMarkers(const std::string& strText)
{
    CMarkers markers;
    for (std::size_t nStart = 0; nStart < strText.size();)
    {
        const std::size_t nNewline = strText.find('\n', nStart);
        const std::size_t nEnd = nNewline == std::string::npos ? strText.size() : nNewline + 1;
        std::string_view line(strText.data() + nStart, (nNewline == std::string::npos ? strText.size() : nNewline) - nStart);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line == CSchedulerCrontabBlock::BEGIN_MARKER)
            markers.begins.push_back({nStart, nEnd});
        else if (line == CSchedulerCrontabBlock::END_MARKER)
            markers.ends.push_back({nStart, nEnd});
        nStart = nEnd;
    }
    return markers;
}

std::string Block(const std::vector<std::string>& lines)
{
    if (lines.empty())
        return {};
    std::string strBlock = std::string(CSchedulerCrontabBlock::BEGIN_MARKER) + '\n';
    for (const std::string& strLine : lines)
        strBlock += strLine + '\n';
    return strBlock + CSchedulerCrontabBlock::END_MARKER + '\n';
}
}

bool CSchedulerCrontabBlock::Replace(const std::string& strCrontab, const std::vector<std::string>& lines, std::string& strResult, CString& strError)
{
    const CMarkers markers = FindMarkers(strCrontab);
    if (markers.begins.empty() && markers.ends.empty())
    {
        strResult = strCrontab;
        // The last line needs its newline before our block can follow it.
        if (!lines.empty() && !strResult.empty() && strResult.back() != '\n')
            strResult += '\n';
        strResult += Block(lines);
        return true;
    }
    if (markers.begins.size() != 1 || markers.ends.size() != 1 || markers.ends[0].nStart < markers.begins[0].nStart)
    {
        strError = u"The crontab's lines \"# BEGIN Orvane scheduled tasks\" and \"# END Orvane scheduled tasks\" do not mark one block; "
                   u"the crontab is left as it is. Remove the broken lines with crontab -e.";
        return false;
    }
    strResult = strCrontab.substr(0, markers.begins[0].nStart) + Block(lines) + strCrontab.substr(markers.ends[0].nEnd);
    return true;
}
