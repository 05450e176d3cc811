#pragma once
#include "CTriggerFormView.h"

class CEveryDay;

// The daily page's form: every so many days.
class CEveryDayView : public CTriggerFormView
{
    Q_OBJECT

public:
    CEveryDayView(CEveryDay& logic, QWidget* pParent);
};
