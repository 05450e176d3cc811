/*
 * Creates the target's functions and its selected views on the destination through connection slot
 * 0. CopyFunctions and CopyQuerys each read the current progress range into the shared m_nLow and
 * m_nSpan, which SetEntryBand then divides among the entries. For each entry a writer is obtained
 * from the class factory, announced by a message and run. A CZxException is reported and costs
 * only that entry, turning the result into 2, while a stop request ends the walk with 3.
 */
#include "CZxCoreViews.h"

#include <memory>
#include <vector>

#include "CNumberText.h"
#include "kinds/CZxCoreClassFactory.h"
#include "run/CZxCoreCopyReport.h"
#include "kinds/CZxCoreMessages.h"
#include "backend/CZxDatabaseConnection.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxException.h"
#include "backend/CZxFunction.h"
#include "backend/CZxQuery.h"
#include "query/CZxQueryInfo.h"
#include "CZxWarning.h"
#include "run/IZxCoreRun.h"

CZxCoreViews::CZxCoreViews(IZxCoreRun& run) : m_run(run)
{
}

// All entries together fill the first tenth of the range. With a low end of 0, a span of 1000 and
// four entries, entry 1 gets 25 to 50. n must not be 0, which holds because the callers' loops do
// not run without entries.
void CZxCoreViews::SetEntryBand(int64_t i, int64_t n)
{
    const int64_t nWidth = m_nSpan / 10;
    m_run.GetReport().SetProgressTotalRange(m_nLow + nWidth * i / n, m_nLow + nWidth * (i + 1) / n);
}

void CZxCoreViews::ReportFailure(const CZxException& error)
{
    // A failed output ends the run with its one error; the log line would only repeat it.
    if (error.GetErrorClass() == CZxException::ErrorClass::OutputFailed)
    {
        m_run.ReportError(error);
        return;
    }
    // Other failures go to both the message output and the error output, and the run continues.
    m_run.WriteMessage(error.GetErrMessage());
    m_run.WriteError(error.GetErrMessage());
}

OperationResult CZxCoreViews::CopyFunctions()
{
    int64_t nHigh = 0;
    m_run.GetReport().GetProgressTotalRange(m_nLow, nHigh);
    m_nSpan = nHigh - m_nLow;
    const CMapStringToString& functions = m_run.GetTarget()->GetNameMap();
    const int64_t nCount = functions.GetCount();
    OperationResult nResult = OR_SUCCESS;
    int64_t i = 0;
    POSITION pos = functions.GetStartPosition();
    while (pos != nullptr)
    {
        CString strText;
        CString strNumber;
        // The key is the function's text and the value its number as text. Entries come in the
        // map's own order, so functions are not sorted.
        functions.GetNextAssoc(pos, strText, strNumber);
        SetEntryBand(i++, nCount);
        if (m_run.GetStopRequest())
            return OR_STOPPED;
        const OperationResult nStep = OperationFunctionCreate(strText, m_run.GetDestinationConnection(0),
                                                              CNumberText::ToInt(std::u16string_view(strNumber.GetString())));
        if (nStep != OR_SUCCESS)
            nResult = OR_FINISHED_WITH_ERRORS;
    }
    return nResult;
}

OperationResult CZxCoreViews::OperationFunctionCreate(const CString& strText, CZxDatabaseConnection* pConnection,
                                                      int nNumber)
{
    try
    {
        std::unique_ptr<CZxFunction> pWriter(g_ClassFactory.CreateFunction(strText, m_run.GetDestinationDBType()));
        // No writer for this function and database type is a warning, not an error, so it leaves
        // the result at 0.
        if (!pWriter)
        {
            CZxWarning::Report(FormatCoreString(CZxCoreMessages::IDS_NO_WRITER, strText));
            return OR_SUCCESS;
        }
        pWriter->SetNumber(nNumber);
        pWriter->SetDBConnection(pConnection);
        // Sent before Write, so the message names the function even when writing it fails.
        m_run.WriteMessage(FormatCoreString(CZxCoreMessages::IDS_CREATE_FUNCTION, strText));
        pWriter->Write();
    }
    catch (const CZxException& error)
    {
        ReportFailure(error);
        return OR_FINISHED_WITH_ERRORS;
    }
    return OR_SUCCESS;
}

OperationResult CZxCoreViews::CopyQuerys()
{
    int64_t nHigh = 0;
    m_run.GetReport().GetProgressTotalRange(m_nLow, nHigh);
    m_nSpan = nHigh - m_nLow;
    CZxDatabaseInfo* pTarget = m_run.GetTarget();
    // Sorting has to come before the pointers are collected, since the views are created in the
    // order of the vector.
    pTarget->SortQueries();
    std::vector<CZxQueryInfo*> views;
    POSITION pos = pTarget->GetQueryInfos().GetHeadPosition();
    while (pos != nullptr)
        views.push_back(pTarget->GetQueryInfos().GetNext(pos));

    const int64_t nCount = static_cast<int64_t>(views.size());
    OperationResult nResult = OR_SUCCESS;
    for (int64_t i = 0; i < nCount; ++i)
    {
        CZxQueryInfo* pView = views[i];
        // Unselected views get a band too, so progress advances evenly over the whole list.
        SetEntryBand(i, nCount);
        if (pView == nullptr || !pView->GetSelected())
            continue;
        // The target type and the database information are both set on the view before
        // OperationQueryCreate asks for its writer.
        pView->SetTargetDBType(m_run.GetDestinationDBType());
        if (m_run.GetStopRequest())
            return OR_STOPPED;
        pView->PropagateDatabaseInfo();
        if (OperationQueryCreate(pView, m_run.GetDestinationConnection(0)) != OR_SUCCESS)
            nResult = OR_FINISHED_WITH_ERRORS;
    }
    return nResult;
}

OperationResult CZxCoreViews::OperationQueryCreate(CZxQueryInfo* pQuery, CZxDatabaseConnection* pConnection)
{
    // The factory call is inside the try as well, so an error while making the writer is handled
    // like one while writing. Exceptions of other types pass on to the caller.
    try
    {
        std::unique_ptr<CZxQuery> pWriter(g_ClassFactory.CreateQuery(pQuery, m_run.GetDestinationDBType()));
        if (!pWriter)
        {
            CZxWarning::Report(FormatCoreString(CZxCoreMessages::IDS_NO_WRITER, pQuery->GetName()));
            return OR_SUCCESS;
        }
        pWriter->SetDBConnection(pConnection);
        m_run.WriteMessage(FormatCoreString(CZxCoreMessages::IDS_CREATE_VIEW, pQuery->GetName()));
        pWriter->Write();
    }
    catch (const CZxException& error)
    {
        ReportFailure(error);
        return OR_FINISHED_WITH_ERRORS;
    }
    return OR_SUCCESS;
}
