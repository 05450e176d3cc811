/*
 * Fills the list by walking the group's children once per state, so the rows need no sorting and
 * keep the tree's order within a state. Each row stores its child's index under the group, and
 * SelectCurrentRow, reached by a double-click or Enter, turns that index back into the element the
 * host is to select.
 */
#include "CPmxConfigDialogElementList.h"

#include "CZxObjectInfo.h"
#include "OrvaneMessages.h"
#include "gui/config/CPmxStepConfigTreeElement.h"

namespace
{
using Element = CPmxStepConfigTreeElement;
using RowImage = CPmxConfigDialogElementList::RowImage;

// The passes of a load, in the order the rows stand.
constexpr RowImage kElementListPasses[] = {RowImage::ROW_ERROR, RowImage::ROW_WARNING, RowImage::ROW_CORRECT};
} // namespace

CPmxConfigDialogElementList::CPmxConfigDialogElementList(UINT nIDTemplate, UINT nListId, int nTitleId, CPmxDialog* pParent)
    : CPmxConfigDialog(nIDTemplate, pParent), m_nListId(nListId), m_nTitleId(nTitleId)
{
}

BOOL CPmxConfigDialogElementList::OnInitDialog()
{
    CPmxConfigDialog::OnInitDialog();
    // The list's text is its column's title.
    SetDlgItemText(m_nListId, OrvaneMessages::LoadString(m_nTitleId));
    return TRUE;
}

// Null without an element, or for one without a parent; both are tested because this may be asked
// while nothing is loaded.
CZxObjectInfo* CPmxConfigDialogElementList::GetEditedObject() const
{
    const Element* pElement = GetElement();
    const Element* pParent = pElement != nullptr ? pElement->GetParent() : nullptr;
    return pParent != nullptr ? pParent->GetObject() : nullptr;
}

// The error test comes first, so a code that answered to both tests would count as an error.
int CPmxConfigDialogElementList::ImageOf(int nCode)
{
    if (Element::IsError(nCode))
        return ROW_ERROR;
    return Element::IsWarning(nCode) ? ROW_WARNING : ROW_CORRECT;
}

void CPmxConfigDialogElementList::OnLoadElement()
{
    // The same dialog is loaded repeatedly, so rows of the previous group must go first.
    ResetContent(m_nListId);
    const Element& group = *GetElement();
    for (RowImage nPass : kElementListPasses)
    {
        // With child 0 correct, 1 in error, 2 unchecked and 3 with a warning, the rows carry 1, 3,
        // 0: a row's number is not its child's index.
        for (int i = 0; i < group.GetChildCount(); ++i)
        {
            CZxObjectInfo* pMember = group.GetChild(i)->GetObject();
            // What the user left out is not converted, so it needs no attention here.
            if (pMember == nullptr || !pMember->GetSelected() || ImageOf(pMember->GetCorrect()) != nPass)
                continue;
            AddItem(m_nListId, GetRowText(*pMember), i, nPass);
        }
    }
}

CString CPmxConfigDialogElementList::GetRowText(const CZxObjectInfo& member) const
{
    return member.GetName();
}

void CPmxConfigDialogElementList::OnElementCommand(UINT nId)
{
    if (nId == m_nListId)
        SelectCurrentRow();
}

BOOL CPmxConfigDialogElementList::PreTranslateElementKey(int nKey)
{
    if (nKey != VK_RETURN)
        return FALSE;
    SelectCurrentRow();
    // Enter counts as handled even when no row is selected.
    return TRUE;
}

void CPmxConfigDialogElementList::SelectCurrentRow()
{
    const CPmxControlState& list = GetControl(m_nListId);
    // An empty list or no current row selects nothing.
    if (list.m_nIndex < 0 || list.m_nIndex >= static_cast<int>(list.m_items.size()))
        return;
    const int nChild = static_cast<int>(list.m_items[list.m_nIndex].nData);
    if (Element* pChild = GetElement()->GetChild(nChild))
        SelectElement(pChild);
}
