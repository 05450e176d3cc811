/*
 * Gives a test its own directory for as long as the object lives, with static helpers that read
 * and write whole files as raw bytes.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "CString.h"

// A fresh private folder for one test, removed with everything in it afterwards.
class CTempFolder
{
public:
    CTempFolder()
    {
        // mkdtemp writes the chosen name over the six X's, so it needs a writable string. After a
        // throw no destructor runs, as nothing was created.
        std::string strTemplate = (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
        if (::mkdtemp(strTemplate.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = strTemplate;
    }
    // A copy would remove the same folder a second time.
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;
    ~CTempFolder()
    {
        // Owner rights are restored first, so a folder that a test made read-only can still be
        // emptied. The error_code overloads keep these calls from throwing filesystem errors out
        // of the destructor.
        std::error_code error;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(m_path, error);
    }

    const std::filesystem::path& GetPath() const { return m_path; }
    CString GetText() const { return CString(m_path.string()); }
    std::filesystem::path operator/(const std::string& strName) const { return m_path / strName; }

    static std::string ReadBytes(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    static void WriteBytes(const std::filesystem::path& path, const std::string& strBytes)
    {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << strBytes;
    }
    // The UTF-16LE bytes of a text, as session files hold it.
    static std::string ToUtf16LE(std::u16string_view text)
    {
        std::string strBytes;
        for (const char16_t ch : text)
        {
            // Low byte first: U+20AC gives AC 20.
            strBytes += static_cast<char>(ch & 0xFF);
            strBytes += static_cast<char>(ch >> 8);
        }
        return strBytes;
    }

private:
    std::filesystem::path m_path;
};
