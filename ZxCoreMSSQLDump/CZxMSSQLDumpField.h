#pragma once
#include "CZxDumpField.h"

// A column of a table a SQL Server script.
class CZxMSSQLDumpField : public CZxDumpField
{
public:
    CZxMSSQLDumpField();
    ~CZxMSSQLDumpField() override;
};
