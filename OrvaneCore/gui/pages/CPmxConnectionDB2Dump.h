#pragma once
#include "CPmxConnectionDump.h"

// The page of a DB2 script destination (kind 19): the shared script page with this kind's form and
// description.
class CPmxConnectionDB2Dump : public CPmxConnectionDump
{
public:
    enum
    {
        IDD = 6397,
        IDC_OUTPUT_FILE = 6398,
        IDC_DATABASE = 6400,
        IDC_INSERT_COMMENTS = 6406,
        IDC_BROWSE = 6407,
    };

    CPmxConnectionDB2Dump(int nSide, CPmxDialog* pParentStep);

protected:
    CZxDumpDatabaseConnectionInfo* NewConnectionInfo() const override;
};
