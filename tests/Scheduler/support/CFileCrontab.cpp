/*
 * Keeps a crontab in one file and reads and writes it in binary, so its bytes come back unchanged.
 * Write counts the writes it lets through, while SetText stores text without counting it.
 */
#include "CFileCrontab.h"

#include <fstream>
#include <iterator>
#include <sstream>

CFileCrontab::CFileCrontab(std::filesystem::path path)
    : m_path(std::move(path))
{
}

bool CFileCrontab::Read(std::string& strText, CString& strError)
{
    if (m_bFailReads)
    {
        strError = u"Cannot read the crontab: test refusal";
        return false;
    }
    strText = Text();
    return true;
}

bool CFileCrontab::Write(const std::string& strText, CString& strError)
{
    if (m_bFailWrites)
    {
        strError = u"Cannot write the crontab: test refusal";
        return false;
    }
    ++m_nWrites;
    SetText(strText);
    return true;
}

bool CFileCrontab::Exists() const
{
    return std::filesystem::exists(m_path);
}

std::string CFileCrontab::Text() const
{
    std::ifstream file(m_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void CFileCrontab::SetText(const std::string& strText)
{
    // The unnamed stream is closed when this statement ends, so a following Text sees the new
    // bytes.
    std::ofstream(m_path, std::ios::binary | std::ios::trunc) << strText;
}
