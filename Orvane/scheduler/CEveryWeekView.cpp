/*
 * Stacks a line for the interval above a grid of day check boxes. The interval's spin box is bound
 * to the logic through Wire, and the days are only created under their ids.
 */
#include "CEveryWeekView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>

#include "CTriggerSpinBox.h"
#include "base/CPmxLayout.h"
#include "gui/scheduler/CEveryWeek.h"

CEveryWeekView::CEveryWeekView(CEveryWeek& logic, QWidget* pParent) : CTriggerFormView(logic, pParent, true)
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    CPmxLayout form(*this, pLayout);
    CPmxLayout row = form.AddRow();
    auto* pLabel = new QLabel(QStringLiteral("&Every"), this);
    row.Place(pLabel);
    // The label's mnemonic needs a buddy to focus; Wire hands back the same spin box, so one call
    // both binds and links it.
    pLabel->setBuddy(Wire(CEveryWeek::IDC_WEEKS, row.Add<CTriggerSpinBox>(CEveryWeek::IDC_WEEKS)));
    row.Place(new QLabel(QStringLiteral("week(s) on:"), this));
    row.AddStretch(1);
    // The days in the week's order, four to a row; Tab walks them as they read.
    CPmxLayout days = form.AddGrid();
    days.At<QCheckBox>({0, 0}, CEveryWeek::IDC_MONDAY, QStringLiteral("Monday"));
    days.At<QCheckBox>({0, 1}, CEveryWeek::IDC_TUESDAY, QStringLiteral("Tuesday"));
    days.At<QCheckBox>({0, 2}, CEveryWeek::IDC_WEDNESDAY, QStringLiteral("Wednesday"));
    days.At<QCheckBox>({0, 3}, CEveryWeek::IDC_THURSDAY, QStringLiteral("Thursday"));
    days.At<QCheckBox>({1, 0}, CEveryWeek::IDC_FRIDAY, QStringLiteral("Friday"));
    days.At<QCheckBox>({1, 1}, CEveryWeek::IDC_SATURDAY, QStringLiteral("Saturday"));
    days.At<QCheckBox>({1, 2}, CEveryWeek::IDC_SUNDAY, QStringLiteral("Sunday"));
    // The days use columns 0 to 3, so the empty column 4 takes the spare width and the boxes stay
    // together at the left.
    days.GetGrid()->setColumnStretch(4, 1);
    form.AddStretch(1);
}
