#pragma once

class CPmxStepConfigTreeElement;

// What a structure tree's logic asks of the widget that shows it. The elements are the logic's;
// the widget holds items only for the children of elements it has opened (children-inserted
// flag), so a structure of thousands of tables opens at once.
class IPmxStepConfigTreeView
{
public:
    virtual ~IPmxStepConfigTreeView() = default;

    // Every element is about to be deleted for a new load: drop every item now.
    virtual void BeginLoad() = 0;
    // The new elements are in place: show the children of the opened ones.
    virtual void EndLoad() = 0;
    // The element's children get their items, in order after those already shown (none so far);
    // the view sets the element's children-inserted flag while it inserts them.
    virtual void InsertChildren(CPmxStepConfigTreeElement& parent) = 0;
    // The element's name, check state or image changed: its item is drawn again.
    virtual void DrawElement(CPmxStepConfigTreeElement& element) = 0;
};
