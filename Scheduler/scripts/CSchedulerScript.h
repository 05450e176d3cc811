#pragma once
#include "store/CSchedulerTaskRecord.h"
#include "CString.h"

// The run script of a task: "<task name>.sh" in the scripts folder, which starts the console
// runner with the task's session. It lives in the user's data, since the program folder may be
// read-only. The session name and the program's path are single-quoted, so quotes, "$(...)",
// backquotes, "%" or blanks reach the console runner as one argument, untouched; "exec" makes
// the runner the run's first process, which the dispatcher stops at the end of its time.
class CSchedulerScript
{
public:
    static constexpr char16_t CONSOLE_PROGRAM[] = u"Orvane_Cons";

    // Throws CSchedulerException when the task name is no plain file name (empty, ".", "..", a
    // "/" or a control character).
    static void CheckTaskName(const CString& strTaskName);
    // Throws CSchedulerException when the session name holds a line break, which would end the
    // script's comment line, or a NUL, which no argument can hold.
    static void CheckSessionName(const CString& strSessionName);

    // The text for sh: the text in single quotes, each "'" as "'\''".
    static CString Quote(const CString& strText);
    // The script's lines, each ending in LF. strProgramFolder: the folder of the console runner.
    static CString MakeText(const CString& strSessionName, const CString& strProgramFolder);

    // strScriptsFolder with its trailing "/". Too long a task name is shortened as session file
    // names are: its start, "~" and a hash of the whole name.
    static CString GetPath(const CString& strScriptsFolder, const CString& strTaskName);
    // Writes the script (0700, UTF-8) to a temporary file renamed over strPath, making the
    // folder (0700) when missing; throws CSchedulerException naming the script and the reason.
    static void Write(const CString& strPath, const CString& strSessionName, const CString& strProgramFolder);
    // Removes the script when it is there; throws CSchedulerException when it stays.
    static void Remove(const CString& strPath);
    // Whether the task's application is the script this program wrote for it, the only kind of
    // application a delete may remove.
    static bool IsWrittenFor(const CSchedulerTaskRecord& record, const CString& strScriptsFolder);
};
