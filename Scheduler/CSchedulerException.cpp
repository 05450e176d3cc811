/*
 * Builds the scheduler's errors on the platform exception: a message given without a number gets
 * EINVAL, and a converted platform error keeps its number and message.
 */
#include "CSchedulerException.h"

#include <cerrno>

CSchedulerException::CSchedulerException(int nNumber, const CString& strMessage)
    : CPlatformException(nNumber, strMessage)
{
}

CSchedulerException::CSchedulerException(const CString& strMessage) : CPlatformException(EINVAL, strMessage)
{
}

CSchedulerException::CSchedulerException(const CPlatformException& error)
    : CPlatformException(error.GetErrNumber(), error.GetErrMessage())
{
}
