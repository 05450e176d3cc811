#pragma once
#include <string>
#include <utility>

#include "ISchedulerCrontab.h"

// The user's crontab kept in a file of the test's folder, so the manager's tests never touch a
// real crontab. It can be told to fail its reads or its writes from a given one on, as a broken
// `crontab` would.
class CStoreTestCrontab : public ISchedulerCrontab
{
public:
    explicit CStoreTestCrontab(std::string strPath) : m_strPath(std::move(strPath)) {}

    bool Read(std::string& strText, CString& strError) override;
    bool Write(const std::string& strText, CString& strError) override;

    std::string GetText() const;
    // Reads (writes) after the next nAllowed ones fail.
    void FailReadsAfter(int nAllowed) { m_nAllowedReads = m_nReads + nAllowed; }
    void FailWritesAfter(int nAllowed) { m_nAllowedWrites = m_nWrites + nAllowed; }

private:
    std::string m_strPath;
    int m_nAllowedReads = -1;    // no limit
    int m_nAllowedWrites = -1;
    int m_nReads = 0;
    int m_nWrites = 0;
};
