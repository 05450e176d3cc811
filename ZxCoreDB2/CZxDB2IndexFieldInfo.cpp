/*
 * Makes an index column a DB2 one, identified by its name rather than a field ID, with a sort
 * order; Clone returns a new object the caller owns.
 */
#include "CZxDB2IndexFieldInfo.h"

CZxDB2IndexFieldInfo::CZxDB2IndexFieldInfo() = default;

CZxDB2IndexFieldInfo::CZxDB2IndexFieldInfo(const CString& strFieldName, int nOrder, int /*nReserved*/,
                                           long /*nReservedLength*/)
    : CZxIndexFieldInfo(BY_COLUMN_NAME, strFieldName, nOrder)
{
}

CZxDB2IndexFieldInfo::~CZxDB2IndexFieldInfo() = default;

CZxIndexFieldInfo* CZxDB2IndexFieldInfo::Clone() const
{
    return new CZxDB2IndexFieldInfo(*this);
}

DBTypes CZxDB2IndexFieldInfo::GetDBType() const
{
    return DB_DB2;
}

bool CZxDB2IndexFieldInfo::operator==(const CZxIndexFieldInfo& other) const
{
    // Entries for two different columns are equal here when these match, so this test alone cannot
    // find a column.
    return GetOrder() == other.GetOrder() && GetNULLable() == other.GetNULLable();
}

bool CZxDB2IndexFieldInfo::operator!=(const CZxIndexFieldInfo& other) const
{
    return !(*this == other);
}
