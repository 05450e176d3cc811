#pragma once
#include <functional>
#include <vector>

#include "CString.h"
#include "PlatformTypes.h"

class CPmxStepConfigTreeElement;

// The one-line pane under the customization tree: what is wrong with the element in hand, and
// how badly (an error blocks the step, a warning only informs). The words come from two
// tables: first by the element's own code, then, for the codes the tree itself rolls up (2 and
// 102) and the type changes a field carries up, by the code and the element's type, where a
// table names which of its nodes holds the trouble. Evaluate is a pure function of the values
// so that every row is tested without a tree; the pane keeps its last result for its widget.
class CPmxWarning
{
public:
    enum Severity : UINT
    {
        SEVERITY_NONE = 0,
        SEVERITY_ERROR = 1,
        SEVERITY_WARNING = 2,
    };

    // A child element of the one in hand, as the pane looks at it: its type and its code.
    struct Child
    {
        int nType;
        int nCode;
    };

    // nTextId names the catalogue's text, or is 0 where the text is a fixed English one.
    struct Message
    {
        int nTextId;
        CString strText;
        UINT nSeverity;
    };

    // What the pane says for an element of type nType (1 database ... 9 foreign key) carrying
    // nCode, whose children are children.
    static Message Evaluate(int nCode, int nType, const std::vector<Child>& children);
    // The same for a tree element, read with its children's types and codes.
    static Message Evaluate(const CPmxStepConfigTreeElement& element);

    CPmxWarning();
    CPmxWarning(const CPmxWarning&) = delete;
    CPmxWarning& operator=(const CPmxWarning&) = delete;

    // The element in hand changed, or its code did: the pane speaks for it and redraws.
    void SetElement(int nCode, int nType, const std::vector<Child>& children);
    // The same for a tree element, read with its children's types and codes (null: no element,
    // nothing to say but that there is no problem).
    void SetElement(const CPmxStepConfigTreeElement* pElement);

    const CString& GetText() const { return m_message.strText; }
    UINT GetSeverity() const { return m_message.nSeverity; }

    // Called after every update; the widget repaints itself.
    void SetRedraw(std::function<void()> fnRedraw) { m_fnRedraw = std::move(fnRedraw); }

private:
    Message m_message;
    std::function<void()> m_fnRedraw;
};
