#pragma once
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

// The form of a stage: the statements one worker wrote for its chunk of a table's rows, kept in
// a file beside the script until they go into it. Each statement is one record, a header (the
// rows it writes, 0 for a line that is no row statement, such as a warning's comment, and its
// length) and its bytes as the script takes them, line feed included. The records keep what
// the script's batches are counted by, so that whoever puts the stages into the script cuts
// the batches exactly where one writer of the whole table would have.
class CZxDumpStageFile
{
public:
    // Rows and length, each 32 bits in the machine's order: a stage is read back by the program
    // that wrote it.
    static constexpr std::size_t HEADER_BYTES = 8;

    // One record read back; its bytes stay valid until the next Next.
    struct CRecord
    {
        std::uint32_t nRows = 0;
        std::string_view bytes;
    };

    // Opens a stage for reading; IsOpen tells whether it could.
    explicit CZxDumpStageFile(const std::string& strPath);
    bool IsOpen() const { return m_file.is_open(); }
    // The next record; false at the end, or at a record cut short (a write that failed took
    // nothing more after it, so the stage ends with its last whole statement anyway).
    bool Next(CRecord& record);

    // Starts a record at the end of bytes: room for its header, filled by EndRecord once the
    // statement's bytes follow.
    static std::size_t BeginRecord(std::string& bytes);
    static void EndRecord(std::string& bytes, std::size_t nStart, std::uint32_t nRows);

private:
    std::ifstream m_file;
    std::string m_strBytes;
};
