/*
 * Routes the driver's plain callbacks to the recorder constructed last, through one global pointer
 * that is null outside a recorder's lifetime. The callbacks append under its lock, while
 * HasMessage and Describe read without it and so belong after the run.
 */
#include "CCopyRunRecorder.h"

#include <algorithm>

namespace
{
CCopyRunRecorder* g_pActive = nullptr;
}

CCopyRunRecorder::CCopyRunRecorder()
{
    g_pActive = this;
}

CCopyRunRecorder::~CCopyRunRecorder()
{
    g_pActive = nullptr;
}

bool CCopyRunRecorder::HasMessage(const CString& strText) const
{
    return std::ranges::find(messages, strText) != messages.end();
}

std::string CCopyRunRecorder::Describe() const
{
    std::string strText;
    for (const CString& strLine : m_all)
        strText += strLine.ToUtf8() + "\n";
    return strText;
}

void CCopyRunRecorder::OnProgress(int& nOperation, int& nTotal)
{
    std::lock_guard lock(g_pActive->m_lock);
    g_pActive->progress.emplace_back(nOperation, nTotal);
}

void CCopyRunRecorder::OnError(CString& strText)
{
    std::lock_guard lock(g_pActive->m_lock);
    g_pActive->errors.push_back(strText);
    g_pActive->m_all.push_back(u"-- " + strText);
}

void CCopyRunRecorder::OnMessage(CString& strText)
{
    {
        std::lock_guard lock(g_pActive->m_lock);
        g_pActive->messages.push_back(strText);
        g_pActive->m_all.push_back(strText);
    }
    // Called after the lock is released, so a hook that triggers another report on this thread
    // does not block on the mutex.
    if (g_pActive->pOnMessage != nullptr)
        g_pActive->pOnMessage(strText);
}
