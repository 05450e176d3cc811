/*
 * Stores one column pair of a foreign key by field IDs or by column names, and compares pairs by
 * ID alone.
 */
#include "CZxForeignKeyFieldInfo.h"

CZxForeignKeyFieldInfo::CZxForeignKeyFieldInfo() = default;

CZxForeignKeyFieldInfo::CZxForeignKeyFieldInfo(ColumnRef nRef, const CString& strText, const CString& strRefText)
{
    if (nRef == BY_FIELD_ID)
    {
        m_strFieldID = strText;
        m_strRefFieldID = strRefText;
    }
    else
    {
        m_strFieldName = strText;
        m_strRefFieldName = strRefText;
    }
}

DBTypes CZxForeignKeyFieldInfo::GetDBType() const
{
    return DB_UNKNOWN;
}

// Pairs whose IDs are still empty compare equal even when their column names differ, so resolve
// the IDs first.
bool CZxForeignKeyFieldInfo::operator==(const CZxForeignKeyFieldInfo& other) const
{
    return m_strFieldID == other.m_strFieldID && m_strRefFieldID == other.m_strRefFieldID;
}

bool CZxForeignKeyFieldInfo::operator!=(const CZxForeignKeyFieldInfo& other) const
{
    return !(*this == other);
}
