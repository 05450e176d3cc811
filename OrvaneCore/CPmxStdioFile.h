#pragma once
#include "CStdioFile.h"
#include "CString.h"
#include "PlatformTypes.h"

// Text file of lines as the session files and the difference scripts use it: lines are read
// without any CR and trimmed, and written ended with CR LF; "ANSI" lines are UTF-8 ended with LF.
class CPmxStdioFile : public CStdioFile
{
public:
    // FALSE only at the end of the file: an empty line gives TRUE and an empty string.
    BOOL ReadString(CString& rLine) override;
    // Text + CR LF in the file's encoding.
    virtual void WriteLine(const CString& strText);
    // Text + LF as UTF-8 bytes (the ANSI code page here), whatever the file's encoding.
    virtual void WriteAnsiLine(const CString& strText);
};
