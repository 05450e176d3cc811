/*
 * Gives connection pages a layout flush with their container and, once the base class has
 * refreshed a control, opens its list when the logic wants that.
 */
#include "CPmxConnectionView.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "gui/pages/CPmxConnection.h"
#include "gui/base/CPmxControlState.h"

CPmxConnectionView::CPmxConnectionView(CPmxConnection& page, QWidget* pParent)
    : CPmxDialogView(page, pParent, true), m_page(page)
{
}

QVBoxLayout* CPmxConnectionView::MakePageLayout()
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, pLayout->contentsMargins().top(), 0, 0);
    return pLayout;
}

void CPmxConnectionView::Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state)
{
    CPmxDialogView::Refresh(nId, pWidget, state);
    auto* pCombo = qobject_cast<QComboBox*>(pWidget);
    // Only an editable combo box gets as far as TakeDropDown; for other controls the page is not
    // asked.
    if (pCombo != nullptr && pCombo->isEditable() && m_page.TakeDropDown(nId))
        pCombo->showPopup();
}
