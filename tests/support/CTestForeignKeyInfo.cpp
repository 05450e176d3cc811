/*
 * Keeps the update and delete actions apart, each returned as it was set, and carries both into a
 * clone.
 */
#include "CTestForeignKeyInfo.h"

DBTypes CTestForeignKeyInfo::GetDBType() const
{
    return DB_TEST_KIND;
}

// The flag is ignored, so a clone is whole even when only selected parts are asked for.
CZxObjectInfo* CTestForeignKeyInfo::Clone(int /*bOnlySelected*/) const
{
    return new CTestForeignKeyInfo(*this);
}

ForeignActions CTestForeignKeyInfo::GetActionUpdate() const
{
    return m_nActionUpdate;
}

ForeignActions CTestForeignKeyInfo::GetActionDelete() const
{
    return m_nActionDelete;
}

void CTestForeignKeyInfo::SetActionUpdate(ForeignActions nAction)
{
    m_nActionUpdate = nAction;
}

void CTestForeignKeyInfo::SetActionDelete(ForeignActions nAction)
{
    m_nActionDelete = nAction;
}
