/*
 * Queues view definitions and, in AddTo, turns them into query objects handed to the database.
 * AddTo parses the definitions, drops views with a source that cannot be found, sorts the rest by
 * dependency, then writes table or view IDs into their sources. Add and AddWithoutDefinition just
 * queue input, so they have to run first. The steps share m_warnings, where a view left out adds
 * one text.
 */
#include "CZxViewDefinitions.h"

#include <algorithm>

#include "CZxDatabaseInfo.h"
#include "query/CZxQueryInfo.h"
#include "CZxTableInfo.h"
#include "query/CZxUnionEntry.h"
#include "CZxViewReadError.h"
#include "CZxViewReader.h"
#include "CZxViewSyntax.h"
#include "CZxViewOperands.h"
#include "CZxWarning.h"
#include "query/SelectItemSubQuery.h"

namespace
{
// Sources are named as the reader enters them: the last part of the name, without its quotes,
// so a table named "a.b" stays one name.
BOOL SameName(const CString& strSource, const CString& strName)
{
    return strSource.CompareNoCase(strName) == 0;
}

// Calls fnVisit with the view and every query nested in it (sub-queries, union parts).
void ForEachQuery(CZxQueryInfo& view, const std::function<void(CZxQueryInfo&)>& fnVisit)
{
    // A query is visited before those inside it, to any depth. A nested item that is no sub-query
    // fails the cast below and is passed over, as null entries are.
    fnVisit(view);
    for (CZxQueryInfo* pNested : view.GetSubQueries())
    {
        if (pNested != nullptr)
            ForEachQuery(*pNested, fnVisit);
    }
    for (SelectItem* pItem : view.GetNestedItems())
    {
        auto* pHolder = dynamic_cast<SelectItemSubQuery*>(pItem);
        if (pHolder != nullptr && pHolder->GetQueryInfo() != nullptr)
            ForEachQuery(*pHolder->GetQueryInfo(), fnVisit);
    }
    for (CZxUnionEntry* pEntry : view.GetUnions())
    {
        if (pEntry != nullptr && pEntry->GetQueryInfo() != nullptr)
            ForEachQuery(*pEntry->GetQueryInfo(), fnVisit);
    }
}

std::vector<CString> SourcesOf(CZxQueryInfo& view)
{
    // Keeps the first spelling met: Orders in the outer query and ORDERS in a sub-query give the
    // one entry Orders.
    std::vector<CString> sources;
    ForEachQuery(view, [&](CZxQueryInfo& query) {
        for (const auto& entry : query.GetSources())
        {
            const auto same = [&](const CString& strKnown) { return strKnown.CompareNoCase(entry.key) == 0; };
            if (std::none_of(sources.begin(), sources.end(), same))
                sources.push_back(entry.key);
        }
    });
    return sources;
}
} // namespace

// syntax is held by reference and has to outlive this object, since AddTo still reads it.
CZxViewDefinitions::CZxViewDefinitions(const CZxViewSyntax& syntax, CNewView fnNewView, CWarn fnWarn)
    : m_syntax(syntax), m_fnNewView(std::move(fnNewView)), m_fnWarn(std::move(fnWarn))
{
}

void CZxViewDefinitions::Add(const CString& strName, const CString& strDefinition)
{
    m_definitions.push_back({strName, strDefinition});
}

void CZxViewDefinitions::AddWithoutDefinition(const CString& strName)
{
    m_withoutDefinition.push_back(strName);
}

CString CZxViewDefinitions::FormatNoDefinition(const CString& strView)
{
    CString strText;
    strText.Format(u"The view \"%s\" is left out: this server does not give its definition.", strView.GetString());
    return strText;
}

CString CZxViewDefinitions::FormatUnreadable(const CString& strView, const CString& strConstruct)
{
    CString strText;
    strText.Format(u"The view \"%s\" is left out: it holds %s, which cannot be converted.", strView.GetString(),
                   strConstruct.GetString());
    return strText;
}

CString CZxViewDefinitions::FormatMissingSource(const CString& strView, const CString& strSource)
{
    CString strText;
    strText.Format(u"The view \"%s\" is left out: its source \"%s\" is not among the selected tables and views.",
                   strView.GetString(), strSource.GetString());
    return strText;
}

void CZxViewDefinitions::ReportWarnings(const std::vector<CString>& warnings)
{
    for (const CString& strWarning : warnings)
        CZxWarning::Report(strWarning);
}

void CZxViewDefinitions::AddTo(CZxDatabaseInfo& database)
{
    m_warnings.clear();
    for (const CString& strName : m_withoutDefinition)
        m_warnings.push_back(FormatNoDefinition(strName));
    std::vector<CReadView> views = ReadAll();
    // Has to come before Ordered, which looks just at views still waiting: a source found nowhere
    // would seem to it like one already placed.
    DropMissingSources(views, database);
    std::vector<CReadView> ordered = Ordered(views);
    // Each source points at its table or view by ID, as the engine's view order looks it up.
    for (CReadView& read : ordered)
    {
        ForEachQuery(*read.pView, [&](CZxQueryInfo& query) {
            for (const auto& entry : query.GetSources())
            {
                CString strID;
                // A table wins over a view of the same name, because views are asked only while
                // strID is empty.
                if (const CZxTableInfo* pTable = database.FindTableBySrcName(entry.key))
                    strID = pTable->GetID();
                for (const CReadView& other : ordered)
                {
                    if (strID.IsEmpty() && SameName(entry.key, other.pView->GetSrcName()))
                        strID = other.pView->GetID();
                }
                query.GetSources().SetAt(entry.key, strID);
            }
        });
        CZxViewOperands::Settle(*read.pView, database, m_syntax);
    }
    // A loop of its own, because release() empties pView, and the lookup above reads the pView of
    // every view in the list.
    for (CReadView& read : ordered)
        database.AddQuery(read.pView.release());
    if (!m_warnings.empty())
        m_fnWarn(m_warnings);
    m_warnings.clear();
}

std::vector<CZxViewDefinitions::CReadView> CZxViewDefinitions::ReadAll()
{
    std::vector<CReadView> views;
    for (const CDefinition& definition : m_definitions)
    {
        std::unique_ptr<CZxQueryInfo> pView = m_fnNewView();
        pView->SetName(definition.strName);
        pView->SetSrcName(definition.strName);
        try
        {
            // On a read error the view is destroyed, however far it was filled, and the next
            // definition is read. Other exception types leave AddTo before the database has
            // received a view.
            CZxViewReader::Read(m_syntax, definition.strDefinition, *pView);
        }
        catch (const CZxViewReadError& error)
        {
            m_warnings.push_back(FormatUnreadable(definition.strName, error.GetConstruct()));
            continue;
        }
        std::vector<CString> sources = SourcesOf(*pView);
        views.push_back({std::move(pView), std::move(sources)});
    }
    return views;
}

void CZxViewDefinitions::DropMissingSources(std::vector<CReadView>& views, const CZxDatabaseInfo& database)
{
    // The views searched include the one being checked, so a view that names itself is not dropped
    // for that.
    const auto isKnown = [&](const CString& strSource) {
        if (database.FindTableBySrcName(strSource) != nullptr)
            return true;
        return std::any_of(views.begin(), views.end(),
                           [&](const CReadView& other) { return SameName(strSource, other.pView->GetSrcName()); });
    };
    // A view left out may be the source of one before it: the walk starts again after each.
    for (BOOL bDropped = TRUE; bDropped;)
    {
        bDropped = FALSE;
        // Say A uses B, and B uses a table that was not selected. The first walk passes A, since B
        // is still kept, and drops B; the second drops A with B as its missing source. Each
        // further walk costs one view, so the loop ends.
        for (auto it = views.begin(); it != views.end() && !bDropped; ++it)
        {
            const auto missing = std::find_if_not(it->sources.begin(), it->sources.end(), isKnown);
            if (missing == it->sources.end())
                continue;
            // Just the first missing source is named, and the text is built before erase destroys
            // the view it reads.
            m_warnings.push_back(FormatMissingSource(it->pView->GetName(), *missing));
            views.erase(it);
            bDropped = TRUE;
        }
    }
}

std::vector<CZxViewDefinitions::CReadView> CZxViewDefinitions::Ordered(std::vector<CReadView>& views)
{
    // The views among the pending ones that this view uses.
    const auto pendingSource = [&](const CReadView& view) -> const CReadView* {
        for (const CString& strSource : view.sources)
        {
            for (const CReadView& other : views)
            {
                // A view does not wait for itself. A source without a match here is a table or a
                // view already moved to ordered.
                if (&other != &view && other.pView && SameName(strSource, other.pView->GetSrcName()))
                    return &other;
            }
        }
        return nullptr;
    };
    std::vector<CReadView> ordered;
    // Each round takes the first view whose used views are all placed: the catalog's order
    // stays wherever the views allow it.
    for (auto next = views.begin(); !views.empty(); next = views.begin())
    {
        // With A using C, and B and C using no view, the catalog order A, B, C becomes B, C, A: A
        // is passed over until C has left the pending list.
        while (next != views.end() && pendingSource(*next) != nullptr)
            ++next;
        // Every view left waits for another one left, so no further round could place any.
        if (next == views.end())
            break;
        ordered.push_back(std::move(*next));
        views.erase(next);
    }
    // What is left uses itself through other views: no server makes such views.
    for (const CReadView& view : views)
    {
        // A view outside the cycle that uses one of its members is left as well and gets the same
        // kind of warning.
        const CReadView* pOther = pendingSource(view);
        const CString strOther = pOther != nullptr ? pOther->pView->GetName() : view.pView->GetName();
        m_warnings.push_back(FormatUnreadable(view.pView->GetName(), u"a cycle of views through \"" + strOther + u"\""));
    }
    // Destroys the views left over, so their names had to be copied into the warnings first.
    views.clear();
    return ordered;
}
