#pragma once

#include "crontab/ISchedulerCrontab.h"

#include <filesystem>
#include <string>

// A crontab kept in a file, for tests: a missing file is a user without a crontab. Reads or
// writes can be made to fail from a given one on, as a broken `crontab` would, and the writes
// are counted, so a test sees whether the synchronizer wrote at all.
class CFileCrontab : public ISchedulerCrontab
{
public:
    explicit CFileCrontab(std::filesystem::path path);

    bool Read(std::string& strText, CString& strError) override;
    bool Write(const std::string& strText, CString& strError) override;

    // Reads (writes) after the next nAllowed ones fail; a negative count lets all of them pass.
    void FailReadsAfter(int nAllowed) { m_nAllowedReads = nAllowed < 0 ? -1 : m_nReads + nAllowed; }
    void FailWritesAfter(int nAllowed) { m_nAllowedWrites = nAllowed < 0 ? -1 : m_nWrites + nAllowed; }
    int GetWriteCount() const { return m_nWrites; }
    bool Exists() const;
    // The file's bytes (empty when there is no crontab), and a crontab set as a user would.
    std::string Text() const;
    void SetText(const std::string& strText);

private:
    std::filesystem::path m_path;
    int m_nAllowedReads = -1; // no limit
    int m_nAllowedWrites = -1;
    int m_nReads = 0;
    int m_nWrites = 0;
};
