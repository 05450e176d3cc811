/*
 * Derives what a structure tree shows from metadata objects and writes clicks back into them.
 * Refresh works bottom-up, since a level's check state and code are computed from the values its
 * children already hold, and flags the elements that changed; Redraw then goes top-down, hands the
 * flagged ones to the caller and may deselect objects. A toggle changes only the metadata and the
 * flags, so a refresh must follow before the states are right. Computing a field's name also
 * updates the field's type data, so refreshing is not a read-only step.
 */
#include "CPmxStepConfigTreeElement.h"

#include "CollectionTools.h"
#include "CZxFieldInfo.h"
#include "CZxIndexInfo.h"
#include "CZxTableInfo.h"
#include "OrvaneMessages.h"

namespace
{
// The group names, by type.
int GroupNameId(int nType)
{
    switch (nType)
    {
    case CPmxStepConfigTreeElement::TYPE_TABLES:
        return OrvaneMessages::IDS_TREE_TABLES;
    case CPmxStepConfigTreeElement::TYPE_FIELDS:
        return OrvaneMessages::IDS_TREE_FIELDS;
    case CPmxStepConfigTreeElement::TYPE_INDEXES:
        return OrvaneMessages::IDS_TREE_INDEXES;
    case CPmxStepConfigTreeElement::TYPE_FOREIGN_KEYS:
        return OrvaneMessages::IDS_TREE_FOREIGN_KEYS;
    default:
        return 0;
    }
}

// A backend's type text is made to be joined into a column definition, so it may carry spaces
// at its ends and doubled between its clauses; in the tree it reads as one phrase.
CString AsPhrase(CString strText)
{
    strText.Trim();
    // One pass is not enough for longer runs: four spaces become two, then one, and the loop ends
    // when nothing is replaced.
    while (strText.Replace(u"  ", u" ") > 0)
    {
    }
    return strText;
}

CString NameWithNote(const CString& strName, const CString& strNote)
{
    CString strText;
    strText.Format(u"%s (%s)", strName.GetString(), strNote.GetString());
    return strText;
}
} // namespace

CPmxStepConfigTreeElement::CPmxStepConfigTreeElement(int nOwner) : m_nOwner(nOwner), m_bChildrenInserted(1)
{
}

CPmxStepConfigTreeElement::CPmxStepConfigTreeElement(int nOwner, CPmxStepConfigTreeElement* pParent, int nRow,
                                                     int nType, CZxObjectInfo* pObject, const CString& strName)
    : m_nOwner(nOwner), m_pParent(pParent), m_nRow(nRow), m_nType(nType), m_pObject(pObject), m_strLoadName(strName)
{
}

// The row is the child count before the append, so the first child gets 0. The returned reference
// stays valid as more children are added, since the vector holds pointers; RemoveAll ends it.
CPmxStepConfigTreeElement& CPmxStepConfigTreeElement::AddChild(int nType, CZxObjectInfo* pObject, const CString& strName)
{
    m_children.push_back(std::unique_ptr<CPmxStepConfigTreeElement>(
        new CPmxStepConfigTreeElement(m_nOwner, this, GetChildCount(), nType, pObject, strName)));
    return *m_children.back();
}

void CPmxStepConfigTreeElement::RemoveAll()
{
    m_children.clear();
}

CPmxStepConfigTreeElement* CPmxStepConfigTreeElement::GetChild(int nIndex) const
{
    // Null past either end lets callers ask for the first child of an empty element.
    return nIndex >= 0 && nIndex < GetChildCount() ? m_children[nIndex].get() : nullptr;
}

void CPmxStepConfigTreeElement::Refresh(BOOL bRecursive)
{
    for (const auto& pChild : m_children)
    {
        // Levels skipped here keep their last values, which the levels above then sum up.
        if (bRecursive || pChild->m_nType == TYPE_DATABASE || pChild->m_nType == TYPE_TABLES)
            pChild->Refresh(bRecursive);
    }
    // The name comes first because for a field it may reset the mapping, which changes the
    // selection and the correctness code that the next two steps read.
    const CString strName = ComputeName();
    const int nCheckState = ComputeCheckState();
    const int nCode = ComputeCode();
    const int nImage = ComputeImage(nCode);
    // The flag is only set here, not cleared, so changes from several refreshes add up until they
    // are drawn.
    if (strName != m_strName || nCheckState != m_nCheckState || nCode != m_nCode || nImage != m_nImage)
        m_bModified = 1;
    m_strName = strName;
    m_nCheckState = nCheckState;
    m_nCode = nCode;
    m_nImage = nImage;
}

CString CPmxStepConfigTreeElement::ComputeName() const
{
    switch (m_nType)
    {
    case TYPE_TABLES:
    case TYPE_FIELDS:
    case TYPE_INDEXES:
    case TYPE_FOREIGN_KEYS:
        return OrvaneMessages::LoadString(GroupNameId(m_nType));
    case TYPE_TABLE:
        return ComputeTableName();
    case TYPE_FIELD:
        return ComputeFieldName();
    case TYPE_INDEX:
    case TYPE_FOREIGN_KEY:
        return m_pObject != nullptr ? m_pObject->GetName() : m_strLoadName;
    default:
        return m_strLoadName;
    }
}

CString CPmxStepConfigTreeElement::ComputeTableName() const
{
    const auto* pTable = dynamic_cast<const CZxTableInfo*>(m_pObject);
    if (pTable == nullptr)
        return m_strLoadName;
    if (pTable->GetFilter() == nullptr)
        return pTable->GetName();
    return NameWithNote(pTable->GetName(), OrvaneMessages::LoadString(OrvaneMessages::IDS_TREE_FILTERED));
}

CString CPmxStepConfigTreeElement::ComputeFieldName() const
{
    auto* pField = dynamic_cast<CZxFieldInfo*>(m_pObject);
    if (pField == nullptr)
        return m_strLoadName;
    return NameWithNote(pField->GetName(), AsPhrase(ComputeFieldType(*pField)));
}

CString CPmxStepConfigTreeElement::ComputeFieldType(CZxFieldInfo& field) const
{
    // A field read but never mapped takes its SQL type as its source type.
    field.SetDbTypeSrcCur(field.GetDBType());
    if (field.GetTypeName().IsEmpty())
    {
        field.SetTypeName(field.GetSQLType());
        if (field.HaveLength())
            field.SetLength(field.GetSQLLength());
        if (field.HaveScale())
            field.SetScale(field.GetSQLScale());
    }
    // The qualified call asks the base class directly; a 0 there is filled with what the field's
    // own GetDataType gives.
    if (field.CZxObjectInfo::GetDataType() == 0)
        field.SetDataType(field.GetDataType());

    // A mapping made for another source kind no longer holds: the field shows its SQL type again.
    const BOOL bReset = !field.MappingHoldsFor(m_nSrcKind);
    if (bReset)
        ResetMapping(field);

    CString strText;
    if (!bReset && !field.GetTypeMapped().IsEmpty())
    {
        field.ApplyMapping();
        strText = field.GetTypeMappedString();
    }
    else
        strText = field.GetSQLTypeString();
    field.SetDbTypeSrcLast(m_nSrcKind);
    return strText;
}

void CPmxStepConfigTreeElement::ResetMapping(CZxFieldInfo& field)
{
    field.SetTypeName(field.GetSQLType());
    field.SetTypeMapped(CString());
    field.SetLength(field.GetSQLLength());
    field.SetScale(field.GetSQLScale());
    field.SetDataType(0);
    field.SetCorrect(0);
    field.SetState(3);
    field.SetSelected(TRUE);
    field.SetIndexOff(FALSE);
    if (CZxTableInfo* pTable = field.GetTable())
    {
        for (CZxIndexInfo* pIndex : NonNull(pTable->GetIndexInfos()))
        {
            // Each index that contains the field is reset along with it, even one that had been
            // unchecked.
            if (pIndex->GetIndexFieldInfoByID(field.GetID()) == nullptr)
                continue;
            pIndex->SetState(3);
            pIndex->SetSelected(TRUE);
            pIndex->SetIndexOff(FALSE);
        }
    }
    field.SetAutoIncrMapped(field.GetAutoIncrement());
    field.SetUnsignedMapped(field.GetUnsigned());
}

int CPmxStepConfigTreeElement::ComputeCheckState() const
{
    // A leaf follows its object; a table with groups under it takes its state from them, and its
    // own selected flag is not read here.
    if (m_children.empty() && m_pObject != nullptr)
        return m_pObject->GetSelected() ? CHECK_CHECKED : CHECK_UNCHECKED;
    // The children decide: one state while they agree, partly checked once they differ.
    int nState = CHECK_NONE;
    for (const auto& pChild : m_children)
    {
        const int nChild = pChild->m_nCheckState;
        if (nChild == CHECK_NONE)
            continue;
        // Empty groups have no state and are passed over: checked fields, no indexes and unchecked
        // foreign keys give 3, 0 and 1, so the table is partly checked (2).
        if (nChild == CHECK_PARTLY || (nState != CHECK_NONE && nChild != nState))
            return CHECK_PARTLY;
        nState = nChild;
    }
    return nState;
}

int CPmxStepConfigTreeElement::ComputeCode() const
{
    if (m_nOwner == OWNER_SELECTED_TABLES)
        return 0;
    const int nOwn = m_pObject != nullptr ? static_cast<int>(m_pObject->GetCorrect()) : 0;
    if (IsError(nOwn))
        return nOwn;
    // What the user left out no longer counts, but for the one warning about leaving it out.
    int nCode = nOwn;
    for (const auto& pChild : m_children)
    {
        const int nChild = pChild->m_nCode;
        if (pChild->m_nCheckState == CHECK_UNCHECKED)
        {
            if (nChild == CODE_UNCHECKED_WARNS)
                nCode = CODE_CHILD_WARNING;
            continue;
        }
        // An error ends the search, while a warning only stands until one turns up: with own code
        // 0, checked children with 101 and 5 give 2, but once the child with 5 is unchecked they
        // give 102.
        if (IsError(nChild))
            return CODE_CHILD_ERROR;
        if (IsWarning(nChild) && nOwn == 0)
            nCode = CODE_CHILD_WARNING;
    }
    return nCode;
}

int CPmxStepConfigTreeElement::ComputeImage(int nCode) const
{
    // By type, 0 for the root; image 7 is the primary key's.
    static constexpr int kImages[] = {0, 0, 1, 2, 3, 4, 5, 6, 8, 9};
    // An index is type 7 and takes image 6, or 7 for a primary key; an error makes that 16 or 17,
    // a warning 26 or 27.
    int nImage = m_nType >= TYPE_ROOT && m_nType <= TYPE_FOREIGN_KEY ? kImages[m_nType] : 0;
    const auto* pIndex = m_nType == TYPE_INDEX ? dynamic_cast<const CZxIndexInfo*>(m_pObject) : nullptr;
    if (pIndex != nullptr && pIndex->GetPrimaryKey())
        nImage = IMAGE_PRIMARY_KEY;
    if (IsError(nCode))
        return nImage + IMAGE_ERROR;
    if (IsWarning(nCode))
        return nImage + IMAGE_WARNING;
    return nImage;
}

BOOL CPmxStepConfigTreeElement::CanCheck() const
{
    // Objects still selected pass so that the click can uncheck them. Groups pass too, and Redraw
    // later deselects the members that cannot be indexed.
    return m_pObject == nullptr || !m_pObject->GetIndexOff() || m_pObject->GetSelected();
}

void CPmxStepConfigTreeElement::Toggle()
{
    // The state is the one of the last refresh, so two toggles without a refresh between them
    // write the same selection twice.
    const BOOL bCheck = m_nCheckState == CHECK_UNCHECKED;
    if (m_pObject != nullptr)
        m_pObject->SetSelected(bCheck);
    else
    {
        for (const auto& pChild : m_children)
        {
            if (pChild->m_pObject == nullptr)
                continue;
            pChild->m_pObject->SetSelected(bCheck);
            pChild->m_bModified = 1;
        }
    }
    m_bModified = 1;
}

int CPmxStepConfigTreeElement::Redraw(const std::function<void(CPmxStepConfigTreeElement&)>& fnDrawn)
{
    int nDeselected = 0;
    if (m_bModified)
    {
        // Only flagged elements are tested; new ones start flagged, so the first pass covers the
        // whole tree. The state is corrected before drawing so that the view does not show a check
        // that is gone.
        if (m_pObject != nullptr && m_pObject->GetIndexOff() && m_nCheckState == CHECK_CHECKED)
        {
            m_pObject->SetSelected(FALSE);
            m_nCheckState = CHECK_UNCHECKED;
            ++nDeselected;
        }
        m_bModified = 0;
        if (fnDrawn)
            fnDrawn(*this);
    }
    for (const auto& pChild : m_children)
        nDeselected += pChild->Redraw(fnDrawn);
    return nDeselected;
}
