/*
 * Holds the table of types a destination offers and lets an editor change one field's type, length
 * and scale against it. Showing a field makes it current and stores a clone of its first state;
 * edits then write to the live field, while grading compares it with that clone. The rows and the
 * conversion test come from the derived class through AppendRows and HaveConvert. Grading needs
 * both the current field and a chosen snapshot, so EditField or CreateType must come before
 * UpdateLength or UpdateScale has an effect.
 */
#include "CZxCoreFieldTypeMapping.h"

#include "CNumberText.h"

// The rules are kept by reference, so they must outlive the map; the kinds pass static constants.
// CreateMap is not called here, because during base construction the derived override cannot be
// reached yet.
CZxCoreFieldTypeMapping::CZxCoreFieldTypeMapping(const CCreateTypeRules& rules, const CString& strVersion)
    : m_strDBMSVersion(strVersion), m_Rules(rules)
{
}

CZxCoreFieldTypeMapping::~CZxCoreFieldTypeMapping() = default;

// A name with two rows, such as VARCHAR in the DB2 table, collects the names for both rows one
// after the other, without removing duplicates.
CZxCoreFieldTypeMapping::CTypeNames CZxCoreFieldTypeMapping::LoadMap(const CString& strTypeName) const
{
    CTypeNames names;
    for (const _FIELDTYPESMAP* pRow : m_Map)
    {
        if (strTypeName.CompareNoCase(pRow->szTypeName) != 0)
            continue;
        for (const char16_t* pszName : LoadSafeMapOfGroup(pRow->nDataType, strTypeName))
        {
            if (strTypeName.CompareNoCase(pszName) != 0)
                names.push_back(pszName);
        }
    }
    return names;
}

CZxCoreFieldTypeMapping::CTypeNames CZxCoreFieldTypeMapping::LoadMap(CZxFieldInfo* pField)
{
    // The group test is only the first filter; HaveConvert can still refuse a row that passes it.
    // A text field passes for rows of every group, a date-time field for all but number rows.
    return LoadConvertible(pField, [](int nGroup, int nRowGroup) {
        // Binary goes to binary only; date-time and number never into each other.
        return nGroup == DT_BINARY     ? nRowGroup == DT_BINARY
               : nGroup == DT_DATETIME ? nRowGroup != DT_NUMBER
               : nGroup == DT_NUMBER   ? nRowGroup != DT_DATETIME
                                       : true;
    });
}

CZxCoreFieldTypeMapping::CTypeNames CZxCoreFieldTypeMapping::LoadSafeMap(const CString& strTypeName) const
{
    // Unlike LoadMap, this follows the first row of that name alone, and an unknown name gives an
    // empty list.
    const _FIELDTYPESMAP* pRow = GetTypeFromMap(strTypeName);
    return pRow ? LoadSafeMapOfGroup(pRow->nDataType, strTypeName) : CTypeNames();
}

CZxCoreFieldTypeMapping::CTypeNames CZxCoreFieldTypeMapping::LoadSafeMap(CZxFieldInfo* pField)
{
    return LoadConvertible(pField, [](int nGroup, int nRowGroup) { return nRowGroup == nGroup; });
}

CZxCoreFieldTypeMapping::CTypeNames CZxCoreFieldTypeMapping::LoadConvertible(
    CZxFieldInfo* pField, const std::function<bool(int nGroup, int nRowGroup)>& fnGroupPasses)
{
    // This runs before the null test so that a null field also clears the current field and its
    // ID.
    SetOriginalFieldInfo(pField);
    CTypeNames names;
    if (!pField)
        return names;
    // The qualified call bypasses virtual dispatch and takes the group as the base class reports
    // it; GetErrors reads the snapshot's group the same way.
    const int nGroup = pField->CZxObjectInfo::GetDataType();
    const CString strType = pField->GetTypeName();
    for (const _FIELDTYPESMAP* pRow : m_Map)
    {
        // Separator rows are not filtered out here, so they can appear in the list between the
        // real types, unlike in LoadSafeMapOfGroup.
        if (fnGroupPasses(nGroup, pRow->nDataType) && HaveConvert(strType, pRow->szTypeName))
            names.push_back(pRow->szTypeName);
    }
    return names;
}

void CZxCoreFieldTypeMapping::SetOriginalFieldInfo(CZxFieldInfo* pField)
{
    m_pOriginalFieldInfo = pField;
    m_strObjID = pField ? pField->GetID() : CString();
    // An existing snapshot is kept, so reopening a field after edits still grades it against its
    // first state. m_pObjInfo is left alone here; EditField and CreateType are what move it.
    if (!pField || GetObjInfo(m_strObjID))
        return;
    // A field's clone is a field; anything else is a broken Clone and must not pass unnoticed.
    std::unique_ptr<CZxObjectInfo> pClone(pField->Clone(0));
    CZxFieldInfo& snapshot = dynamic_cast<CZxFieldInfo&>(*pClone);
    // Ownership is given up only after the cast has succeeded; if the cast throws, pClone still
    // frees the clone.
    pClone.release();
    AddObjInfo(std::unique_ptr<CZxFieldInfo>(&snapshot));
}

void CZxCoreFieldTypeMapping::EditField(CZxFieldInfo* pField)
{
    SetOriginalFieldInfo(pField);
    // For a null field the ID is empty, the lookup gives null, and later length or scale updates
    // do nothing.
    m_pObjInfo = GetObjInfo(m_strObjID);
}

std::vector<CString> CZxCoreFieldTypeMapping::GetCompleteMap() const
{
    std::vector<CString> names;
    for (const _FIELDTYPESMAP* pRow : m_Map)
    {
        if (!IsSeparator(*pRow))
            names.emplace_back(pRow->szTypeName);
    }
    return names;
}

CZxFieldInfo* CZxCoreFieldTypeMapping::CreateType(const CString& strObjectID, const CString& strTypeName)
{
    if (m_Rules.bRefuseEmpty && (strObjectID.IsEmpty() || strTypeName.IsEmpty()))
        return nullptr;
    CZxFieldInfo* pSnapshot = GetObjInfo(strObjectID);
    const _FIELDTYPESMAP* pRow = GetTypeFromMap(strTypeName);
    // Without the field's snapshot a choice could only be graded against another field.
    if (!pSnapshot || !m_pOriginalFieldInfo || (!pRow && m_Rules.bRefuseUnknownType))
        return nullptr;

    // The ID selects the snapshot, but the type is written to the current field, so callers must
    // have shown that same field first. Nothing is graded here; that waits for GetErrors or a
    // length or scale update.
    m_pObjInfo = pSnapshot;
    CZxFieldInfo* pField = m_pOriginalFieldInfo;
    pField->SetSQLType(strTypeName);
    // Reached only under rules that accept unknown types: the name is set, and length, scale,
    // auto-increment and nullability stay as they were.
    if (!pRow)
        return pField;
    if (pRow->nDefaultLength == -1)
    {
        pField->SetSQLLength(m_Rules.nNoLength);
        if (m_Rules.bResetScale && pField->HaveScale())
            pField->SetSQLScale(0);
    }
    if (m_Rules.bKeepAutoIncrement)
        pField->SetAutoIncrement(pSnapshot->GetAutoIncrement() && pRow->bAutoIncrement == 1 ? 1 : 0);
    if (m_Rules.bCopyNullable)
        pField->SetNULLable(pSnapshot->GetNULLable());
    return pField;
}

void CZxCoreFieldTypeMapping::DeleteType(const CString& strObjectID)
{
    for (auto it = m_Objects.begin(); it != m_Objects.end(); ++it)
    {
        if (strObjectID.CompareNoCase((*it)->GetID()) != 0)
            continue;
        // The chosen snapshot is about to be destroyed, so the pointer is cleared first; grading
        // then stops until another snapshot is chosen.
        if (it->get() == m_pObjInfo)
            m_pObjInfo = nullptr;
        m_Objects.erase(it);
        return;
    }
}

const _FIELDTYPESMAP* CZxCoreFieldTypeMapping::GetTypeFromMap(const CString& strTypeName) const
{
    for (const _FIELDTYPESMAP* pRow : m_Map)
    {
        if (strTypeName.CompareNoCase(pRow->szTypeName) == 0)
            return pRow;
    }
    return nullptr;
}

void CZxCoreFieldTypeMapping::UpdateLength(const CString& strLength)
{
    if (!m_pOriginalFieldInfo || !m_pObjInfo)
        return;
    const _FIELDTYPESMAP* pRow = GetTypeFromMap(m_pOriginalFieldInfo->GetSQLType());
    // A type without a length, or one missing from the map, ignores the typed value, but the
    // grading below still runs.
    if (pRow && pRow->nDefaultLength != -1)
        m_pOriginalFieldInfo->SetSQLLength(CNumberText::ToInt(strLength.View()));
    GetErrors();
}

void CZxCoreFieldTypeMapping::UpdateScale(const CString& strScale)
{
    if (!m_pOriginalFieldInfo || !m_pObjInfo)
        return;
    if (m_pOriginalFieldInfo->HaveScale())
        m_pOriginalFieldInfo->SetSQLScale(CNumberText::ToInt(strScale.View()));
    // Grading looks at rank, length and auto-increment, not at the scale itself.
    GetErrors();
}

void CZxCoreFieldTypeMapping::GetErrors()
{
    if (!m_pOriginalFieldInfo || !m_pObjInfo)
        return;
    const int nSrcGroup = m_pObjInfo->CZxObjectInfo::GetDataType();
    const int nDstGroup = m_pOriginalFieldInfo->GetDataType();
    const _FIELDTYPESMAP* pRow = GetTypeFromMap(m_pOriginalFieldInfo->GetSQLType());
    // Text and binary hold anything, so a change into them is graded like one within a group.
    const bool bWithinGroup = nSrcGroup == nDstGroup || nDstGroup == DT_TEXT || nDstGroup == DT_BINARY;
    // For a number field changed to a text type, the groups differ but the within-group path is
    // taken; if the text type has no row in the number group, its rank is 0 and the result is
    // ZX_CORRECT.
    SetCorrect(bWithinGroup ? GradeWithinGroup(pRow) : GradeGroupChange(pRow));
}

void CZxCoreFieldTypeMapping::SetDBMSVersion(const CString& strVersion)
{
    // Only the text is stored; rows already appended are not rebuilt for the new version.
    m_strDBMSVersion = strVersion;
}

void CZxCoreFieldTypeMapping::AppendRows(std::span<const _FIELDTYPESMAP> rows)
{
    // The map keeps the addresses of the rows, and name lists point into them, so the span must
    // refer to a table that outlives the map. The order of calls fixes the table order and thereby
    // which duplicate is found first.
    for (const _FIELDTYPESMAP& row : rows)
        m_Map.push_back(&row);
}

CZxFieldInfo* CZxCoreFieldTypeMapping::GetObjInfo(const CString& strID) const
{
    if (strID.IsEmpty())
        return nullptr;
    for (const std::unique_ptr<CZxFieldInfo>& pSnapshot : m_Objects)
    {
        if (strID.CompareNoCase(pSnapshot->GetID()) == 0)
            return pSnapshot.get();
    }
    return nullptr;
}

void CZxCoreFieldTypeMapping::AddObjInfo(std::unique_ptr<CZxFieldInfo> pSnapshot)
{
    m_Objects.push_back(std::move(pSnapshot));
}

void CZxCoreFieldTypeMapping::SetCorrect(ZxTypeErrors nCorrect)
{
    if (m_pOriginalFieldInfo)
        m_pOriginalFieldInfo->SetCorrect(nCorrect);
}

bool CZxCoreFieldTypeMapping::IsAnyOf(const CString& strTypeName, std::initializer_list<const char16_t*> names)
{
    for (const char16_t* pszName : names)
    {
        if (strTypeName.CompareNoCase(pszName) == 0)
            return true;
    }
    return false;
}

bool CZxCoreFieldTypeMapping::IsSeparator(const _FIELDTYPESMAP& row)
{
    return CString(row.szTypeName).CompareNoCase(u"SEPARATOR") == 0;
}

CZxCoreFieldTypeMapping::CTypeNames CZxCoreFieldTypeMapping::LoadSafeMapOfGroup(int nGroup, const CString& strFromType) const
{
    CTypeNames names;
    for (const _FIELDTYPESMAP* pRow : m_Map)
    {
        if (pRow->nDataType == nGroup && !IsSeparator(*pRow) && HaveConvert(strFromType, pRow->szTypeName))
            names.push_back(pRow->szTypeName);
    }
    return names;
}

int CZxCoreFieldTypeMapping::GetRankInGroup(int nGroup, const CString& strTypeName) const
{
    for (const _FIELDTYPESMAP* pRow : m_Map)
    {
        // The group is part of the match because one name can have several rows.
        if (pRow->nDataType == nGroup && strTypeName.CompareNoCase(pRow->szTypeName) == 0)
            return pRow->nSizeRank;
    }
    return 0;
}

bool CZxCoreFieldTypeMapping::IsShortened(const _FIELDTYPESMAP* pRow) const
{
    if (!m_pObjInfo->HaveLength() || !m_pOriginalFieldInfo->HaveLength())
        return false;
    const int nLength = m_pOriginalFieldInfo->GetSQLLength();
    // An edited length of 50 against a snapshot length of 100 is shortened. For a row with no
    // maximum and a default of 18, a length of 10 is shortened too, even if the snapshot had 5.
    // Callers must have checked both field pointers.
    return nLength < m_pObjInfo->GetLength() || (pRow && pRow->nMaxLength == -1 && nLength < pRow->nDefaultLength);
}

bool CZxCoreFieldTypeMapping::IsAutoIncrementLost(const _FIELDTYPESMAP* pRow) const
{
    return m_pObjInfo->GetAutoIncrement() && pRow && pRow->bAutoIncrement == 0;
}

ZxTypeErrors CZxCoreFieldTypeMapping::GradeWithinGroup(const _FIELDTYPESMAP* pRow) const
{
    // Both names are looked up in the source's group: a type of another group has no rank there.
    const int nSrcGroup = m_pObjInfo->CZxObjectInfo::GetDataType();
    const int nSrcRank = GetRankInGroup(nSrcGroup, m_pObjInfo->GetTypeName());
    const int nDstRank = GetRankInGroup(nSrcGroup, m_pOriginalFieldInfo->GetSQLType());
    // A name without a ranked row in the source's group cannot be compared, so it passes as
    // correct.
    if (nSrcRank <= 0 || nDstRank <= 0)
        return ZX_CORRECT;
    // Rank decides before length: from rank 8 to rank 4 is narrower whatever the lengths, from 4
    // to 8 the length is not examined, and at equal ranks a shortened length counts as narrower. A
    // narrower type hides a lost auto-increment.
    if (nDstRank < nSrcRank || (nDstRank == nSrcRank && IsShortened(pRow)))
        return ZX_TYPE_NARROWER;
    return IsAutoIncrementLost(pRow) ? ZX_TYPE_AUTOINCREMENT_LOST : ZX_CORRECT;
}

ZxTypeErrors CZxCoreFieldTypeMapping::GradeGroupChange(const _FIELDTYPESMAP* pRow) const
{
    // A group change is never graded correct: shortening gives 114 and takes precedence over a
    // lost auto-increment, 113; otherwise the code is 112.
    if (IsShortened(pRow))
        return ZX_TYPE_GROUP_CHANGED_SHORTER;
    return IsAutoIncrementLost(pRow) ? ZX_TYPE_GROUP_CHANGED_AUTOINCREMENT_LOST : ZX_TYPE_GROUP_CHANGED;
}
