#pragma once

// What the wizard tells the window that holds it, each as a queued call on the GUI thread.
class IPmxWizardOwner
{
public:
    virtual ~IPmxWizardOwner() = default;
    // The session name changed: the title shows it.
    virtual void OnSessionNameChanged() = 0;
    // A run has ended.
    virtual void OnRunEnded() = 0;
    // Cancel without a run: the window closes (asking first as it does).
    virtual void OnCloseRequested() = 0;
};
