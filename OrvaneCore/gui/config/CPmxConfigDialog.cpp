/*
 * Base of the dialogs that edit one element of the configuration tree. LoadElement sets the
 * element and its structures, and from then on the view's events pass through here to the
 * OnElement hooks, which derived dialogs override. Each hook is reached only while
 * HasEditableElement holds, so an override may rely on GetEditedObject not being null.
 */
#include "CPmxConfigDialog.h"

#include "CPmxStepConfigTreeElement.h"
#include "CZxObjectInfo.h"
#include "IPmxConfigHost.h"

CPmxConfigDialog::CPmxConfigDialog(UINT nIDTemplate, CPmxDialog* pParent) : CPmxDialog(nIDTemplate, pParent)
{
}

// False without an element, without an object behind it, or when the object's database type is
// DB_UNKNOWN.
BOOL CPmxConfigDialog::HasEditableElement() const
{
    const CZxObjectInfo* pObject = GetEditedObject();
    return pObject != nullptr && pObject->GetDBType() != DB_UNKNOWN;
}

CZxObjectInfo* CPmxConfigDialog::GetEditedObject() const
{
    return m_pElement != nullptr ? m_pElement->GetObject() : nullptr;
}

// With nothing to edit there is nothing to save, which counts as success. A call made while a save
// is still running returns FALSE and does not start a second one.
BOOL CPmxConfigDialog::SaveChanges(BOOL bFromDialog)
{
    if (!HasEditableElement())
        return TRUE;
    if (m_bSaving)
        return FALSE;
    m_bSaving = TRUE;
    // Clears the flag however the method is left, also when OnSaveChanges throws; otherwise each
    // later save would be refused.
    struct CSavingEnd
    {
        BOOL& bSaving;
        ~CSavingEnd() { bSaving = FALSE; }
    } end{m_bSaving};
    return OnSaveChanges(bFromDialog);
}

void CPmxConfigDialog::LoadElement(CPmxStepConfigTreeElement* pElement, CZxDatabaseInfo* pSourceStructure,
                                   CZxDatabaseInfo* pDestinationStructure)
{
    // Set before the check below, which reads the new element.
    m_pElement = pElement;
    m_pSourceStructure = pSourceStructure;
    m_pDestinationStructure = pDestinationStructure;
    m_bModified = 0;
    if (HasEditableElement())
        OnLoadElement();
}

void CPmxConfigDialog::ApplyChanges()
{
    if (HasEditableElement())
        OnApplyChanges();
}

void CPmxConfigDialog::OnCommand(UINT nId)
{
    // OK and Cancel must work even with no element loaded.
    if (nId == IDOK || nId == IDCANCEL)
        CPmxDialog::OnCommand(nId);
    else if (HasEditableElement())
        OnElementCommand(nId);
}

void CPmxConfigDialog::OnSelChange(UINT nId)
{
    if (HasEditableElement())
        OnElementSelChange(nId);
}

void CPmxConfigDialog::OnEditChange(UINT nId)
{
    if (HasEditableElement())
        OnElementEditChange(nId);
}

void CPmxConfigDialog::OnKillFocus(UINT nId)
{
    if (HasEditableElement())
        OnElementKillFocus(nId);
}

void CPmxConfigDialog::OnTimer(UINT nEvent)
{
    if (HasEditableElement())
        OnElementTimer(nEvent);
}

BOOL CPmxConfigDialog::PreTranslateKey(int nKey)
{
    return HasEditableElement() ? PreTranslateElementKey(nKey) : FALSE;
}

void CPmxConfigDialog::RefreshTree()
{
    if (m_pHost != nullptr)
        m_pHost->RefreshTree();
}

void CPmxConfigDialog::SelectElement(CPmxStepConfigTreeElement* pElement)
{
    if (m_pHost != nullptr)
        m_pHost->SelectElement(pElement);
}

BOOL CPmxConfigDialog::OnSaveChanges(BOOL)
{
    return TRUE;
}

void CPmxConfigDialog::OnLoadElement()
{
}

void CPmxConfigDialog::OnApplyChanges()
{
}

void CPmxConfigDialog::OnElementCommand(UINT)
{
}

void CPmxConfigDialog::OnElementSelChange(UINT)
{
}

void CPmxConfigDialog::OnElementEditChange(UINT)
{
}

void CPmxConfigDialog::OnElementKillFocus(UINT)
{
}

void CPmxConfigDialog::OnElementTimer(UINT)
{
}

BOOL CPmxConfigDialog::PreTranslateElementKey(int)
{
    return FALSE;
}
