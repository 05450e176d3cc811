/*
 * Checks a column description and writes the type part of its definition. Type rules come from
 * CZxMSSQLTypes and name rules from CZxMSSQLNameRules, while the identity and left-out checks look
 * at the owning table, so GetCorrect can answer differently once the column joins a table or the
 * selection changes. GetSQLTypeString extends the text of BuildTypeString with identity and
 * nullability.
 */
#include "CZxMSSQLFieldInfo.h"

#include <algorithm>

#include "CZxDatabaseInfo.h"
#include "CZxMSSQLNameRules.h"
#include "CZxMSSQLTypes.h"
#include "CZxTableInfo.h"

namespace
{
constexpr ZxTypeErrors CODE_SECOND_IDENTITY = 60;
constexpr ZxTypeErrors CODE_NOT_NULL_LEFT_OUT = 115;
} // namespace

CZxMSSQLFieldInfo::CZxMSSQLFieldInfo() = default;

CZxMSSQLFieldInfo::CZxMSSQLFieldInfo(const CZxMSSQLFieldInfo& other) = default;

CZxMSSQLFieldInfo::~CZxMSSQLFieldInfo() = default;

DBTypes CZxMSSQLFieldInfo::GetDBType() const
{
    return DB_MSSQL;
}

// The order decides which of several errors is reported. CheckType runs once, but only an
// unsupported type is returned at once; its other codes wait until the identity and left-out
// checks have passed. A DECIMAL without a precision that is also a second identity column
// therefore gives 60, not 107.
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
    // A base code below ZX_CORRECT is raised to it, so a negative stored code does not reach the
    // caller as an error.
    return std::max(CZxSQLFieldInfo::GetCorrect(), ZX_CORRECT);
}

CZxObjectInfo* CZxMSSQLFieldInfo::Clone(int /*bOnlySelected*/) const
{
    return new CZxMSSQLFieldInfo(*this);
}

bool CZxMSSQLFieldInfo::operator==(const CZxObjectInfo& other) const
{
    const auto* pOther = dynamic_cast<const CZxMSSQLFieldInfo*>(&other);
    return pOther != nullptr && IsSameColumn(*pOther);
}

int CZxMSSQLFieldInfo::GetMaxNameLength() const
{
    return CZxMSSQLNameRules::MAX_NAME_LENGTH;
}

int CZxMSSQLFieldInfo::HaveLength() const
{
    return CZxMSSQLTypes::HaveLength(m_strSQLType);
}

// Only 0 is ruled out, so the negative length of the (MAX) form still counts as needing one.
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
    return !m_bAutoIncrement && !IsComputed() && strType != u"TIMESTAMP" && strType != u"ROWVERSION";
}

// An INT column with seed 1 and step 1 gives "INT IDENTITY(1,1) NOT NULL", even if m_bNullable is
// set.
CString CZxMSSQLFieldInfo::GetSQLTypeString() const
{
    CString strText = BuildTypeString();
    strText.MakeUpper();
    if (m_bAutoIncrement)
    {
        // Trailing blanks are trimmed because the nullability text added next brings its own
        // leading blank.
        strText += CZxMSSQLTypes::BuildIdentity(m_nAutoIncrementStart, m_nAutoIncrementStep);
        strText.TrimRight();
    }
    // SQL Server takes no nullable identity column.
    strText += m_bNullable && !m_bAutoIncrement ? u" NULL" : u" NOT NULL";
    return strText;
}

DataTypes CZxMSSQLFieldInfo::GetDataType() const
{
    return CZxMSSQLTypes::GetDataType(m_strSQLType);
}

CString CZxMSSQLFieldInfo::GetSQLTypeValues() const
{
    return m_strSQLTypeValues;
}

// The kind is read from the current type name, so the type has to be set before the default; a
// later change of type does not convert the stored value here.
void CZxMSSQLFieldInfo::SetDefault(const CString& strValue, const CString& /*strKind*/)
{
    const int nKind = GetDataType();
    m_default = strValue.IsEmpty() ? CZxVariant(nKind) : CZxVariant(strValue, nKind);
}

void CZxMSSQLFieldInfo::SetDefault(CZxVariant* pValue, const CString& /*strKind*/)
{
    // A given value is taken over without converting it to the column's kind; only the NULL
    // default takes its kind from the column.
    if (pValue == nullptr || pValue->IsNULL())
        m_default = CZxVariant(static_cast<int>(GetDataType()));
    else
        m_default = *pValue;
}

CString CZxMSSQLFieldInfo::BuildTypeString() const
{
    return CZxMSSQLTypes::BuildTypeString(m_strSQLType, m_nSQLLength, 0, m_nSQLScale,
                                          CZxMSSQLTypes::IsLegacyServer(GetServerVersion()));
}

// Walks the columns in table order and stops at this one, so only the later of two identity
// columns is reported. With A and B both selected identities in that order, A reaches itself first
// and gets FALSE, while B meets A and gets TRUE.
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

// Each condition removes the problem when it fails: an overwritten or unselected table, a
// nullable, identity or selected column, or a default that is not NULL.
BOOL CZxMSSQLFieldInfo::IsRequiredButLeftOut() const
{
    const CZxTableInfo* pTable = GetTable();
    // An identity column fills itself.
    return pTable != nullptr && !pTable->GetOverwriteTable() && pTable->GetSelected() && !m_bNullable &&
           !m_bAutoIncrement && !GetSelected() && m_default.IsNULL();
}
