/*
 * Builds the text of an error once, in the constructor, and hands it out through the getters. A
 * library code is looked up in a table and a file cause is turned into a message id by offset; an
 * object carries one of the two, and the other number stays -1. For system errors, CauseFromErrno
 * and DescribeFileError supply the two arguments of the file constructor. The message module is
 * kept by address and used again by GetErrMessage and DoMessageBox, so it must outlive the
 * exception and its copies.
 */
#include "CZxDumpException.h"

#include <cerrno>
#include <cstring>

#include "CZxDumpMessages.h"
#include "CZxMessageBox.h"

namespace
{
struct CCodeMessage
{
    int nCode;
    int nMessageId;
};

// The codes have gaps (9 is followed by 16), so the table is searched by value and not indexed. A
// code without a row gets message id 0 and therefore no text.
constexpr CCodeMessage kCodeMessages[] = {
    {CZxDumpException::CODE_UNKNOWN, CZxDumpMessages::IDS_UNKNOWN_ERROR},
    {CZxDumpException::CODE_MEMORY, CZxDumpMessages::IDS_MEMORY},
    {1, CZxDumpMessages::IDS_UNSUPPORTED_OPERATION},
    {2, CZxDumpMessages::IDS_WRONG_DATABASE_TYPE},
    {3, CZxDumpMessages::IDS_MOVE_TO_NOT_FOUND},
    {4, CZxDumpMessages::IDS_RECORDSET_MODE},
    {5, CZxDumpMessages::IDS_NO_FIELDS},
    {6, CZxDumpMessages::IDS_DELETE_TABLE_NO_NAME},
    {7, CZxDumpMessages::IDS_DELETE_TABLE_NOT_FOUND},
    {8, CZxDumpMessages::IDS_RENAME_TABLE_NO_NAME},
    {9, CZxDumpMessages::IDS_RENAME_TABLE_NOT_FOUND},
    {16, CZxDumpMessages::IDS_DELETE_FIELD_NOT_FOUND},
    {17, CZxDumpMessages::IDS_RENAME_FIELD_NOT_FOUND},
    {18, CZxDumpMessages::IDS_DELETE_INDEX_NOT_FOUND},
    {19, CZxDumpMessages::IDS_DELETE_KEY_NOT_FOUND},
    {CZxDumpException::CODE_BAD_VALUE, CZxDumpMessages::IDS_BAD_VALUE},
    {CZxDumpException::CODE_NO_COLUMN, CZxDumpMessages::IDS_NO_COLUMN},
    {CZxDumpException::CODE_NAME_REFUSED, CZxDumpMessages::IDS_NAME_REFUSED},
    {CZxDumpException::CODE_VALUE_TOO_LONG, CZxDumpMessages::IDS_VALUE_TOO_LONG},
};

struct CErrnoCause
{
    int nErrno;
    CZxDumpException::FileCause nCause;
};

// Several errno values share one cause, and a value without a row becomes CAUSE_GENERIC, so only
// errors that deserve a more exact message need a row.
constexpr CErrnoCause kErrnoCauses[] = {
    // Files are opened with O_CREAT: ENOENT means a folder of the path is missing.
    {ENOENT, CZxDumpException::CAUSE_BAD_PATH},
    {ENOTDIR, CZxDumpException::CAUSE_BAD_PATH},
    {ENAMETOOLONG, CZxDumpException::CAUSE_BAD_PATH},
    {ELOOP, CZxDumpException::CAUSE_BAD_PATH},
    {EINVAL, CZxDumpException::CAUSE_BAD_PATH},
    {EMFILE, CZxDumpException::CAUSE_TOO_MANY_OPEN_FILES},
    {ENFILE, CZxDumpException::CAUSE_TOO_MANY_OPEN_FILES},
    {EACCES, CZxDumpException::CAUSE_ACCESS_DENIED},
    {EPERM, CZxDumpException::CAUSE_ACCESS_DENIED},
    {EROFS, CZxDumpException::CAUSE_ACCESS_DENIED},
    {EISDIR, CZxDumpException::CAUSE_ACCESS_DENIED},
    {ETXTBSY, CZxDumpException::CAUSE_SHARING_VIOLATION},
    {EBADF, CZxDumpException::CAUSE_INVALID_FILE},
    {ESPIPE, CZxDumpException::CAUSE_BAD_SEEK},
    {EIO, CZxDumpException::CAUSE_HARD_IO},
    {ENOSPC, CZxDumpException::CAUSE_DISK_FULL},
    {EDQUOT, CZxDumpException::CAUSE_DISK_FULL},
    {EFBIG, CZxDumpException::CAUSE_FILE_TOO_LARGE},
};
} // namespace

CZxDumpException::CZxDumpException(const CZxDumpMessages& messages)
    : CZxDumpException(messages, CODE_UNKNOWN)
{
}

CZxDumpException::CZxDumpException(const CZxDumpMessages& messages, int nCode)
    : m_pMessages(&messages), m_nCode(nCode)
{
    // An unlisted code such as 10 leaves the message empty, but GetErrNumber still returns 10.
    const int nMessageId = MessageIdOfCode(nCode);
    if (nMessageId != 0)
        m_strMessage = messages.LoadString(nMessageId);
}

CZxDumpException::CZxDumpException(const CZxDumpMessages& messages, int nCode, const CString& strDetail)
    : CZxDumpException(messages, nCode)
{
    // The delegated constructor has already loaded the message, so the detail lands behind it.
    AppendDetail(strDetail);
}

CZxDumpException::CZxDumpException(const CZxDumpMessages& messages, FileCause nCause, const CString& strDetail)
    : m_pMessages(&messages), m_nCause(nCause), m_nCode(NO_CODE)
{
    // The script is the whole destination: a file that cannot be written takes no further row.
    SetOutputFailed();
    if (const int nMessageId = MessageIdOfCause(nCause); nMessageId != 0)
        m_strMessage = messages.LoadString(nMessageId);
    // If the cause had no message, the detail alone becomes the text.
    AppendDetail(strDetail);
}

void CZxDumpException::AppendDetail(const CString& strDetail)
{
    // Message M with detail d becomes "M (d)"; with an empty message it is "(d)", without the
    // leading space.
    if (!strDetail.IsEmpty())
        m_strMessage += (m_strMessage.IsEmpty() ? CString() : CString(u" ")) + u"(" + strDetail + u")";
}

CZxDumpException::~CZxDumpException() = default;

CZxDumpException::FileCause CZxDumpException::CauseFromErrno(int nErrno)
{
    for (const CErrnoCause& entry : kErrnoCauses)
    {
        if (entry.nErrno == nErrno)
            return entry.nCause;
    }
    return CAUSE_GENERIC;
}

CString CZxDumpException::DescribeFileError(int nErrno, const CString& strFileName)
{
    // A later strerror call may overwrite its text, so it goes into the returned string at once.
    return strFileName + u": " + CString(std::strerror(nErrno));
}

int CZxDumpException::DoMessageBox(HWND hParent) const
{
    return CZxMessageBox::Show(hParent, GetErrMessage(), m_pMessages->LoadString(CZxDumpMessages::IDS_VERSION),
                               MB_ICONERROR);
}

int CZxDumpException::GetErrNumber() const
{
    return m_nCode;
}

int CZxDumpException::GetErrCode() const
{
    return m_nCause;
}

CString CZxDumpException::GetErrString() const
{
    return m_strMessage;
}

CString CZxDumpException::GetErrMessage() const
{
    // Reached when the code or cause had no message and no detail was given. This text bypasses
    // IDS_ERROR_FORMAT, so it carries no "Error:" prefix.
    if (m_strMessage.IsEmpty())
        return m_pMessages->LoadString(CZxDumpMessages::IDS_UNKNOWN_ERROR);
    return m_pMessages->Format(CZxDumpMessages::IDS_ERROR_FORMAT, m_strMessage);
}

int CZxDumpException::MessageIdOfCode(int nCode)
{
    for (const CCodeMessage& entry : kCodeMessages)
    {
        if (entry.nCode == nCode)
            return entry.nMessageId;
    }
    return 0;
}

int CZxDumpException::MessageIdOfCause(int nCause)
{
    // This cause has an id of its own outside the consecutive block, so it is tested before the
    // range.
    if (nCause == CAUSE_FILE_TOO_LARGE)
        return CZxDumpMessages::IDS_FILE_TOO_LARGE;
    // The ids must follow the order of FileCause: CAUSE_DISK_FULL (13) gives the first id plus 13.
    // The bounds turn -1 and numbers past the block into 0, which callers read as "no message".
    if (nCause >= 0 && nCause < CZxDumpMessages::FILE_CAUSE_COUNT)
        return static_cast<int>(CZxDumpMessages::IDS_FILE_CAUSE_FIRST) + nCause;
    return 0;
}
