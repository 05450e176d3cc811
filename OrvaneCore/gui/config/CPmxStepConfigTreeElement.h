#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "CString.h"
#include "PlatformTypes.h"

class CZxFieldInfo;
class CZxObjectInfo;

// One item of a structure tree (the database, the tables group, a table, its fields, indexes
// and foreign-keys groups and their members): the metadata object it stands for, its children,
// and what the tree shows of it (name, check state, correctness code, image), all derived from
// the structure so that a click on any level writes straight into the metadata and every level
// shows the result. It knows no widget: a view shows what it computes and reports clicks back;
// the modified flag tells the view which items to draw again, the children-inserted flag which
// items it has opened (a large structure's items are given to the view only when their parent
// opens). The owner flag tells the table-selection tree (1, no structure codes) from the
// customization tree (0). Children are owned; the object is borrowed from the structure.
class CPmxStepConfigTreeElement
{
public:
    enum Type
    {
        TYPE_ROOT = 0,
        TYPE_DATABASE = 1,
        TYPE_TABLES = 2,
        TYPE_TABLE = 3,
        TYPE_FIELDS = 4,
        TYPE_FIELD = 5,
        TYPE_INDEXES = 6,
        TYPE_INDEX = 7,
        TYPE_FOREIGN_KEYS = 8,
        TYPE_FOREIGN_KEY = 9,
    };

    // The check states, numbered as the tree's state images.
    enum CheckState
    {
        CHECK_NONE = 0,
        CHECK_UNCHECKED = 1,
        CHECK_PARTLY = 2,
        CHECK_CHECKED = 3,
    };

    static constexpr int OWNER_CONFIG = 0;
    static constexpr int OWNER_SELECTED_TABLES = 1;

    // The codes the tree itself gives an element that sums up its children: a checked child
    // has an error, or a child has a warning. An unchecked child still warns with its 115.
    static constexpr int CODE_CHILD_ERROR = 2;
    static constexpr int CODE_CHILD_WARNING = 102;
    static constexpr int CODE_UNCHECKED_WARNS = 115;

    // Images: one per type without a problem (0 database ... 9 foreign key, 7 a primary key),
    // the same plus 10 with an error and plus 20 with a warning.
    static constexpr int IMAGE_PRIMARY_KEY = 7;
    static constexpr int IMAGE_ERROR = 10;
    static constexpr int IMAGE_WARNING = 20;
    static constexpr int IMAGE_COUNT = 30;

    // Codes 1 to 100 are errors, codes above 100 warnings.
    static BOOL IsError(int nCode) { return nCode >= 1 && nCode <= 100; }
    static BOOL IsWarning(int nCode) { return nCode > 100; }

    // A root element: no parent, no object, type 0; its children count as inserted.
    explicit CPmxStepConfigTreeElement(int nOwner);
    CPmxStepConfigTreeElement(const CPmxStepConfigTreeElement&) = delete;
    CPmxStepConfigTreeElement& operator=(const CPmxStepConfigTreeElement&) = delete;

    // Appends a child standing for the object (null for a group); strName is the database
    // element's name, since no object gives it.
    CPmxStepConfigTreeElement& AddChild(int nType, CZxObjectInfo* pObject, const CString& strName = CString());
    void RemoveAll();

    int GetType() const { return m_nType; }
    CZxObjectInfo* GetObject() const { return m_pObject; }
    CPmxStepConfigTreeElement* GetParent() const { return m_pParent; }
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    CPmxStepConfigTreeElement* GetChild(int nIndex) const;
    // The position among its parent's children; 0 for a root.
    int GetRow() const { return m_nRow; }
    CString GetName() const { return m_strName; }
    int GetCheckState() const { return m_nCheckState; }
    int GetCode() const { return m_nCode; }
    int GetImage() const { return m_nImage; }
    int GetModified() const { return m_bModified; }
    void SetModified(int bModified) { m_bModified = bModified; }
    // A field element's source kind (DBTypes): the tree's at loading. When the field was last
    // shown under another source kind, its type mapping is reset to its SQL type.
    int GetSrcKind() const { return m_nSrcKind; }
    void SetSrcKind(int nSrcKind) { m_nSrcKind = nSrcKind; }
    // Whether the view holds items for the children (the element has been opened).
    int GetChildrenInserted() const { return m_bChildrenInserted; }
    void SetChildrenInserted(int bInserted) { m_bChildrenInserted = bInserted; }

    // Recomputes name, check state, code and image, children first (with bRecursive all of
    // them, otherwise only the database and tables levels); changes mark the element modified.
    void Refresh(BOOL bRecursive);
    // An object that cannot be indexed may be unchecked but not checked again.
    BOOL CanCheck() const;
    // A click on the check box: checks an unchecked element, unchecks a checked or partly
    // checked one, through its object or, for a group, through each child's object.
    void Toggle();
    // Draws the modified elements (calls fnDrawn for each, when given) and clears their flags;
    // an object that cannot be indexed is not left checked. Returns how many objects that
    // deselected, so that the caller refreshes the states above them.
    int Redraw(const std::function<void(CPmxStepConfigTreeElement&)>& fnDrawn = {});

private:
    CPmxStepConfigTreeElement(int nOwner, CPmxStepConfigTreeElement* pParent, int nRow, int nType,
                              CZxObjectInfo* pObject, const CString& strName);

    CString ComputeName() const;
    CString ComputeTableName() const;
    CString ComputeFieldName() const;
    // The field's type text; brings its SQL and mapped types in line on the way.
    CString ComputeFieldType(CZxFieldInfo& field) const;
    static void ResetMapping(CZxFieldInfo& field);
    int ComputeCheckState() const;
    int ComputeCode() const;
    int ComputeImage(int nCode) const;

    int m_nOwner;
    CPmxStepConfigTreeElement* m_pParent = nullptr;
    int m_nRow = 0;
    int m_nType = TYPE_ROOT;
    CZxObjectInfo* m_pObject = nullptr;
    std::vector<std::unique_ptr<CPmxStepConfigTreeElement>> m_children;
    // The name given at loading; the levels with an object of their own name themselves.
    CString m_strLoadName;
    CString m_strName;
    int m_nCheckState = CHECK_NONE;
    int m_nCode = 0;
    int m_nImage = 0;
    int m_nSrcKind = 0;
    int m_bChildrenInserted = 0;
    int m_bModified = 1;
};
