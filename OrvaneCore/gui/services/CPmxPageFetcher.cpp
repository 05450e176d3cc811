#include "CPmxPageFetcher.h"

#include <memory>
#include <mutex>

namespace
{
// Set up once, before any thread uses libcurl: its global start is not thread-safe.
void StartLibrary()
{
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct CEasyDeleter
{
    void operator()(CURL* pEasy) const { curl_easy_cleanup(pEasy); }
};
using CEasy = std::unique_ptr<CURL, CEasyDeleter>;
} // namespace

CPmxPageFetcher::CPmxPageFetcher(long nTimeoutMs) : m_nTimeoutMs(nTimeoutMs)
{
    StartLibrary();
    m_pMulti = curl_multi_init();
}

CPmxPageFetcher::~CPmxPageFetcher()
{
    curl_multi_cleanup(m_pMulti);
}

void CPmxPageFetcher::Stop()
{
    m_bStop = true;
    if (m_pMulti != nullptr)
        curl_multi_wakeup(m_pMulti);
}

std::optional<std::string> CPmxPageFetcher::Fetch(const CString& strAddress)
{
    m_strReply.clear();
    m_bTooLarge = false;
    if (m_pMulti == nullptr || m_bStop)
        return std::nullopt;
    CEasy pEasy(curl_easy_init());
    if (!pEasy)
        return std::nullopt;
    CURL* p = pEasy.get();
    const std::string strUrl = strAddress.ToUtf8();
    curl_easy_setopt(p, CURLOPT_URL, strUrl.c_str());
    curl_easy_setopt(p, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(p, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(p, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(p, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(p, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(p, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(p, CURLOPT_TIMEOUT_MS, m_nTimeoutMs);
    // No signals: the fetch runs on a thread of a program with its own handlers.
    curl_easy_setopt(p, CURLOPT_NOSIGNAL, 1L);
    // A stop at exit must not wait for a name lookup still under way: its resolver thread is left
    // to end by itself instead of being joined.
    curl_easy_setopt(p, CURLOPT_QUICK_EXIT, 1L);
    // A size announced beyond the limit is refused before any of it is read.
    curl_easy_setopt(p, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kMaxReplyBytes));
    curl_easy_setopt(p, CURLOPT_WRITEFUNCTION, &CPmxPageFetcher::OnData);
    curl_easy_setopt(p, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(p, CURLOPT_XFERINFOFUNCTION, &CPmxPageFetcher::OnProgress);
    curl_easy_setopt(p, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(p, CURLOPT_NOPROGRESS, 0L);
    if (curl_multi_add_handle(m_pMulti, p) != CURLM_OK)
        return std::nullopt;
    const bool bDone = Transfer();
    long nStatus = 0;
    curl_easy_getinfo(p, CURLINFO_RESPONSE_CODE, &nStatus);
    curl_multi_remove_handle(m_pMulti, p);
    if (!bDone || m_bStop || m_bTooLarge || nStatus != 200)
        return std::nullopt;
    return std::move(m_strReply);
}

bool CPmxPageFetcher::Transfer()
{
    // Waits on the network, woken by Stop; libcurl keeps the time-out and the redirects.
    int nRunning = 1;
    while (!m_bStop)
    {
        if (curl_multi_perform(m_pMulti, &nRunning) != CURLM_OK)
            return false;
        if (nRunning == 0)
            break;
        if (curl_multi_poll(m_pMulti, nullptr, 0, 1000, nullptr) != CURLM_OK)
            return false;
    }
    if (m_bStop)
        return false;
    int nLeft = 0;
    while (CURLMsg* pMessage = curl_multi_info_read(m_pMulti, &nLeft))
    {
        if (pMessage->msg == CURLMSG_DONE)
            return pMessage->data.result == CURLE_OK;
    }
    return false;
}

size_t CPmxPageFetcher::OnData(char* pData, size_t nSize, size_t nCount, void* pThis)
{
    auto& self = *static_cast<CPmxPageFetcher*>(pThis);
    const size_t nBytes = nSize * nCount;
    if (self.m_strReply.size() + nBytes > kMaxReplyBytes)
    {
        // Taking less than given makes libcurl end the transfer here.
        self.m_bTooLarge = true;
        return 0;
    }
    self.m_strReply.append(pData, nBytes);
    return nBytes;
}

int CPmxPageFetcher::OnProgress(void* pThis, long long, long long, long long, long long)
{
    // Non-zero aborts the transfer: the program is closing.
    return static_cast<CPmxPageFetcher*>(pThis)->m_bStop ? 1 : 0;
}
