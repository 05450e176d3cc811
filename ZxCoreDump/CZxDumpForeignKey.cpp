/*
 * Gives access to one foreign key description held in a table's info, and edits it by replacement.
 * Create looks the description up and keeps a plain pointer to it; reads of the name, actions and
 * fields pass through RequireInfo, while the setters hand an edit to Change, which swaps the old
 * key for an edited clone. Create must come first, and Detach before the description is deleted.
 */
#include "CZxDumpForeignKey.h"

#include <memory>
#include <stdexcept>

#include "CZxDumpDatabaseConnection.h"
#include "CZxDumpDialect.h"
#include "CZxDumpForeignKeyInfo.h"
#include "CZxDumpTable.h"
#include "CZxTableInfo.h"

CZxDumpForeignKey::CZxDumpForeignKey() = default;

CZxDumpForeignKey::~CZxDumpForeignKey() = default;

// Missing table info, a position without an entry or an entry of another type leaves m_pInfo null
// and m_nIndex at -1. RequireInfo reports that on first use.
void CZxDumpForeignKey::Create(CZxDumpTable* pTable, int nIndex)
{
    m_pTable = pTable;
    m_pConnection = pTable->GetDumpConnection();
    const CZxTableInfo* pTableInfo = pTable->GetTableInfo();
    const POSITION pos = pTableInfo != nullptr ? pTableInfo->GetForeignKeyInfos().FindIndex(nIndex) : nullptr;
    m_pInfo = pos != nullptr ? dynamic_cast<CZxDumpForeignKeyInfo*>(pTableInfo->GetForeignKeyInfos().GetAt(pos))
                             : nullptr;
    m_nIndex = m_pInfo != nullptr ? nIndex : -1;
}

void CZxDumpForeignKey::Create(CZxDumpTable* pTable, const CString& strName)
{
    Create(pTable, pTable->GetForeignKeyIndexByName(strName));
}

// The connection stays set, so later reads fail with the dialect's error, not with logic_error.
void CZxDumpForeignKey::Detach()
{
    m_pInfo = nullptr;
    m_nIndex = -1;
}

CString CZxDumpForeignKey::GetForeignKeyName()
{
    return RequireInfo().GetName();
}

int CZxDumpForeignKey::SetForeignKeyName(const CString& strName, int bRefresh)
{
    return Change([&](CZxDumpForeignKeyInfo& key) { key.SetName(strName); }, bRefresh);
}

ForeignActions CZxDumpForeignKey::GetActionUpdate()
{
    return RequireInfo().GetActionUpdate();
}

ForeignActions CZxDumpForeignKey::GetActionDelete()
{
    return RequireInfo().GetActionDelete();
}

int CZxDumpForeignKey::SetActionUpdate(ForeignActions nAction, int bRefresh)
{
    return Change([&](CZxDumpForeignKeyInfo& key) { key.SetActionUpdate(nAction); }, bRefresh);
}

int CZxDumpForeignKey::SetActionDelete(ForeignActions nAction, int bRefresh)
{
    return Change([&](CZxDumpForeignKeyInfo& key) { key.SetActionDelete(nAction); }, bRefresh);
}

int CZxDumpForeignKey::GetFieldCount()
{
    return RequireInfo().GetForeignKeyFieldCount();
}

CZxForeignKeyFieldInfo* CZxDumpForeignKey::GetForeignKeyFieldInfo(int nIndex)
{
    return RequireInfo().GetForeignKeyFieldInfo(nIndex);
}

CZxForeignKeyInfo* CZxDumpForeignKey::GetForeignKeyInfo()
{
    return m_pInfo;
}

CZxDatabaseConnection* CZxDumpForeignKey::GetDatabaseConnection()
{
    return m_pConnection;
}

CZxTableSet* CZxDumpForeignKey::GetTableSet()
{
    return m_pTable != nullptr ? m_pTable->GetTableSet() : nullptr;
}

CZxTable* CZxDumpForeignKey::GetTable()
{
    return m_pTable;
}

CZxDumpForeignKeyInfo& CZxDumpForeignKey::RequireInfo() const
{
    if (m_pInfo == nullptr)
    {
        if (m_pConnection == nullptr)
            throw std::logic_error("CZxDumpForeignKey used before Create");
        // ThrowError must not return: nothing else keeps the dereference below from a null
        // pointer.
        m_pConnection->GetDialect().ThrowError(CZxDumpDialect::CODE_UNSUPPORTED);
    }
    return *m_pInfo;
}

// RequireInfo runs first, so an object without a description throws before the table is touched.
// Renaming K1 to K2 removes K1 by the name still in m_pInfo, adds K2 and looks K2 up.
template <class FChange>
int CZxDumpForeignKey::Change(FChange fChange, int bRefresh)
{
    std::unique_ptr<CZxDumpForeignKeyInfo> pChanged(static_cast<CZxDumpForeignKeyInfo*>(RequireInfo().Clone(0)));
    fChange(*pChanged);
    m_pTable->RemoveForeignKey(m_pInfo->GetName(), FALSE);
    // The clone is deleted on return, so the table must not keep this pointer.
    m_pTable->AddForeignKeyEx(pChanged.get(), bRefresh);
    // The description was replaced: stand for the new one, whatever bRefresh says.
    Create(m_pTable, pChanged->GetName());
    return TRUE;
}
