/*
 * Supplies the shared script page with the control ids, kind and file filter of a DB2 script, and
 * with its description class.
 */
#include "CPmxConnectionDB2Dump.h"

#include "CZxDB2DumpDatabaseConnectionInfo.h"
#include "OrvaneMessages.h"

namespace
{
// The base page keeps a reference to this form, not a copy, so it must live as long as the pages
// do.
constexpr CPmxConnectionDump::CForm kDB2DumpForm = {
    CPmxConnectionDB2Dump::IDD,
    DB_DB2_DUMP,
    CPmxConnectionDB2Dump::IDC_OUTPUT_FILE,
    CPmxConnectionDB2Dump::IDC_DATABASE,
    CPmxConnectionDB2Dump::IDC_INSERT_COMMENTS,
    CPmxConnectionDB2Dump::IDC_BROWSE,
    OrvaneMessages::IDS_FILTER_DB2_SCRIPT,
};
} // namespace

CPmxConnectionDB2Dump::CPmxConnectionDB2Dump(int nSide, CPmxDialog* pParentStep)
    : CPmxConnectionDump(kDB2DumpForm, nSide, pParentStep)
{
}

CZxDumpDatabaseConnectionInfo* CPmxConnectionDB2Dump::NewConnectionInfo() const
{
    return new CZxDB2DumpDatabaseConnectionInfo;
}
