#pragma once
#include "base/CPmxDialogView.h"

class CPmxStepSessions;

// The Sessions step's form: the saved sessions, what the chosen one connects, and the buttons
// that start, load, load and run, or remove a session.
class CPmxStepSessionsView : public CPmxDialogView
{
    Q_OBJECT

public:
    CPmxStepSessionsView(CPmxStepSessions& step, QWidget* pParent);
};
