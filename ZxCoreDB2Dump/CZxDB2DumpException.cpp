/*
 * Each constructor written out here binds the base to the message module from ZxDB2DumpMessages()
 * and passes code, cause and detail on unchanged; without arguments, the base picks the code.
 */
#include "CZxDB2DumpException.h"

#include "ZxDB2Dump.h"

CZxDB2DumpException::CZxDB2DumpException()
    : CZxDumpException(ZxDB2DumpMessages())
{
}

CZxDB2DumpException::CZxDB2DumpException(int nCode)
    : CZxDumpException(ZxDB2DumpMessages(), nCode)
{
}

CZxDB2DumpException::CZxDB2DumpException(int nCode, const CString& strDetail)
    : CZxDumpException(ZxDB2DumpMessages(), nCode, strDetail)
{
}

CZxDB2DumpException::CZxDB2DumpException(FileCause nCause, const CString& strDetail)
    : CZxDumpException(ZxDB2DumpMessages(), nCause, strDetail)
{
}

CZxDB2DumpException::~CZxDB2DumpException() = default;
