/*
 * Builds table metadata in memory by creating test parts, naming them and attaching them to a
 * table or database. Columns must be added before the indexes and keys that name them, because
 * field IDs are looked up while the index or key is being built. Each function returns the same
 * object it attached, so a test can go on adjusting it.
 */
#include "CTestTableBuilder.h"

#include "CTestFieldInfo.h"
#include "CTestForeignKeyFieldInfo.h"
#include "CTestForeignKeyInfo.h"
#include "CTestIndexFieldInfo.h"
#include "CTestIndexInfo.h"
#include "CTestTableInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxTableInfo.h"

CZxTableInfo* CTestTableBuilder::AddTable(CZxDatabaseInfo& database, const char16_t* pszName,
                                          std::initializer_list<std::pair<const char16_t*, DataTypes>> columns)
{
    auto* pTable = new CTestTableInfo();
    pTable->SetName(pszName);
    pTable->SetSrcName(pszName);
    // The fields get AddField's default and are nullable; a test that needs otherwise changes them
    // afterwards.
    for (const auto& [pszColumn, nKind] : columns)
        AddField(*pTable, pszColumn)->SetDataType(nKind);
    database.AddTable(pTable);
    return pTable;
}

CTestFieldInfo* CTestTableBuilder::AddField(CZxTableInfo& table, const char16_t* pszName, int bNullable)
{
    auto* pField = new CTestFieldInfo();
    pField->SetName(pszName);
    pField->SetSrcName(pszName);
    pField->SetNULLable(bNullable);
    table.AddField(pField);
    return pField;
}

CTestIndexInfo* CTestTableBuilder::AddIndex(CZxTableInfo& table, const char16_t* pszName,
                                            std::initializer_list<const char16_t*> columns, int bPrimaryKey, int bUnique)
{
    auto* pIndex = new CTestIndexInfo();
    pIndex->SetName(pszName);
    pIndex->SetSrcName(pszName);
    pIndex->SetPrimaryKey(bPrimaryKey);
    pIndex->SetUnique(bUnique);
    for (const char16_t* pszColumn : columns)
        pIndex->AddIndexFieldInfo(new CTestIndexFieldInfo(CZxIndexFieldInfo::BY_COLUMN_NAME, pszColumn));
    table.AddIndex(pIndex);
    // RetrieveIDs is given no table, so it runs only after the columns are listed and the index is
    // attached to its table.
    pIndex->RetrieveIDs();
    return pIndex;
}

CTestForeignKeyInfo* CTestTableBuilder::AddForeignKey(CZxTableInfo& table, const char16_t* pszName, CZxTableInfo& refTable,
                                                      std::initializer_list<const char16_t*> columns)
{
    auto* pKey = new CTestForeignKeyInfo();
    pKey->SetName(pszName);
    pKey->SetSrcName(pszName);
    // Name and ID are read from refTable now, so it needs its final ones before the key is added.
    pKey->SetRefTableName(refTable.GetName());
    pKey->SetRefTableID(refTable.GetID());
    for (const char16_t* pszColumn : columns)
    {
        // One name serves both sides: a column "ID" pairs ID of table with ID of refTable.
        auto* pPair = new CTestForeignKeyFieldInfo(CZxForeignKeyFieldInfo::BY_COLUMN_NAME, pszColumn, pszColumn);
        const CZxFieldInfo* pField = table.GetFieldInfoByName(pszColumn);
        const CZxFieldInfo* pRefField = refTable.GetFieldInfoByName(pszColumn);
        // A column unknown to either table is no error: the pair keeps its name, and only the side
        // that was found gets a field ID.
        if (pField != nullptr)
            pPair->SetFieldID(pField->GetID());
        if (pRefField != nullptr)
            pPair->SetRefFieldID(pRefField->GetID());
        pKey->AddForeignKeyFieldInfo(pPair);
    }
    table.AddForeignKey(pKey);
    return pKey;
}
