#include "CZxFieldInfo.h"

#include "CZxSerializer.h"
#include "CZxTableInfo.h"

namespace
{
constexpr const char16_t* FIELD_OPTIONS_SECTION = u"FieldOptions";
}

CZxFieldInfo::CZxFieldInfo() = default;

// The copy belongs to no table until one adopts it.
CZxFieldInfo::CZxFieldInfo(const CZxFieldInfo& other)
    : CZxSourceFildInfo(other)
{
}

CZxFieldInfo::~CZxFieldInfo() = default;

void CZxFieldInfo::SetSelected(int bSelected)
{
    // The row copy marks destination columns for every row it writes; a refresh of the whole
    // table and database each time would cost more than the row.
    if (bSelected == GetSelected())
        return;
    CZxSourceFildInfo::SetSelected(bSelected);
    if (m_pTable != nullptr)
        m_pTable->RefreshSelected();
}

void CZxFieldInfo::UpdateTypeMappedString()
{
    m_strTypeMappedString = GetSQLTypeString();
    const CString strCollation = GetSQLTypeValues();
    if (!strCollation.IsEmpty())
        m_strTypeMappedString.AppendFormat(u", COLLATE %s", strCollation);
}

void CZxFieldInfo::Serialize(CZxSerializer* pSerializer)
{
    CZxSourceFildInfo::Serialize(pSerializer);
    pSerializer->EnterSection(FIELD_OPTIONS_SECTION, TRUE);
    pSerializer->LeaveSection();
}

void CZxFieldInfo::UnSerialize(CZxSerializer* pSerializer, CZxClassFactory* pFactory)
{
    CZxSourceFildInfo::UnSerialize(pSerializer, pFactory);
    // Older sessions have no "FieldOptions"; they read the same.
    if (pSerializer->HasSection(FIELD_OPTIONS_SECTION))
    {
        pSerializer->EnterSection(FIELD_OPTIONS_SECTION, FALSE);
        pSerializer->LeaveSection();
    }
}

CZxTableInfo* CZxFieldInfo::GetTable() const
{
    return m_pTable;
}

void CZxFieldInfo::SetTable(CZxTableInfo* pTable)
{
    m_pTable = pTable;
}

CString CZxFieldInfo::GetSQLTypeValues() const
{
    return CString();
}

void CZxFieldInfo::ParseTypeString(const CString& /*strType*/)
{
}

void CZxFieldInfo::CopyFromInfo(CZxObjectInfo& other)
{
    CopyFrom(other);
}

bool CZxFieldInfo::MappingHoldsFor(int nSrcDBType) const
{
    return GetDbTypeSrcLast() <= 0 || GetDbTypeSrcLast() == nSrcDBType;
}

void CZxFieldInfo::ApplyMapping()
{
    const CString strMapped = GetTypeMapped();
    if (strMapped.IsEmpty())
        return;
    // The length and scale are asked of the mapped type, not of the one the field had.
    SetSQLType(strMapped);
    if (HaveLength())
        SetSQLLength(GetLengthMapped());
    if (HaveScale())
        SetSQLScale(GetScaleMapped());
    SetAutoIncrement(GetAutoIncrMapped());
    SetUnsigned(GetUnsignedMapped());
}
