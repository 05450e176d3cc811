/*
 * Implements an index column as a thin layer over its base, which holds the column reference and
 * its attributes; this class adds the database kind, cloning and comparison.
 */
#include "CZxMSSQLIndexFieldInfo.h"

CZxMSSQLIndexFieldInfo::CZxMSSQLIndexFieldInfo(const CString& strFieldID, int nOrder, int bNullable, long nSubPart)
    : CZxIndexFieldInfo(BY_FIELD_ID, strFieldID, nOrder, bNullable, nSubPart)
{
}

CZxMSSQLIndexFieldInfo::CZxMSSQLIndexFieldInfo(ColumnRef nRef, const CString& strText, int nOrder, int bNullable,
                                               long nSubPart)
    : CZxIndexFieldInfo(nRef, strText, nOrder, bNullable, nSubPart)
{
}

CZxMSSQLIndexFieldInfo::~CZxMSSQLIndexFieldInfo() = default;

// Copies through the concrete type, so nothing is sliced; the caller owns the result.
CZxIndexFieldInfo* CZxMSSQLIndexFieldInfo::Clone() const
{
    return new CZxMSSQLIndexFieldInfo(*this);
}

DBTypes CZxMSSQLIndexFieldInfo::GetDBType() const
{
    return DB_MSSQL;
}

bool CZxMSSQLIndexFieldInfo::operator==(const CZxIndexFieldInfo& other) const
{
    return GetOrder() == other.GetOrder() && GetNULLable() == other.GetNULLable() &&
           GetSubPart() == other.GetSubPart();
}

// Goes through the virtual operator==, so a derived class that overrides only that one stays
// consistent.
bool CZxMSSQLIndexFieldInfo::operator!=(const CZxIndexFieldInfo& other) const
{
    return !(*this == other);
}
