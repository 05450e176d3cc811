#include "CZxTableInfo.h"

CZxTableInfo::CZxTableInfo() = default;

CZxTableInfo::~CZxTableInfo()
{
    RemoveAll();
}

bool CZxTableInfo::operator==(const CZxObjectInfo& /*other*/) const
{
    return false;
}

bool CZxTableInfo::operator!=(const CZxObjectInfo& /*other*/) const
{
    return true;
}

CZxFieldInfo* CZxTableInfo::GetFieldInfoByID(const CString& strID)
{
    return FindField(&CZxObjectInfo::GetID, strID);
}

CZxFieldInfo* CZxTableInfo::GetFieldInfoByName(const CString& strName)
{
    return FindField(&CZxObjectInfo::GetName, strName);
}

CZxFieldInfo* CZxTableInfo::GetFieldInfoBySrcName(const CString& strSrcName)
{
    return FindField(&CZxObjectInfo::GetSrcName, strSrcName);
}

void CZxTableInfo::RefreshSelected()
{
    const int bAnyField = HasSelectedField();
    m_bSelected = bAnyField;
    if (!m_bSelected)
    {
        m_bCopyStructure = 0;
        m_bCopyData = 0;
    }
    else if (!m_bCopyStructure && !m_bCopyData)
    {
        m_bCopyStructure = 1;
        m_bCopyData = 1;
    }
    if (!bAnyField)
    {
        m_bCopyData = 0;
        m_bModifyFields = 0;
    }
}

int CZxTableInfo::GetCopyStructure() const
{
    return m_bCopyStructure;
}

int CZxTableInfo::GetCopyData() const
{
    return m_bCopyData;
}

int CZxTableInfo::GetModifyFields() const
{
    return m_bModifyFields;
}

void CZxTableInfo::AddField(CZxFieldInfo* pField)
{
    pField->SetTable(this);
    m_lstFields.AddTail(pField);
}

void CZxTableInfo::RemoveAll()
{
    POSITION pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
        delete m_lstFields.GetNext(pos);
    m_lstFields.RemoveAll();
}

CZxFieldInfo* CZxTableInfo::FindField(CString (CZxObjectInfo::*pGetter)() const, const CString& strValue) const
{
    POSITION pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        CZxFieldInfo* pField = m_lstFields.GetNext(pos);
        if (pField != nullptr && (pField->*pGetter)().CompareNoCase(strValue) == 0)
            return pField;
    }
    return nullptr;
}

int CZxTableInfo::HasSelectedField() const
{
    POSITION pos = m_lstFields.GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxFieldInfo* pField = m_lstFields.GetNext(pos);
        if (pField != nullptr && pField->GetSelected())
            return TRUE;
    }
    return FALSE;
}
