/*
 * Keeps task records as files in one folder and builds the path of each file from the task's id.
 * Write stores a record's text, Read parses it back and checks its id, and List reads each record
 * file in the folder, sorts the results and clears leftover temporary files on the way. Failures
 * are rethrown with the path in the message. Nothing here takes a lock, so callers that change a
 * task must hold the locks themselves.
 */
#include "CSchedulerTaskStore.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "CPlatformException.h"
#include "CSchedulerException.h"
#include "CSchedulerFolders.h"
#include "CStdioFile.h"

namespace
{
constexpr char16_t kRecordExtension[] = u".task";
constexpr int kRecordMode = 0600;
} // namespace

CSchedulerTaskStore::CSchedulerTaskStore(CString strFolder) : m_strFolder(std::move(strFolder))
{
}

CString CSchedulerTaskStore::GetStoreLockPath() const
{
    return m_strFolder + u"store.lock";
}

CString CSchedulerTaskStore::GetRecordPath(const CString& strId) const
{
    // Plain joining: the folder has to end in a slash, and the id must be fit for a file name.
    return m_strFolder + strId + kRecordExtension;
}

CString CSchedulerTaskStore::GetTaskLockPath(const CString& strId) const
{
    return m_strFolder + strId + u".lock";
}

CString CSchedulerTaskStore::GetStatePath(const CString& strId) const
{
    return m_strFolder + strId + u".state";
}

CString CSchedulerTaskStore::GetLogPath(const CString& strId) const
{
    return m_strFolder + strId + u".log";
}

void CSchedulerTaskStore::Require() const
{
    CSchedulerFolders::Require(m_strFolder, u"task store");
}

std::vector<CSchedulerTaskRecord> CSchedulerTaskStore::List(std::vector<CString>& rUnreadable) const
{
    std::vector<CSchedulerTaskRecord> records;
    std::error_code error;
    const std::filesystem::path folder(m_strFolder.ToUtf8());
    // A folder not yet made is an empty store, not an error.
    if (!std::filesystem::exists(folder, error))
        return records;
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
        throw CSchedulerException(error.value(), u"Cannot list the task store " + m_strFolder + u": " +
                                                     CString(error.message()));
    for (const std::filesystem::directory_entry& entry : entries)
    {
        const CString strFileName(entry.path().filename().string());
        // Temporary files are dealt with before the extension test, so a leftover is never read as
        // a record.
        if (!CStdioFile::GetTemporaryTarget(strFileName).IsEmpty())
        {
            RemoveAbandoned(m_strFolder + strFileName);
            continue;
        }
        // For "abc.task" nStem is 8 - 5 = 3, giving the id "abc". A bare ".task" gives 0 and
        // shorter names a negative number; both are skipped, as are lock, state and log files.
        const int nStem = strFileName.GetLength() - CString(kRecordExtension).GetLength();
        if (nStem <= 0 || strFileName.Mid(nStem) != kRecordExtension)
            continue;
        try
        {
            // One bad file must not hide the other tasks, so its message is collected and the loop
            // goes on. This needs Read's CSchedulerException to be catchable as a
            // CPlatformException.
            records.push_back(Read(strFileName.Left(nStem)));
        }
        catch (const CPlatformException& unreadable)
        {
            rUnreadable.push_back(unreadable.GetErrMessage());
        }
    }
    // Directory order is unspecified, so the list is sorted to look the same each time.
    std::sort(records.begin(), records.end(), &CSchedulerTaskStore::IsListedBefore);
    return records;
}

CSchedulerTaskRecord CSchedulerTaskStore::Read(const CString& strId) const
{
    const CString strPath = GetRecordPath(strId);
    try
    {
        CStdioFile file;
        file.Open(strPath, CStdioFile::modeRead);
        std::vector<CString> lines;
        for (CString strLine; file.ReadString(strLine);)
            lines.push_back(strLine);
        file.Close();
        CSchedulerTaskRecord record = CSchedulerTaskRecord::FromText(lines);
        // A file copied or renamed by hand would otherwise show one task under another's id, and
        // later writes would go to a different file. The message is a fragment because the handler
        // below puts the path before it.
        if (record.strId != strId)
            throw CSchedulerException(u"the id " + record.strId + u" is not its file's");
        return record;
    }
    catch (const CPlatformException& error)
    {
        throw CSchedulerException(error.GetErrNumber(), u"Cannot read the task file " + strPath + u": " +
                                                           error.GetErrMessage());
    }
}

void CSchedulerTaskStore::Write(const CSchedulerTaskRecord& record) const
{
    const CString strPath = GetRecordPath(record.strId);
    try
    {
        CStdioFile file;
        file.Open(strPath, CStdioFile::modeWrite | CStdioFile::modeCreate | CStdioFile::modeAtomic,
                  CStdioFile::Encoding::Utf8, kRecordMode);
        file.WriteString(record.ToText());
        // Closed inside the try, so that an error raised while closing also names the task file.
        file.Close();
    }
    catch (const CPlatformException& error)
    {
        throw CSchedulerException(error.GetErrNumber(), u"Cannot write the task file " + strPath + u": " +
                                                           error.GetErrMessage());
    }
}

void CSchedulerTaskStore::Remove(const CString& strId) const
{
    const CString strPath = GetRecordPath(strId);
    // Unlike RemoveIfPresent, a record that is already gone counts as a failure here.
    if (::unlink(strPath.ToUtf8().c_str()) != 0)
        throw CSchedulerException(CPlatformException::FromErrno(u"Cannot remove the task file " + strPath));
}

void CSchedulerTaskStore::RemoveCompanions(const CString& strId) const
{
    // The lock file goes last: when removing the state or log throws, it is still there.
    RemoveRuns(strId);
    RemoveIfPresent(GetTaskLockPath(strId), u"lock");
}

void CSchedulerTaskStore::RemoveRuns(const CString& strId) const
{
    RemoveIfPresent(GetStatePath(strId), u"state");
    RemoveIfPresent(GetLogPath(strId), u"log");
}

// A strict order, as std::sort requires. The id settles equal times and names, so two different
// tasks never tie.
bool CSchedulerTaskStore::IsListedBefore(const CSchedulerTaskRecord& a, const CSchedulerTaskRecord& b)
{
    if (a.tCreated != b.tCreated)
        return a.tCreated < b.tCreated;
    if (const int nName = a.strName.CompareNoCase(b.strName); nName != 0)
        return nName < 0;
    return a.strId < b.strId;
}

void CSchedulerTaskStore::RemoveAbandoned(const CString& strPath)
{
    try
    {
        CStdioFile::RemoveAbandonedTemporary(strPath);
    }
    catch (const CPlatformException&)
    {
        // It stays, as any file the store does not know; the next listing tries again.
    }
}

void CSchedulerTaskStore::RemoveIfPresent(const CString& strPath, const CString& strWhat)
{
    // A missing file is the wanted result, so ENOENT passes. errno is read straight after unlink,
    // before another call can change it.
    if (::unlink(strPath.ToUtf8().c_str()) != 0 && errno != ENOENT)
        throw CSchedulerException(
            CPlatformException::FromErrno(u"Cannot remove the task's " + strWhat + u" file " + strPath));
}
