/*
 * Tries each view of a converted database in the destination's dialect and removes, in place,
 * those that cannot be rendered or that use a view removed earlier in the same pass. The IDs of
 * the removed views carry that result from one view to the next.
 */
#include "CZxCoreConvertViews.h"

#include <memory>
#include <set>

#include "CZxDB2ViewDialect.h"
#include "CZxDatabaseInfo.h"
#include "CZxMSSQLViewDialect.h"
#include "query/CZxQueryInfo.h"
#include "CZxViewDefinitions.h"
#include "CZxViewReadError.h"
#include "CZxViewRenderer.h"
#include "CZxWarning.h"

namespace
{
const CZxViewDialect* DialectOf(DBTypes nKind)
{
    switch (nKind)
    {
    case DB_DB2:
    case DB_DB2_DUMP:
        return &CZxDB2ViewDialect::Get();
    case DB_MSSQL:
    case DB_MSSQL_DUMP:
    case DB_MSSQL_AZURE:
        return &CZxMSSQLViewDialect::Get();
    default:
        return nullptr;
    }
}

// The first source of the view that is a view left out; empty when none is.
CString MissingSource(const CZxQueryInfo& view, const std::set<CString>& leftOut)
{
    for (const auto& entry : view.GetSources())
    {
        if (leftOut.count(entry.value) > 0)
            return entry.key;
    }
    return CString();
}

// The construct the dialect cannot write; empty when it writes the whole view.
CString Unwritable(const CZxQueryInfo& view, const CZxViewDialect& dialect)
{
    // Rendering works on a copy, so the database's own view stays unchanged whatever the renderer
    // does to its argument. Only a CZxViewReadError counts as unwritable; other exceptions leave
    // Settle.
    std::unique_ptr<CZxQueryInfo> pCopy(static_cast<CZxQueryInfo*>(view.Clone(0)));
    try
    {
        CZxViewRenderer(dialect).RenderQuery(*pCopy);
    }
    catch (const CZxViewReadError& error)
    {
        return error.GetConstruct();
    }
    return CString();
}
} // namespace

void CZxCoreConvertViews::Settle(CZxDatabaseInfo& database)
{
    const CZxViewDialect* pDialect = DialectOf(database.GetDBType());
    if (pDialect == nullptr)
        return;
    // Views stand after the views they use, so one pass sees each source settled first.
    std::set<CString> leftOut;
    CList<CZxQueryInfo*>& views = database.GetQueryInfos();
    POSITION pos = views.GetHeadPosition();
    while (pos != nullptr)
    {
        // GetNext moves pos on before the view is judged, so removing the node at posView does not
        // lose the place in the list.
        const POSITION posView = pos;
        CZxQueryInfo* pView = views.GetNext(pos);
        if (pView == nullptr)
            continue;
        CString strWarning;
        if (const CString strSource = MissingSource(*pView, leftOut); !strSource.IsEmpty())
            strWarning = CZxViewDefinitions::FormatMissingSource(pView->GetName(), strSource);
        else if (const CString strConstruct = Unwritable(*pView, *pDialect); !strConstruct.IsEmpty())
            strWarning = CZxViewDefinitions::FormatUnreadable(pView->GetName(), strConstruct);
        if (strWarning.IsEmpty())
            continue;
        CZxWarning::Report(strWarning);
        // The ID is taken before the view is deleted. If B uses A and C uses B, losing A takes B
        // and then C with it.
        leftOut.insert(pView->GetID());
        views.RemoveAt(posView);
        delete pView;
    }
}
