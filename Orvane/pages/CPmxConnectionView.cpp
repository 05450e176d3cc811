#include "CPmxConnectionView.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "gui/pages/CPmxConnection.h"
#include "gui/base/CPmxControlState.h"
#include "base/CPmxQtText.h"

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

QComboBox* CPmxConnectionView::MakeEditable(UINT nId, QComboBox* pCombo)
{
    pCombo->setEditable(true);
    pCombo->setInsertPolicy(QComboBox::NoInsert);
    connect(pCombo, &QComboBox::editTextChanged, this, [this, nId](const QString& strText) {
        Guard([&] {
            m_page.StoreText(nId, CPmxQtText::FromQt(strText));
            m_page.OnEditChange(nId);
        });
    });
    return pCombo;
}

void CPmxConnectionView::Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state)
{
    CPmxDialogView::Refresh(nId, pWidget, state);
    auto* pCombo = qobject_cast<QComboBox*>(pWidget);
    if (pCombo == nullptr || !pCombo->isEditable())
        return;
    {
        const QSignalBlocker blocker(pCombo);
        const QString strText = CPmxQtText::ToQt(state.m_strText);
        if (pCombo->currentText() != strText)
            pCombo->setEditText(strText);
    }
    if (m_page.TakeDropDown(nId))
        pCombo->showPopup();
}
