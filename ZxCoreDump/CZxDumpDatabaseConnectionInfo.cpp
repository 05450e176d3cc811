/*
 * Holds the settings of a script target: output file, line feed, comments and name quoting.
 * Serialize and UnSerialize keep them in a section named by the dialect, after the base class has
 * handled its own part, and CheckOutputFile turns an unusable path into an exception with a
 * readable reason. The dialect is held by reference and must outlive the object.
 */
#include "CZxDumpDatabaseConnectionInfo.h"

#include <algorithm>
#include <cstring>

#include "CZxDumpDialect.h"
#include "CZxDumpFile.h"
#include "CZxDumpMessages.h"
#include "CZxFrameworkException.h"
#include "CZxSerializer.h"

namespace
{
constexpr const char16_t* KEY_OUTPUT_FILE_NAME = u"OutputFileName";
constexpr const char16_t* KEY_LINE_FEED_CHARS = u"LineFeedChars";
constexpr const char16_t* KEY_INSERT_COMMENTS = u"InsertComments";
constexpr const char16_t* KEY_QUOTE_NAMES = u"QuoteNames";
// Read only: what sessions of older versions hold instead of the two keys above.
constexpr const char16_t* KEY_VERSION_NEW = u"VersionNew";
constexpr const char16_t* KEY_LINE_FEED_WINDOWS = u"LineFeedWindows";
} // namespace

CZxDumpDatabaseConnectionInfo::CZxDumpDatabaseConnectionInfo(const CZxDumpDialect& dialect)
    : m_rDialect(dialect)
{
    SetUserName(u"sa");
}

// The fields are listed by hand, so a new setting has to be added here, in operator=, and in both
// serializing methods.
CZxDumpDatabaseConnectionInfo::CZxDumpDatabaseConnectionInfo(const CZxDumpDatabaseConnectionInfo& other)
    : CZxDatabaseConnectionInfo(other),
      m_rDialect(other.m_rDialect),
      m_strOutputFileName(other.m_strOutputFileName),
      m_strLineFeedChars(other.m_strLineFeedChars),
      m_bInsertComments(other.m_bInsertComments),
      m_bQuoteNames(other.m_bQuoteNames)
{
}

CZxDumpDatabaseConnectionInfo::~CZxDumpDatabaseConnectionInfo() = default;

DBTypes CZxDumpDatabaseConnectionInfo::GetDBType() const
{
    return m_rDialect.GetDBType();
}

int CZxDumpDatabaseConnectionInfo::IsFileWriter() const
{
    return TRUE;
}

CString CZxDumpDatabaseConnectionInfo::GetDatabaseNameShort() const
{
    return GetDatabaseName();
}

CString CZxDumpDatabaseConnectionInfo::GetDatabaseConnectionInfo() const
{
    // The file part only, whichever separator the path was written with: a session made on
    // Windows names its script with backslashes.
    const int nSlash = std::max(m_strOutputFileName.ReverseFind(u'/'), m_strOutputFileName.ReverseFind(u'\\'));
    // ReverseFind gives -1 without a separator, and a path may also end in one; both cases show
    // the whole text. "C:\out\a.sql" has its last separator at 6 and shows "a.sql", while "out/"
    // has it at 3, the last index, and stays "out/".
    const bool bHasFilePart = nSlash >= 0 && nSlash < m_strOutputFileName.GetLength() - 1;
    const CString strFile = bHasFilePart ? m_strOutputFileName.Mid(nSlash + 1) : m_strOutputFileName;
    const CZxDumpMessages& messages = m_rDialect.GetMessages();
    return messages.Format(CZxDumpMessages::IDS_CONNECTION_TEXT, messages.LoadString(CZxDumpMessages::IDS_SCRIPT_KIND),
                           strFile, GetDatabaseName());
}

void CZxDumpDatabaseConnectionInfo::Serialize(CZxSerializer* pSerializer)
{
    CZxDatabaseConnectionInfo::Serialize(pSerializer);
    // The section must be left again before returning, and its name and keys must match those
    // UnSerialize reads, or stored values fall back to defaults.
    pSerializer->EnterSection(m_rDialect.GetSectionName(), TRUE);
    pSerializer->WriteString(KEY_OUTPUT_FILE_NAME, m_strOutputFileName, FALSE);
    pSerializer->WriteString(KEY_LINE_FEED_CHARS, m_strLineFeedChars, TRUE);
    pSerializer->WriteInt(KEY_INSERT_COMMENTS, m_bInsertComments);
    pSerializer->WriteInt(KEY_QUOTE_NAMES, m_bQuoteNames);
    pSerializer->LeaveSection();
}

void CZxDumpDatabaseConnectionInfo::UnSerialize(CZxSerializer* pSerializer)
{
    CZxDatabaseConnectionInfo::UnSerialize(pSerializer);
    pSerializer->EnterSection(m_rDialect.GetSectionName(), FALSE);
    // The older keys are read first because they serve as defaults for the newer ones. A session
    // with LineFeedWindows 0 and no LineFeedChars gets "\n"; if LineFeedChars is stored, that
    // value wins. VersionNew stands behind QuoteNames in the same way, and with neither present
    // names are quoted.
    const int bLegacyQuoteNames = pSerializer->ReadInt(KEY_VERSION_NEW, 1);
    const CString strLegacyLineFeed = pSerializer->ReadInt(KEY_LINE_FEED_WINDOWS, 1) ? u"\r\n" : u"\n";
    m_strOutputFileName = pSerializer->ReadString(KEY_OUTPUT_FILE_NAME, CString(), FALSE);
    m_strLineFeedChars = pSerializer->ReadString(KEY_LINE_FEED_CHARS, strLegacyLineFeed, TRUE);
    // No older key stands behind this one: a session without it loads with comments off.
    m_bInsertComments = pSerializer->ReadInt(KEY_INSERT_COMMENTS, 0);
    m_bQuoteNames = pSerializer->ReadInt(KEY_QUOTE_NAMES, bLegacyQuoteNames);
    pSerializer->LeaveSection();
}

CZxDatabaseConnectionInfo& CZxDumpDatabaseConnectionInfo::operator=(const CZxDatabaseConnectionInfo& other)
{
    CZxDatabaseConnectionInfo::operator=(other);
    // Assigning from another kind of connection info copies just the base part and leaves the
    // script settings as they were. The dialect is a reference and cannot be rebound, so the
    // target keeps its own in either case.
    if (const auto* pOther = dynamic_cast<const CZxDumpDatabaseConnectionInfo*>(&other))
    {
        m_strOutputFileName = pOther->m_strOutputFileName;
        m_strLineFeedChars = pOther->m_strLineFeedChars;
        m_bInsertComments = pOther->m_bInsertComments;
        m_bQuoteNames = pOther->m_bQuoteNames;
    }
    return *this;
}

void CZxDumpDatabaseConnectionInfo::CheckOutputFile() const
{
    const CZxDumpFile::CUnwritable unwritable = CZxDumpFile::CheckWritable(m_strOutputFileName);
    if (unwritable.nError == 0)
        return;
    const CString strReason = CString::FromUtf8(std::strerror(unwritable.nError));
    // The check reports whether the folder or the file itself is the obstacle, and the message
    // names that one, so the user knows which path to correct.
    const CString strText =
        unwritable.bFolder
            ? m_rDialect.GetMessages().Format(CZxDumpMessages::IDS_OUTPUT_FOLDER_UNUSABLE, unwritable.strFolder, strReason)
            : m_rDialect.GetMessages().Format(CZxDumpMessages::IDS_OUTPUT_FILE_UNUSABLE, m_strOutputFileName, strReason);
    throw CZxFrameworkException(CZxFrameworkException::ZXFE_INVALID_ARGUMENT, strText);
}
