/*
 * Holds one index column's reference and attributes.
 */
#include "CZxIndexFieldInfo.h"

CZxIndexFieldInfo::CZxIndexFieldInfo() = default;

// Just one reference is filled and the other stays empty; a column given by name needs its ID set
// before lookups by ID find it.
CZxIndexFieldInfo::CZxIndexFieldInfo(ColumnRef nRef, const CString& strText, int nOrder, int bNullable, long nSubPart)
    : m_strFieldName(nRef == BY_COLUMN_NAME ? strText : CString()),
      m_strFieldID(nRef == BY_FIELD_ID ? strText : CString()),
      m_nOrder(nOrder),
      m_bNullable(bNullable),
      m_nSubPart(nSubPart)
{
}

CString CZxIndexFieldInfo::GetFieldName() const
{
    return m_strFieldName;
}

DBTypes CZxIndexFieldInfo::GetDBType() const
{
    return DB_UNKNOWN;
}
