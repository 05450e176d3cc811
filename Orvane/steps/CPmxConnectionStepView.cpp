/*
 * Builds the form shared by the Source and Destination steps: a combo of kinds above a stack that
 * holds one empty page and the child views. The constructor lays these out and PlaceChild adds the
 * child views to the stack. When OnControlChanged reports the combo or id 0, the stack turns to
 * the view of the page the step names as shown.
 */
#include "CPmxConnectionStepView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/pages/CPmxConnection.h"
#include "gui/steps/CPmxConnectionStep.h"
#include "base/CPmxLayout.h"

CPmxConnectionStepView::CPmxConnectionStepView(CPmxConnectionStep& step, QWidget* pParent, const QString& strKindLabel,
                                               UINT nSelectionBoxId)
    : CPmxDialogView(step, pParent, true), m_step(step), m_pPages(new QStackedWidget(this)), m_pEmptyPage(new QWidget(this)),
      m_nSelectionBoxId(nSelectionBoxId)
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    CPmxLayout form(*this, pLayout);
    CPmxLayout kind = form.AddRow();
    auto* pLabel = new QLabel(strKindLabel, this);
    kind.Place(pLabel);
    pLabel->setBuddy(kind.AddPlaced<QComboBox>({1}, step.GetKindComboID()));
    // Added first, so it stays the current page until ShowChosenPage picks another; adding later
    // pages does not change the current one.
    m_pPages->addWidget(m_pEmptyPage);
    form.Place(m_pPages, CPmxLayout::CSlot{1});
    // It only shows whether the tables were chosen: greyed, so it needs no mnemonic.
    if (nSelectionBoxId != 0)
        form.Add<QCheckBox>(nSelectionBoxId, tr("Tables chosen for this session"));
}

void CPmxConnectionStepView::PlaceChild(CPmxDialogView* pChild)
{
    m_pPages->addWidget(pChild);
}

void CPmxConnectionStepView::Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state)
{
    // The base call must come first: whatever enabled state it sets, the box ends up greyed.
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
