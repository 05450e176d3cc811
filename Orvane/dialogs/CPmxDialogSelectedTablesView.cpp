#include "CPmxDialogSelectedTablesView.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "CPmxDialogSelectedTables.h"
#include "CPmxStepConfigTreeModel.h"

CPmxDialogSelectedTablesView::CPmxDialogSelectedTablesView(CPmxDialogSelectedTables& logic, QWidget* pParent)
    : CPmxDialogView(logic, pParent)
{
    setWindowTitle(QStringLiteral("Select Tables"));
    m_pModel = new CPmxStepConfigTreeModel(
        logic.GetRoot(), [this, &logic](CPmxStepConfigTreeElement& element) { Guard([&] { logic.ClickCheck(element); }); },
        this);
    m_pTree = new QTreeView(this);
    m_pTree->setModel(m_pModel);
    m_pTree->setHeaderHidden(true);
    m_pTree->setUniformRowHeights(true);
    // A large database lists hundreds of tables: the tree takes the room, the rest keeps its own.
    m_pTree->setMinimumSize(360, 380);

    auto* pTablesLabel = new QLabel(QStringLiteral("Tables:"), this);
    auto* pTableCount = new QLabel(this);
    auto* pCheckedLabel = new QLabel(QStringLiteral("Checked:"), this);
    auto* pCheckedCount = new QLabel(this);
    auto* pOk = new QPushButton(QStringLiteral("&OK"), this);
    auto* pCancel = new QPushButton(QStringLiteral("&Cancel"), this);

    auto* pBottom = new QHBoxLayout;
    pBottom->addWidget(pTablesLabel);
    pBottom->addWidget(pTableCount);
    pBottom->addSpacing(16);
    pBottom->addWidget(pCheckedLabel);
    pBottom->addWidget(pCheckedCount);
    pBottom->addStretch();
    pBottom->addWidget(pOk);
    pBottom->addWidget(pCancel);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTree, 1);
    pLayout->addLayout(pBottom);

    Bind(CPmxDialogSelectedTables::IDC_TREE, m_pTree);
    Bind(CPmxDialogSelectedTables::IDC_TABLE_COUNT, pTableCount);
    Bind(CPmxDialogSelectedTables::IDC_CHECKED_COUNT, pCheckedCount);
    Bind(IDOK, pOk);
    Bind(IDCANCEL, pCancel);
    // Enter in the tree is OK, as in the dialog it stands for.
    pOk->setDefault(true);
    SetTabChain({m_pTree, pOk, pCancel});
}

void CPmxDialogSelectedTablesView::Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state)
{
    CPmxDialogView::Refresh(nId, pWidget, state);
    if (nId != CPmxDialogSelectedTables::IDC_TREE || !m_pModel->Refresh())
        return;
    // A new tree opens on the database with its tables listed.
    m_pTree->expandAll();
    m_pTree->setCurrentIndex(m_pModel->index(0, 0));
}
