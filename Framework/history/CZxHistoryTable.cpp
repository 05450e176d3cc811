/*
 * Assembles the history table's description from pieces the connection supplies, so the backend
 * decides how each column looks while this code fixes their order and the key.
 */
#include "CZxHistoryTable.h"

#include "backend/CZxDatabaseConnection.h"
#include "CZxFieldInfo.h"
#include "CZxIndexFieldInfo.h"
#include "CZxIndexInfo.h"
#include "CZxTableInfo.h"

std::unique_ptr<CZxTableInfo> CZxHistoryTable::Assemble(CZxDatabaseConnection& connection)
{
    std::unique_ptr<CZxTableInfo> pTable(connection.CreateHistoryStoreTableInfo());
    // A backend that gives no table ends the work here, before any column is requested.
    if (!pTable)
        return pTable;
    pTable->AddField(connection.CreateTimeMarkFieldInfo());
    CZxFieldInfo* pTableName = connection.CreateTableNameFieldInfo();
    pTable->AddField(pTableName);
    pTable->AddField(connection.CreatePrimaryKeySrcDataFieldInfo());
    CZxFieldInfo* pKeyDest = connection.CreatePrimaryKeyDestDataFieldInfo();
    pTable->AddField(pKeyDest);
    pTable->AddField(connection.CreateRecordStateFieldInfo());
    CZxIndexInfo* pKey = connection.CreatePrimaryKeyIndexInfo();
    // Key fields refer to columns by ID, and the order of this list becomes the order of the key.
    for (CZxFieldInfo* pColumn : {pTableName, pKeyDest})
    {
        CZxIndexFieldInfo* pIndexField = connection.CreateIndexFieldInfo();
        pIndexField->SetFieldID(pColumn->GetID());
        pKey->AddIndexFieldInfo(pIndexField);
    }
    pTable->AddIndex(pKey);
    return pTable;
}
