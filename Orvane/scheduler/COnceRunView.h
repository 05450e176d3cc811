#pragma once
#include "CTriggerFormView.h"

class COnceRun;

// The once page's form: the day, picked in a calendar.
class COnceRunView : public CTriggerFormView
{
    Q_OBJECT

public:
    COnceRunView(COnceRun& logic, QWidget* pParent);
};
