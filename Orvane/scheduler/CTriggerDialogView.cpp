/*
 * Lays out the trigger list with its buttons, the row for time and kind, and a stack of pages
 * below. Child views handed to PlaceChild join the stack, and ShowKindPage picks the one belonging
 * to the page the logic shows. OnControlChanged repeats that choice when the kind may have
 * changed.
 */
#include "CTriggerDialogView.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimeEdit>

#include "base/CPmxLayout.h"
#include "gui/scheduler/CTriggerDialog.h"

namespace
{
// The list shows a few whole trigger lines without scrolling.
constexpr int kTriggerListLines = 5;
// Counted in average character widths of the list's font, as the line count is in its line
// spacing.
constexpr int kTriggerListCharacters = 64;
} // namespace

CTriggerDialogView::CTriggerDialogView(CTriggerDialog& logic, QWidget* pParent)
    : CTriggerFormView(logic, pParent, true), m_dialog(logic), m_pPages(new QStackedWidget(this)),
      m_pEmptyPage(new QWidget(this))
{
    auto* pLayout = new QVBoxLayout(this);
    CPmxLayout form(*this, pLayout);

    auto* pListLabel = new QLabel(QStringLiteral("&Triggers of the task:"), this);
    form.Place(pListLabel);
    CPmxLayout listRow = form.AddRow();
    auto* pList = Wire(CTriggerDialog::IDC_LIST, listRow.AddPlaced<QListWidget>({1}, CTriggerDialog::IDC_LIST));
    pListLabel->setBuddy(pList);
    pList->setMinimumWidth(pList->fontMetrics().averageCharWidth() * kTriggerListCharacters);
    // With a line spacing of 16 and a frame of 1, this is 16 * 5 + 2 + 4 = 86 pixels.
    pList->setMinimumHeight(pList->fontMetrics().lineSpacing() * kTriggerListLines + 2 * pList->frameWidth() + 4);
    // A long trigger (a monthly one naming its months, repetition, an end date) wraps onto a
    // second line rather than hiding its end beyond a scroll bar.
    pList->setWordWrap(true);
    // Lays the items out again when the list is resized, so the wrapping follows the new width.
    pList->setResizeMode(QListView::Adjust);
    pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CPmxLayout listButtons(*this, new QVBoxLayout, this);
    listRow.Place(listButtons.GetBox());
    listButtons.Add<QPushButton>(CTriggerDialog::IDC_NEW, QStringLiteral("&New"));
    listButtons.Add<QPushButton>(CTriggerDialog::IDC_DELETE, QStringLiteral("&Delete"));
    listButtons.AddStretch(1);

    CPmxLayout schedule = form.AddRow();
    auto* pTimeLabel = new QLabel(QStringLiteral("Start ti&me:"), this);
    schedule.Place(pTimeLabel);
    pTimeLabel->setBuddy(Wire(CTriggerDialog::IDC_TIME, schedule.Add<QTimeEdit>(CTriggerDialog::IDC_TIME)));
    schedule.AddSpacing(12);
    auto* pKindLabel = new QLabel(QStringLiteral("&Schedule:"), this);
    schedule.Place(pKindLabel);
    pKindLabel->setBuddy(schedule.Add<QComboBox>(CTriggerDialog::IDC_KIND));
    schedule.AddStretch(1);
    schedule.Add<QPushButton>(CTriggerDialog::IDC_ADVANCED, QStringLiteral("Ad&vanced..."));

    // The first widget added to a stack becomes the current one, so the empty page shows until a
    // kind is picked.
    m_pPages->addWidget(m_pEmptyPage);
    form.Place(m_pPages, CPmxLayout::CSlot{1});
}

// Adding a view to the stack does not bring it to the front; ShowKindPage does that.
void CTriggerDialogView::PlaceChild(CPmxDialogView* pChild)
{
    m_pPages->addWidget(pChild);
}

// Falls back to the empty page both when the logic shows no page and when the page has no view
// here.
void CTriggerDialogView::ShowKindPage()
{
    CTriggerPage* pPage = m_dialog.GetShownPage();
    CPmxDialogView* pView = pPage != nullptr ? FindChildView(*pPage) : nullptr;
    m_pPages->setCurrentWidget(pView != nullptr ? static_cast<QWidget*>(pView) : m_pEmptyPage);
}

// The base class handles the change first; then the page is chosen again for the kind's id, or for
// an id of 0.
void CTriggerDialogView::OnControlChanged(UINT nId)
{
    CTriggerFormView::OnControlChanged(nId);
    if (nId == 0 || nId == CTriggerDialog::IDC_KIND)
        ShowKindPage();
}
