#pragma once

// What the task dialog asks of its trigger page: the page writes an edit some time after it is
// made, and the dialog must neither lose that write when it closes nor leave a timer behind.
class ITriggerTab
{
public:
    virtual ~ITriggerTab() = default;

    // Writes the edit still waiting for its timer to the trigger it was made for. False when the
    // write was refused; the page has told the user why, and the dialog stays open.
    virtual bool FlushPendingWrites() = 0;
    // Stops every timer of the page and its kind pages, before they go.
    virtual void StopTimers() = 0;
};
