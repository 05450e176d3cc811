#pragma once
#include "CString.h"

class CZxDatabaseConnectionInfo;
class CZxDatabaseInfo;

// The operation driver as the runner uses it: the engine's CZxCoreCopy in the program, a
// scripted double in tests. Callbacks are plain functions, as the engine calls them.
class IPmxOperationDriver
{
public:
    using ProgressCallback = void (*)(int& nOperationPercent, int& nTotalPercent);
    using TextCallback = void (*)(CString& strText);

    virtual ~IPmxOperationDriver() = default;
    // Runs the whole operation on the calling thread and returns its OperationResult (0 success,
    // 1 failure, 2 finished with errors, 3 stopped). The caller keeps what it passes.
    virtual int OperationStart(CZxDatabaseConnectionInfo* pSource, CZxDatabaseConnectionInfo* pDestination,
                               CZxDatabaseInfo* pTarget, CZxDatabaseInfo* pSourceStructure,
                               ProgressCallback fnProgress, TextCallback fnError, TextCallback fnMessage) = 0;
    // Asks the running operation to stop; callable from any thread.
    virtual void OperationStop() = 0;
};
