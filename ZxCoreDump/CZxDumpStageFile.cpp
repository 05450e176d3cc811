/*
 * Frames statements as records in a caller's buffer and reads them back one by one through a
 * single reused buffer.
 */
#include "CZxDumpStageFile.h"

#include <cstring>

CZxDumpStageFile::CZxDumpStageFile(const std::string& strPath) : m_file(strPath, std::ios::binary)
{
}

bool CZxDumpStageFile::Next(CRecord& record)
{
    char header[HEADER_BYTES];
    if (!m_file.read(header, HEADER_BYTES))
        return false;
    std::uint32_t nLength = 0;
    std::memcpy(&record.nRows, header, sizeof(std::uint32_t));
    std::memcpy(&nLength, header + sizeof(std::uint32_t), sizeof(std::uint32_t));
    m_strBytes.resize(nLength);
    if (!m_file.read(m_strBytes.data(), static_cast<std::streamsize>(nLength)))
        return false;
    record.bytes = m_strBytes;
    return true;
}

std::size_t CZxDumpStageFile::BeginRecord(std::string& bytes)
{
    // Callers get an offset, not a pointer, because appending the statement may move the string's
    // memory.
    const std::size_t nStart = bytes.size();
    bytes.append(HEADER_BYTES, '\0');
    return nStart;
}

void CZxDumpStageFile::EndRecord(std::string& bytes, std::size_t nStart, std::uint32_t nRows)
{
    // Only bytes after the header count: with nStart 100 and 158 bytes in the buffer, the length
    // is 158 - 100 - 8 = 50.
    const auto nLength = static_cast<std::uint32_t>(bytes.size() - nStart - HEADER_BYTES);
    std::memcpy(bytes.data() + nStart, &nRows, sizeof(std::uint32_t));
    std::memcpy(bytes.data() + nStart + sizeof(std::uint32_t), &nLength, sizeof(std::uint32_t));
}
