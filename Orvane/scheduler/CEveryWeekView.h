#pragma once
#include "CTriggerFormView.h"

class CEveryWeek;

// The weekly page's form: every so many weeks, and the days of the week in a grid.
class CEveryWeekView : public CTriggerFormView
{
    Q_OBJECT

public:
    CEveryWeekView(CEveryWeek& logic, QWidget* pParent);
};
