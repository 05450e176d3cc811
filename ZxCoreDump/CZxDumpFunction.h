#pragma once
#include "backend/CZxFunction.h"

class CZxDatabaseConnection;

// The helper function CCUR for a script destination. Scripts do not need it: their number
// literals are written as plain constants, so Write adds nothing to the file and the
// connection given is not kept (it stays its owner's).
class CZxDumpFunction : public CZxFunction
{
public:
    CZxDumpFunction();
    ~CZxDumpFunction() override;

    void Write() override;
    void SetDBConnection(CZxDatabaseConnection* pConnection) override;
};
