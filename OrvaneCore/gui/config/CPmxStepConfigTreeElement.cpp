#include "CPmxStepConfigTreeElement.h"

#include "CZxTableInfo.h"
#include "OrvaneMessages.h"

CPmxStepConfigTreeElement::CPmxStepConfigTreeElement(int nOwner) : m_nOwner(nOwner)
{
}

CPmxStepConfigTreeElement::CPmxStepConfigTreeElement(int nOwner, CPmxStepConfigTreeElement* pParent, int nType,
                                                     CZxObjectInfo* pObject, const CString& strName)
    : m_nOwner(nOwner), m_pParent(pParent), m_nType(nType), m_pObject(pObject), m_strLoadName(strName)
{
}

CPmxStepConfigTreeElement& CPmxStepConfigTreeElement::AddChild(int nType, CZxObjectInfo* pObject, const CString& strName)
{
    m_children.push_back(std::unique_ptr<CPmxStepConfigTreeElement>(
        new CPmxStepConfigTreeElement(m_nOwner, this, nType, pObject, strName)));
    return *m_children.back();
}

void CPmxStepConfigTreeElement::RemoveAll()
{
    m_children.clear();
}

CPmxStepConfigTreeElement* CPmxStepConfigTreeElement::GetChild(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetChildCount() ? m_children[nIndex].get() : nullptr;
}

int CPmxStepConfigTreeElement::GetRow() const
{
    if (m_pParent == nullptr)
        return 0;
    for (int i = 0; i < m_pParent->GetChildCount(); ++i)
    {
        if (m_pParent->m_children[i].get() == this)
            return i;
    }
    return 0;
}

void CPmxStepConfigTreeElement::Refresh(BOOL bRecursive)
{
    for (const auto& pChild : m_children)
    {
        if (bRecursive || pChild->m_nType == TYPE_DATABASE || pChild->m_nType == TYPE_TABLES)
            pChild->Refresh(bRecursive);
    }
    const CString strName = ComputeName();
    const int nCheckState = ComputeCheckState();
    if (strName != m_strName || nCheckState != m_nCheckState)
        m_bModified = 1;
    m_strName = strName;
    m_nCheckState = nCheckState;
}

CString CPmxStepConfigTreeElement::ComputeName() const
{
    switch (m_nType)
    {
    case TYPE_TABLES:
        return OrvaneMessages::LoadString(OrvaneMessages::IDS_TREE_TABLES);
    case TYPE_TABLE:
    {
        const auto* pTable = dynamic_cast<const CZxTableInfo*>(m_pObject);
        if (pTable == nullptr)
            return m_strLoadName;
        if (pTable->GetFilter() == nullptr)
            return pTable->GetName();
        CString strName;
        strName.Format(u"%s (%s)", pTable->GetName().GetString(),
                       OrvaneMessages::LoadString(OrvaneMessages::IDS_TREE_FILTERED).GetString());
        return strName;
    }
    default:
        return m_strLoadName;
    }
}

int CPmxStepConfigTreeElement::ComputeCheckState() const
{
    if (m_children.empty() && m_pObject != nullptr)
        return m_pObject->GetSelected() ? CHECK_CHECKED : CHECK_UNCHECKED;
    // The children decide: one state while they agree, partly checked once they differ.
    int nState = CHECK_NONE;
    for (const auto& pChild : m_children)
    {
        const int nChild = pChild->m_nCheckState;
        if (nChild == CHECK_NONE)
            continue;
        if (nChild == CHECK_PARTLY || (nState != CHECK_NONE && nChild != nState))
            return CHECK_PARTLY;
        nState = nChild;
    }
    return nState;
}

BOOL CPmxStepConfigTreeElement::CanCheck() const
{
    return m_pObject == nullptr || !m_pObject->GetIndexOff() || m_pObject->GetSelected();
}

void CPmxStepConfigTreeElement::Toggle()
{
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

int CPmxStepConfigTreeElement::Redraw()
{
    int nDeselected = 0;
    if (m_bModified)
    {
        if (m_pObject != nullptr && m_pObject->GetIndexOff() && m_nCheckState == CHECK_CHECKED)
        {
            m_pObject->SetSelected(FALSE);
            m_nCheckState = CHECK_UNCHECKED;
            ++nDeselected;
        }
        m_bModified = 0;
    }
    for (const auto& pChild : m_children)
        nDeselected += pChild->Redraw();
    return nDeselected;
}
