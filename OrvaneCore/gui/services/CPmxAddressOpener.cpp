/*
 * Runs xdg-open on one thread per address and calls the caller's function there with the exit
 * code. Open only adds a thread to a shared list; the thread looks for the program along PATH,
 * starts it and waits for it without a time limit. WaitAll and the list's destructor join the
 * threads held at that moment, so both block until those openers have ended.
 */
#include "CPmxAddressOpener.h"

#include <cstdlib>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

#include "process/CProcess.h"
#include "PlatformTypes.h"

namespace
{
// The threads still waiting for an opener; joined at program end, so none outlives main.
class COpenerThreads
{
public:
    ~COpenerThreads() { JoinAll(); }

    void Add(std::thread thread)
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_threads.push_back(std::move(thread));
    }

    void JoinAll()
    {
        // Swapped out under the lock and joined outside it, so Add does not block behind a slow
        // opener, even when called from a thread being joined.
        std::vector<std::thread> threads;
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            threads.swap(m_threads);
        }
        for (std::thread& thread : threads)
            thread.join();
    }

private:
    std::mutex m_lock;
    std::vector<std::thread> m_threads;
};

COpenerThreads& Threads()
{
    static COpenerThreads threads;
    return threads;
}

CString FindOnPath(const char* pszProgram)
{
    const char* pszPath = std::getenv("PATH");
    const CString strPath(pszPath != nullptr ? pszPath : "/usr/bin:/bin");
    int nStart = 0;
    // The bound includes the length so that a closing colon still gives a last, empty entry:
    // "/bin:" has length 5 and its second entry starts at 5.
    while (nStart <= strPath.GetLength())
    {
        int nEnd = strPath.Find(u':', nStart);
        if (nEnd < 0)
            nEnd = strPath.GetLength();
        CString strFolder = strPath.Mid(nStart, nEnd - nStart);
        // An empty PATH entry means the current folder.
        if (strFolder.IsEmpty())
            strFolder = u".";
        const CString strCandidate = strFolder + u"/" + CString(pszProgram);
        if (::access(strCandidate.ToUtf8().c_str(), X_OK) == 0)
            return strCandidate;
        nStart = nEnd + 1;
    }
    return CString();
}

int RunOpener(const CString& strAddress)
{
    const CString strOpener = FindOnPath("xdg-open");
    if (strOpener.IsEmpty())
        return CPmxAddressOpener::kNoOpener;
    CProcess process;
    try
    {
        process.Start(strOpener, {strAddress}, CString());
    }
    catch (const std::exception&)
    {
        return CPmxAddressOpener::kNoOpener;
    }
    process.Wait(INFINITE);
    // A signal ends it as a shell would report it, apart from the codes xdg-open gives.
    return process.GetSignal() != 0 ? 128 + process.GetSignal() : process.GetExitCode();
}
} // namespace

void CPmxAddressOpener::Open(const CString& strAddress, std::function<void(int nExitCode)> fnDone)
{
    Threads().Add(std::thread([strAddress, fnDone] {
        const int nExitCode = RunOpener(strAddress);
        if (fnDone)
            fnDone(nExitCode);
    }));
}

void CPmxAddressOpener::WaitAll()
{
    Threads().JoinAll();
}
