#pragma once
#include "gui/wizard/IPmxWizardOwner.h"

// A wizard's owner that takes no notice: for tests of the steps, not of the main window.
class CQuietWizardOwner : public IPmxWizardOwner
{
public:
    void OnSessionNameChanged() override {}
    void OnRunEnded() override {}
    void OnCloseRequested() override {}
};
