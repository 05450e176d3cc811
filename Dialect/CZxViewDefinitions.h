#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "CString.h"

class CZxDatabaseInfo;
class CZxQueryInfo;
struct CZxViewSyntax;

// The views of one database as a live backend finds them in its catalog: each definition is read
// into the view model by the one view reader (CZxViewReader) with the product's syntax, and the
// views that come through are added to the database after its tables, each after the views it
// uses, with their sources pointing at the tables and views they name (by ID, as the engine's
// view order and the correctness check look them up). A view is left out whole, with one
// structure warning naming it, when the reader cannot hold a construct of it, when one of its
// sources is not in the structure (a table not selected, a view left out), or when it is part of
// a cycle of views. Both live backends use it, so that these rules stand once.
class CZxViewDefinitions
{
public:
    // Makes an empty view of the backend's own class.
    using CNewView = std::function<std::unique_ptr<CZxQueryInfo>()>;
    // Receives the structure warnings of one read, one per view left out, together at its end,
    // once the views kept stand in the database.
    using CWarn = std::function<void(const std::vector<CString>&)>;

    CZxViewDefinitions(const CZxViewSyntax& syntax, CNewView fnNewView, CWarn fnWarn);

    // One view's name and its whole definition as the server keeps it, in catalog order.
    void Add(const CString& strName, const CString& strDefinition);
    // A view of a server that gives no definition this reader knows: left out with its warning.
    void AddWithoutDefinition(const CString& strName);
    // Reads every definition and adds the views that can be made to the database, which holds
    // the structure's tables already.
    void AddTo(CZxDatabaseInfo& database);

    // The warnings' texts.
    static CString FormatUnreadable(const CString& strView, const CString& strConstruct);
    static CString FormatMissingSource(const CString& strView, const CString& strSource);
    static CString FormatNoDefinition(const CString& strView);
    // The structure warnings as the live backends report them: each view left out is one warning
    // (CZxWarning), which a run logs, shows and counts, and the window shows after its read.
    static void ReportWarnings(const std::vector<CString>& warnings);

private:
    struct CDefinition
    {
        CString strName;
        CString strDefinition;
    };
    struct CReadView
    {
        std::unique_ptr<CZxQueryInfo> pView;
        std::vector<CString> sources;   // every source named, nested queries' included
    };

    // The views the reader could fill; the others are warned about.
    std::vector<CReadView> ReadAll();
    // Leaves out, one after the other, the views with a source that is neither a table of the
    // database nor a view still kept.
    void DropMissingSources(std::vector<CReadView>& views, const CZxDatabaseInfo& database);
    // The views in an order where each comes after the views it uses; those of a cycle are
    // warned about and left out.
    std::vector<CReadView> Ordered(std::vector<CReadView>& views);

    const CZxViewSyntax& m_syntax;
    CNewView m_fnNewView;
    CWarn m_fnWarn;
    std::vector<CDefinition> m_definitions;
    std::vector<CString> m_withoutDefinition;
    std::vector<CString> m_warnings;   // of the read in hand
};
