/*
 * Each constructor gives the base ZxMSSQLDumpMessages(), so the code is tied to this library's
 * message module and not to another script library's. The remaining arguments pass through
 * unchanged.
 */
#include "CZxMSSQLDumpException.h"

#include "ZxMSSQLDump.h"

CZxMSSQLDumpException::CZxMSSQLDumpException()
    : CZxDumpException(ZxMSSQLDumpMessages())
{
}

CZxMSSQLDumpException::CZxMSSQLDumpException(int nCode)
    : CZxDumpException(ZxMSSQLDumpMessages(), nCode)
{
}

CZxMSSQLDumpException::CZxMSSQLDumpException(int nCode, const CString& strDetail)
    : CZxDumpException(ZxMSSQLDumpMessages(), nCode, strDetail)
{
}

CZxMSSQLDumpException::CZxMSSQLDumpException(FileCause nCause, const CString& strDetail)
    : CZxDumpException(ZxMSSQLDumpMessages(), nCause, strDetail)
{
}

CZxMSSQLDumpException::~CZxMSSQLDumpException() = default;
