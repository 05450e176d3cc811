/*
 * Implements a field whose SQL type, length and scale go to the mapped values of the base class,
 * while its default, flags, type texts and collation live in members of its own. The setters check
 * nothing. Two fields are equal when their IDs are, even if their types differ.
 */
#include "CTestFieldInfo.h"

CTestFieldInfo::CTestFieldInfo() = default;

CTestFieldInfo::CTestFieldInfo(const CTestFieldInfo& other) = default;

DBTypes CTestFieldInfo::GetDBType() const
{
    return DB_TEST_KIND;
}

// The selection flag has no effect: the copy is always whole.
CZxObjectInfo* CTestFieldInfo::Clone(int /*bOnlySelected*/) const
{
    return new CTestFieldInfo(*this);
}

bool CTestFieldInfo::operator==(const CZxObjectInfo& other) const
{
    return GetID() == other.GetID();
}

bool CTestFieldInfo::operator!=(const CZxObjectInfo& other) const
{
    return !(*this == other);
}

int CTestFieldInfo::HaveLength() const
{
    // A length of 0 still counts as a length; only a negative one means none.
    return GetLengthMapped() >= 0;
}

int CTestFieldInfo::NeedLength() const
{
    return FALSE;
}

int CTestFieldInfo::HaveScale() const
{
    // Unlike the length, a scale of 0 means none.
    return GetScaleMapped() != 0;
}

int CTestFieldInfo::HaveDefault() const
{
    return !m_Default.IsNULL();
}

CString CTestFieldInfo::GetSQLTypeString() const
{
    return m_strSQLTypeString;
}

CString CTestFieldInfo::GetSrcTypeString() const
{
    return m_strSrcTypeString;
}

void CTestFieldInfo::SetSrcTypeString(const CString& strType)
{
    m_strSrcTypeString = strType;
}

DataTypes CTestFieldInfo::GetDataType() const
{
    // The base class is named because an unqualified call would come back to this override and
    // never end.
    return static_cast<DataTypes>(CZxObjectInfo::GetDataType());
}

CString CTestFieldInfo::GetSQLType() const
{
    return GetTypeMapped();
}

int CTestFieldInfo::GetSQLLength() const
{
    return GetLengthMapped();
}

int CTestFieldInfo::GetSQLScale() const
{
    return GetScaleMapped();
}

CZxVariant* CTestFieldInfo::GetDefault()
{
    // Hands out the stored variant itself, so a change through the pointer changes the field, and
    // the pointer is good only while the field lives.
    return &m_Default;
}

int CTestFieldInfo::GetNULLable() const
{
    return m_bNullable;
}

int CTestFieldInfo::GetUnsigned() const
{
    return m_bUnsigned;
}

int CTestFieldInfo::GetAutoIncrement() const
{
    return m_bAutoIncrement;
}

CString CTestFieldInfo::GetSQLTypeValues() const
{
    // The collation doubles as the type values.
    return m_strCollation;
}

void CTestFieldInfo::SetSQLType(const CString& strType)
{
    SetTypeMapped(strType);
}

void CTestFieldInfo::SetSQLLength(int nLength)
{
    SetLengthMapped(nLength);
}

void CTestFieldInfo::SetSQLScale(int nScale)
{
    SetScaleMapped(nScale);
}

void CTestFieldInfo::SetDefault(const CString& strValue, const CString& /*strKind*/)
{
    // Stored as DT_TEXT whatever the field's type, so a default of 0 is kept as the text "0".
    m_Default.SetString(strValue.GetString(), DT_TEXT);
}

void CTestFieldInfo::SetDefault(CZxVariant* pValue, const CString& /*strKind*/)
{
    // pValue must not be null; its value replaces any earlier default.
    m_Default = *pValue;
}

void CTestFieldInfo::SetNULLable(int bNullable)
{
    m_bNullable = bNullable;
}

void CTestFieldInfo::SetUnsigned(int bUnsigned)
{
    m_bUnsigned = bUnsigned;
}

void CTestFieldInfo::SetAutoIncrement(int bAutoIncrement)
{
    m_bAutoIncrement = bAutoIncrement;
}
