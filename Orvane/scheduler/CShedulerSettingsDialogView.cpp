/*
 * Builds a small dialog of two labelled combo boxes above OK and Cancel.
 */
#include "CShedulerSettingsDialogView.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>

#include "base/CPmxLayout.h"
#include "gui/scheduler/CShedulerSettingsDialog.h"

CShedulerSettingsDialogView::CShedulerSettingsDialogView(CShedulerSettingsDialog& logic, QWidget* pParent)
    : CPmxDialogView(logic, pParent)
{
    setWindowTitle(QStringLiteral("Scheduler settings"));
    auto* pLayout = new QVBoxLayout(this);
    // Ties the window's size to its contents, so the user cannot resize it.
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
    CPmxLayout form(*this, pLayout);
    CPmxLayout boxes = form.AddGrid();
    // Both boxes ask for room for 16 characters, so a short or empty list does not make them
    // narrow.
    boxes.Row<QComboBox>(QStringLiteral("S&kin:"), CShedulerSettingsDialog::IDC_SKIN)->setMinimumContentsLength(16);
    boxes.Row<QComboBox>(QStringLiteral("&Language:"), CShedulerSettingsDialog::IDC_LANGUAGE)->setMinimumContentsLength(16);
    form.AddOkCancel();
}
