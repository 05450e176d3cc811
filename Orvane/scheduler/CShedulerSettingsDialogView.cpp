#include "CShedulerSettingsDialogView.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

#include "base/CPmxLayout.h"
#include "gui/scheduler/CShedulerSettingsDialog.h"

CShedulerSettingsDialogView::CShedulerSettingsDialogView(CShedulerSettingsDialog& logic, QWidget* pParent)
    : CPmxDialogView(logic, pParent)
{
    setWindowTitle(QStringLiteral("Scheduler settings"));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
    CPmxLayout form(*this, pLayout);
    CPmxLayout boxes = form.AddGrid();
    boxes.Row<QComboBox>(QStringLiteral("S&kin:"), CShedulerSettingsDialog::IDC_SKIN)->setMinimumContentsLength(16);
    boxes.Row<QComboBox>(QStringLiteral("&Language:"), CShedulerSettingsDialog::IDC_LANGUAGE)->setMinimumContentsLength(16);
    CPmxLayout buttons = form.AddRow();
    buttons.AddStretch(1);
    auto* pOK = buttons.Add<QPushButton>(IDOK, QStringLiteral("&OK"));
    auto* pCancel = buttons.Add<QPushButton>(IDCANCEL, QStringLiteral("&Cancel"));
    pOK->setAutoDefault(true);
    pCancel->setAutoDefault(true);
    pOK->setDefault(true);
}
