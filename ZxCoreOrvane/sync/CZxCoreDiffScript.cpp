/*
 * Writes the SQL of inserted rows to a diff and an undiff script. The constructor fixes both
 * switches and paths; WriteRow then asks the destination recordset for the statements and adds
 * them under one lock, opening and closing the file for each statement.
 */
#include "CZxCoreDiffScript.h"

#include "CStdioFile.h"
#include "CZxDatabaseInfo.h"
#include "backend/CZxRecordset.h"

namespace
{
// Statements carry row values: only the user may read them.
constexpr int SCRIPT_PERMISSIONS = 0600;
} // namespace

CZxCoreDiffScript::CZxCoreDiffScript(const CZxDatabaseInfo& target, const CString& strTimestamp)
    : m_bDiff(target.GetCreateDiff() != 0), m_bUndiff(target.GetCreateUndiff() != 0),
      m_strDiffPath(JoinPath(target.GetLogsFolder(), u"diff[" + strTimestamp + u"].sql")),
      m_strUndiffPath(JoinPath(target.GetLogsFolder(), u"undiff[" + strTimestamp + u"].sql"))
{
}

CString CZxCoreDiffScript::JoinPath(const CString& strFolder, const CString& strName)
{
    // An empty folder gives the bare name, since a leading '/' would point at the root directory.
    if (strFolder.IsEmpty() || strFolder.Right(1) == u"/")
        return strFolder + strName;
    return strFolder + u"/" + strName;
}

void CZxCoreDiffScript::WriteRow(CZxRecordset& dst)
{
    if (!IsEnabled())
        return;
    // Held across both files, so that two workers' rows come in the same order in both scripts.
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_bDiff)
        AppendStatement(m_strDiffPath, dst.getDiffQuery(QUERY_APPLY));
    if (m_bUndiff)
        AppendStatement(m_strUndiffPath, dst.getDiffQuery(QUERY_UNDO));
}

void CZxCoreDiffScript::AppendStatement(const CString& strPath, const CString& strStatement)
{
    CStdioFile file;
    // modeCreate alone would empty an existing file; modeNoTruncate keeps the statements of
    // earlier rows.
    file.Open(strPath, CStdioFile::modeCreate | CStdioFile::modeNoTruncate | CStdioFile::modeWrite,
              CStdioFile::Encoding::Utf8, SCRIPT_PERMISSIONS);
    file.WriteString(u"\r\n" + strStatement + u"\r\n");
    file.Close();
}
