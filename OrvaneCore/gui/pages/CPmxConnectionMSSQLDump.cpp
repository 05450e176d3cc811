/*
 * Describes the SQL Server script page to the shared dump page through a constant form, and
 * creates the matching description object on request.
 */
#include "CPmxConnectionMSSQLDump.h"

#include "CZxMSSQLDumpDatabaseConnectionInfo.h"
#include "OrvaneMessages.h"

namespace
{
// The values are matched to CForm's members by position, so their order must follow that struct.
constexpr CPmxConnectionDump::CForm kMSSQLDumpForm = {
    CPmxConnectionMSSQLDump::IDD,
    DB_MSSQL_DUMP,
    CPmxConnectionMSSQLDump::IDC_OUTPUT_FILE,
    CPmxConnectionMSSQLDump::IDC_DATABASE,
    CPmxConnectionMSSQLDump::IDC_INSERT_COMMENTS,
    CPmxConnectionMSSQLDump::IDC_BROWSE,
    OrvaneMessages::IDS_FILTER_MSSQL_SCRIPT,
};
} // namespace

CPmxConnectionMSSQLDump::CPmxConnectionMSSQLDump(int nSide, CPmxDialog* pParentStep)
    : CPmxConnectionDump(kMSSQLDumpForm, nSide, pParentStep)
{
}

CZxDumpDatabaseConnectionInfo* CPmxConnectionMSSQLDump::NewConnectionInfo() const
{
    return new CZxMSSQLDumpDatabaseConnectionInfo;
}
