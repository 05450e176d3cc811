/*
 * Keeps in-memory tables in a map guarded by one mutex and answers a row count by looking the
 * table up there and letting it count under the filter.
 */
#include "CMemoryDatabase.h"

#include "CZxFrameworkException.h"
#include "CZxTableInfo.h"

namespace
{
std::u16string KeyOf(const CString& strName)
{
    CString strKey = strName;
    strKey.MakeLower();
    return std::u16string(strKey.GetString());
}
} // namespace

std::shared_ptr<CMemoryTable> CMemoryDatabase::AddTable(const CString& strName, std::vector<CString> columns)
{
    auto pTable = std::make_shared<CMemoryTable>(strName, std::move(columns));
    std::lock_guard guard(m_lock);
    // A table already held under the same key is replaced in the map; whoever still shares the old
    // one keeps it alive.
    m_tables[KeyOf(strName)] = pTable;
    return pTable;
}

std::shared_ptr<CMemoryTable> CMemoryDatabase::FindTable(const CString& strName) const
{
    std::lock_guard guard(m_lock);
    const auto it = m_tables.find(KeyOf(strName));
    return it == m_tables.end() ? nullptr : it->second;
}

long CMemoryConnection::GetRecordsCountTable(CZxTableInfo* pTable, DBRoles nRole, CZxFilterInfo* pFilter)
{
    const auto pMemory = m_pDatabase->FindTable(nRole == DBR_SOURCE ? pTable->GetSrcName() : pTable->GetName());
    // An unknown name throws, so it cannot pass for an empty table.
    if (!pMemory)
        throw CZxFrameworkException(CZxFrameworkException::ZXFE_INVALID_ARGUMENT, u"No such table.");
    return pMemory->Count(pFilter);
}
