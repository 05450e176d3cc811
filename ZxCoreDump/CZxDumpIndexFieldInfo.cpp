/*
 * Describes one column of a script index by its field ID and answers questions of database kind
 * through the dialect it was built with. The dialect is held by reference, so it must outlive the
 * object and each copy made of it.
 */
#include "CZxDumpIndexFieldInfo.h"

#include "CZxDumpDialect.h"

CZxDumpIndexFieldInfo::CZxDumpIndexFieldInfo(const CZxDumpDialect& dialect)
    : m_rDialect(dialect)
{
}

CZxDumpIndexFieldInfo::CZxDumpIndexFieldInfo(const CZxDumpDialect& dialect, const CString& strFieldID, int nOrder,
                                             int bNullable, int nSubPart)
    : CZxIndexFieldInfo(BY_FIELD_ID, strFieldID, nOrder, bNullable, nSubPart), m_rDialect(dialect)
{
}

CZxDumpIndexFieldInfo::~CZxDumpIndexFieldInfo() = default;

DBTypes CZxDumpIndexFieldInfo::GetDBType() const
{
    return m_rDialect.GetDBType();
}

bool CZxDumpIndexFieldInfo::operator==(const CZxIndexFieldInfo& other) const
{
    // The kind is asked of both sides, so a column from another kind of database is unequal even
    // with the same field ID.
    return other.GetDBType() == GetDBType() && GetFieldID().CompareNoCase(other.GetFieldID()) == 0 &&
           GetOrder() == other.GetOrder() && GetNULLable() == other.GetNULLable() &&
           GetSubPart() == other.GetSubPart();
}

bool CZxDumpIndexFieldInfo::operator!=(const CZxIndexFieldInfo& other) const
{
    return !(*this == other);
}
