/*
 * Answers an index's parent questions through its table handle, which must outlive the index.
 */
#include "CFakeIndexHandle.h"

#include "CFakeTableHandle.h"

CZxDatabaseConnection* CFakeIndexHandle::GetDatabaseConnection()
{
    return m_table.GetDatabaseConnection();
}

CZxTableSet* CFakeIndexHandle::GetTableSet()
{
    return m_table.GetTableSet();
}

CZxTable* CFakeIndexHandle::GetTable()
{
    return &m_table;
}
