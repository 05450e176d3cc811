/*
 * Builds the grid that the index and foreign key forms share: an editable name box, then a list
 * across both columns that takes the spare height. The grid's layout helper is kept in m_pForm,
 * because a derived constructor may add rows after this one has finished.
 */
#include "CPmxConfigDialogTablePartView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QIcon>

#include "base/CPmxLayout.h"
#include "controls/CPmxOneColumnList.h"
#include "gui/config/CPmxConfigDialogTablePart.h"

CPmxConfigDialogTablePartView::CPmxConfigDialogTablePartView(CPmxConfigDialogTablePart& logic, QWidget* pParent,
                                                             const QString& strNameLabel)
    : CPmxDialogView(logic, pParent, true)
{
    auto* pLayout = new QGridLayout(this);
    pLayout->setContentsMargins(8, 0, 0, 0);
    pLayout->setColumnStretch(1, 1);
    m_pForm = std::make_unique<CPmxLayout>(*this, pLayout);
    MakeEditable(logic.GetNameId(), m_pForm->Row<QComboBox>(strNameLabel, logic.GetNameId()));
    const int nListRow = m_pForm->NextRow();
    m_pForm->At<CPmxOneColumnList>({nListRow, 0, 1, 2}, logic.GetListId());
    pLayout->setRowStretch(nListRow, 1);
}

// Defined here, where CPmxLayout is a complete type; the header just declares it, and unique_ptr
// cannot delete an incomplete type.
CPmxConfigDialogTablePartView::~CPmxConfigDialogTablePartView() = default;

QIcon CPmxConfigDialogTablePartView::GetItemIcon(UINT, int nImage) const
{
    // The tree's picture of a field.
    return nImage == CPmxConfigDialogTablePart::ROW_COLUMN ? QIcon(QStringLiteral(":/tree/4.png")) : QIcon();
}
