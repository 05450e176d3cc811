#include "CSchedulerRunStateFile.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <limits>

#include "CNumberText.h"
#include "CPlatformException.h"
#include "CSchedulerException.h"
#include "CStdioFile.h"

namespace
{
std::optional<std::int64_t> ParseValue(const CString& strLine, const char16_t* pszKey)
{
    const CString strKey(pszKey);
    if (strLine.Left(strKey.GetLength()) != strKey)
        return std::nullopt;
    const CString strNumber = strLine.Mid(strKey.GetLength());
    std::size_t nEnd = 0;
    const std::int64_t nValue = CNumberText::ToInt64(strNumber.View(), &nEnd);
    if (strNumber.IsEmpty() || nEnd != static_cast<std::size_t>(strNumber.GetLength()) || nValue < 0)
        return std::nullopt;
    return nValue;
}
} // namespace

bool CSchedulerRunStateFile::IsRunning(const CString& strId) const
{
    const std::optional<pid_t> nPid = Read(strId).nPid;
    // EPERM: the process exists but belongs to another user.
    return nPid.has_value() && *nPid > 0 && (::kill(*nPid, 0) == 0 || errno == EPERM);
}

std::optional<std::time_t> CSchedulerRunStateFile::GetLastStarted(const CString& strId) const
{
    return Read(strId).tLastStarted;
}

CSchedulerRunStateFile::CState CSchedulerRunStateFile::Read(const CString& strId) const
{
    CState state;
    try
    {
        CStdioFile file;
        file.Open(m_store.GetStatePath(strId), CStdioFile::modeRead);
        for (CString strLine; file.ReadString(strLine);)
        {
            if (const auto nStarted = ParseValue(strLine, u"Started="))
                state.tLastStarted = static_cast<std::time_t>(*nStarted);
            else if (const auto nPid = ParseValue(strLine, u"Pid="); nPid && *nPid <= std::numeric_limits<pid_t>::max())
                state.nPid = static_cast<pid_t>(*nPid);
        }
        file.Close();
    }
    catch (const CPlatformException&)
    {
        // No file, or none to read: no run is known.
    }
    return state;
}

void CSchedulerRunStateFile::Write(const CString& strId, const CState& state) const
{
    const CString strPath = m_store.GetStatePath(strId);
    try
    {
        CStdioFile file;
        file.Open(strPath, CStdioFile::modeWrite | CStdioFile::modeCreate | CStdioFile::modeAtomic,
                  CStdioFile::Encoding::Utf8, 0600);
        CString strText;
        if (state.tLastStarted)
            strText.AppendFormat(u"Started=%lld\n", static_cast<long long>(*state.tLastStarted));
        if (state.nPid)
            strText.AppendFormat(u"Pid=%d\n", static_cast<int>(*state.nPid));
        file.WriteString(strText);
        file.Close();
    }
    catch (const CPlatformException& error)
    {
        throw CSchedulerException(error.GetErrNumber(), u"Cannot write the task's state file " + strPath + u": " +
                                                           error.GetErrMessage());
    }
}
