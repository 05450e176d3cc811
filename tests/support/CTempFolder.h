#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "CString.h"

// A fresh private folder for one test, removed with everything in it when the object goes.
class CTempFolder
{
public:
    CTempFolder();    // throws std::runtime_error when no folder can be made
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;
    ~CTempFolder();

    const std::filesystem::path& GetPath() const { return m_path; }
    CString GetText() const { return CString(m_path.string()); }
    // An entry of the folder (a name or a relative path), as a path and as a CString.
    std::filesystem::path Path(const std::filesystem::path& name) const { return m_path / name; }
    CString PathText(const std::filesystem::path& name) const { return CString(Path(name).string()); }

    std::string ReadBytes(const std::filesystem::path& name) const;
    void WriteBytes(const std::filesystem::path& name, const std::string& strBytes) const;
    // The UTF-16LE bytes of a text, as session files hold it.
    static std::string ToUtf16LE(std::u16string_view text);

private:
    std::filesystem::path m_path;
};
