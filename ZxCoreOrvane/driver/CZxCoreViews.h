#pragma once
#include <cstdint>

#include "CString.h"
#include "DBTypes.h"

class IZxCoreRun;
class CZxException;
class CZxDatabaseConnection;
class CZxQueryInfo;

// The last structure step of a run: the stored functions of the target's name map and its
// selected views, views in dependency order, each written by the writer the class factory makes
// for the destination kind. A function or view that fails is reported as an error and makes the
// result 2; the walk goes on. An entry the destination has no writer for is skipped with a
// message. Views are never removed from the destination.
class CZxCoreViews
{
public:
    explicit CZxCoreViews(IZxCoreRun& run);
    CZxCoreViews(const CZxCoreViews&) = delete;
    CZxCoreViews& operator=(const CZxCoreViews&) = delete;

    // Each returns 0, 2 when an object failed, 3 on a stop request.
    OperationResult CopyFunctions();
    OperationResult CopyQuerys();

private:
    OperationResult OperationFunctionCreate(const CString& strText, CZxDatabaseConnection* pConnection, int nNumber);
    OperationResult OperationQueryCreate(CZxQueryInfo* pQuery, CZxDatabaseConnection* pConnection);
    void SetEntryBand(int64_t i, int64_t n);
    // The failure of one object: through the message log and the error output alike.
    void ReportFailure(const CZxException& error);

    IZxCoreRun& m_run;
    int64_t m_nLow = 0;
    int64_t m_nSpan = 0;
};
