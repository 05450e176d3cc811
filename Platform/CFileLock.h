#pragma once
#include "CString.h"

// Holds a lock file locked (flock, exclusive) for as long as it lives, so the programs that
// share a file (the GUI program, the console runner, the scheduler's dispatcher) change it one
// at a time. The lock goes with the process, so a killed holder never leaves it taken. The file
// is made 0600 when missing.
class CFileLock
{
public:
    // strWhat names what the lock guards in an error ("settings", "task store"). Waits for the
    // lock; throws CPlatformException when the file cannot be opened or locked.
    CFileLock(const CString& strPath, const CString& strWhat);
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;
    ~CFileLock();

private:
    int m_hFile = -1;
};
