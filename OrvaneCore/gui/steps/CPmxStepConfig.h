#pragma once
#include <memory>
#include <vector>

#include "CPmxStepConfigTreeElement.h"
#include "CPmxWizardStep.h"

class CZxDatabaseConnectionInfo;
class CZxDatabaseInfo;

// The step where the user inspects and edits the target structure before the run: the tree of
// the database, its tables and each table's fields, indexes and foreign keys, the configuration
// dialog of the element in hand beside it and the warnings pane below. The step works on private
// copies of the session's structures, made afresh at each activation, and hands the edited
// target back to the settings when it is left, so the settings never hold a half-made edit and
// leaving either way keeps the edits. Next refuses while a checked object carries a structure
// error; validated in passing (a jump over the step, Load-and-run) it judges the settings' own
// target, since its tree may be stale or empty then.
// The tree's logic, the warnings pane and the configuration dialogs' base are reached through a
// few functions only (LoadTree, RootCode, EvaluateTarget, ClickCheck, UpdateWarning, and the
// dialog's CreateConfigDialog, SaveDialogChanges and LoadDialogElement), so that each plugs in
// at one place.
class CPmxStepConfig : public CPmxWizardStep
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
    void RefreshTree();
    // Selects the element's item (null: the database's); the view follows.
    void SelectElement(CPmxStepConfigTreeElement* pElement);
    int GetThreadsCount() const;
    int GetChunkSizeMax() const;
    void SetChunkSizeMax(int nChunkSizeMax);

    // The tree the view shows; the root itself is not shown, its first child is the database.
    CPmxStepConfigTreeElement& GetRoot() { return m_root; }
    CPmxStepConfigTreeElement* GetDatabaseElement() const { return m_root.GetChild(0); }
    // The element in hand; null before the tree is loaded.
    CPmxStepConfigTreeElement* GetElement() const { return m_pElement; }
    // The configuration dialog of an element type (1 to 9), null for another; the one shown now.
    CPmxDialog* GetDialog(int nType) const;
    CPmxDialog* GetShownDialog() const { return m_pShownDialog; }
    // The working copies; null while the settings hold no such structure or description.
    CZxDatabaseInfo* GetSourceCopy() const { return m_pSource.get(); }
    CZxDatabaseInfo* GetTargetCopy() const { return m_pTarget.get(); }
    CZxDatabaseInfo* GetDestinationCopy() const { return m_pDestination.get(); }
    CZxDatabaseConnectionInfo* GetDestinationInfoCopy() const { return m_pDestinationInfo.get(); }
    // The source kind the tree shows the fields' types for.
    int GetSourceKind() const { return m_nSourceKind; }

protected:
    // The dialog of an element type. Until the configuration dialogs land, a plain page of the
    // type's template stands where the dialogs' base goes.
    virtual std::unique_ptr<CPmxDialog> CreateConfigDialog(int nType);
    // The dialog takes what the user typed; FALSE refuses (with bFromDialog it says why). The
    // plain pages hold nothing pending.
    virtual BOOL SaveDialogChanges(CPmxDialog& dialog, BOOL bFromDialog);
    // The dialog shows the element (null: none, so nothing reaches a freed object).
    virtual void LoadDialogElement(CPmxDialog& dialog, CPmxStepConfigTreeElement* pElement);

private:
    void CreateDialogs();
    // Forgets the element in hand and the shown dialog's element, before the objects go.
    void ClearElement();
    void MakeCopies();
    // Flags a side's settings' description whose triggers were written by an older version.
    void CheckTriggers(const CZxDatabaseInfo* pStructure, CZxDatabaseConnectionInfo* pInfo);
    // Whether the wizard shows this step now: its tree then stands for the target.
    BOOL IsCurrentStep() const;
    // The tree of the target, as the step shows it, rolled up; the description names the
    // database, the source kind decides whether the fields' mapping is reset.
    static void LoadTree(CPmxStepConfigTreeElement& root, CZxDatabaseInfo* pTarget,
                         const CZxDatabaseConnectionInfo* pDestinationInfo, int nSourceKind);
    // The database element's correctness code (1 to 100: a checked object carries an error).
    static int RootCode(const CPmxStepConfigTreeElement& root);
    // The settings' target judged as the tree would show it, on a copy: its root code.
    int EvaluateTarget() const;
    // The states recomputed from the structure; the view shows the changed items again.
    void RedrawTree();
    // The warnings pane speaks for the element in hand.
    void UpdateWarning();
    BOOL SaveShownDialog();

    CPmxStepConfigTreeElement m_root{0};
    int m_nSourceKind = 0;
    std::unique_ptr<CZxDatabaseInfo> m_pSource;
    std::unique_ptr<CZxDatabaseInfo> m_pTarget;
    std::unique_ptr<CZxDatabaseInfo> m_pDestination;
    std::unique_ptr<CZxDatabaseConnectionInfo> m_pDestinationInfo;
    // By element type less one.
    std::vector<std::unique_ptr<CPmxDialog>> m_dialogs;
    CPmxDialog* m_pShownDialog = nullptr;
    CPmxStepConfigTreeElement* m_pElement = nullptr;
};
