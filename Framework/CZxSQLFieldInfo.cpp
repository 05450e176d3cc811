/*
 * Stores the SQL type attributes of a column and gives derived classes one copy routine and one
 * comparison for them. Inequality negates the virtual equality, so a class that defines operator==
 * gets a matching operator!=. The server version is not stored but looked up through the owning
 * table and its database on each call.
 */
#include "CZxSQLFieldInfo.h"

#include "CZxDatabaseInfo.h"
#include "CZxTableInfo.h"

namespace
{
constexpr const char16_t* IDENTITY_EXTRA = u"IDENTITY(1,1)";
}

CZxSQLFieldInfo::CZxSQLFieldInfo() = default;

CZxSQLFieldInfo::CZxSQLFieldInfo(const CZxSQLFieldInfo& other)
    : CZxFieldInfo(other)
{
    CopyAttributes(other);
}

CZxSQLFieldInfo::~CZxSQLFieldInfo() = default;

bool CZxSQLFieldInfo::operator!=(const CZxObjectInfo& other) const
{
    return !(*this == other);
}

CString CZxSQLFieldInfo::GetSrcTypeString() const
{
    return m_strSrcTypeString;
}

void CZxSQLFieldInfo::SetSrcTypeString(const CString& strType)
{
    m_strSrcTypeString = strType;
}

CString CZxSQLFieldInfo::GetSQLType() const
{
    return m_strSQLType;
}

int CZxSQLFieldInfo::GetSQLLength() const
{
    return static_cast<int>(m_nSQLLength);
}

int CZxSQLFieldInfo::GetSQLScale() const
{
    return static_cast<int>(m_nSQLScale);
}

CZxVariant* CZxSQLFieldInfo::GetDefault()
{
    return &m_default;
}

int CZxSQLFieldInfo::GetNULLable() const
{
    return m_bNullable;
}

int CZxSQLFieldInfo::GetUnsigned() const
{
    return 0;
}

int CZxSQLFieldInfo::GetAutoIncrement() const
{
    return m_bAutoIncrement;
}

void CZxSQLFieldInfo::SetSQLType(const CString& strType)
{
    m_strSQLType = strType;
}

void CZxSQLFieldInfo::SetSQLLength(int nLength)
{
    m_nSQLLength = nLength;
}

void CZxSQLFieldInfo::SetSQLScale(int nScale)
{
    m_nSQLScale = nScale;
}

void CZxSQLFieldInfo::SetNULLable(int bNullable)
{
    m_bNullable = bNullable;
}

void CZxSQLFieldInfo::SetUnsigned(int /*bUnsigned*/)
{
}

// Any nonzero flag becomes 1, so IsSameColumn can compare the flags directly. The extra text is
// replaced either way, so a text of one's own must be set after this call; seed and step are left
// alone.
void CZxSQLFieldInfo::SetAutoIncrement(int bAutoIncrement)
{
    m_bAutoIncrement = bAutoIncrement ? 1 : 0;
    m_strSQLTypeExtra = bAutoIncrement ? IDENTITY_EXTRA : u"";
}

void CZxSQLFieldInfo::SetSQLTypeExtra(const CString& strExtra)
{
    m_strSQLTypeExtra = strExtra;
    m_strSQLTypeExtra.MakeUpper();
}

CString CZxSQLFieldInfo::GetServerVersion() const
{
    // Either link may be absent, so each pointer is tested before it is followed.
    const CZxTableInfo* pTable = GetTable();
    const CZxDatabaseInfo* pDatabase = pTable != nullptr ? pTable->GetDatabaseInfo() : nullptr;
    return pDatabase != nullptr ? pDatabase->GetVersion() : CString();
}

// The comparison is not symmetric, since only the other column decides whether length, scale and
// default count. With lengths 10 and 20 the columns can match when the other has no length, yet
// differ when asked the other way round. Nullability is compared as stored, so 1 and 2 differ. The
// extra text, values, source type text, seed and step play no part.
bool CZxSQLFieldInfo::IsSameColumn(const CZxSQLFieldInfo& other) const
{
    return other.GetDBType() == GetDBType() && GetName() == other.GetName() &&
           m_strSQLType.CompareNoCase(other.m_strSQLType) == 0 && m_bNullable == other.m_bNullable &&
           GetUnsigned() == other.GetUnsigned() && m_bAutoIncrement == other.m_bAutoIncrement &&
           m_strSQLTypeModifiers.CompareNoCase(other.m_strSQLTypeModifiers) == 0 &&
           (!other.HaveLength() || GetSQLLength() == other.GetSQLLength()) &&
           (!other.HaveScale() || GetSQLScale() == other.GetSQLScale()) &&
           (!other.HaveDefault() || m_default == other.m_default);
}

// The copy constructor relies on this list: an attribute added to the class but not here would
// keep its initial value in every copy.
void CZxSQLFieldInfo::CopyAttributes(const CZxSQLFieldInfo& other)
{
    m_strSQLType = other.m_strSQLType;
    m_strSQLTypeModifiers = other.m_strSQLTypeModifiers;
    m_strSQLTypeValues = other.m_strSQLTypeValues;
    m_strSQLTypeExtra = other.m_strSQLTypeExtra;
    m_strSrcTypeString = other.m_strSrcTypeString;
    m_nSQLLength = other.m_nSQLLength;
    m_nSQLScale = other.m_nSQLScale;
    m_bNullable = other.m_bNullable;
    m_bAutoIncrement = other.m_bAutoIncrement;
    m_nAutoIncrementStart = other.m_nAutoIncrementStart;
    m_nAutoIncrementStep = other.m_nAutoIncrementStep;
    // The variant's copy constructor leaves the binary part behind; assignment takes it.
    m_default = other.m_default;
}
