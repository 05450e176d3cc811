/*
 * Adds line-end handling on top of CStdioFile: the base class moves the data, and UTF-8 lines go
 * out as raw bytes through Write.
 */
#include "CPmxStdioFile.h"

#include <string>

BOOL CPmxStdioFile::ReadString(CString& rLine)
{
    if (!CStdioFile::ReadString(rLine))
        return FALSE;
    rLine.Remove(u'\r');
    rLine.Trim();
    return TRUE;
}

void CPmxStdioFile::WriteLine(const CString& strText)
{
    WriteString(strText + u"\r\n");
}

void CPmxStdioFile::WriteAnsiLine(const CString& strText)
{
    const std::string strBytes = (strText + u'\n').ToUtf8();
    Write(strBytes.data(), static_cast<UINT>(strBytes.size()));
}
