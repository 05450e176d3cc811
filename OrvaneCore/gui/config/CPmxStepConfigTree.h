#pragma once
#include <vector>

#include "CPmxStepConfigTreeElement.h"
#include "CString.h"
#include "IZxMessageBoxPort.h"

class CZxDatabaseConnectionInfo;
class CZxDatabaseInfo;
class CZxTableInfo;
class IPmxStepConfigTreeView;

// The customization tree without its widget: the target structure loaded as elements (the
// database, its tables group, each table with its fields, indexes and foreign keys), the click
// rules of the check boxes, and the bookkeeping of what the widget has opened. Every element is
// made at loading, so codes roll up over the whole structure, but the widget gets a node's
// children only when the node opens (InsertChildren). The loading flag tells the step to
// ignore the selection changes a rebuild causes. The source kind is the one the session reads
// now: a field mapped under another kind shows its SQL type again.
class CPmxStepConfigTree
{
public:
    explicit CPmxStepConfigTree(int nOwner = CPmxStepConfigTreeElement::OWNER_CONFIG);
    CPmxStepConfigTree(const CPmxStepConfigTree&) = delete;
    CPmxStepConfigTree& operator=(const CPmxStepConfigTree&) = delete;

    // The widget, or null; not owned.
    void SetView(IPmxStepConfigTreeView* pView) { m_pView = pView; }
    CPmxStepConfigTreeElement& GetRoot() { return m_root; }
    // The database element, the item selected after loading; null before a load.
    CPmxStepConfigTreeElement* GetFirstElement() const { return m_root.GetChild(0); }
    BOOL IsLoading() const { return m_bLoading; }
    int GetSrcKind() const { return m_nSrcKind; }
    void SetSrcKind(int nSrcKind) { m_nSrcKind = nSrcKind; }

    // Rebuilds the tree from the target: the database element named after the destination
    // description (null: no name), the tables element, then every table but the synchronization
    // history (deselected, not shown, and kept so by every click) with its three groups. The database and tables levels
    // are opened; codes, states and names are computed and the items drawn.
    void Load(CZxDatabaseInfo* pTarget, CZxDatabaseConnectionInfo* pDestination);
    // A click on an element's check box (mouse or Space). An object that cannot be indexed is
    // not checked again: the user is told why (a box over hParent) and nothing changes.
    // Otherwise the element toggles, the tree refreshes and the changed items are drawn.
    // FALSE when refused.
    BOOL ClickCheck(CPmxStepConfigTreeElement& element, HWND hParent);
    // Recomputes every element from the structure and draws the changed items, after a click
    // or an edit of the structure.
    void RefreshTree();
    // Gives the element's children their items, when it opens.
    void InsertChildren(CPmxStepConfigTreeElement& element);
    // Opens every ancestor of the element, from the top, so that it has an item to select.
    void InsertAncestors(CPmxStepConfigTreeElement& element);
    // The first element, in tree order, whose own object carries a structure error and which
    // the run takes (not unchecked, nor under an unchecked one): what the rolled-up codes point
    // to. Null when no checked object has an error.
    CPmxStepConfigTreeElement* FindFirstError() const;

    // The database element and the opened tables element under root; the tables element is
    // returned for the caller's tables.
    static CPmxStepConfigTreeElement& AddDatabase(CPmxStepConfigTreeElement& root, CZxDatabaseInfo* pDatabase,
                                                  const CString& strName);
    // The synchronization history's own table, which a conversion never takes.
    static BOOL IsHistoryTable(const CZxTableInfo& table);

private:
    void AddTable(CPmxStepConfigTreeElement& tables, CZxTableInfo& table);
    // Draws the modified elements; an object deselected on the way refreshes the tree again.
    void Redraw();

    CPmxStepConfigTreeElement m_root;
    // Deselected at loading and kept so: no click selects what the tree does not show.
    std::vector<CZxTableInfo*> m_hiddenTables;
    IPmxStepConfigTreeView* m_pView = nullptr;
    BOOL m_bLoading = FALSE;
    int m_nSrcKind = 0;
};
