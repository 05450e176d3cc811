/*
 * Gives the SQL Server table its Azure kind and adds one check to its validation: whether a
 * selected index will cluster the table.
 */
#include "CZxMSSQLAzureTableInfo.h"

#include "CZxMSSQLIndexInfo.h"

CZxMSSQLAzureTableInfo::CZxMSSQLAzureTableInfo(const CZxMSSQLAzureTableInfo& other, int bOnlySelected)
    : CZxMSSQLTableInfo(other, bOnlySelected)
{
}

CZxMSSQLAzureTableInfo::~CZxMSSQLAzureTableInfo() = default;

DBTypes CZxMSSQLAzureTableInfo::GetDBType() const
{
    return DB_MSSQL_AZURE;
}

ZxTypeErrors CZxMSSQLAzureTableInfo::GetCorrect()
{
    const ZxTypeErrors nCode = CZxMSSQLTableInfo::GetCorrect();
    // A code from the base check comes first, and a table whose structure is not copied needs no
    // index check.
    if (nCode != ZX_CORRECT || !GetCopyStructure())
        return nCode;
    return HasClusteringIndex() ? ZX_CORRECT : CODE_NO_CLUSTERED_INDEX;
}

CZxObjectInfo* CZxMSSQLAzureTableInfo::Clone(int bOnlySelected) const
{
    return new CZxMSSQLAzureTableInfo(*this, bOnlySelected);
}

// Only selected indexes count: a clustered index left unselected beside a selected plain one gives
// FALSE, and so the warning 117. A table without indexes gives FALSE too.
BOOL CZxMSSQLAzureTableInfo::HasClusteringIndex() const
{
    POSITION pos = GetIndexInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxIndexInfo* pIndex = GetIndexInfos().GetNext(pos);
        if (pIndex == nullptr || !pIndex->GetSelected())
            continue;
        // SQL Server clusters a primary key unless told otherwise; an index of another kind has no flag.
        const auto* pMSSQLIndex = dynamic_cast<const CZxMSSQLIndexInfo*>(pIndex);
        if (pIndex->GetPrimaryKey() || (pMSSQLIndex != nullptr && pMSSQLIndex->GetClustered()))
            return TRUE;
    }
    return FALSE;
}
