#pragma once

#include "CString.h"

#include <string>

// The user's crontab as bytes, read and replaced whole. Behind an interface so that the
// synchronizer is tested over a file; the real one runs `crontab -l` and `crontab -`.
class ISchedulerCrontab
{
public:
    virtual ~ISchedulerCrontab() = default;

    // The crontab's bytes; a user without a crontab has an empty one. False with the cause in
    // strError when it cannot be read (then nothing may be written over it).
    virtual bool Read(std::string& strText, CString& strError) = 0;

    // Replaces the crontab with these bytes. False with the cause in strError.
    virtual bool Write(const std::string& strText, CString& strError) = 0;
};
