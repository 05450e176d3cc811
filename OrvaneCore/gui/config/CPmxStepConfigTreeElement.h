#pragma once
#include <memory>
#include <vector>

#include "CString.h"
#include "PlatformTypes.h"

class CZxObjectInfo;

// One item of a structure tree (the database, its tables group, a table): the metadata object it
// stands for, its children, its display name and its check state, derived from the objects'
// selection so that a click on any level writes straight into the structure and every level
// shows the result. It knows no widget: a tree view shows the states and names it computes and
// reports clicks back. The owner flag tells the table-selection tree (1) from the customization
// tree (0). Children are owned; the object is borrowed from the structure.
class CPmxStepConfigTreeElement
{
public:
    enum Type
    {
        TYPE_ROOT = 0,
        TYPE_DATABASE = 1,
        TYPE_TABLES = 2,
        TYPE_TABLE = 3,
    };

    // The check states, numbered as the tree's state images.
    enum CheckState
    {
        CHECK_NONE = 0,
        CHECK_UNCHECKED = 1,
        CHECK_PARTLY = 2,
        CHECK_CHECKED = 3,
    };

    static constexpr int OWNER_SELECTED_TABLES = 1;

    // A root element: no parent, no object, type 0.
    explicit CPmxStepConfigTreeElement(int nOwner);
    CPmxStepConfigTreeElement(const CPmxStepConfigTreeElement&) = delete;
    CPmxStepConfigTreeElement& operator=(const CPmxStepConfigTreeElement&) = delete;

    // Appends a child standing for the object (null for a group); strName is the database
    // element's name, since no object gives it.
    CPmxStepConfigTreeElement& AddChild(int nType, CZxObjectInfo* pObject, const CString& strName = CString());
    void RemoveAll();

    int GetOwner() const { return m_nOwner; }
    int GetType() const { return m_nType; }
    CZxObjectInfo* GetObject() const { return m_pObject; }
    CPmxStepConfigTreeElement* GetParent() const { return m_pParent; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    CPmxStepConfigTreeElement* GetChild(int nIndex) const;
    // The position among its parent's children; 0 for a root.
    int GetRow() const;
    CString GetName() const { return m_strName; }
    int GetCheckState() const { return m_nCheckState; }
    int GetModified() const { return m_bModified; }
    void SetModified(int bModified) { m_bModified = bModified; }

    // Recomputes the name and check state, children first (with bRecursive all of them,
    // otherwise only the database and tables levels); changes mark the element modified.
    void Refresh(BOOL bRecursive);
    // An object that cannot be indexed may be unchecked but not checked again.
    BOOL CanCheck() const;
    // A click on the check box: checks an unchecked element, unchecks a checked or partly
    // checked one, through its object or, for a group, through each child's object.
    void Toggle();
    // Clears the modified flags of the element and its descendants as the tree shows them; an
    // object that cannot be indexed is not left checked. Returns how many objects that
    // deselected, so that the caller refreshes the states above them.
    int Redraw();

private:
    CPmxStepConfigTreeElement(int nOwner, CPmxStepConfigTreeElement* pParent, int nType, CZxObjectInfo* pObject,
                              const CString& strName);

    CString ComputeName() const;
    int ComputeCheckState() const;

    int m_nOwner;
    CPmxStepConfigTreeElement* m_pParent = nullptr;
    int m_nType = TYPE_ROOT;
    CZxObjectInfo* m_pObject = nullptr;
    std::vector<std::unique_ptr<CPmxStepConfigTreeElement>> m_children;
    // The name given at loading; the levels with an object of their own name themselves.
    CString m_strLoadName;
    CString m_strName;
    int m_nCheckState = CHECK_NONE;
    int m_bModified = 1;
};
