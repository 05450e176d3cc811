/*
 * Builds the row filter form and carries changes both ways between its lists and the logic. A
 * refresh from the logic goes through Refresh, which lets the base class act first and then
 * refills the condition list or resets the preview model. A row chosen by the user goes the other
 * way, through OnConditionChosen to the logic. Both paths touch the condition list's selection, so
 * m_bShowing tells a refill from a user's choice.
 */
#include "CPmxConfigDialogFilterView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

#include "OrvaneMessages.h"
#include "base/CPmxLayout.h"
#include "base/CPmxQtText.h"
#include "config/CPmxFilterPreviewModel.h"
#include "gui/config/CPmxConfigDialogFilter.h"

namespace
{
QString FilterText(int nId)
{
    return CPmxQtText::ToQt(OrvaneMessages::LoadString(nId));
}

// A label whose mnemonic reaches the control below it.
void FilterCaption(CPmxLayout& layout, const QString& strText, QWidget* pBuddy)
{
    auto* pLabel = new QLabel(strText);
    pLabel->setBuddy(pBuddy);
    // Inserting at the control's own index pushes the control down and puts the label right above
    // it. The control must therefore be in the box already: for one that is not, indexOf gives -1
    // and the label would go to the end. That is why each caption below is made after its control.
    layout.GetBox()->insertWidget(layout.GetBox()->indexOf(pBuddy), pLabel);
}
} // namespace

CPmxConfigDialogFilterView::CPmxConfigDialogFilterView(CPmxConfigDialogFilter& logic, QWidget* pParent)
    : CPmxDialogView(logic, pParent), m_filter(logic)
{
    using Filter = CPmxConfigDialogFilter;
    setWindowTitle(QStringLiteral("Row filter"));
    auto* pLayout = new QVBoxLayout(this);
    CPmxLayout form(*this, pLayout);

    CPmxLayout condition = form.AddGrid();
    condition.Row<QComboBox>(QStringLiteral("&Column:"), Filter::IDC_COLUMN)->setMinimumWidth(200);
    condition.Row<QComboBox>(QStringLiteral("Co&mparison:"), Filter::IDC_COMPARISON);
    condition.Row<QLineEdit>(QStringLiteral("&Value:"), Filter::IDC_VALUE);
    condition.Row<QComboBox>(QStringLiteral("&Joiner:"), Filter::IDC_JOINER);
    CPmxLayout conditionButtons = condition.AddRow(CPmxLayout::CCell{condition.NextRow(), 1});
    // In a Qt dialog an auto-default button takes over Enter when it gets the focus. It is turned
    // off for the form's buttons, so that Enter keeps meaning OK, the one set as default at the
    // end.
    conditionButtons.Add<QPushButton>(Filter::IDC_ADD, QStringLiteral("&Add"))->setAutoDefault(false);
    conditionButtons.Add<QPushButton>(Filter::IDC_DELETE, QStringLiteral("&Delete"))->setAutoDefault(false);
    conditionButtons.AddStretch();

    m_pConditions = form.Add<QTreeWidget>(Filter::IDC_CONDITIONS);
    FilterCaption(form, QStringLiteral("Co&nditions:"), m_pConditions);
    m_pConditions->setRootIsDecorated(false);
    m_pConditions->setSelectionMode(QAbstractItemView::SingleSelection);
    // There is one header for each of the four cells of a row; the joiner's, in the narrow first
    // column, stays blank.
    m_pConditions->setHeaderLabels({QString(), FilterText(OrvaneMessages::IDS_FILTER_COLUMN),
                                    FilterText(OrvaneMessages::IDS_FILTER_COMPARISON),
                                    FilterText(OrvaneMessages::IDS_FILTER_VALUE)});
    m_pConditions->setColumnWidth(0, 50);
    m_pConditions->setColumnWidth(1, 150);
    m_pConditions->setColumnWidth(2, 115);
    m_pConditions->setMinimumHeight(90);
    connect(m_pConditions, &QTreeWidget::itemSelectionChanged, this, [this] { OnConditionChosen(); });

    auto* pStatement = form.Add<QPlainTextEdit>(Filter::IDC_STATEMENT);
    FilterCaption(form, QStringLiteral("&Statement:"), pStatement);
    pStatement->setMinimumHeight(60);
    // Tab moves on to the next control instead of typing a tab character into the statement.
    pStatement->setTabChangesFocus(true);

    CPmxLayout refresh = form.AddRow();
    refresh.Add<QPushButton>(Filter::IDC_REFRESH, QStringLiteral("&Refresh"))->setAutoDefault(false);
    refresh.Add<QCheckBox>(Filter::IDC_AUTO_REFRESH, QStringLiteral("Refresh a&utomatically"));
    refresh.AddStretch();
    refresh.Place(new QLabel(QStringLiteral("Rows:")));
    refresh.Add<QLabel>(Filter::IDC_ROW_COUNT)->setMinimumWidth(60);

    m_pPreview = form.AddPlaced<QTableView>({1}, Filter::IDC_PREVIEW);
    FilterCaption(form, QStringLiteral("&Preview:"), m_pPreview);
    m_pModel = new CPmxFilterPreviewModel(logic.GetPreview(), this);
    m_pPreview->setModel(m_pModel);
    m_pPreview->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pPreview->horizontalHeader()->setDefaultSectionSize(120);
    // Columns fit the rows in sight only: measuring more would ask for pages nobody looks at.
    m_pPreview->horizontalHeader()->setResizeContentsPrecision(0);
    m_pPreview->verticalHeader()->setDefaultSectionSize(m_pPreview->fontMetrics().height() + 6);
    m_pPreview->setMinimumSize(640, 180);

    CPmxLayout buttons = form.AddRow();
    buttons.AddStretch();
    auto* pOk = buttons.Add<QPushButton>(IDOK, QStringLiteral("OK"));
    buttons.Add<QPushButton>(IDCANCEL, QStringLiteral("Cancel"))->setAutoDefault(false);
    pOk->setAutoDefault(false);
    pOk->setDefault(true);
}

void CPmxConfigDialogFilterView::Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state)
{
    CPmxDialogView::Refresh(nId, pWidget, state);
    // The preview branch tests m_pModel because it is null until the constructor has made the
    // model; a refresh before that ends with the base call.
    if (nId == CPmxConfigDialogFilter::IDC_CONDITIONS)
        ShowConditions(*m_pConditions, state);
    else if (nId == CPmxConfigDialogFilter::IDC_PREVIEW && m_pModel != nullptr)
    {
        // The reset comes before the resizing, so that the widths are measured on the new columns
        // and cells.
        m_pModel->Reset();
        m_pPreview->resizeColumnsToContents();
    }
}

void CPmxConfigDialogFilterView::ShowConditions(QTreeWidget& list, const CPmxControlState& state)
{
    // Clearing the list and setting the current item both change the selection and so fire
    // itemSelectionChanged. While the flag is set OnConditionChosen returns at once, and the
    // refill is not sent back to the logic as a choice.
    m_bShowing = true;
    list.clear();
    // The list is each item's parent: creating the item appends it, and the list's clear() deletes
    // it.
    for (const CPmxControlState::CItem& item : state.m_items)
        new QTreeWidgetItem(&list, CPmxQtText::ToQt(item.strText).split(QChar(CPmxConfigDialogFilter::kCellSeparator)));
    // With three conditions the indexes 0 to 2 select a row; -1 or 3 leaves the list without a
    // selection.
    if (state.m_nIndex >= 0 && state.m_nIndex < list.topLevelItemCount())
    {
        list.setCurrentItem(list.topLevelItem(state.m_nIndex));
        list.scrollToItem(list.topLevelItem(state.m_nIndex));
    }
    m_bShowing = false;
}

void CPmxConfigDialogFilterView::OnConditionChosen()
{
    if (m_bShowing)
        return;
    const QList<QTreeWidgetItem*> selected = m_pConditions->selectedItems();
    const int nIndex = selected.isEmpty() ? -1 : m_pConditions->indexOfTopLevelItem(selected.front());
    Guard([&] {
        // The index, -1 when nothing is selected, is stored before the change is announced, so
        // that a handler asking for the selection finds the new one.
        m_filter.StoreCurSel(CPmxConfigDialogFilter::IDC_CONDITIONS, nIndex);
        m_filter.OnSelChange(CPmxConfigDialogFilter::IDC_CONDITIONS);
    });
}
