/*
 * Builds, names, writes and removes the small shell script through which a task runs its session.
 * The two checks refuse names that would break a path or the script's lines. GetPath derives the
 * path from the task name alone, and IsWrittenFor derives it again to recognise the script, so
 * both depend on the same folder and name. Write makes the folder, then puts the text from
 * MakeText into it.
 */
#include "CSchedulerScript.h"

#include <cerrno>
#include <cstddef>
#include <unistd.h>

#include "settings/CFolder.h"
#include "CPlatformException.h"
#include "CSchedulerException.h"
#include "store/CSchedulerFolders.h"
#include "CShortName.h"
#include "CStdioFile.h"

namespace
{
constexpr char16_t kExtension[] = u".sh";
constexpr int kScriptMode = 0700;
bool IsControl(char16_t ch)
{
    return ch < 0x20 || ch == 0x7F;
}

CString WithSlash(const CString& strFolder)
{
    return strFolder.Right(1) == u"/" ? strFolder : strFolder + u'/';
}
} // namespace

void CSchedulerScript::CheckTaskName(const CString& strTaskName)
{
    // One bad character anywhere clears the flag for good, and the loop only ever narrows it.
    bool bPlain = !strTaskName.IsEmpty() && strTaskName != u"." && strTaskName != u"..";
    for (const char16_t ch : strTaskName.View())
        bPlain = bPlain && ch != u'/' && !IsControl(ch);
    if (!bPlain)
        throw CSchedulerException(u"The task name \"" + strTaskName +
                                  u"\" cannot name a file: it is empty, \".\" or \"..\", or holds \"/\" or a control "
                                  u"character");
}

void CSchedulerScript::CheckSessionName(const CString& strSessionName)
{
    if (strSessionName.FindOneOf(u"\r\n") >= 0 || strSessionName.Find(u'\0') >= 0)
        throw CSchedulerException(u"The session name \"" + strSessionName +
                                  u"\" holds a line break or a NUL, which a task cannot run");
}

CString CSchedulerScript::Quote(const CString& strText)
{
    CString strQuoted(strText);
    // Single quotes cannot be escaped inside single quotes, so each one closes the text, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    strQuoted.Replace(u"'", u"'\\''");
    return u"'" + strQuoted + u"'";
}

CString CSchedulerScript::MakeText(const CString& strSessionName, const CString& strProgramFolder)
{
    CString strText;
    strText += u"#!/bin/sh\n";
    strText += CString(u"# File:") + CONSOLE_PROGRAM + u"\n";
    strText += u"# Session:" + strSessionName + u"\n";
    strText += u"# " + CString(u'-', 55) + u"\n";
    // The shell joins the bare /Session: and the quoted name that touches it into one argument, so
    // a session named a b arrives as /Session:a b.
    strText += u"exec " + Quote(WithSlash(strProgramFolder) + CONSOLE_PROGRAM) + u" /Session:" + Quote(strSessionName) +
               u"\n";
    return strText;
}

CString CSchedulerScript::GetPath(const CString& strScriptsFolder, const CString& strTaskName)
{
    // The budget counts UTF-8 bytes, not characters, and leaves room for the three bytes of ".sh"
    // and for the suffix of the temporary file, whose name is longer than the final one. With a
    // limit of 255 bytes the task name gets 252 less that suffix.
    const std::size_t nMaxBytes = CFolder::GetMaxFileNameBytes(strScriptsFolder) - CStdioFile::nTemporarySuffixBytes -
                                  CString(kExtension).ToUtf8().size();
    return strScriptsFolder + CShortName::Fit(strTaskName, nMaxBytes, CShortName::Measure::Utf8Bytes, u"~") +
           kExtension;
}

void CSchedulerScript::Write(const CString& strPath, const CString& strSessionName, const CString& strProgramFolder)
{
    // Checked before the folder is made, so a refused name leaves nothing on the disk.
    CheckSessionName(strSessionName);
    CSchedulerFolders::Require(CFolder::GetParent(strPath), u"scripts");
    try
    {
        CStdioFile file;
        file.Open(strPath, CStdioFile::modeWrite | CStdioFile::modeCreate | CStdioFile::modeAtomic,
                  CStdioFile::Encoding::Utf8, kScriptMode);
        file.WriteString(MakeText(strSessionName, strProgramFolder));
        file.Close();
    }
    catch (const CPlatformException& error)
    {
        throw CSchedulerException(error.GetErrNumber(), u"Cannot write the script " + strPath + u": " +
                                                           error.GetErrMessage());
    }
}

void CSchedulerScript::Remove(const CString& strPath)
{
    // A script that is already gone counts as removed, so a repeated delete succeeds.
    if (::unlink(strPath.ToUtf8().c_str()) != 0 && errno != ENOENT)
        throw CSchedulerException(CPlatformException::FromErrno(u"Cannot remove the script " + strPath));
}

bool CSchedulerScript::IsWrittenFor(const CSchedulerTaskRecord& record, const CString& strScriptsFolder)
{
    // Without a folder GetPath would yield a bare relative file name, which must not match. The
    // record's present name is used, so a record renamed without its application no longer
    // matches.
    return !strScriptsFolder.IsEmpty() && record.strApplication == GetPath(strScriptsFolder, record.strName);
}
