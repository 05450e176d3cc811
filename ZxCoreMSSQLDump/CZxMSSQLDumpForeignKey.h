#pragma once
#include "CZxDumpForeignKey.h"

// A foreign key of a table a SQL Server script.
class CZxMSSQLDumpForeignKey : public CZxDumpForeignKey
{
public:
    CZxMSSQLDumpForeignKey();
    ~CZxMSSQLDumpForeignKey() override;
};
