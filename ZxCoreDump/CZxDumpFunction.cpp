/*
 * Both overrides do nothing, so calling them has no effect.
 */
#include "CZxDumpFunction.h"

CZxDumpFunction::CZxDumpFunction() = default;

CZxDumpFunction::~CZxDumpFunction() = default;

void CZxDumpFunction::Write()
{
}

void CZxDumpFunction::SetDBConnection(CZxDatabaseConnection* /*pConnection*/)
{
}
