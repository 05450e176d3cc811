#pragma once
#include "CTriggerFormView.h"

class CEveryMonth;

// The monthly page's form: a day of the month, or a week and weekday, and the months in a grid.
class CEveryMonthView : public CTriggerFormView
{
    Q_OBJECT

public:
    CEveryMonthView(CEveryMonth& logic, QWidget* pParent);
};
