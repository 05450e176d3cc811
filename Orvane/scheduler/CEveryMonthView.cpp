/*
 * Builds the monthly form in two parts: a grid with one row for each way of naming the day, and a
 * group box of month check boxes filled from a table. The spin box is the one control bound here
 * through Wire; the radio buttons, combo boxes and check boxes are only created under their ids.
 */
#include "CEveryMonthView.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "CTriggerSpinBox.h"
#include "base/CPmxLayout.h"
#include "gui/scheduler/CEveryMonth.h"

namespace
{
// Pairs a month's control id with its caption; the position in the table alone decides the cell.
struct CMonthBoxPlace
{
    UINT nId;
    const char* pszName;
};
// In the year's order, four to a row.
constexpr CMonthBoxPlace kMonthBoxPlaces[] = {
    {CEveryMonth::IDC_JANUARY, "January"}, {CEveryMonth::IDC_FEBRUARY, "February"}, {CEveryMonth::IDC_MARCH, "March"},
    {CEveryMonth::IDC_APRIL, "April"},     {CEveryMonth::IDC_MAY, "May"},           {CEveryMonth::IDC_JUNE, "June"},
    {CEveryMonth::IDC_JULY, "July"},       {CEveryMonth::IDC_AUGUST, "August"},     {CEveryMonth::IDC_SEPTEMBER, "September"},
    {CEveryMonth::IDC_OCTOBER, "October"}, {CEveryMonth::IDC_NOVEMBER, "November"}, {CEveryMonth::IDC_DECEMBER, "December"},
};
// Used both to divide and to take the remainder below, so changing it reflows the whole grid.
constexpr int kMonthsPerRow = 4;
} // namespace

CEveryMonthView::CEveryMonthView(CEveryMonth& logic, QWidget* pParent) : CTriggerFormView(logic, pParent, true)
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    CPmxLayout form(*this, pLayout);

    CPmxLayout when = form.AddGrid();
    auto* pDayMode = when.At<QRadioButton>({0, 0}, CEveryMonth::IDC_DAY_MODE, QStringLiteral("Da&y"));
    // Column 1 holds a nested row, so the controls after each radio button share one cell and the
    // two lines need not match in width.
    CPmxLayout dayRow = when.AddRow(CPmxLayout::CCell{0, 1});
    Wire(CEveryMonth::IDC_DAY, dayRow.Add<CTriggerSpinBox>(CEveryMonth::IDC_DAY));
    dayRow.Place(new QLabel(QStringLiteral("of the month"), this));
    dayRow.AddStretch(1);
    auto* pWeekMode = when.At<QRadioButton>({1, 0}, CEveryMonth::IDC_WEEK_MODE, QStringLiteral("&In the"));
    CPmxLayout weekRow = when.AddRow(CPmxLayout::CCell{1, 1});
    weekRow.Add<QComboBox>(CEveryMonth::IDC_WHICH_WEEK);
    weekRow.Add<QComboBox>(CEveryMonth::IDC_WEEKDAY);
    weekRow.Place(new QLabel(QStringLiteral("of the month"), this));
    weekRow.AddStretch(1);
    when.GetGrid()->setColumnStretch(1, 1);
    // The two modes exclude each other; the logic sets both as it switches.
    auto* pModes = new QButtonGroup(this);
    // A QButtonGroup is exclusive by default: checking one button clears the other.
    pModes->addButton(pDayMode);
    pModes->addButton(pWeekMode);

    auto* pMonths = new QGroupBox(QStringLiteral("In the months"), this);
    form.Place(pMonths);
    CPmxLayout months(*this, new QGridLayout(pMonths), pMonths);
    for (int i = 0; i < static_cast<int>(std::size(kMonthBoxPlaces)); ++i)
    {
        // Row and column come from the index: August is entry 7, so 7 / 4 gives row 1 and 7 % 4
        // gives column 3.
        months.At<QCheckBox>({i / kMonthsPerRow, i % kMonthsPerRow}, kMonthBoxPlaces[i].nId,
                             QString::fromLatin1(kMonthBoxPlaces[i].pszName));
    }
    form.AddStretch(1);
}
