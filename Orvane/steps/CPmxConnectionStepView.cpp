#include "CPmxConnectionStepView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "CPmxConnection.h"
#include "CPmxConnectionStep.h"

CPmxConnectionStepView::CPmxConnectionStepView(CPmxConnectionStep& step, QWidget* pParent, const QString& strKindLabel,
                                               UINT nSelectionBoxId)
    : CPmxDialogView(step, pParent, true), m_step(step), m_pPages(new QStackedWidget(this)), m_pEmptyPage(new QWidget(this)),
      m_nSelectionBoxId(nSelectionBoxId)
{
    auto* pKind = new QComboBox(this);
    auto* pLabel = new QLabel(strKindLabel, this);
    pLabel->setBuddy(pKind);
    Bind(step.GetKindComboID(), pKind);

    auto* pKindRow = new QHBoxLayout;
    pKindRow->addWidget(pLabel);
    pKindRow->addWidget(pKind, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addLayout(pKindRow);
    m_pPages->addWidget(m_pEmptyPage);
    pLayout->addWidget(m_pPages, 1);
    if (nSelectionBoxId != 0)
    {
        // It only shows whether the tables were chosen: greyed, so it needs no mnemonic.
        auto* pSelection = new QCheckBox(tr("Tables chosen for this session"), this);
        Bind(nSelectionBoxId, pSelection);
        pLayout->addWidget(pSelection);
    }
}

void CPmxConnectionStepView::PlaceChild(CPmxDialogView* pChild)
{
    m_pPages->addWidget(pChild);
}

void CPmxConnectionStepView::Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state)
{
    CPmxDialogView::Refresh(nId, pWidget, state);
    if (nId == m_nSelectionBoxId)
        pWidget->setEnabled(false);
}

void CPmxConnectionStepView::ShowChosenPage()
{
    CPmxConnection* pPage = m_step.GetShownPage();
    CPmxDialogView* pView = pPage != nullptr ? FindChildView(*pPage) : nullptr;
    m_pPages->setCurrentWidget(pView != nullptr ? static_cast<QWidget*>(pView) : m_pEmptyPage);
}

void CPmxConnectionStepView::OnControlChanged(UINT nId)
{
    CPmxDialogView::OnControlChanged(nId);
    if (nId == 0 || nId == m_step.GetKindComboID())
        ShowChosenPage();
}
