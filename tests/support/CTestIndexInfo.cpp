/*
 * Stores the two flags independently: marking an index as primary key does not make it unique, so
 * a test that needs both sets both.
 */
#include "CTestIndexInfo.h"

DBTypes CTestIndexInfo::GetDBType() const
{
    return DB_TEST_KIND;
}

CZxObjectInfo* CTestIndexInfo::Clone(int /*bOnlySelected*/) const
{
    return new CTestIndexInfo(*this);
}

int CTestIndexInfo::GetPrimaryKey() const
{
    return m_bPrimaryKey;
}

int CTestIndexInfo::GetUnique() const
{
    return m_bUnique;
}

void CTestIndexInfo::SetPrimaryKey(int bPrimaryKey)
{
    m_bPrimaryKey = bPrimaryKey;
}

void CTestIndexInfo::SetUnique(int bUnique)
{
    m_bUnique = bUnique;
}
