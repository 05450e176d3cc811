/*
 * Runs the loop that follows a started session: copy output, reap, check for a stop, test for the
 * end. The first stop reason found sets killAt and is the one returned; from then on only the
 * grace period counts. The session must have been started before Watch is called.
 */
#include "CDispatcherWatch.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <thread>
#include <unistd.h>

#include "process/CStopSignals.h"

namespace
{
// How often the run is looked at while nothing is written.
constexpr int kPollMs = 50;
} // namespace

CSchedulerRunStateFile::CEnd CDispatcherWatch::Watch(std::optional<std::time_t> tStopAt, int nGraceSeconds)
{
    using CEnd = CSchedulerRunStateFile::CEnd;
    CEnd end = CEnd::Finished;
    std::optional<std::chrono::steady_clock::time_point> killAt;
    for (;;)
    {
        CopyOutput(kPollMs);
        const bool bLeaderEnded = m_session.Reap();
        if (!killAt)
        {
            if (CStopSignals::IsRaised())
                end = CEnd::StoppedByUser;
            else if (tStopAt && m_clock.Now() >= *tStopAt)
                end = CEnd::StoppedAtEnd;
            if (end != CEnd::Finished)
            {
                // Does nothing when the leader was already reaped, but killAt is still set, so
                // background processes it left behind are killed after the grace.
                m_session.TerminateLeader();
                killAt = std::chrono::steady_clock::now() + std::chrono::seconds(nGraceSeconds);
            }
        }
        else if (std::chrono::steady_clock::now() >= *killAt)
            m_session.KillAll();
        if (bLeaderEnded && m_session.IsEmpty())
            break;
    }
    // Output written between the last copy and the end of the session is still in the pipe.
    CopyOutput(0);
    m_session.CloseOutput();
    return end;
}

void CDispatcherWatch::CopyOutput(int nWaitMs)
{
    const int hOutput = m_session.GetOutput();
    if (hOutput < 0)
    {
        // Keeps Watch's pace when there is no pipe left to wait on; without it the loop would
        // spin.
        std::this_thread::sleep_for(std::chrono::milliseconds(nWaitMs));
        return;
    }
    pollfd wait{hOutput, POLLIN, 0};
    if (::poll(&wait, 1, nWaitMs) <= 0)
        return;
    char buffer[65536];
    // A bounded share per look, so a run that floods its output is still watched.
    for (int nChunk = 0; nChunk < 64; ++nChunk)
    {
        const ssize_t nRead = ::read(hOutput, buffer, sizeof buffer);
        if (nRead > 0)
        {
            m_log.Write(buffer, static_cast<std::size_t>(nRead));
            continue;
        }
        if (nRead == 0)
            m_session.CloseOutput();
        if (nRead == 0 || errno != EINTR)
            return;
    }
}
