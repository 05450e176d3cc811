#include "CPmxDialogSelectedTablesView.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "gui/dialogs/CPmxDialogSelectedTables.h"
#include "base/CPmxLayout.h"
#include "controls/CPmxStepConfigTreeModel.h"

CPmxDialogSelectedTablesView::CPmxDialogSelectedTablesView(CPmxDialogSelectedTables& logic, QWidget* pParent)
    : CPmxDialogView(logic, pParent)
{
    setWindowTitle(QStringLiteral("Select Tables"));
    m_pModel = new CPmxStepConfigTreeModel(
        logic.GetRoot(), [this, &logic](CPmxStepConfigTreeElement& element) { Guard([&] { logic.ClickCheck(element); }); },
        this);
    auto* pLayout = new QVBoxLayout(this);
    CPmxLayout form(*this, pLayout);
    m_pTree = form.AddPlaced<QTreeView>({1}, CPmxDialogSelectedTables::IDC_TREE);
    m_pTree->setModel(m_pModel);
    m_pTree->setHeaderHidden(true);
    m_pTree->setUniformRowHeights(true);
    // A large database lists hundreds of tables: the tree takes the room, the rest keeps its own.
    m_pTree->setMinimumSize(360, 380);

    CPmxLayout bottom = form.AddRow();
    bottom.Place(new QLabel(QStringLiteral("Tables:"), this));
    bottom.Add<QLabel>(CPmxDialogSelectedTables::IDC_TABLE_COUNT);
    bottom.AddSpacing(16);
    bottom.Place(new QLabel(QStringLiteral("Checked:"), this));
    bottom.Add<QLabel>(CPmxDialogSelectedTables::IDC_CHECKED_COUNT);
    bottom.AddStretch();
    // Enter in the tree is OK, as in the dialog it stands for.
    bottom.Add<QPushButton>(IDOK, QStringLiteral("&OK"))->setDefault(true);
    bottom.Add<QPushButton>(IDCANCEL, QStringLiteral("&Cancel"));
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
