/*
 * Serves a test's crontab from one file, and refuses reads or writes with an error text once the
 * set number of them has passed; a refused call is not counted and leaves the file as it was.
 */
#include "CStoreTestCrontab.h"

#include <fstream>
#include <sstream>

bool CStoreTestCrontab::Read(std::string& strText, CString& strError)
{
    if (m_nAllowedReads >= 0 && m_nReads >= m_nAllowedReads)
    {
        strError = u"crontab: cannot read the crontab (test)";
        return false;
    }
    ++m_nReads;
    strText = GetText();
    return true;
}

bool CStoreTestCrontab::Write(const std::string& strText, CString& strError)
{
    if (m_nAllowedWrites >= 0 && m_nWrites >= m_nAllowedWrites)
    {
        strError = u"crontab: cannot install the new crontab (test)";
        return false;
    }
    std::ofstream file(m_strPath, std::ios::binary | std::ios::trunc);
    file << strText;
    ++m_nWrites;
    return true;
}

std::string CStoreTestCrontab::GetText() const
{
    // A missing file gives empty text.
    std::ifstream file(m_strPath, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
