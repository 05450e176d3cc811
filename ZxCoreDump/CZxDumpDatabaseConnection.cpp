#include "CZxDumpDatabaseConnection.h"

#include <string>
#include <utility>

#include "CCodePage.h"
#include "CZxDumpDatabaseConnectionInfo.h"
#include "CZxDumpDatabaseInfo.h"
#include "CZxDumpDialect.h"
#include "CZxDumpMessages.h"
#include "CZxDumpStageFile.h"
#include "CZxDumpText.h"
#include "CZxWarning.h"

namespace
{
// The character sets a script offers its tables, in the order shown.
constexpr const char16_t* kCharSets[] = {
    u"armscii8", u"ascii", u"big5", u"binary", u"cp1250", u"cp1251", u"cp1256", u"cp1257", u"cp850",
    u"cp852", u"cp866", u"dec8", u"euckr", u"gb2312", u"gbk", u"geostd8", u"greek", u"hebrew",
    u"hp8", u"keybcs2", u"koi8r", u"koi8u", u"latin1", u"latin2", u"latin5", u"latin7", u"macce",
    u"macroman", u"sjis", u"swe7", u"tis620", u"ucs2", u"ujis", u"utf8",
};
// Characters that may not stand in object names of a script.
constexpr const char16_t* SPECIAL_SYMBOLS = u"|'\"\\:/*<>";

// The last line of a script. Fixed texts rather than the message catalogue's: whoever checks a
// script for its completion line looks for them as the README gives them.
CString EndLine(OperationResult nResult, int64_t nRows)
{
    const CString strRows(std::to_string(nRows));
    switch (nResult)
    {
    case OR_SUCCESS:
        return u"-- Script complete. Rows written: " + strRows + u".";
    case OR_FINISHED_WITH_ERRORS:
        return u"-- Script complete. Rows written: " + strRows + u". The run reported errors: see its log.";
    case OR_STOPPED:
        return u"-- Script incomplete: the run was stopped. Rows written: " + strRows + u".";
    default:
        return u"-- Script incomplete: the run failed. Rows written: " + strRows + u".";
    }
}
} // namespace

CZxDumpDatabaseConnection::CZxDumpDatabaseConnection(const CZxDumpDialect& dialect)
    : m_rDialect(dialect)
{
}

CZxDumpDatabaseConnection::~CZxDumpDatabaseConnection()
{
    try
    {
        EndRows();
    }
    catch (...)
    {
        // A destructor does not throw; the write error was the script's end anyway.
    }
}

void CZxDumpDatabaseConnection::Create(EStart nStart, const CString& strDatabaseName,
                                       const CString& strOutputFileName, const CString& strLineFeedChars,
                                       int bQuoteNames, int bInsertComments)
{
    // What was gathered belongs to the file before.
    if (m_file.IsOpen())
        Flush();
    m_file.Close();
    Recreate();
    m_strDatabaseName = strDatabaseName;
    m_strHeaderFileName = strOutputFileName;
    m_strOutputFileName = strOutputFileName;
    m_strLineFeedChars = strLineFeedChars;
    m_strLineFeedBytes = CCodePage::Utf16ToUtf8(m_strLineFeedChars.View());
    m_bQuoteNames = bQuoteNames;
    m_bInsertComments = bInsertComments;
    m_bStage = nStart == EStart::Stage;
    const bool bFresh = nStart == EStart::Fresh;
    if (const int nError = m_file.Open(strOutputFileName, bFresh || m_bStage); nError != 0)
        ThrowFileError(nError);
    if (!bFresh)
        return;
    WriteQueries(m_rDialect.BuildPrologue());
    if (bInsertComments)
        WriteQuery(m_rDialect.GetMessages().Format(CZxDumpMessages::IDS_SCRIPT_HEADER,
                                                   CZxDumpText::ForComment(m_strHeaderFileName),
                                                   m_rDialect.GetMessages().LoadString(CZxDumpMessages::IDS_SCRIPT_KIND)));
}

void CZxDumpDatabaseConnection::WriteQuery(const CString& strText)
{
    EndRows();
    WriteRowQuery(strText);
    Flush();
}

void CZxDumpDatabaseConnection::BeginRows(const std::vector<CString>& endStatements)
{
    EndRows();
    m_rowsEnd = endStatements;
}

void CZxDumpDatabaseConnection::SetRowsEnd(const std::vector<CString>& endStatements)
{
    m_rowsEnd = endStatements;
}

void CZxDumpDatabaseConnection::EndRows()
{
    // Taken first, so that a failed write does not write them twice.
    const std::vector<CString> statements = std::move(m_rowsEnd);
    m_rowsEnd.clear();
    for (const CString& strStatement : statements)
        WriteRowQuery(strStatement);
    Flush();
}

void CZxDumpDatabaseConnection::WriteRowQuery(const CString& strText)
{
    WriteRowQuery(strText.View());
}

void CZxDumpDatabaseConnection::ThrowIfFailed() const
{
    // The file takes nothing more after a failure: a table that goes on writing learns it now.
    if (const int nError = m_file.GetError(); nError != 0)
        ThrowFileError(nError);
}

void CZxDumpDatabaseConnection::WriteRowQuery(std::u16string_view text)
{
    ThrowIfFailed();
    Gather(text, 0);
}

void CZxDumpDatabaseConnection::WriteRows(std::u16string_view text, int nRows)
{
    // Counted among the gathered rows before the statement may go out with them, and only when
    // the file still takes it.
    ThrowIfFailed();
    m_nGatheredRows += nRows;
    Gather(text, nRows);
}

void CZxDumpDatabaseConnection::Gather(std::u16string_view text, int nRows)
{
    const std::size_t nRecord = m_bStage ? CZxDumpStageFile::BeginRecord(m_strBytes) : 0;
    CCodePage::AppendUtf8(text, m_strBytes);
    m_strBytes += m_strLineFeedBytes;
    if (m_bStage)
        CZxDumpStageFile::EndRecord(m_strBytes, nRecord, static_cast<std::uint32_t>(nRows));
    if (m_strBytes.size() >= FLUSH_BYTES)
        Flush();
}

void CZxDumpDatabaseConnection::WriteStaged(std::string_view bytes, int nRows)
{
    ThrowIfFailed();
    m_nGatheredRows += nRows;
    m_strBytes += bytes;
    if (m_strBytes.size() >= FLUSH_BYTES)
        Flush();
}

void CZxDumpDatabaseConnection::WriteGathered()
{
    ThrowIfFailed();
    Flush();
}

void CZxDumpDatabaseConnection::Flush()
{
    if (m_strBytes.empty())
        return;
    const int nError = m_file.Write(m_strBytes);
    // Written or cut off again, the gathered statements are done with either way.
    m_strBytes.clear();
    const int64_t nRows = std::exchange(m_nGatheredRows, 0);
    if (nError != 0)
        ThrowFileError(nError);
    m_nRowsWritten += nRows;
}

void CZxDumpDatabaseConnection::EndOperation(OperationResult nResult)
{
    // After a failed write the file takes nothing more, and a second end finds it closed.
    if (m_file.GetError() != 0 || !m_file.IsOpen())
        return;
    EndRows();
    // The statements are on the disk before a line says what they are, so a write error that
    // the system reports late never stands behind a completion line.
    Sync();
    WriteRowQuery(EndLine(nResult, m_nRowsWritten));
    Flush();
    Sync();
    if (const int nError = m_file.Close(); nError != 0)
        ThrowFileError(nError);
}

void CZxDumpDatabaseConnection::Sync()
{
    if (const int nError = m_file.Sync(); nError != 0)
        ThrowFileError(nError);
}

void CZxDumpDatabaseConnection::ThrowFileError(int nError) const
{
    m_rDialect.ThrowFileError(nError, m_strOutputFileName);
}

void CZxDumpDatabaseConnection::WriteQueries(const std::vector<CString>& statements)
{
    for (const CString& strStatement : statements)
        WriteQuery(strStatement);
}

void CZxDumpDatabaseConnection::Warn(const CStringList& warnings)
{
    POSITION pos = warnings.GetHeadPosition();
    while (pos != nullptr)
        Warn(warnings.GetNext(pos));
}

void CZxDumpDatabaseConnection::Warn(const CString& strWarning)
{
    m_lstWarnings.AddTail(strWarning);
    // The script's comment continues "-- Warning: "; told alone, the text is a sentence.
    CString strSentence = strWarning;
    if (!strSentence.IsEmpty() && strSentence[0] >= u'a' && strSentence[0] <= u'z')
        strSentence.SetAt(0, static_cast<char16_t>(strSentence[0] - u'a' + u'A'));
    CZxWarning::Report(strSentence);
    // A comment among rows leaves them open; it goes out at once, with the rows before it, so
    // that the script shows it as soon as the log does.
    if (m_bInsertComments)
    {
        WriteRowQuery(m_rDialect.FormatWarningLine(strWarning));
        Flush();
    }
}

CZxDumpDatabaseInfo* CZxDumpDatabaseConnection::GetDumpDatabaseInfo()
{
    if (!m_pDatabaseInfo)
        Recreate();
    return m_pDatabaseInfo.get();
}

long CZxDumpDatabaseConnection::GetRecordsCountTable(CZxTableInfo* /*pTable*/, DBRoles /*nRole*/,
                                                     CZxFilterInfo* /*pFilter*/)
{
    return 0;
}

CString CZxDumpDatabaseConnection::GetSpecialSymbols()
{
    return SPECIAL_SYMBOLS;
}

void CZxDumpDatabaseConnection::SelectDB(const CString& strName)
{
    Recreate();
    if (const CString strWarning = m_rDialect.CheckName(strName); !strWarning.IsEmpty())
        Warn(strWarning);
    WriteQueries(m_rDialect.BuildSelectDatabase(strName));
    m_strDatabaseName = strName;
}

void CZxDumpDatabaseConnection::NewDB(const CString& strName)
{
    Recreate();
    WriteQueries(m_rDialect.BuildCreateDatabase(strName));
    SelectDB(strName);
}

void CZxDumpDatabaseConnection::DeleteDB(const CString& strName, int /*bCloseExistingConnections*/)
{
    WriteQueries(m_rDialect.BuildDropDatabase(strName));
}

int CZxDumpDatabaseConnection::ExistDB(const CString& /*strName*/)
{
    return 0;
}

CZxDatabaseInfo* CZxDumpDatabaseConnection::GetDatabaseInfo(int /*nReserved*/, int /*bOnlyTables*/)
{
    CZxDumpDatabaseInfo* pDatabase = GetDumpDatabaseInfo();
    CStringList& charSets = pDatabase->GetSupportedCharSets();
    charSets.RemoveAll();
    for (const char16_t* pszCharSet : kCharSets)
        charSets.AddTail(pszCharSet);
    pDatabase->SetVersion(m_rDialect.GetServerVersion());
    return pDatabase;
}

CZxDatabaseConnectionInfo* CZxDumpDatabaseConnection::GetDatabaseConnectionInfo()
{
    m_pConnectionInfo.reset(m_rDialect.NewConnectionInfo());
    m_pConnectionInfo->SetDatabaseName(m_strDatabaseName);
    m_pConnectionInfo->SetUserName(CString());
    m_pConnectionInfo->SetUserPass(CString());
    m_pConnectionInfo->SetOutputFileName(m_strOutputFileName);
    m_pConnectionInfo->SetInsertComments(m_bInsertComments);
    m_pConnectionInfo->SetLineFeedChars(m_strLineFeedChars);
    m_pConnectionInfo->SetQuoteNames(m_bQuoteNames);
    return m_pConnectionInfo.get();
}

CString CZxDumpDatabaseConnection::GetConnectionString()
{
    return m_strOutputFileName;
}

CString CZxDumpDatabaseConnection::GetDBMSVersion()
{
    return CString();
}

int CZxDumpDatabaseConnection::RunSQL(const CString& /*strSQL*/)
{
    return TRUE;
}

CZxTableInfo* CZxDumpDatabaseConnection::CreateHistoryStoreTableInfo()
{
    return nullptr;
}

CZxFieldInfo* CZxDumpDatabaseConnection::CreateRecordStateFieldInfo()
{
    return nullptr;
}

CZxFieldInfo* CZxDumpDatabaseConnection::CreateTimeMarkFieldInfo()
{
    return nullptr;
}

CZxFieldInfo* CZxDumpDatabaseConnection::CreateTableNameFieldInfo()
{
    return nullptr;
}

CZxFieldInfo* CZxDumpDatabaseConnection::CreatePrimaryKeySrcDataFieldInfo()
{
    return nullptr;
}

CZxFieldInfo* CZxDumpDatabaseConnection::CreatePrimaryKeyDestDataFieldInfo()
{
    return nullptr;
}

CZxIndexInfo* CZxDumpDatabaseConnection::CreatePrimaryKeyIndexInfo()
{
    return nullptr;
}

CZxIndexFieldInfo* CZxDumpDatabaseConnection::CreateIndexFieldInfo()
{
    return nullptr;
}

void CZxDumpDatabaseConnection::Recreate()
{
    if (m_pDatabaseInfo)
        m_pDatabaseInfo->RemoveAll();
    else
        m_pDatabaseInfo.reset(m_rDialect.NewDatabaseInfo());
    m_pDatabaseInfo->SetGarbageSymbols(GetSpecialSymbols());
    m_pDatabaseInfo->SetGarbageReplace(u"_");
}
