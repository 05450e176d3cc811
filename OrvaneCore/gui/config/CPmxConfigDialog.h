#pragma once
#include "gui/base/CPmxDialog.h"

class CPmxStepConfigTreeElement;
class CZxDatabaseInfo;
class CZxObjectInfo;
class IPmxConfigHost;

// The base of every dialog that edits one element of the structure tree beside it: the step
// keeps one instance per element type and loads each selected element into it again. The
// protocol is three operations: LoadElement (take the element, fill the controls), SaveChanges
// (validate and keep pending edits; FALSE keeps the user in the dialog) and ApplyChanges (write
// the controls into the element's object, then ask the host to refresh). An element without an
// object of a known kind (a group, or nothing loaded yet) is nothing to edit: then no operation
// and no control handler reaches the derived dialog, which overrides the On* hooks below and so
// never checks this itself. OK and Cancel stay the dialog's way out whatever is loaded. The
// element and both structures are the step's; the dialog owns none of them.
class CPmxConfigDialog : public CPmxDialog
{
public:
    CPmxConfigDialog(UINT nIDTemplate, CPmxDialog* pParent);

    // TRUE when leaving is allowed (always, with nothing to edit). A call made while an earlier
    // one is still asking the user (a focus leaving the field under its message box) waits for
    // that answer: it changes nothing and answers FALSE.
    BOOL SaveChanges(BOOL bFromDialog);
    // Takes the element and the structures beside it (any may be null, which empties the
    // dialog) and clears the modified flag; the controls are filled when there is an object.
    void LoadElement(CPmxStepConfigTreeElement* pElement, CZxDatabaseInfo* pSourceStructure,
                     CZxDatabaseInfo* pDestinationStructure);
    void ApplyChanges();

    void SetHost(IPmxConfigHost* pHost) { m_pHost = pHost; }

    CPmxStepConfigTreeElement* GetElement() const { return m_pElement; }
    CZxDatabaseInfo* GetSourceStructure() const { return m_pSourceStructure; }
    CZxDatabaseInfo* GetDestinationStructure() const { return m_pDestinationStructure; }
    int GetModified() const { return m_bModified; }

    // The control handlers, shut while there is nothing to edit.
    void OnCommand(UINT nId) final;
    void OnSelChange(UINT nId) final;
    void OnEditChange(UINT nId) final;
    void OnKillFocus(UINT nId) final;
    void OnTimer(UINT nEvent) final;
    BOOL PreTranslateKey(int nKey) final;

protected:
    // An element is loaded, its edited object exists, and the object's kind is known.
    BOOL HasEditableElement() const;
    // What the dialog edits: the element's object; a group's dialog answers the object the group
    // stands under.
    virtual CZxObjectInfo* GetEditedObject() const;

    void SetModified(int bModified) { m_bModified = bModified; }
    // The host's services; nothing without a host.
    void RefreshTree();
    void SelectElement(CPmxStepConfigTreeElement* pElement);

    // The derived dialogs' parts, reached only with an editable element.
    virtual BOOL OnSaveChanges(BOOL bFromDialog);
    virtual void OnLoadElement();
    virtual void OnApplyChanges();
    virtual void OnElementCommand(UINT nId);
    virtual void OnElementSelChange(UINT nId);
    virtual void OnElementEditChange(UINT nId);
    virtual void OnElementKillFocus(UINT nId);
    virtual void OnElementTimer(UINT nEvent);
    virtual BOOL PreTranslateElementKey(int nKey);

private:
    CPmxStepConfigTreeElement* m_pElement = nullptr;
    CZxDatabaseInfo* m_pSourceStructure = nullptr;
    CZxDatabaseInfo* m_pDestinationStructure = nullptr;
    int m_bModified = 0;
    BOOL m_bSaving = FALSE;
    IPmxConfigHost* m_pHost = nullptr;
};
