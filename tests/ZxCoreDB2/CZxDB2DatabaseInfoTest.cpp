/*
 * Exercises a small DB2 database tree: key clean-up, cloning and the check of its own name. Two
 * helpers build the tree from heap objects handed over as raw pointers, and each table gets a
 * column ID so that a key can pair ID with ID. Keys name their target table by text, so
 * RetrieveIDs must run before the numeric IDs in them are read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CZxDB2DatabaseInfo.h"
#include "CZxDB2FieldInfo.h"
#include "CZxDB2ForeignKeyFieldInfo.h"
#include "CZxDB2ForeignKeyInfo.h"
#include "CZxDB2TableInfo.h"

namespace
{
CZxDB2TableInfo* AddTable(CZxDB2DatabaseInfo& database, const char16_t* pszName)
{
    auto* pTable = new CZxDB2TableInfo();
    pTable->SetName(pszName);
    database.AddTable(pTable);
    auto* pField = new CZxDB2FieldInfo();
    pField->SetName(u"ID");
    pField->SetSQLType(u"INTEGER");
    pTable->AddField(pField);
    return pTable;
}

void AddKey(CZxTableInfo& table, const char16_t* pszName, const char16_t* pszRefTable)
{
    auto* pKey = new CZxDB2ForeignKeyInfo();
    pKey->SetName(pszName);
    pKey->SetRefTableName(pszRefTable);
    pKey->AddForeignKeyFieldInfo(new CZxDB2ForeignKeyFieldInfo(u"ID", u"ID"));
    table.AddForeignKey(pKey);
}

TEST(CZxDB2DatabaseInfoTest, KeysToTablesOutsideTheTreeAreDropped)
{
    CZxDB2DatabaseInfo database;
    CZxDB2TableInfo* pOrders = AddTable(database, u"ORDERS");
    CZxDB2TableInfo* pCustomers = AddTable(database, u"CUSTOMERS");
    // The key that survives is added between two whose tables do not exist, so dropping has to
    // work before and after a kept entry.
    AddKey(*pOrders, u"FK_GONE", u"ARCHIVE");
    AddKey(*pOrders, u"FK_CUST", u"CUSTOMERS");
    AddKey(*pOrders, u"FK_GONE2", u"REGIONS");

    database.RetrieveIDs();

    ASSERT_EQ(pOrders->GetForeignKeyInfos().GetCount(), 1);
    CZxForeignKeyInfo* pKey = pOrders->GetForeignKeyInfos().GetHead();
    EXPECT_EQ(pKey->GetName(), u"FK_CUST");
    EXPECT_EQ(pKey->GetRefTableID(), pCustomers->GetID());
    EXPECT_EQ(pKey->GetForeignKeyFieldInfo(0)->GetFieldID(), pOrders->GetFieldInfoByName(u"ID")->GetID());
}

TEST(CZxDB2DatabaseInfoTest, KindCloneAndThreading)
{
    CZxDB2DatabaseInfo database;
    database.SetName(u"SAMPLE");
    // With ORDERS deselected, Clone(TRUE) copies one table of the two, yet the copy still has to
    // compare equal to its source.
    AddTable(database, u"ORDERS")->SetSelected(FALSE);
    AddTable(database, u"CUSTOMERS");
    EXPECT_EQ(database.GetDBType(), DB_DB2);
    EXPECT_FALSE(database.GetIsEngineThreadSafe());

    std::unique_ptr<CZxObjectInfo> pClone(database.Clone(TRUE));
    auto* pCopy = dynamic_cast<CZxDB2DatabaseInfo*>(pClone.get());
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(pCopy->GetTableCount(), 1);
    EXPECT_EQ(pCopy->GetTableInfos().GetHead()->GetDBType(), DB_DB2);
    EXPECT_EQ(pCopy->GetTableInfos().GetHead()->GetDatabaseInfo(), pCopy);
    EXPECT_TRUE(*pCopy == database);
}

TEST(CZxDB2DatabaseInfoTest, GarbageSymbolsMakeTheNameWrong)
{
    CZxDB2DatabaseInfo database;
    database.SetName(u"MY DB");
    EXPECT_EQ(database.GetCorrect(), 0);
    // The space in "MY DB" counts against the name once it is listed here: the code goes from 0 to
    // 3, then back to 0 for "MYDB" under the same list.
    database.SetGarbageSymbols(u"# ");
    EXPECT_EQ(database.GetCorrect(), 3);
    database.SetName(u"MYDB");
    EXPECT_EQ(database.GetCorrect(), 0);
}
} // namespace
