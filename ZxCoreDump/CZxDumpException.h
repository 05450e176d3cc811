#pragma once
#include "CString.h"
#include "CZxException.h"

class CZxDumpMessages;

// The exception of a script-writer library, thrown by value and caught as CZxException: either
// one of the library's error codes or a file error with its cause. Each library derives its own
// class (CZxMSSQLDumpException, CZxDB2DumpException) bound to its message module.
class CZxDumpException : public CZxException
{
public:
    // The file causes a file error reports (the MFC CFileException numbering).
    enum FileCause
    {
        CAUSE_NONE = 0,
        CAUSE_GENERIC = 1,
        CAUSE_FILE_NOT_FOUND = 2,
        CAUSE_BAD_PATH = 3,
        CAUSE_TOO_MANY_OPEN_FILES = 4,
        CAUSE_ACCESS_DENIED = 5,
        CAUSE_INVALID_FILE = 6,
        CAUSE_REMOVE_CURRENT_DIR = 7,
        CAUSE_DIRECTORY_FULL = 8,
        CAUSE_BAD_SEEK = 9,
        CAUSE_HARD_IO = 10,
        CAUSE_SHARING_VIOLATION = 11,
        CAUSE_LOCK_VIOLATION = 12,
        CAUSE_DISK_FULL = 13,
        CAUSE_END_OF_FILE = 14,
        // Beyond that numbering: the file reached the largest size the process or the file
        // system lets it have (EFBIG), which freeing disk space does not mend.
        CAUSE_FILE_TOO_LARGE = 15
    };
    static constexpr int NO_CODE = -1;
    static constexpr int CODE_UNKNOWN = -100;
    static constexpr int CODE_MEMORY = -3;
    // A row value that cannot be written as its column's type (the warning before it names it).
    static constexpr int CODE_BAD_VALUE = 20;
    // A row value set by a name or position the table has no column for.
    static constexpr int CODE_NO_COLUMN = 21;
    // A name the script cannot hold: tools that read it would cut it apart (the detail names it).
    static constexpr int CODE_NAME_REFUSED = 22;
    // A row value longer than its column holds (the detail names the column and its table): a
    // script never cuts a value.
    static constexpr int CODE_VALUE_TOO_LONG = 23;

    // Unknown error (code -100).
    explicit CZxDumpException(const CZxDumpMessages& messages);
    // One of the library's codes; a code without a message keeps an empty message.
    CZxDumpException(const CZxDumpMessages& messages, int nCode);
    // One of the library's codes, its message followed by strDetail in parentheses.
    CZxDumpException(const CZxDumpMessages& messages, int nCode, const CString& strDetail);
    // A file error: the cause's message, followed by strDetail in parentheses when given. Its
    // class is OutputFailed: the run cannot go on writing the script.
    CZxDumpException(const CZxDumpMessages& messages, FileCause nCause, const CString& strDetail);
    CZxDumpException(const CZxDumpException&) = default;
    CZxDumpException& operator=(const CZxDumpException&) = default;
    ~CZxDumpException() override;

    // The cause of a failed system call on a file.
    static FileCause CauseFromErrno(int nErrno);
    // "<file name>: <the system's text for nErrno>", as the detail of a file error.
    static CString DescribeFileError(int nErrno, const CString& strFileName);

    // An error box with the library's version text as caption.
    int DoMessageBox(HWND hParent) const override;
    int GetErrNumber() const override;          // the code; -1 for a file error
    int GetErrCode() const override;            // the file cause; -1 for a code
    CString GetErrString() const override;
    // "Error: <message>", or "Unknown error." when the message is empty.
    CString GetErrMessage() const override;

private:
    static int MessageIdOfCode(int nCode);
    // The message of a file cause; 0 for a number that is no cause.
    static int MessageIdOfCause(int nCause);
    void AppendDetail(const CString& strDetail);

    const CZxDumpMessages* m_pMessages;
    int m_nCause = NO_CODE;
    int m_nCode = CODE_UNKNOWN;
    CString m_strMessage;
};
