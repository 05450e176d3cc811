#include "CZxMSSQLFieldInfo.h"

#include <algorithm>

#include "CZxDatabaseInfo.h"
#include "CZxMSSQLNameRules.h"
#include "CZxMSSQLTypes.h"
#include "CZxTableInfo.h"

namespace
{
constexpr const char16_t* IDENTITY_EXTRA = u"IDENTITY(1,1)";
constexpr ZxTypeErrors CODE_SECOND_IDENTITY = 60;
constexpr ZxTypeErrors CODE_NOT_NULL_LEFT_OUT = 115;
} // namespace

CZxMSSQLFieldInfo::CZxMSSQLFieldInfo() = default;

CZxMSSQLFieldInfo::CZxMSSQLFieldInfo(const CZxMSSQLFieldInfo& other)
    : CZxFieldInfo(other),
      m_strSQLType(other.m_strSQLType),
      m_strSQLTypeModifiers(other.m_strSQLTypeModifiers),
      m_strSQLTypeValues(other.m_strSQLTypeValues),
      m_strSQLTypeExtra(other.m_strSQLTypeExtra),
      m_strSrcTypeString(other.m_strSrcTypeString),
      m_nSQLLength(other.m_nSQLLength),
      m_nSQLScale(other.m_nSQLScale),
      m_bNullable(other.m_bNullable),
      m_bAutoIncrement(other.m_bAutoIncrement),
      m_nAutoIncrementStart(other.m_nAutoIncrementStart),
      m_nAutoIncrementStep(other.m_nAutoIncrementStep)
{
    // The variant's copy constructor leaves the binary part behind; assignment takes it.
    m_default = other.m_default;
}

CZxMSSQLFieldInfo::~CZxMSSQLFieldInfo() = default;

DBTypes CZxMSSQLFieldInfo::GetDBType() const
{
    return DB_MSSQL;
}

ZxTypeErrors CZxMSSQLFieldInfo::GetCorrect()
{
    if (CZxMSSQLNameRules::IsTooLong(GetName()))
        return CZxMSSQLNameRules::CODE_NAME_TOO_LONG;
    const CZxTableInfo* pTable = GetTable();
    if (CZxMSSQLNameRules::HasGarbageSymbol(GetName(), pTable != nullptr ? pTable->GetDatabaseInfo() : nullptr))
        return CZxMSSQLNameRules::CODE_GARBAGE_IN_NAME;
    const ZxTypeErrors nTypeCode = CZxMSSQLTypes::CheckType(m_strSQLType, m_nSQLLength, 0);
    if (nTypeCode == CZxMSSQLTypes::CODE_UNSUPPORTED_TYPE)
        return nTypeCode;
    if (HasEarlierIdentity())
        return CODE_SECOND_IDENTITY;
    if (IsRequiredButLeftOut())
        return CODE_NOT_NULL_LEFT_OUT;
    if (nTypeCode != ZX_CORRECT)
        return nTypeCode;
    return std::max(CZxFieldInfo::GetCorrect(), ZX_CORRECT);
}

CZxObjectInfo* CZxMSSQLFieldInfo::Clone(int /*bOnlySelected*/) const
{
    return new CZxMSSQLFieldInfo(*this);
}

bool CZxMSSQLFieldInfo::operator==(const CZxObjectInfo& other) const
{
    const auto* pOther = dynamic_cast<const CZxMSSQLFieldInfo*>(&other);
    if (pOther == nullptr || pOther->GetDBType() != GetDBType())
        return false;
    return GetName() == pOther->GetName() && m_strSQLType.CompareNoCase(pOther->m_strSQLType) == 0 &&
           m_bNullable == pOther->m_bNullable && m_bAutoIncrement == pOther->m_bAutoIncrement &&
           m_strSQLTypeModifiers.CompareNoCase(pOther->m_strSQLTypeModifiers) == 0 &&
           (!pOther->HaveLength() || m_nSQLLength == pOther->m_nSQLLength) &&
           (!pOther->HaveScale() || m_nSQLScale == pOther->m_nSQLScale) &&
           (!pOther->HaveDefault() || m_default == pOther->m_default);
}

bool CZxMSSQLFieldInfo::operator!=(const CZxObjectInfo& other) const
{
    return !(*this == other);
}

int CZxMSSQLFieldInfo::GetMaxNameLength() const
{
    return CZxMSSQLNameRules::MAX_NAME_LENGTH;
}

int CZxMSSQLFieldInfo::HaveLength() const
{
    return CZxMSSQLTypes::HaveLength(m_strSQLType);
}

int CZxMSSQLFieldInfo::NeedLength() const
{
    return HaveLength() && m_nSQLLength != 0;
}

int CZxMSSQLFieldInfo::HaveScale() const
{
    return CZxMSSQLTypes::IsDecimal(m_strSQLType);
}

int CZxMSSQLFieldInfo::HaveDefault() const
{
    // A row version is written by the server alone.
    const CString strType = CZxMSSQLTypes::NormalizeType(m_strSQLType);
    return !m_bAutoIncrement && strType != u"TIMESTAMP" && strType != u"ROWVERSION";
}

CString CZxMSSQLFieldInfo::GetSQLTypeString() const
{
    CString strText = BuildTypeString();
    strText.MakeUpper();
    if (m_bAutoIncrement)
    {
        strText += CZxMSSQLTypes::BuildIdentity(m_nAutoIncrementStart, m_nAutoIncrementStep);
        strText.TrimRight();
    }
    // SQL Server takes no nullable identity column.
    strText += m_bNullable && !m_bAutoIncrement ? u" NULL" : u" NOT NULL";
    return strText;
}

CString CZxMSSQLFieldInfo::GetSrcTypeString() const
{
    return m_strSrcTypeString;
}

void CZxMSSQLFieldInfo::SetSrcTypeString(const CString& strType)
{
    m_strSrcTypeString = strType;
}

DataTypes CZxMSSQLFieldInfo::GetDataType() const
{
    return CZxMSSQLTypes::GetDataType(m_strSQLType);
}

CString CZxMSSQLFieldInfo::GetSQLType() const
{
    return m_strSQLType;
}

int CZxMSSQLFieldInfo::GetSQLLength() const
{
    return static_cast<int>(m_nSQLLength);
}

int CZxMSSQLFieldInfo::GetSQLScale() const
{
    return static_cast<int>(m_nSQLScale);
}

CZxVariant* CZxMSSQLFieldInfo::GetDefault()
{
    return &m_default;
}

int CZxMSSQLFieldInfo::GetNULLable() const
{
    return m_bNullable;
}

int CZxMSSQLFieldInfo::GetUnsigned() const
{
    return 0;
}

int CZxMSSQLFieldInfo::GetAutoIncrement() const
{
    return m_bAutoIncrement;
}

CString CZxMSSQLFieldInfo::GetSQLTypeValues() const
{
    return m_strSQLTypeValues;
}

void CZxMSSQLFieldInfo::SetSQLType(const CString& strType)
{
    m_strSQLType = strType;
}

void CZxMSSQLFieldInfo::SetSQLLength(int nLength)
{
    m_nSQLLength = nLength;
}

void CZxMSSQLFieldInfo::SetSQLScale(int nScale)
{
    m_nSQLScale = nScale;
}

void CZxMSSQLFieldInfo::SetDefault(const CString& strValue, const CString& /*strKind*/)
{
    const int nKind = GetDataType();
    m_default = strValue.IsEmpty() ? CZxVariant(nKind) : CZxVariant(strValue.GetString(), nKind);
}

void CZxMSSQLFieldInfo::SetDefault(CZxVariant* pValue, const CString& /*strKind*/)
{
    if (pValue == nullptr || pValue->IsNULL())
        m_default = CZxVariant(static_cast<int>(GetDataType()));
    else
        m_default = *pValue;
}

void CZxMSSQLFieldInfo::SetNULLable(int bNullable)
{
    m_bNullable = bNullable;
}

void CZxMSSQLFieldInfo::SetUnsigned(int /*bUnsigned*/)
{
}

void CZxMSSQLFieldInfo::SetAutoIncrement(int bAutoIncrement)
{
    m_bAutoIncrement = bAutoIncrement ? 1 : 0;
    m_strSQLTypeExtra = bAutoIncrement ? IDENTITY_EXTRA : u"";
}

CString CZxMSSQLFieldInfo::BuildTypeString() const
{
    return CZxMSSQLTypes::BuildTypeString(m_strSQLType, m_nSQLLength, 0, m_nSQLScale,
                                          CZxMSSQLTypes::IsLegacyServer(GetServerVersion()));
}

void CZxMSSQLFieldInfo::SetSQLTypeExtra(const CString& strExtra)
{
    m_strSQLTypeExtra = strExtra;
    m_strSQLTypeExtra.MakeUpper();
}

CString CZxMSSQLFieldInfo::GetServerVersion() const
{
    const CZxTableInfo* pTable = GetTable();
    const CZxDatabaseInfo* pDatabase = pTable != nullptr ? pTable->GetDatabaseInfo() : nullptr;
    return pDatabase != nullptr ? pDatabase->GetVersion() : CString();
}

BOOL CZxMSSQLFieldInfo::HasEarlierIdentity() const
{
    const CZxTableInfo* pTable = GetTable();
    if (pTable == nullptr || !m_bAutoIncrement || !GetSelected())
        return FALSE;
    POSITION pos = pTable->GetFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxFieldInfo* pField = pTable->GetFieldInfos().GetNext(pos);
        if (pField == this)
            return FALSE;
        if (pField != nullptr && pField->GetSelected() && pField->GetAutoIncrement())
            return TRUE;
    }
    return FALSE;
}

BOOL CZxMSSQLFieldInfo::IsRequiredButLeftOut() const
{
    const CZxTableInfo* pTable = GetTable();
    // An identity column fills itself.
    return pTable != nullptr && !pTable->GetOverwriteTable() && pTable->GetSelected() && !m_bNullable &&
           !m_bAutoIncrement && !GetSelected() && m_default.IsNULL();
}
