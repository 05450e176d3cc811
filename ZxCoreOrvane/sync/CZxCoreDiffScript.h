#pragma once
#include <mutex>

#include "CString.h"

class CZxDatabaseInfo;
class CZxRecordset;

// The two scripts of a synchronisation run: "diff[<run time>].sql" with the statement that
// applied each inserted row and "undiff[<run time>].sql" with the one that undoes it, each as
// an empty line and the statement line. Workers share one object; a row's lines stay together.
class CZxCoreDiffScript
{
public:
    // Which scripts are written and where come from the target structure (CreateDiff,
    // CreateUndiff, the logs folder); strTimestamp is the run's start as used in file names.
    CZxCoreDiffScript(const CZxDatabaseInfo& target, const CString& strTimestamp);

    bool IsEnabled() const { return m_bDiff || m_bUndiff; }
    const CString& GetDiffPath() const { return m_strDiffPath; }
    const CString& GetUndiffPath() const { return m_strUndiffPath; }
    // Adds the statements of the row the destination recordset has just written. A file that
    // cannot be written throws CPlatformException.
    void WriteRow(CZxRecordset& dst);

private:
    // The folder and the name joined by exactly one '/'.
    static CString JoinPath(const CString& strFolder, const CString& strName);
    static void AppendStatement(const CString& strPath, const CString& strStatement);

    bool m_bDiff;
    bool m_bUndiff;
    CString m_strDiffPath;
    CString m_strUndiffPath;
    std::mutex m_lock;
};
