#pragma once
#include <atomic>
#include <curl/curl.h>
#include <optional>
#include <string>

#include "CString.h"

// Fetches one web page for the program's own use (the version check) within firm bounds: only
// http and https, also across redirects (at most five), certificates checked, the proxy the
// environment names (http_proxy, https_proxy, no_proxy), a total time-out, and a reply larger
// than a limit stopped as it grows. It runs on the caller's thread; Stop, from any other thread,
// ends a fetch under way at once (the wait on the network is woken, the transfer aborted), so
// whoever closes the program never waits for the time-out.
class CPmxPageFetcher
{
public:
    static constexpr long kTimeoutMs = 10000;
    static constexpr size_t kMaxReplyBytes = 1024 * 1024;
    static constexpr long kMaxRedirects = 5;

    explicit CPmxPageFetcher(long nTimeoutMs = kTimeoutMs);
    CPmxPageFetcher(const CPmxPageFetcher&) = delete;
    CPmxPageFetcher& operator=(const CPmxPageFetcher&) = delete;
    ~CPmxPageFetcher();

    // The reply's bytes as sent, when the page answered with status 200 within the bounds;
    // nothing otherwise (no network, refused, another status, too large, timed out, stopped).
    std::optional<std::string> Fetch(const CString& strAddress);
    // Callable from any thread, before or during Fetch: that fetch gives nothing.
    void Stop();
    bool IsStopped() const { return m_bStop; }

private:
    static size_t OnData(char* pData, size_t nSize, size_t nCount, void* pThis);
    static int OnProgress(void* pThis, long long nDownTotal, long long nDownNow, long long nUpTotal, long long nUpNow);
    bool Transfer();

    long m_nTimeoutMs;
    CURLM* m_pMulti;
    std::atomic<bool> m_bStop{false};
    std::string m_strReply;
    bool m_bTooLarge = false;
};
