/*
 * Builds the window in one pass over two layouts: an outer column of rows, and a grid inside a
 * group box for the repetition. The check boxes are only added here, while the date and the two
 * spin boxes also go through Wire, which binds their changes to the logic.
 */
#include "CAdvancedDialogView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include "CTriggerSpinBox.h"
#include "base/CPmxLayout.h"
#include "gui/scheduler/CAdvancedDialog.h"

CAdvancedDialogView::CAdvancedDialogView(CAdvancedDialog& logic, QWidget* pParent) : CTriggerFormView(logic, pParent, false)
{
    setWindowTitle(QStringLiteral("Advanced Schedule Options"));
    auto* pLayout = new QVBoxLayout(this);
    // The window takes its size from its contents and cannot be resized by the user.
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
    CPmxLayout form(*this, pLayout);

    CPmxLayout end = form.AddRow();
    end.Add<QCheckBox>(CAdvancedDialog::IDC_HAS_END_DATE, QStringLiteral("&End date:"));
    Wire(CAdvancedDialog::IDC_END_DATE, end.Add<QDateEdit>(CAdvancedDialog::IDC_END_DATE));
    end.AddStretch(1);

    auto* pRepeat = new QGroupBox(this);
    form.Place(pRepeat);
    CPmxLayout repeat(*this, new QGridLayout(pRepeat), pRepeat);
    repeat.At<QCheckBox>({repeat.NextRow(), 0, 1, 3}, CAdvancedDialog::IDC_REPEAT, QStringLiteral("&Repeat the task"));
    Wire(CAdvancedDialog::IDC_INTERVAL, repeat.Row<CTriggerSpinBox>(QStringLiteral("Ever&y:"), CAdvancedDialog::IDC_INTERVAL));
    // The spin box's row has already been counted, so the next row less one puts the unit beside
    // it, in column 2.
    repeat.Place(new QLabel(QStringLiteral("minutes"), pRepeat), {repeat.GetNextRow() - 1, 2});
    Wire(CAdvancedDialog::IDC_DURATION, repeat.Row<CTriggerSpinBox>(QStringLiteral("&For:"), CAdvancedDialog::IDC_DURATION));
    repeat.Place(new QLabel(QStringLiteral("minutes"), pRepeat), {repeat.GetNextRow() - 1, 2});
    repeat.At<QCheckBox>({repeat.NextRow(), 0, 1, 3}, CAdvancedDialog::IDC_KILL_AT_END,
                         QStringLiteral("&Stop the task at the end of the duration"));
    // Column 3 holds nothing and takes the spare width, which keeps the boxes and their units
    // together.
    repeat.GetGrid()->setColumnStretch(3, 1);

    form.AddOkCancel();
}
