#pragma once
#include "CPlatformException.h"

// The scheduler library's own error: the task store, a script or the crontab could not be read
// or written, or a name was refused. Its message names the file or name and the reason, as the
// user reads it in the scheduler step.
class CSchedulerException : public CPlatformException
{
public:
    CSchedulerException(int nNumber, const CString& strMessage);
    explicit CSchedulerException(const CString& strMessage);
    // The platform's error, its text kept.
    explicit CSchedulerException(const CPlatformException& error);
};
