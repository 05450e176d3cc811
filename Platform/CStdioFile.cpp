/*
 * Reads and writes text through a descriptor and a single byte buffer, which holds unread input in
 * a file being read and unwritten output in one being written. Open works either on the target
 * itself or, in atomic mode, on a locked temporary file beside it, which Close flushes, syncs,
 * closes and renames in that order. When a step of Close fails, Abort cleans up, and Reset then
 * returns the object to the state in which Open may be called again. The lock on the temporary
 * file is also what RemoveAbandonedTemporary tests to tell a file in use from a leftover.
 */
#include "CStdioFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CCodePage.h"
#include "CPlatformException.h"

namespace
{
// The size of one read, and the amount of buffered output at which Write flushes.
constexpr std::size_t kBufferSize = 64 * 1024;
constexpr mode_t kDefaultCreateMode = 0666;

// The umask without changing it (umask() would race with other threads creating files);
// when it cannot be read, assume the strictest one.
mode_t GetCurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string strLine;
    while (std::getline(status, strLine))
    {
        // The value is octal: a line with 0022 gives 022, and a new file then gets 0666 & ~022 =
        // 0644. strtoul skips the blank space after the colon.
        if (strLine.starts_with("Umask:"))
            return static_cast<mode_t>(std::strtoul(strLine.c_str() + 6, nullptr, 8));
    }
    return 0077;
}

// The permission bits an atomic rewrite gives its file: the target's own, or those a plain
// create would give.
mode_t GetReplacementMode(const std::string& strPath)
{
    struct stat info {};
    if (::stat(strPath.c_str(), &info) == 0)
        return info.st_mode & 07777;
    return kDefaultCreateMode & ~GetCurrentUmask();
}

// "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".", so the result can always be opened as
// a folder path.
std::string GetFolderOf(const std::string& strPath)
{
    const std::size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos)
        return ".";
    return nSlash == 0 ? "/" : strPath.substr(0, nSlash);
}

// A dot and six X's, seven bytes without the terminating zero; GetTemporaryTarget cuts names by
// the same length.
constexpr char kTemporaryTemplate[] = ".XXXXXX";
static_assert(sizeof(kTemporaryTemplate) - 1 == CStdioFile::nTemporarySuffixBytes);

// What mkostemp puts in place of the X's.
bool IsTemporaryLetter(char16_t ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z');
}

// A cleaner may take the lock of a temporary file in the instant between its creation and its
// writer's lock, and delete it: the writer then holds a file without a name.
bool IsUnlinked(int hFile)
{
    struct stat info {};
    return ::fstat(hFile, &info) == 0 && info.st_nlink == 0;
}

// A new temporary file beside strPath, locked while this writer has it: the lock tells a cleaner
// that the file is in use, and goes with the process however it ends. Where the file system has
// no locks, the file goes unlocked (and a cleaner cannot lock it either). -1 with errno set when
// no file could be made.
int CreateLockedTemporary(const std::string& strPath, std::string& rstrTempPath)
{
    for (;;)
    {
        // Built anew on each round, because mkostemp overwrites the X's in place.
        rstrTempPath = strPath + kTemporaryTemplate;
        // O_CLOEXEC keeps a program started by exec from inheriting the descriptor, which would
        // hold the lock beyond this writer's life.
        const int hFile = ::mkostemp(rstrTempPath.data(), O_CLOEXEC);
        if (hFile < 0)
            return -1;
        // Only an interrupted wait is repeated; any other failure goes on without the lock.
        while (::flock(hFile, LOCK_EX) != 0 && errno == EINTR)
        {
        }
        if (!IsUnlinked(hFile))
            return hFile;
        ::close(hFile);
    }
}

bool StartsWith(std::string_view bytes, std::string_view prefix)
{
    // substr stops at the end of the data, so bytes shorter than the prefix simply compare
    // unequal.
    return bytes.substr(0, prefix.size()) == prefix;
}
} // namespace

CStdioFile::~CStdioFile()
{
    Abort();
}

void CStdioFile::Open(const CString& strPath, UINT nOpenFlags, Encoding encoding, int nPermissions)
{
    if (IsOpen())
        throw CPlatformException(EBUSY, u"Cannot open file " + strPath + u": the file object is already open");
    CheckFlags(strPath, nOpenFlags);
    // Set before the file is opened, because ErrnoError takes the path for its message from here.
    m_strFilePath = strPath;
    m_strNativePath = strPath.ToUtf8();
    m_nOpenFlags = nOpenFlags;
    m_encoding = encoding;
    try
    {
        m_hFile = (nOpenFlags & modeAtomic) ? CreateTemporary(m_strNativePath, nPermissions)
                                            : OpenDirect(m_strNativePath, nOpenFlags, nPermissions);
    }
    catch (...)
    {
        // Clears what was set above, so a failed Open leaves the object closed and ready for
        // another try.
        Reset();
        throw;
    }
}

void CStdioFile::CheckFlags(const CString& strPath, UINT nOpenFlags)
{
    const bool bAtomic = (nOpenFlags & modeAtomic) != 0;
    // The temporary file starts out empty, so there would be no old content to append to.
    if (bAtomic && ((nOpenFlags & modeWrite) == 0 || (nOpenFlags & modeNoTruncate) != 0))
        throw CPlatformException(EINVAL, u"Cannot open file " + strPath +
                                             u": atomic mode writes a whole new file");
}

int CStdioFile::OpenDirect(const std::string& strPath, UINT nOpenFlags, int nPermissions)
{
    int nFlags = O_CLOEXEC | ((nOpenFlags & modeWrite) ? O_WRONLY : O_RDONLY);
    // modeNoTruncate counts only together with modeCreate. Without modeCreate an existing file is
    // opened as it is, and a missing one is an error.
    if (nOpenFlags & modeCreate)
        nFlags |= O_CREAT | ((nOpenFlags & modeNoTruncate) ? O_APPEND : O_TRUNC);
    const mode_t nMode = nPermissions == permDefault ? kDefaultCreateMode : static_cast<mode_t>(nPermissions);
    const int hFile = ::open(strPath.c_str(), nFlags, nMode);
    if (hFile < 0)
        throw ErrnoError(u"Cannot open file ");
    // open() reduces the mode by the umask and ignores it for a file that already exists; fchmod
    // sets explicit bits exactly in both cases.
    if ((nOpenFlags & modeCreate) && nPermissions != permDefault && ::fchmod(hFile, nMode) != 0)
    {
        const CPlatformException error = ErrnoError(u"Cannot set the permissions of file ");
        ::close(hFile);
        throw error;
    }
    return hFile;
}

int CStdioFile::CreateTemporary(const std::string& strPath, int nPermissions)
{
    const int hFile = CreateLockedTemporary(strPath, m_strTempPath);
    if (hFile < 0)
    {
        m_strTempPath.clear();
        throw ErrnoError(u"Cannot open file ");
    }
    // mkostemp creates the file for its owner alone, so the final bits are set here, before the
    // rename makes it the target.
    const mode_t nMode = nPermissions == permDefault ? GetReplacementMode(strPath) : static_cast<mode_t>(nPermissions);
    if (::fchmod(hFile, nMode) != 0)
    {
        const CPlatformException error = ErrnoError(u"Cannot set the permissions of file ");
        ::close(hFile);
        ::unlink(m_strTempPath.c_str());
        throw error;
    }
    return hFile;
}

CString CStdioFile::GetTemporaryTarget(const CString& strFileName)
{
    // "data.txt.aB3xY9" has 15 units: 15 - 7 = 8, unit 8 is the dot, the six after it are letters
    // or digits, and the result is "data.txt". Only the form is tested, so "report.backup" gives
    // "report" as well.
    const int nTargetLength = strFileName.GetLength() - nTemporarySuffixBytes;
    if (nTargetLength <= 0 || strFileName[nTargetLength] != u'.')
        return CString();
    for (int nIndex = nTargetLength + 1; nIndex < strFileName.GetLength(); ++nIndex)
    {
        if (!IsTemporaryLetter(strFileName[nIndex]))
            return CString();
    }
    return strFileName.Left(nTargetLength);
}

BOOL CStdioFile::RemoveAbandonedTemporary(const CString& strPath)
{
    const std::string strNative = strPath.ToUtf8();
    // O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK keeps the open from waiting when the
    // name belongs to a FIFO.
    const int hFile = ::open(strNative.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (hFile < 0)
    {
        // Gone already, or a link (never followed): nothing of ours to delete.
        if (errno == ENOENT || errno == ELOOP)
            return FALSE;
        throw CPlatformException::FromErrno(u"Cannot open file " + strPath);
    }
    struct stat info {};
    struct stat current {};
    BOOL bRemoved = FALSE;
    // The lock is tried without waiting; failing to get it means a writer may still be at work,
    // and the file stays. The name is looked up again only after the lock is held, since it may
    // have been renamed or reused meanwhile: device and inode must match the locked file before
    // the name is deleted.
    if (::fstat(hFile, &info) == 0 && S_ISREG(info.st_mode) && ::flock(hFile, LOCK_EX | LOCK_NB) == 0 &&
        ::lstat(strNative.c_str(), &current) == 0 && current.st_ino == info.st_ino && current.st_dev == info.st_dev)
    {
        // ENOENT here means the name vanished after the check, which counts as removed.
        if (::unlink(strNative.c_str()) != 0 && errno != ENOENT)
        {
            const CPlatformException error = CPlatformException::FromErrno(u"Cannot delete file " + strPath);
            ::close(hFile);
            throw error;
        }
        bRemoved = TRUE;
    }
    ::close(hFile);
    return bRemoved;
}

// A file is open either for reading or for writing, not both, because m_buffer serves one
// direction at a time.
void CStdioFile::RequireAccess(bool bWrite) const
{
    if (!IsOpen())
        throw CPlatformException(EBADF, u"The file is not open");
    if (IsWriting() != bWrite)
        throw CPlatformException(EBADF, (bWrite ? u"File not open for writing: " : u"File not open for reading: ") +
                                            m_strFilePath);
}

// Reads the current errno, so it must be called before any cleanup such as close() that could
// change it.
CPlatformException CStdioFile::ErrnoError(const char16_t* pszWhat) const
{
    return CPlatformException::FromErrno(pszWhat + m_strFilePath);
}

// --- reading

bool CStdioFile::FillReadBuffer()
{
    // Dropping the consumed bytes moves the unread ones to index 0. Byte indexes taken before this
    // call are no longer valid, and ReadString converts its own.
    m_buffer.erase(0, m_nReadPos);
    m_nReadPos = 0;
    const std::size_t nOld = m_buffer.size();
    m_buffer.resize(nOld + kBufferSize);
    ssize_t nRead;
    do
        nRead = ::read(m_hFile, m_buffer.data() + nOld, kBufferSize);
    while (nRead < 0 && errno == EINTR);
    if (nRead < 0)
    {
        const CPlatformException error = ErrnoError(u"Cannot read file ");
        // Takes back the space added for the read, so the buffer again holds only bytes that came
        // from the file.
        m_buffer.resize(nOld);
        throw error;
    }
    m_buffer.resize(nOld + static_cast<std::size_t>(nRead));
    // False means the end of the file; the unread bytes are still in the buffer.
    return nRead > 0;
}

void CStdioFile::SkipByteOrderMark()
{
    const std::string_view bom = m_encoding == Encoding::Utf16LE ? std::string_view("\xFF\xFE")
                                                                   : std::string_view("\xEF\xBB\xBF");
    // One read may deliver fewer bytes than the mark has, so reading goes on until there are
    // enough or the file ends.
    while (m_buffer.size() < bom.size() && FillReadBuffer())
    {
    }
    if (StartsWith(m_buffer, bom))
        m_nReadPos = bom.size();
    m_bStartChecked = true;
}

// The byte index of the next LF unit at or after rnScan, or npos; rnScan then moves past the
// whole units already searched, so a refill does not search them again.
std::size_t CStdioFile::FindLineFeed(std::size_t& rnScan) const
{
    const std::size_t nUnit = GetUnitSize();
    // Steps by whole units from the start of a line, so in UTF-16 the high byte of a character is
    // not taken for the start of a unit.
    for (; rnScan + nUnit <= m_buffer.size(); rnScan += nUnit)
    {
        if (IsUnitAt(rnScan, '\n'))
            return rnScan;
    }
    return std::string::npos;
}

// Whether the whole unit at byte index nPos is the ASCII character ch.
bool CStdioFile::IsUnitAt(std::size_t nPos, char ch) const
{
    // In UTF-16LE the second byte must be zero: U+010A is stored as 0A 01 and is no line feed. In
    // UTF-8 a byte below 0x80 is always a character of its own.
    return m_buffer[nPos] == ch && (GetUnitSize() == 1 || m_buffer[nPos + 1] == '\0');
}

CString CStdioFile::DecodeLine(std::size_t nBegin, std::size_t nEnd) const
{
    std::u16string strText;
    if (m_encoding == Encoding::Utf8)
    {
        strText = CCodePage::Utf8ToUtf16(std::string_view(m_buffer).substr(nBegin, nEnd - nBegin));
    }
    else
    {
        strText.reserve((nEnd - nBegin) / 2);
        // Needs an even number of bytes, which ReadString ensures. The BYTE casts keep bytes from
        // 0x80 up from being sign-extended into the other half.
        for (std::size_t nIndex = nBegin; nIndex < nEnd; nIndex += 2)
            strText += static_cast<char16_t>(static_cast<BYTE>(m_buffer[nIndex]) |
                                             static_cast<BYTE>(m_buffer[nIndex + 1]) << 8);
    }
    return CString(std::move(strText));
}

BOOL CStdioFile::ReadString(CString& rLine)
{
    RequireAccess(false);
    if (!m_bStartChecked)
        SkipByteOrderMark();
    std::size_t nScan = m_nReadPos;
    std::size_t nLineFeed = FindLineFeed(nScan);
    while (nLineFeed == std::string::npos)
    {
        // Kept as a distance from the read position, because a refill moves that position to 0.
        // With the position at 100 and the scan at 150, the search resumes at 50.
        const std::size_t nScanned = nScan - m_nReadPos;
        if (!FillReadBuffer())
            break;
        nScan = nScanned;
        nLineFeed = FindLineFeed(nScan);
    }
    const std::size_t nUnit = GetUnitSize();
    if (nLineFeed != std::string::npos)
    {
        // The first test keeps an empty line from looking at bytes before its start. For "ab\r\n"
        // at index 0 the LF is at 3 and the CR at 2, so bytes 0 and 1 are decoded and the next
        // line starts at 4.
        const bool bCarriageReturn = nLineFeed > m_nReadPos && IsUnitAt(nLineFeed - nUnit, '\r');
        rLine = DecodeLine(m_nReadPos, bCarriageReturn ? nLineFeed - nUnit : nLineFeed);
        m_nReadPos = nLineFeed + nUnit;
        return TRUE;
    }
    // Nothing is left after the last LF, so a file ending in LF yields no extra empty line.
    if (m_nReadPos == m_buffer.size())
        return FALSE;
    if ((m_buffer.size() - m_nReadPos) % nUnit != 0)
        throw CPlatformException(EILSEQ, u"File ends inside a UTF-16 character: " + m_strFilePath);
    rLine = DecodeLine(m_nReadPos, m_buffer.size());
    m_nReadPos = m_buffer.size();
    return TRUE;
}

// --- writing

void CStdioFile::WriteString(const CString& strText)
{
    if (m_encoding == Encoding::Utf8)
    {
        const std::string strBytes = CCodePage::Utf16ToUtf8(strText.View());
        Write(strBytes.data(), static_cast<UINT>(strBytes.size()));
        return;
    }
    std::string strBytes;
    strBytes.reserve(strText.View().size() * 2);
    for (const char16_t chUnit : strText.View())
    {
        // Low byte first, for UTF-16LE. Surrogates are written unit by unit like the rest.
        strBytes += static_cast<char>(chUnit & 0xFF);
        strBytes += static_cast<char>(chUnit >> 8);
    }
    Write(strBytes.data(), static_cast<UINT>(strBytes.size()));
}

void CStdioFile::Write(const void* pBuffer, UINT nCount)
{
    RequireAccess(true);
    // The bytes may stay in memory for now, so a write error can surface in a later Write, Flush
    // or Close.
    m_buffer.append(static_cast<const char*>(pBuffer), nCount);
    if (m_buffer.size() >= kBufferSize)
        FlushBuffer();
}

// Hands the buffered bytes to the system but does not sync them to disk.
void CStdioFile::Flush()
{
    RequireAccess(true);
    FlushBuffer();
}

void CStdioFile::FlushBuffer()
{
    std::size_t nDone = 0;
    while (nDone < m_buffer.size())
    {
        // write() may take only part of the data, so the loop goes on from nDone.
        const ssize_t nWritten = ::write(m_hFile, m_buffer.data() + nDone, m_buffer.size() - nDone);
        if (nWritten < 0 && errno == EINTR)
            continue;
        if (nWritten < 0)
        {
            // Drops what was already written, so another flush starts at the first unwritten byte
            // and repeats nothing.
            m_buffer.erase(0, nDone);
            throw ErrnoError(u"Cannot write file ");
        }
        nDone += static_cast<std::size_t>(nWritten);
    }
    m_buffer.clear();
}

// --- closing

void CStdioFile::Close()
{
    if (!IsOpen())
        return;
    try
    {
        if (IsWriting())
            FlushBuffer();
        // The data must be on disk before the rename; otherwise a crash could leave the target's
        // name on an incomplete file.
        if (IsAtomic())
            SyncFile();
        // Comes before the rename because close() can still report an error, and the target then
        // keeps its old content.
        CloseHandle();
        if (IsAtomic())
            CommitTemporary();
    }
    catch (...)
    {
        Abort();
        throw;
    }
    Reset();
}

void CStdioFile::SyncFile()
{
    if (::fsync(m_hFile) != 0)
        throw ErrnoError(u"Cannot sync file ");
}

void CStdioFile::CloseHandle()
{
    const int hFile = m_hFile;
    // Cleared before the result is known: Linux frees the descriptor even when close() fails, and
    // a second close from Abort could hit another file that was given the same number.
    m_hFile = -1;
    if (::close(hFile) != 0)
        throw ErrnoError(u"Cannot close file ");
}

// Renames the finished temporary file over the target, then syncs the folder so that the
// rename itself survives a crash.
void CStdioFile::CommitTemporary()
{
    if (::rename(m_strTempPath.c_str(), m_strNativePath.c_str()) != 0)
        throw ErrnoError(u"Cannot replace file ");
    // The temporary name no longer exists. If syncing the folder fails below, Abort then has
    // nothing to unlink, and the target keeps its new content.
    m_strTempPath.clear();
    const int hFolder = ::open(GetFolderOf(m_strNativePath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (hFolder < 0)
        throw ErrnoError(u"Cannot sync the folder of file ");
    if (::fsync(hFolder) != 0)
    {
        const CPlatformException error = ErrnoError(u"Cannot sync the folder of file ");
        ::close(hFolder);
        throw error;
    }
    ::close(hFolder);
}

// Outside atomic mode the buffered output is still written if possible; in atomic mode it is
// discarded along with the temporary file. On an object that is not open it only resets the
// members.
void CStdioFile::Abort() noexcept
{
    if (IsOpen())
    {
        if (IsWriting() && !IsAtomic())
        {
            try
            {
                FlushBuffer();
            }
            catch (...)
            {
                // Abandoning: what could not be written is given up, as the caller asked.
            }
        }
        ::close(m_hFile);
    }
    // Non-empty only in atomic mode before the rename.
    if (!m_strTempPath.empty())
        ::unlink(m_strTempPath.c_str());
    Reset();
}

// Only resets the members; closing the descriptor and deleting the temporary file must come first,
// since both are forgotten here.
void CStdioFile::Reset()
{
    m_hFile = -1;
    m_nOpenFlags = 0;
    m_encoding = Encoding::Utf8;
    m_strFilePath.Empty();
    m_strNativePath.clear();
    m_strTempPath.clear();
    m_buffer.clear();
    m_nReadPos = 0;
    m_bStartChecked = false;
}
