#pragma once
#include "driver/CZxCoreCopy.h"
#include "IPmxOperationDriver.h"

// The runner's adapter onto the engine: the operation driver the runner asks for, served by
// the engine's CZxCoreCopy.
class CPmxRunnerEngineAdapter : public IPmxOperationDriver
{
public:
    int OperationStart(CZxDatabaseConnectionInfo* pSource, CZxDatabaseConnectionInfo* pDestination,
                       CZxDatabaseInfo* pTarget, CZxDatabaseInfo* pSourceStructure, ProgressCallback fnProgress,
                       TextCallback fnError, TextCallback fnMessage) override
    {
        return m_copy.OperationStart(pSource, pDestination, pTarget, pSourceStructure, fnProgress, fnError, fnMessage);
    }
    void OperationStop() override { m_copy.OperationStop(); }

private:
    CZxCoreCopy m_copy;
};
