#pragma once
#include <memory>
#include <vector>

#include "gui/config/CPmxConfigDialog.h"
#include "gui/config/CPmxMachineProcessorCount.h"
#include "gui/dialogs/CPmxEditNamePrompt.h"
#include "gui/config/CPmxStepConfigTree.h"
#include "gui/config/CPmxWarning.h"
#include "gui/wizard/CPmxWizardStep.h"
#include "gui/config/IPmxConfigHost.h"
#include "gui/config/IPmxTableOptionsHost.h"

class CZxDatabaseConnectionInfo;
class CZxDatabaseInfo;

// The step where the user inspects and edits the target structure before the run: the tree of
// the database, its tables and each table's fields, indexes and foreign keys, the configuration
// dialog of the element in hand beside it and the warnings pane below. The step works on private
// copies of the session's structures, made afresh at each activation, and hands the edited
// target back to the settings when it is left, so the settings never hold a half-made edit and
// leaving either way keeps the edits. Next refuses while a checked object carries a structure
// error, names the first one and selects it in the tree, which stays open as the user left it;
// validated in passing (a jump over the step, Load-and-run) it judges the settings' own target,
// since its tree may be stale or empty then, and the tree it then shows opens on that object.
// The tree's logic keeps the elements and their click rules; the view's model is the tree's
// widget. The dialogs are reached through CreateConfigDialog, SaveDialogChanges and
// LoadDialogElement only, so that a test puts its own dialogs in their place.
class CPmxStepConfig : public CPmxWizardStep, public IPmxConfigHost, public IPmxTableOptionsHost
{
public:
    enum
    {
        IDD = 500,
        IDC_TREE = 501,
        IDC_WARNING = 502,
        IDB_HEADER = 6205,
    };
    // The element types: database, tables, table, fields, field, indexes, index, foreign keys,
    // foreign key.
    static constexpr int kTypeCount = 9;

    CPmxStepConfig(CPmxSettings* pSettings, CPmxDialog* pParent);
    ~CPmxStepConfig() override;

    // The configuration dialog's template of an element type (1 to 9); 0 for another.
    static UINT GetDialogTemplate(int nType);

    BOOL OnInitDialog() override;
    CString GetCaption() override;
    UINT GetHeaderBitmapID() override;
    void GetHeaderText(UINT* pnTitleId, UINT* pnDescriptionId) override;
    UINT GetHelpContextID() override;
    void OnActivate() override;
    BOOL OnNext(BOOL bInteractive) override;
    // The shown dialog takes what the user typed first; its refusal keeps the user on the step.
    BOOL CanLeave() override;
    void OnDeactivate() override;
    // The edited target goes to the settings as leaving hands it; the step keeps its copies.
    BOOL StoreEdits() override;

    // --- the tree's notifications
    // The user moves the selection: the shown dialog takes its edits first; FALSE keeps the
    // selection (the dialog has said why).
    BOOL CanLeaveElement(CPmxStepConfigTreeElement* pElement);
    // The selection moved: the dialog of the element's type shows it, the pane speaks for it.
    void ShowElement(CPmxStepConfigTreeElement* pElement);
    // A click on an element's check box (mouse or Space); FALSE when refused or not changed.
    BOOL ClickCheck(CPmxStepConfigTreeElement& element);

    // --- the services the configuration dialogs call
    // After a change of the structure: the codes, states and names again, the pane too.
    void RefreshTree() override;
    // Selects the element's item (null: the database's), opening its ancestors first; the view
    // follows.
    void SelectElement(CPmxStepConfigTreeElement* pElement) override;
    int GetThreadsCount() const override;
    int GetChunkSizeMax() const override;
    void SetChunkSizeMax(int nChunkSizeMax) override;
    BOOL IsScriptDestination() const override;
    std::unique_ptr<IPmxPreviewRequests> MakePreviewRequests(const CString& strTable) override;
    // The machine's processors, which a threads count of -1 stands for.
    int GetProcessorCount() const override;
    // The rename prompt of the database options dialog's name clean-up.
    IPmxRenamePromptPort& GetRenamePrompt() { return m_renamePrompt; }

    // The tree the view shows; its root itself is not shown, its first child is the database.
    CPmxStepConfigTree& GetTree() { return m_tree; }
    CPmxStepConfigTreeElement* GetDatabaseElement() const { return m_tree.GetFirstElement(); }
    // The warnings pane's logic, speaking for the element in hand.
    CPmxWarning& GetWarning() { return m_warning; }
    // The element in hand; null before the tree is loaded.
    CPmxStepConfigTreeElement* GetElement() const { return m_pElement; }
    // The configuration dialog of an element type (1 to 9), null for another; the one shown now.
    CPmxConfigDialog* GetDialog(int nType) const;
    CPmxConfigDialog* GetShownDialog() const { return m_pShownDialog; }
    // The working copies; null while the settings hold no such structure or description.
    CZxDatabaseInfo* GetSourceCopy() const { return m_pSource.get(); }
    CZxDatabaseInfo* GetTargetCopy() const { return m_pTarget.get(); }
    CZxDatabaseInfo* GetDestinationCopy() const { return m_pDestination.get(); }
    CZxDatabaseConnectionInfo* GetDestinationInfoCopy() const { return m_pDestinationInfo.get(); }
    // The source kind the tree shows the fields' types for.
    int GetSourceKind() const { return m_tree.GetSrcKind(); }

protected:
    // The dialog of an element type, made by its entry in the table of dialogs; a type without
    // a dialog of its own gets an empty page of the base.
    virtual std::unique_ptr<CPmxConfigDialog> CreateConfigDialog(int nType);
    // The dialog takes what the user typed; FALSE refuses (with bFromDialog it says why).
    virtual BOOL SaveDialogChanges(CPmxConfigDialog& dialog, BOOL bFromDialog);
    // The dialog shows the element beside the source and destination copies (null: none, so
    // nothing reaches a freed object).
    virtual void LoadDialogElement(CPmxConfigDialog& dialog, CPmxStepConfigTreeElement* pElement);

private:
    CPmxMachineProcessorCount m_processors;
    CPmxEditNamePrompt m_renamePrompt;
    void CreateDialogs();
    // Forgets the element in hand and the shown dialog's element, before the objects go.
    void ClearElement();
    void MakeCopies();
    // Flags a side's settings' description whose triggers were written by an older version.
    void CheckTriggers(const CZxDatabaseInfo* pStructure, CZxDatabaseConnectionInfo* pInfo);
    // Next refused while the step shows: the first checked object in error is selected, the tree
    // kept as the user opened it, and the box names the object and what is wrong with it.
    void RefuseNext(CPmxStepConfigTreeElement& error, BOOL bInteractive);
    // The object of the element as the refusal names it: its kind, its name and its table's.
    static CString DescribeObject(const CPmxStepConfigTreeElement& element);
    // The tree of the target, as the step shows it, rolled up; the description names the
    // database, the source kind decides whether the fields' mapping is reset.
    static void LoadTree(CPmxStepConfigTree& tree, CZxDatabaseInfo* pTarget,
                         CZxDatabaseConnectionInfo* pDestinationInfo, int nSourceKind);
    // The database element's rolled-up code (1 to 100: a checked object carries an error).
    static int RootCode(const CPmxStepConfigTree& tree);
    // The settings' target judged as the tree would show it, on a copy: its root code.
    int EvaluateTarget() const;
    // The states recomputed from the structure; the view shows the changed items again.
    void RedrawTree();
    // The warnings pane speaks for the element in hand.
    void UpdateWarning();
    BOOL SaveShownDialog();

    CPmxStepConfigTree m_tree;
    CPmxWarning m_warning;
    std::unique_ptr<CZxDatabaseInfo> m_pSource;
    std::unique_ptr<CZxDatabaseInfo> m_pTarget;
    std::unique_ptr<CZxDatabaseInfo> m_pDestination;
    std::unique_ptr<CZxDatabaseConnectionInfo> m_pDestinationInfo;
    // By element type less one.
    std::vector<std::unique_ptr<CPmxConfigDialog>> m_dialogs;
    CPmxConfigDialog* m_pShownDialog = nullptr;
    CPmxStepConfigTreeElement* m_pElement = nullptr;
    // The wizard shows the step again after its refusal: the tree and the element in hand stay.
    BOOL m_bKeepTree = FALSE;
    // A jump over the step stopped here: the new tree opens on the first object in error.
    BOOL m_bShowFirstError = FALSE;
};
