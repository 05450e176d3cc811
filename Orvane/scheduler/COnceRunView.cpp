/*
 * Lays out one labelled date box and binds it through Wire, which also sets its format and
 * calendar.
 */
#include "COnceRunView.h"

#include <QBoxLayout>
#include <QDateEdit>
#include <QLabel>

#include "base/CPmxLayout.h"
#include "gui/scheduler/COnceRun.h"

COnceRunView::COnceRunView(COnceRun& logic, QWidget* pParent) : CTriggerFormView(logic, pParent, true)
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    CPmxLayout form(*this, pLayout);
    CPmxLayout row = form.AddRow();
    auto* pLabel = new QLabel(QStringLiteral("&Run on:"), this);
    row.Place(pLabel);
    // As buddy, the date box gets the focus on Alt+R.
    pLabel->setBuddy(Wire(COnceRun::IDC_DATE, row.Add<QDateEdit>(COnceRun::IDC_DATE)));
    row.AddStretch(1);
    form.AddStretch(1);
}
