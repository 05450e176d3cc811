#pragma once
#include "gui/wizard/CPmxWizardStep.h"

// A step known only by its form, standing where one of the wizard's steps stands, so that a step
// that finds another by its form finds it.
class CFormStep : public CPmxWizardStep
{
public:
    CFormStep(CPmxSettings* pSettings, UINT nTemplate, CPmxDialog* pParent) : CPmxWizardStep(pSettings, nTemplate, pParent) {}
};
