#pragma once
#include "CPmxConnectionDump.h"

// The page of a SQL Server script destination (kind 9): the shared script page with this kind's form and
// description.
class CPmxConnectionMSSQLDump : public CPmxConnectionDump
{
public:
    enum
    {
        IDD = 1200,
        IDC_OUTPUT_FILE = 1201,
        IDC_DATABASE = 1202,
        IDC_INSERT_COMMENTS = 1207,
        IDC_BROWSE = 1208,
    };

    CPmxConnectionMSSQLDump(int nSide, CPmxDialog* pParentStep);

protected:
    CZxDumpDatabaseConnectionInfo* NewConnectionInfo() const override;
};
