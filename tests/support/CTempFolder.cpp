/*
 * Makes a uniquely named directory under the system's temporary path and resolves names against it
 * for whole-file binary reads and writes.
 */
#include "CTempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

CTempFolder::CTempFolder()
{
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, and m_path can be set
    // only after the call.
    std::string strTemplate = (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
    if (::mkdtemp(strTemplate.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + strTemplate);
    m_path = strTemplate;
}

CTempFolder::~CTempFolder()
{
    std::error_code error;    // a destructor never throws: what cannot be removed stays
    std::filesystem::remove_all(m_path, error);
}

std::string CTempFolder::ReadBytes(const std::filesystem::path& name) const
{
    std::ifstream file(Path(name), std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + Path(name).string());
    // Stream buffer iterators skip no whitespace; an empty file gives an empty string.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void CTempFolder::WriteBytes(const std::filesystem::path& name, const std::string& strBytes) const
{
    std::ofstream file(Path(name), std::ios::binary | std::ios::trunc);
    file << strBytes;
    // Flushing first brings a buffered write error out here; the stream's destructor would swallow
    // it.
    if (!file.flush())
        throw std::runtime_error("cannot write " + Path(name).string());
}

std::string CTempFolder::ToUtf16LE(std::u16string_view text)
{
    std::string strBytes;
    for (const char16_t ch : text)
    {
        // Low byte first whatever the host's byte order: 0x20AC becomes AC 20.
        strBytes += static_cast<char>(ch & 0xFF);
        strBytes += static_cast<char>(ch >> 8);
    }
    return strBytes;
}
