#pragma once

class CPmxStepConfigTreeElement;

// What a configuration dialog asks of the step that shows it: after a change written into the
// structure, the tree and the warnings pane show it; a list dialog moves the tree to one of the
// elements it lists. A port, so that a dialog is tested without the step.
class IPmxConfigHost
{
public:
    virtual ~IPmxConfigHost() = default;

    // Recomputes the tree's states from the structure, redraws what changed and lets the
    // warnings pane speak for the element in hand again.
    virtual void RefreshTree() = 0;
    // Selects the element's item, inserting it first where its parent was never opened; null
    // selects the root.
    virtual void SelectElement(CPmxStepConfigTreeElement* pElement) = 0;
};
