/*
 * Ties a column pair to a dialect, which supplies the database type the pair reports. The dialect
 * is held by reference, so it must outlive the pair and its copies.
 */
#include "CZxDumpForeignKeyFieldInfo.h"

#include "CZxDumpDialect.h"

CZxDumpForeignKeyFieldInfo::CZxDumpForeignKeyFieldInfo(const CZxDumpDialect& dialect)
    : m_rDialect(dialect)
{
}

CZxDumpForeignKeyFieldInfo::CZxDumpForeignKeyFieldInfo(const CZxDumpDialect& dialect, const CString& strFieldID,
                                                       const CString& strRefFieldID)
    : CZxForeignKeyFieldInfo(BY_FIELD_ID, strFieldID, strRefFieldID), m_rDialect(dialect)
{
}

CZxDumpForeignKeyFieldInfo::~CZxDumpForeignKeyFieldInfo() = default;

DBTypes CZxDumpForeignKeyFieldInfo::GetDBType() const
{
    return m_rDialect.GetDBType();
}
