/*
 * Shows the logic's pages as tabs above a row of buttons. A tab the user picks is stored in the
 * logic and reported through OnSelChange; Refresh brings back the logic's captions, enabled tabs
 * and selection through RefreshTabs, and PageOf supplies the widget for a tab that is new.
 */
#include "CWizardDialogView.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "base/CPmxLayout.h"
#include "base/CPmxQtText.h"
#include "gui/scheduler/CWizardDialog.h"

namespace
{
// The pages' room, as the task dialog's template gives it.
constexpr int kPageWidth = 510;
// A minimum for the whole tab widget; the window can still grow.
constexpr int kPageHeight = 320;
} // namespace

CWizardDialogView::CWizardDialogView(CWizardDialog& logic, QWidget* pParent) : CPmxDialogView(logic, pParent), m_dialog(logic)
{
    auto* pLayout = new QVBoxLayout(this);
    CPmxLayout form(*this, pLayout);
    m_pTabs = form.AddPlaced<QTabWidget>({1}, CWizardDialog::IDC_TABS);
    m_pTabs->setMinimumSize(kPageWidth, kPageHeight);
    connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int nIndex) {
        Guard([&] {
            // The index is stored before the notification, so OnSelChange already sees the new
            // tab.
            m_dialog.StoreCurSel(CWizardDialog::IDC_TABS, nIndex);
            m_dialog.OnSelChange(CWizardDialog::IDC_TABS);
        });
    });
    CPmxLayout buttons = form.AddRow();
    buttons.AddStretch(1);
    auto* pOK = buttons.Add<QPushButton>(CWizardDialog::IDC_OK, QStringLiteral("&OK"));
    buttons.Add<QPushButton>(IDCANCEL, QStringLiteral("&Cancel"));
    buttons.Add<QPushButton>(CWizardDialog::IDC_APPLY, QStringLiteral("&Apply"));
    // Enter anywhere on a page is OK.
    pOK->setAutoDefault(true);
    pOK->setDefault(true);
}

void CWizardDialogView::Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state)
{
    CPmxDialogView::Refresh(nId, pWidget, state);
    if (nId == CWizardDialog::IDC_TABS)
        RefreshTabs(state);
}

void CWizardDialogView::RefreshTabs(const CPmxControlState& state)
{
    // Adding, removing or disabling tabs can move the current one, and without the block that
    // would reach the logic as the user's choice.
    const QSignalBlocker blocker(m_pTabs);
    // Surplus tabs go from the end, so the remaining indexes hold; removeTab does not delete the
    // page widget.
    while (m_pTabs->count() > static_cast<int>(state.m_items.size()))
        m_pTabs->removeTab(m_pTabs->count() - 1);
    for (int i = 0; i < static_cast<int>(state.m_items.size()); ++i)
    {
        const QString strCaption = CPmxQtText::ToQt(state.m_items[static_cast<std::size_t>(i)].strText);
        // Only a new index asks for a page: with 3 tabs and 4 items, PageOf runs for index 3
        // alone, and the others keep their widgets.
        if (i >= m_pTabs->count())
            m_pTabs->addTab(PageOf(i), strCaption);
        m_pTabs->setTabText(i, strCaption);
        m_pTabs->setTabEnabled(i, state.m_items[static_cast<std::size_t>(i)].nData != 0);
    }
    // Done last, as Qt may move off a tab when it is disabled. A negative index leaves the current
    // tab alone.
    if (state.m_nIndex >= 0)
        m_pTabs->setCurrentIndex(state.m_nIndex);
}

// Finds the view of the logic's page for this tab, or makes an empty widget so that tab and page
// indexes still match.
QWidget* CWizardDialogView::PageOf(int nTab)
{
    CPmxDialog* pPage = m_dialog.GetTabs().GetPage(nTab);
    CPmxDialogView* pView = pPage != nullptr ? FindChildView(*pPage) : nullptr;
    if (pView != nullptr)
    {
        pView->show();
        return pView;
    }
    // A page without a form keeps its place empty.
    return new QWidget(m_pTabs);
}
