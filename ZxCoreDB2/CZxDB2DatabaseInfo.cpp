/*
 * Serves as the DB2 root of the structure tree: it supplies the database type, cloning, comparison
 * and name check, and prunes foreign keys that lead out of the tree. The pruning in RetrieveIDs
 * builds on the IDs the base class sets.
 */
#include "CZxDB2DatabaseInfo.h"

#include "CZxTableInfo.h"

CZxDB2DatabaseInfo::CZxDB2DatabaseInfo(const CZxDB2DatabaseInfo& other, int bOnlySelected)
    : CZxDatabaseInfo(other, bOnlySelected)
{
}

CZxDB2DatabaseInfo::~CZxDB2DatabaseInfo() = default;

DBTypes CZxDB2DatabaseInfo::GetDBType() const
{
    return DB_DB2;
}

CZxObjectInfo* CZxDB2DatabaseInfo::Clone(int bOnlySelected) const
{
    return new CZxDB2DatabaseInfo(*this, bOnlySelected);
}

bool CZxDB2DatabaseInfo::operator==(const CZxObjectInfo& other) const
{
    // The qualified call matters: a plain != would reach this class's own operator, which calls
    // back here without end.
    return !CZxDatabaseInfo::operator!=(other);
}

bool CZxDB2DatabaseInfo::operator!=(const CZxObjectInfo& other) const
{
    return !operator==(other);
}

bool CZxDB2DatabaseInfo::GetIsEngineThreadSafe() const
{
    return false;
}

ZxTypeErrors CZxDB2DatabaseInfo::GetCorrect()
{
    const CString strGarbage = GetGarbageSymbols();
    return !strGarbage.IsEmpty() && GetName().FindOneOf(strGarbage) >= 0 ? 3 : ZX_CORRECT;
}

void CZxDB2DatabaseInfo::RetrieveIDs()
{
    // The base pass must run first, since an empty referenced table ID is the test for deletion
    // below.
    CZxDatabaseInfo::RetrieveIDs();
    POSITION posTable = m_lstTables.GetHeadPosition();
    while (posTable != nullptr)
    {
        CZxTableInfo* pTable = m_lstTables.GetNext(posTable);
        if (pTable == nullptr)
            continue;
        CList<CZxForeignKeyInfo*>& lstKeys = pTable->GetForeignKeyInfos();
        POSITION posKey = lstKeys.GetHeadPosition();
        while (posKey != nullptr)
        {
            // GetNext moves posKey on, so the current position is kept for RemoveAt and the loop
            // continues from an entry that is still linked.
            const POSITION posThis = posKey;
            CZxForeignKeyInfo* pKey = lstKeys.GetNext(posKey);
            if (pKey == nullptr || !pKey->GetRefTableID().IsEmpty())
                continue;
            // The list holds plain pointers, so unlinking the entry and freeing the key are
            // separate steps.
            lstKeys.RemoveAt(posThis);
            delete pKey;
        }
    }
}
