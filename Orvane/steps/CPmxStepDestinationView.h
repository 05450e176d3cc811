/*
 * Declares the connection form tied to the destination step, with all behaviour inherited.
 */
#pragma once
#include "CPmxConnectionStepView.h"

class CPmxStepDestination;

// The Destination step's form.
class CPmxStepDestinationView : public CPmxConnectionStepView
{
    Q_OBJECT

public:
    CPmxStepDestinationView(CPmxStepDestination& step, QWidget* pParent);
};
