#include "CPmxStepConfigView.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeView>

#include "gui/steps/CPmxStepConfig.h"
#include "controls/CPmxStepConfigTreeModel.h"
#include "controls/CPmxVetoSelectionModel.h"
#include "controls/CPmxWarningWidget.h"

CPmxStepConfigView::CPmxStepConfigView(CPmxStepConfig& step, QWidget* pParent)
    : CPmxDialogView(step, pParent, true), m_step(step)
{
    m_pModel = new CPmxStepConfigTreeModel(
        step.GetTree(), [this](CPmxStepConfigTreeElement& element) { Guard([&] { m_step.ClickCheck(element); }); },
        this);
    m_pTree = new QTreeView(this);
    m_pTree->setModel(m_pModel);
    m_pTree->setHeaderHidden(true);
    m_pTree->setUniformRowHeights(true);
    m_pTree->setSelectionMode(QAbstractItemView::SingleSelection);
    // A field's long type is shown whole: the column grows with the opened items and the tree
    // scrolls sideways.
    m_pTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_pTree->header()->setStretchLastSection(false);
    m_pSelection = new CPmxVetoSelectionModel(
        m_pModel,
        [this](const QModelIndex& next) {
            // A rebuild's moves are no user's.
            if (m_step.GetTree().IsLoading())
                return true;
            bool bMay = false;
            Guard([&] { bMay = m_step.CanLeaveElement(m_pModel->GetElement(next)); });
            return bMay;
        },
        this);
    m_pTree->setSelectionModel(m_pSelection);
    connect(m_pSelection, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnCurrentChanged(current); });
    // After the view has taken the new tree: it opens where the tree has opened.
    connect(m_pModel, &QAbstractItemModel::modelReset, this, [this] { ExpandOpened(); });

    m_pEmptyPage = new QWidget(this);
    m_pDialogArea = new QStackedWidget(this);
    m_pDialogArea->addWidget(m_pEmptyPage);

    auto* pSplitter = new QSplitter(Qt::Horizontal, this);
    pSplitter->setChildrenCollapsible(false);
    pSplitter->addWidget(m_pTree);
    pSplitter->addWidget(m_pDialogArea);
    // Beside a dialog the tree takes a little more than half, as the form has always shown it,
    // and what the window gains: its long names and types want the width, the dialog area keeps
    // its own. Without a dialog to show, the tree has the whole width.
    pSplitter->setStretchFactor(0, 1);
    pSplitter->setStretchFactor(1, 0);
    pSplitter->setSizes({385, 305});

    auto* pWarning = new CPmxWarningWidget(step.GetWarning(), this);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(pSplitter, 1);
    pLayout->addWidget(pWarning);

    Bind(CPmxStepConfig::IDC_TREE, m_pTree);
    Bind(CPmxStepConfig::IDC_WARNING, pWarning);
}

void CPmxStepConfigView::PlaceChild(CPmxDialogView* pChild)
{
    m_pDialogArea->addWidget(pChild);
}

void CPmxStepConfigView::OnControlChanged(UINT nId)
{
    CPmxDialogView::OnControlChanged(nId);
    // The tree's own view port has drawn the items; the step's choice is followed here.
    if (nId == 0 || nId == CPmxStepConfig::IDC_TREE)
        SelectElementInHand();
    if (nId == 0 || nId == CPmxStepConfig::IDC_TREE || nId == CPmxStepConfig::IDC_WARNING)
        ShowDialogArea();
}

void CPmxStepConfigView::ExpandOpened()
{
    for (const QModelIndex& index : m_pModel->OpenedIndexes())
        m_pTree->expand(index);
}

void CPmxStepConfigView::SelectElementInHand()
{
    CPmxStepConfigTreeElement* pElement = m_step.GetElement();
    const QModelIndex index = pElement != nullptr ? m_pModel->IndexOf(*pElement) : QModelIndex();
    if (index == m_pSelection->currentIndex())
        return;
    // An element the step chose deep down is shown with its ancestors open.
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        m_pTree->expand(parent);
    m_pSelection->SetCurrentUnasked(index);
    m_pTree->scrollTo(index);
}

void CPmxStepConfigView::OnCurrentChanged(const QModelIndex& current)
{
    CPmxStepConfigTreeElement* pElement = m_pModel->GetElement(current);
    if (m_step.GetTree().IsLoading() || pElement == nullptr || pElement == m_step.GetElement())
        return;
    Guard([&] { m_step.ShowElement(pElement); });
}

void CPmxStepConfigView::ShowDialogArea()
{
    const CPmxDialog* pDialog = m_step.GetShownDialog();
    CPmxDialogView* pView = pDialog != nullptr ? FindChildView(*pDialog) : nullptr;
    m_pDialogArea->setCurrentWidget(pView != nullptr ? static_cast<QWidget*>(pView) : m_pEmptyPage);
    m_pDialogArea->setVisible(pView != nullptr);
}
