#pragma once

#include "ISchedulerCrontab.h"

#include <filesystem>
#include <string>

// A crontab kept in a file, for tests: a missing file is a user without a crontab. Reading or
// writing can be made to fail, and the writes are counted, so a test sees whether the
// synchronizer wrote at all.
class CFileCrontab : public ISchedulerCrontab
{
public:
    explicit CFileCrontab(std::filesystem::path path);

    bool Read(std::string& strText, CString& strError) override;
    bool Write(const std::string& strText, CString& strError) override;

    void FailReads(bool bFail) { m_bFailReads = bFail; }
    void FailWrites(bool bFail) { m_bFailWrites = bFail; }
    int GetWriteCount() const { return m_nWrites; }
    bool Exists() const;
    // The file's bytes (empty when there is no crontab), and a crontab set as a user would.
    std::string Text() const;
    void SetText(const std::string& strText);

private:
    std::filesystem::path m_path;
    bool m_bFailReads = false;
    bool m_bFailWrites = false;
    int m_nWrites = 0;
};
