/*
 * Wraps one Qt layout, a grid or a box, and passes each widget or nested layout on to it. The
 * constructor used decides which pointer is set and the other stays null, so the cell calls need
 * an object built on a grid, and the stretch, spacing and slot calls one built on a box.
 */
#include "CPmxLayout.h"

#include <QLabel>
#include <QPushButton>

CPmxLayout::CPmxLayout(CPmxDialogView& view, QGridLayout* pGrid, QWidget* pParent)
    : m_view(view), m_pParent(pParent != nullptr ? pParent : &view), m_pGrid(pGrid)
{
}

CPmxLayout::CPmxLayout(CPmxDialogView& view, QBoxLayout* pBox, QWidget* pParent)
    : m_view(view), m_pParent(pParent != nullptr ? pParent : &view), m_pBox(pBox)
{
}

void CPmxLayout::Place(QWidget* pWidget)
{
    Place(pWidget, CSlot{});
}

void CPmxLayout::Place(QWidget* pWidget, CSlot slot)
{
    m_pBox->addWidget(pWidget, slot.nStretch, slot.align);
}

void CPmxLayout::Place(QWidget* pWidget, CCell cell)
{
    m_pGrid->addWidget(pWidget, cell.nRow, cell.nColumn, cell.nRowSpan, cell.nColumnSpan, cell.align);
}

void CPmxLayout::Place(QLayout* pLayout, CCell cell)
{
    m_pGrid->addLayout(pLayout, cell.nRow, cell.nColumn, cell.nRowSpan, cell.nColumnSpan, cell.align);
}

void CPmxLayout::Place(QLayout* pLayout, int nStretch)
{
    m_pBox->addLayout(pLayout, nStretch);
}

void CPmxLayout::AddStretch(int nStretch)
{
    m_pBox->addStretch(nStretch);
}

void CPmxLayout::AddSpacing(int nSpacing)
{
    m_pBox->addSpacing(nSpacing);
}

CPmxLayout CPmxLayout::AddRow(int nStretch)
{
    auto* pRow = new QHBoxLayout;
    Place(pRow, nStretch);
    return CPmxLayout(m_view, pRow, m_pParent);
}

void CPmxLayout::AddOkCancel()
{
    CPmxLayout buttons = AddRow();
    buttons.AddStretch(1);
    // OK is made before Cancel, so Tab reaches it first.
    auto* pOK = buttons.Add<QPushButton>(IDOK, QStringLiteral("&OK"));
    buttons.Add<QPushButton>(IDCANCEL, QStringLiteral("&Cancel"))->setAutoDefault(true);
    pOK->setAutoDefault(true);
    pOK->setDefault(true);
}

CPmxLayout CPmxLayout::AddRow(CCell cell)
{
    auto* pRow = new QHBoxLayout;
    Place(pRow, cell);
    return CPmxLayout(m_view, pRow, m_pParent);
}

CPmxLayout CPmxLayout::AddGrid(int nStretch)
{
    auto* pGrid = new QGridLayout;
    Place(pGrid, nStretch);
    // The nested grid counts its own rows from 0, while its controls keep this layout's parent and
    // join the same Tab order.
    return CPmxLayout(m_view, pGrid, m_pParent);
}

void CPmxLayout::PlaceLabel(const QString& strLabel, QWidget* pBuddy, int nRow)
{
    // Row makes the control before calling this, since the buddy must exist. The label is not
    // enlisted, so it has no control id and takes no place in the Tab order.
    auto* pLabel = new QLabel(strLabel, m_pParent);
    pLabel->setBuddy(pBuddy);
    m_pGrid->addWidget(pLabel, nRow, 0, m_labelAlign);
}
