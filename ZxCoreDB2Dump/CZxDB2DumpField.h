#pragma once
#include "CZxDumpField.h"

// A column of a table a DB2 script.
class CZxDB2DumpField : public CZxDumpField
{
public:
    CZxDB2DumpField();
    ~CZxDB2DumpField() override;
};
