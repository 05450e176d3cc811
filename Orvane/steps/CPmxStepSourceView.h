/*
 * Declares the connection form tied to the source step, with all behaviour inherited.
 */
#pragma once
#include "CPmxConnectionStepView.h"

class CPmxStepSource;

// The Source step's form.
class CPmxStepSourceView : public CPmxConnectionStepView
{
    Q_OBJECT

public:
    CPmxStepSourceView(CPmxStepSource& step, QWidget* pParent);
};
