/*
 * Builds the wizard's form once in the constructor and then follows the wizard through
 * OnControlChanged. A notification with id 0 stands for the whole form: the missing step buttons
 * are made, the current step's page and header are shown, and the tab chain is rebuilt, in that
 * order. Buttons are bound to the wizard's control ids, and the tab order finds them again by
 * those ids.
 */
#include "CPmxWizardView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>

#include "base/CPmxLayout.h"
#include "gui/wizard/CPmxWizard.h"
#include "CPmxWizardHeaderWidget.h"
#include "gui/wizard/CPmxWizardStep.h"

namespace
{
// The navigation column and the buttons keep the sizes the wizard was drawn with.
constexpr int kNavigationWidth = 152;
constexpr int kButtonWidth = 76;

QFrame* MakeLine(QWidget* pParent, QFrame::Shape nShape)
{
    auto* pLine = new QFrame(pParent);
    pLine->setFrameShape(nShape);
    pLine->setFrameShadow(QFrame::Sunken);
    return pLine;
}
} // namespace

CPmxWizardView::CPmxWizardView(CPmxWizard& wizard, QWidget* pParent)
    : CPmxDialogView(wizard, pParent, true), m_wizard(wizard), m_pHeader(new CPmxWizardHeaderWidget(this)),
      m_pStepButtons(new QVBoxLayout), m_pPages(new QStackedWidget(this)), m_pEmptyPage(new QWidget(this))
{
    // Added first, the empty page becomes the stack's current one, so pages placed later stay
    // hidden until ShowCurrentStep picks them.
    m_pPages->addWidget(m_pEmptyPage);

    auto* pNavigation = new QVBoxLayout;
    pNavigation->setContentsMargins(8, 8, 8, 0);
    pNavigation->addLayout(m_pStepButtons);
    // The stretch stays below the nested button layout, so buttons appended later still gather at
    // the top.
    pNavigation->addStretch(1);
    m_pStepButtons->setSpacing(4);

    auto* pBody = new QHBoxLayout;
    pBody->setContentsMargins(0, 10, 8, 0);
    pBody->setSpacing(10);
    pBody->addLayout(pNavigation);
    pBody->addWidget(MakeLine(this, QFrame::VLine));
    pBody->addWidget(m_pPages, 1);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(m_pHeader);
    pLayout->addWidget(MakeLine(this, QFrame::HLine));
    pLayout->addLayout(pBody, 1);
    pLayout->addWidget(MakeCommandRow());
}

// The stretch takes the spare width: About and Settings stay at the left, the other four at the
// right. The width is a minimum, so a longer caption can widen its button.
QWidget* CPmxWizardView::MakeCommandRow()
{
    auto* pRow = new QWidget(this);
    auto* pLayout = new QHBoxLayout(pRow);
    pLayout->setContentsMargins(8, 8, 8, 7);
    CPmxLayout row(*this, pLayout, pRow);
    auto addButton = [&](UINT nId) { row.Add<QPushButton>(nId)->setMinimumWidth(kButtonWidth); };
    addButton(CPmxWizard::IDC_ABOUT);
    addButton(CPmxWizard::IDC_SETTINGS);
    row.AddStretch(1);
    addButton(CPmxWizard::IDC_BACK);
    addButton(CPmxWizard::IDC_NEXT);
    row.AddSpacing(14);
    addButton(CPmxWizard::IDC_CANCEL);
    row.AddSpacing(14);
    addButton(CPmxWizard::IDC_HELP);
    return pRow;
}

void CPmxWizardView::EnsureStepButtons()
{
    // Only the shortfall is made: with 3 buttons and 5 steps, indexes 3 and 4 are added. A falling
    // step count removes none.
    for (; m_nStepButtons < m_wizard.GetStepCount(); ++m_nStepButtons)
    {
        auto* pButton = new QPushButton(this);
        pButton->setFlat(true);
        pButton->setFixedWidth(kNavigationWidth);
        pButton->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
        Bind(CPmxWizard::IDC_FIRST_STEP + m_nStepButtons, pButton);
        m_pStepButtons->addWidget(pButton);
    }
}

void CPmxWizardView::OrderTabs()
{
    // Reading order: the steps' column, the page, then the command row from left to right.
    QList<QWidget*> chain;
    for (int i = 0; i < m_nStepButtons; ++i)
        chain << FindControl(CPmxWizard::IDC_FIRST_STEP + i);
    // The search is recursive and covers the pages of all steps placed so far, not just the
    // current one.
    for (QWidget* pChild : m_pPages->findChildren<QWidget*>())
    {
        // A combo's list is a window of its own, outside the chain.
        if (pChild->window() == window() && (pChild->focusPolicy() & Qt::TabFocus) != 0)
            chain << pChild;
    }
    for (UINT nId : {CPmxWizard::IDC_ABOUT, CPmxWizard::IDC_SETTINGS, CPmxWizard::IDC_BACK, CPmxWizard::IDC_NEXT,
                     CPmxWizard::IDC_CANCEL, CPmxWizard::IDC_HELP})
        chain << FindControl(nId);
    SetTabChain(chain);
}

// The stack becomes the page's parent, which is how OrderTabs reaches the controls on it.
void CPmxWizardView::PlaceChild(CPmxDialogView* pChild)
{
    m_pPages->addWidget(pChild);
}

void CPmxWizardView::ShowCurrentStep()
{
    // Both a missing step and a step without a child view end at the empty page; the header is
    // refreshed either way.
    CPmxWizardStep* pStep = m_wizard.GetStep(m_wizard.GetCurrentIndex());
    CPmxDialogView* pPage = pStep != nullptr ? FindChildView(*pStep) : nullptr;
    m_pPages->setCurrentWidget(pPage != nullptr ? static_cast<QWidget*>(pPage) : m_pEmptyPage);
    m_pHeader->Show(m_wizard.GetHeader());
}

void CPmxWizardView::OnControlChanged(UINT nId)
{
    if (nId == 0)
    {
        // Must come before OrderTabs, which looks up a button for each index below m_nStepButtons.
        EnsureStepButtons();
        ShowCurrentStep();
        OrderTabs();
    }
    CPmxDialogView::OnControlChanged(nId);
}
