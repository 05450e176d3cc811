#pragma once
#include <cstddef>
#include <string>

#include "CString.h"
#include "PlatformTypes.h"

class CPlatformException;

// A text file of lines over a POSIX file descriptor, with buffered reading and writing.
// Every failure throws CPlatformException with the cause taken from errno.
class CStdioFile
{
public:
    enum OpenFlags : UINT
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeCreate = 0x1000,      // create the file, truncating an existing one
        modeNoTruncate = 0x2000,  // with modeCreate: keep an existing file and append to it
        // Writes go to a temporary file beside the target ("<target>.XXXXXX") that Close()
        // renames over it, so the target holds either its old content or the complete new one,
        // never a part. The writer holds a lock on the temporary file until then.
        modeAtomic = 0x00010000,
    };
    // No byte-order mark is written; one at the start of a file being read is skipped.
    enum class Encoding { Utf8, Utf16LE };
    // Created files get 0666 less the umask (an atomic rewrite keeps the target's bits) unless
    // explicit permission bits are given; those are applied exactly.
    static constexpr int permDefault = -1;

    CStdioFile() = default;
    CStdioFile(const CStdioFile&) = delete;
    CStdioFile& operator=(const CStdioFile&) = delete;
    // A file still open is abandoned as by Abort().
    virtual ~CStdioFile();

    void Open(const CString& strPath, UINT nOpenFlags, Encoding encoding = Encoding::Utf8,
              int nPermissions = permDefault);

    // The next line without its LF and without a CR right before it; FALSE at the end of the
    // file. A last line without LF is still returned.
    virtual BOOL ReadString(CString& rLine);
    // Writes the text exactly as given; callers add their own line ends.
    virtual void WriteString(const CString& strText);
    // Writes bytes as they are, whatever the encoding.
    void Write(const void* pBuffer, UINT nCount);

    void Flush();
    // Flushes and closes; in atomic mode also syncs the file and renames it over the target.
    // A failure abandons the file as Abort() does and throws.
    void Close();
    // Closes without reporting errors; in atomic mode the target stays untouched.
    void Abort() noexcept;

    BOOL IsOpen() const { return m_hFile >= 0; }
    const CString& GetFilePath() const { return m_strFilePath; }

    // How many bytes atomic mode adds to the target's file name for its temporary file.
    static constexpr int nTemporarySuffixBytes = 7;
    // The target's file name when strFileName has the form of an atomic temporary file; empty
    // otherwise.
    static CString GetTemporaryTarget(const CString& strFileName);
    // Deletes an atomic temporary file whose writer is gone (killed before it could commit or
    // abort): TRUE when deleted. A file whose writer still holds it, or that is no regular file,
    // stays; an unexpected failure throws.
    static BOOL RemoveAbandonedTemporary(const CString& strPath);

private:
    bool IsAtomic() const { return (m_nOpenFlags & modeAtomic) != 0; }
    bool IsWriting() const { return (m_nOpenFlags & modeWrite) != 0; }
    std::size_t GetUnitSize() const { return m_encoding == Encoding::Utf16LE ? 2 : 1; }

    static void CheckFlags(const CString& strPath, UINT nOpenFlags);
    int OpenDirect(const std::string& strPath, UINT nOpenFlags, int nPermissions);
    int CreateTemporary(const std::string& strPath, int nPermissions);
    void RequireAccess(bool bWrite) const;
    CPlatformException ErrnoError(const char16_t* pszWhat) const;

    bool FillReadBuffer();
    void SkipByteOrderMark();
    std::size_t FindLineFeed(std::size_t& rnScan) const;
    bool IsUnitAt(std::size_t nPos, char ch) const;
    CString DecodeLine(std::size_t nBegin, std::size_t nEnd) const;

    void FlushBuffer();
    void SyncFile();
    void CloseHandle();
    void CommitTemporary();
    void Reset();

    int m_hFile = -1;
    UINT m_nOpenFlags = 0;
    Encoding m_encoding = Encoding::Utf8;
    CString m_strFilePath;
    std::string m_strNativePath;
    std::string m_strTempPath;      // atomic mode, until renamed into place
    std::string m_buffer;           // bytes read and not yet consumed, or bytes not yet written
    std::size_t m_nReadPos = 0;
    bool m_bStartChecked = false;   // the byte-order mark has been looked for
};
