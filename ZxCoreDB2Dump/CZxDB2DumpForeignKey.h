#pragma once
#include "CZxDumpForeignKey.h"

// A foreign key of a table a DB2 script.
class CZxDB2DumpForeignKey : public CZxDumpForeignKey
{
public:
    CZxDB2DumpForeignKey();
    ~CZxDB2DumpForeignKey() override;
};
