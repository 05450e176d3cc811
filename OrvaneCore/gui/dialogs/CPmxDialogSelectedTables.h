#pragma once
#include <vector>

#include "gui/config/CPmxConfigDialog.h"
#include "gui/config/CPmxStepConfigTreeElement.h"

class CZxDatabaseConnectionInfo;
class CZxDatabaseInfo;
class CZxTableInfo;

// The modal choice of the tables to convert, shown by the Source step over the quick structure
// (the source's table list) before the whole structure is read. The checks go straight into the
// quick structure's tables: after IDOK the step records the selected ones as the description's
// selected tables (SetSelectedTables with source names); IDCANCEL leaves the step where it is.
// A session's target, when there is one, preselects: a table it knows keeps the session's
// choice, a new one follows the session's automatic structure update. Tables the user must
// never convert (the synchronization history, PostgreSQL's spatial catalogue) are deselected and
// not shown, and stay so whatever is clicked. OK with no table checked is refused, since an
// empty selection means every table to the structure reader. As a configuration dialog it
// edits no element: the checks are written as they are clicked, so nothing is ever pending.
class CPmxDialogSelectedTables : public CPmxConfigDialog
{
public:
    static constexpr UINT IDD = 6409;
    static constexpr UINT IDC_TREE = 501;
    static constexpr UINT IDC_TABLE_COUNT = 2902;
    static constexpr UINT IDC_CHECKED_COUNT = 2903;

    // pConnectionInfo names the database element; pTarget may be null (no session's target yet).
    // Nothing is owned.
    CPmxDialogSelectedTables(CZxDatabaseConnectionInfo* pConnectionInfo, CZxDatabaseInfo* pDatabase,
                             CZxDatabaseInfo* pTarget, CPmxDialog* pParent);

    // The tree the view shows; the root is not shown itself.
    CPmxStepConfigTreeElement& GetRoot() { return m_root; }
    // A click on an element's check box (mouse or Space). FALSE when refused or not changed.
    BOOL ClickCheck(CPmxStepConfigTreeElement& element);
    // The table elements that are not unchecked; 0 while the tables element is unchecked.
    int GetCheckedCount() const;

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void LoadTree();
    // A table the user never converts, by its source name and the structure's kind.
    BOOL IsHidden(const CZxTableInfo& table) const;
    void Preselect(CZxTableInfo& table) const;
    // States recomputed from the structure, the modified items shown again.
    void RefreshTree();
    void ShowCheckedCount();
    CPmxStepConfigTreeElement* GetTablesElement() const;

    CZxDatabaseConnectionInfo* m_pConnectionInfo;
    CZxDatabaseInfo* m_pDatabase;
    CZxDatabaseInfo* m_pTarget;
    CPmxStepConfigTreeElement m_root{CPmxStepConfigTreeElement::OWNER_SELECTED_TABLES};
    // Deselected at loading and kept so: a click on the database selects every table of it.
    std::vector<CZxTableInfo*> m_hiddenTables;
};
