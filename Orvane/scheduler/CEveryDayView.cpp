/*
 * Lays out one line, a spin box between two labels, and binds the box to the logic through Wire.
 */
#include "CEveryDayView.h"

#include <QBoxLayout>
#include <QLabel>

#include "CTriggerSpinBox.h"
#include "base/CPmxLayout.h"
#include "gui/scheduler/CEveryDay.h"

CEveryDayView::CEveryDayView(CEveryDay& logic, QWidget* pParent) : CTriggerFormView(logic, pParent, true)
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    CPmxLayout form(*this, pLayout);
    CPmxLayout row = form.AddRow();
    auto* pLabel = new QLabel(QStringLiteral("&Every"), this);
    row.Place(pLabel);
    // Wire returns the box it was given, so it can go straight to setBuddy, which makes Alt+E
    // focus the box.
    pLabel->setBuddy(Wire(CEveryDay::IDC_DAYS, row.Add<CTriggerSpinBox>(CEveryDay::IDC_DAYS)));
    row.Place(new QLabel(QStringLiteral("day(s)"), this));
    row.AddStretch(1);
    form.AddStretch(1);
}
