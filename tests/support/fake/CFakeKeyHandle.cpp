/*
 * Answers a foreign key's parent questions through its table handle, which must outlive it.
 */
#include "CFakeKeyHandle.h"

#include "CFakeTableHandle.h"

CZxDatabaseConnection* CFakeKeyHandle::GetDatabaseConnection()
{
    return m_table.GetDatabaseConnection();
}

CZxTableSet* CFakeKeyHandle::GetTableSet()
{
    return m_table.GetTableSet();
}

CZxTable* CFakeKeyHandle::GetTable()
{
    return &m_table;
}
