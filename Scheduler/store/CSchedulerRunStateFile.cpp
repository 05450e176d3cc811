/*
 * Keeps what is known of a task's latest run as lines of text and judges from them whether that
 * run still lives. Write turns a state into lines, and Read turns them back, leaving unknown or
 * malformed ones out. IsRunning takes such a state and compares it with the process table: first
 * the recorded end, then the boot, then the leader, and last the rest of its session. The queries
 * by task id read the file anew each time, so they follow what another process has written.
 */
#include "CSchedulerRunStateFile.h"

#include <cstdint>
#include <limits>

#include "CNumberText.h"
#include "CPlatformException.h"
#include "CSchedulerException.h"
#include "CStdioFile.h"

namespace
{
// The ends that ReadLine can recognise. None is left out because Write puts no line for it; a new
// end needs an entry here as well as a text in GetEndText.
constexpr CSchedulerRunStateFile::CEnd kEnds[] = {
    CSchedulerRunStateFile::CEnd::Finished, CSchedulerRunStateFile::CEnd::StoppedAtEnd,
    CSchedulerRunStateFile::CEnd::StoppedByUser, CSchedulerRunStateFile::CEnd::NotStarted};

// The number must fill the whole rest of the line and not be negative: "Pid=120" gives 120, while
// "Pid=", "Pid=12x" and "Pid=-1" give nothing.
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

template <class TValue>
void ReadValue(const CString& strLine, const char16_t* pszKey, std::optional<TValue>& rValue)
{
    const std::optional<std::int64_t> nValue = ParseValue(strLine, pszKey);
    // A value too large for its field is dropped, not cut: "ExitCode=3000000000" leaves a 32-bit
    // int unset. Both sides are compared unsigned, which is sound because ParseValue lets no
    // negative value through.
    if (nValue && static_cast<std::uint64_t>(*nValue) <= static_cast<std::uint64_t>(std::numeric_limits<TValue>::max()))
        rValue = static_cast<TValue>(*nValue);
}

template <class TValue>
void AppendValue(CString& strText, const char16_t* pszKey, const std::optional<TValue>& value)
{
    // An unknown value gets no line, so it is read back as unknown rather than as 0.
    if (value)
        strText.AppendFormat(u"%s%lld\n", pszKey, static_cast<long long>(*value));
}

// Each line is tried against all the keys, so the order of lines does not matter, and of two valid
// lines with the same key the later wins. The "=" belongs to the key, which keeps "Dispatcher="
// from matching a "DispatcherStart=" line.
void ReadLine(const CString& strLine, CSchedulerRunStateFile::CState& state)
{
    ReadValue(strLine, u"Started=", state.tLastStarted);
    ReadValue(strLine, u"Pid=", state.nPid);
    ReadValue(strLine, u"Due=", state.tDue);
    ReadValue(strLine, u"LeaderStart=", state.nLeaderStart);
    ReadValue(strLine, u"Dispatcher=", state.nDispatcherPid);
    ReadValue(strLine, u"DispatcherStart=", state.nDispatcherStart);
    ReadValue(strLine, u"Ended=", state.tEnded);
    ReadValue(strLine, u"ExitCode=", state.nExitCode);
    if (strLine.Left(5) == u"Boot=")
        state.strBootId = strLine.Mid(5);
    for (const CSchedulerRunStateFile::CEnd end : kEnds)
    {
        if (strLine == u"End=" + CSchedulerRunStateFile::GetEndText(end))
            state.end = end;
    }
}
} // namespace

// The store is held by reference and must outlive this object; the process table is its own.
CSchedulerRunStateFile::CSchedulerRunStateFile(const CSchedulerTaskStore& store, CSchedulerProcessTable processes)
    : m_store(store), m_processes(std::move(processes))
{
}

bool CSchedulerRunStateFile::IsRunning(const CString& strId) const
{
    return IsRunning(Read(strId));
}

std::optional<std::time_t> CSchedulerRunStateFile::GetLastStarted(const CString& strId) const
{
    return Read(strId).tLastStarted;
}

std::optional<int> CSchedulerRunStateFile::GetLastExitCode(const CString& strId) const
{
    return Read(strId).nExitCode;
}

bool CSchedulerRunStateFile::IsRunning(const CState& state) const
{
    // A recorded end settles it without a look at the processes, even if some of the session still
    // live.
    if (!state.nPid || *state.nPid <= 0 || state.tEnded)
        return false;
    // Pids and start ticks begin anew with each boot, so they mean nothing after a restart. If the
    // present boot id cannot be read, it differs from the recorded one and the run counts as over.
    // A state without a boot id skips this test.
    if (!state.strBootId.IsEmpty() && state.strBootId != m_processes.GetBootId())
        return false;
    // While any process uses the session's id, the kernel gives that pid to no other process:
    // one that holds it with another start time proves the session over.
    const std::optional<CSchedulerProcess> leader = m_processes.Find(*state.nPid);
    // A living holder of the pid decides alone: with a recorded start of 500, one that started at
    // 500 is the leader and one at 900 is a later process. With no recorded start, the pid is
    // enough.
    if (leader && !leader->bZombie)
        return !state.nLeaderStart || leader->nStartTicks == *state.nLeaderStart;
    // The leader is gone or a zombie, but a program it left in the background may keep the session
    // alive. Without the leader's start there is no way to tell its members from later ones, so
    // the answer is no.
    return state.nLeaderStart && !m_processes.SessionMembers(*state.nPid, *state.nLeaderStart).empty();
}

CString CSchedulerRunStateFile::GetEndText(CEnd end)
{
    // These texts are also what ReadLine compares with: after a change of wording, the "End="
    // lines of existing files are no longer recognised and their end reads as None.
    switch (end)
    {
    case CEnd::Finished:
        return u"finished";
    case CEnd::StoppedAtEnd:
        return u"stopped at the end of its time";
    case CEnd::StoppedByUser:
        return u"stopped by the user";
    case CEnd::NotStarted:
        return u"not started";
    case CEnd::None:
        break;
    }
    return CString();
}

CSchedulerRunStateFile::CState CSchedulerRunStateFile::Read(const CString& strId) const
{
    CState state;
    try
    {
        CStdioFile file;
        file.Open(m_store.GetStatePath(strId), CStdioFile::modeRead);
        for (CString strLine; file.ReadString(strLine);)
            ReadLine(strLine, state);
        file.Close();
    }
    catch (const CPlatformException&)
    {
        // No file, or none to read: no run is known.
    }
    return state;
}

// The file is replaced as a whole, so the caller passes the complete state: a field left unset
// loses the value it had. As the new file takes the old one's place by a rename, a reader meets
// either the old lines or the new ones, never half of them.
void CSchedulerRunStateFile::Write(const CString& strId, const CState& state) const
{
    const CString strPath = m_store.GetStatePath(strId);
    try
    {
        CStdioFile file;
        file.Open(strPath, CStdioFile::modeWrite | CStdioFile::modeCreate | CStdioFile::modeAtomic,
                  CStdioFile::Encoding::Utf8, 0600);
        CString strText;
        AppendValue(strText, u"Started=", state.tLastStarted);
        AppendValue(strText, u"Pid=", state.nPid);
        AppendValue(strText, u"Due=", state.tDue);
        AppendValue(strText, u"LeaderStart=", state.nLeaderStart);
        if (!state.strBootId.IsEmpty())
            strText += u"Boot=" + state.strBootId + u"\n";
        AppendValue(strText, u"Dispatcher=", state.nDispatcherPid);
        AppendValue(strText, u"DispatcherStart=", state.nDispatcherStart);
        AppendValue(strText, u"Ended=", state.tEnded);
        AppendValue(strText, u"ExitCode=", state.nExitCode);
        if (state.end != CEnd::None)
            strText += u"End=" + GetEndText(state.end) + u"\n";
        file.WriteString(strText);
        // Closed inside the try block, so that a failure at this last step is also reported with
        // the file's path.
        file.Close();
    }
    catch (const CPlatformException& error)
    {
        throw CSchedulerException(error.GetErrNumber(), u"Cannot write the task's state file " + strPath + u": " +
                                                           error.GetErrMessage());
    }
}
