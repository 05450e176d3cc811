/*
 * Checks the factory that turns a database kind code into the metadata and backend classes of that
 * kind. Two tables, one of creators and one of expected classes, drive each metadata creator over
 * each served kind; later tests build connections, table sets, tables and recordsets on one
 * another, restore a saved structure, and register or remove kinds. A code that is not served and
 * a null argument both give null, while a backend object of the wrong kind gives an exception. The
 * test that changes the registrations does so on a factory of its own, so that the shared
 * g_ClassFactory keeps its kinds for the others.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>

#include "CTempFolder.h"
#include "corekind/CTestCoreConnectionInfo.h"
#include "corekind/CTestCoreKind.h"
#include "kinds/CZxCoreClassFactory.h"
#include "CZxDB2DatabaseConnectionInfo.h"
#include "CZxDB2DatabaseInfo.h"
#include "CZxDB2Exception.h"
#include "CZxDB2FieldInfo.h"
#include "CZxDB2FilterInfo.h"
#include "CZxDB2FilterItemInfo.h"
#include "CZxDB2ForeignKeyInfo.h"
#include "CZxDB2IndexInfo.h"
#include "CZxDB2Table.h"
#include "CZxDB2TableInfo.h"
#include "CZxDB2DumpDatabaseConnectionInfo.h"
#include "CZxDB2DumpDatabaseInfo.h"
#include "CZxDB2DumpFieldInfo.h"
#include "CZxDB2DumpForeignKeyInfo.h"
#include "CZxDB2DumpIndexInfo.h"
#include "CZxDB2DumpQueryInfo.h"
#include "CZxDB2DumpTableInfo.h"
#include "backend/CZxDatabaseConnection.h"
#include "CZxDatabaseInfo.h"
#include "CZxFieldInfo.h"
#include "CZxTableInfo.h"
#include "backend/CZxField.h"
#include "CZxFrameworkException.h"
#include "backend/CZxFunction.h"
#include "CZxMSSQLAzureDatabaseConnectionInfo.h"
#include "CZxMSSQLAzureDatabaseInfo.h"
#include "CZxMSSQLAzureException.h"
#include "CZxMSSQLAzureFieldInfo.h"
#include "CZxMSSQLAzureFilterInfo.h"
#include "CZxMSSQLAzureFilterItemInfo.h"
#include "CZxMSSQLAzureForeignKeyInfo.h"
#include "CZxMSSQLAzureFunction.h"
#include "CZxMSSQLAzureIndexInfo.h"
#include "CZxMSSQLAzureQueryInfo.h"
#include "CZxMSSQLAzureTableInfo.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "CZxMSSQLDatabaseInfo.h"
#include "CZxMSSQLDumpDatabaseConnectionInfo.h"
#include "CZxMSSQLDumpDatabaseInfo.h"
#include "CZxMSSQLDumpException.h"
#include "CZxMSSQLDumpFieldInfo.h"
#include "CZxMSSQLDumpForeignKeyInfo.h"
#include "CZxMSSQLDumpIndexInfo.h"
#include "CZxMSSQLDumpQueryInfo.h"
#include "CZxMSSQLDumpTableInfo.h"
#include "CZxMSSQLException.h"
#include "CZxMSSQLFieldInfo.h"
#include "CZxMSSQLFilterInfo.h"
#include "CZxMSSQLFilterItemInfo.h"
#include "CZxMSSQLForeignKeyInfo.h"
#include "CZxMSSQLIndexInfo.h"
#include "CZxMSSQLQuery.h"
#include "CZxMSSQLQueryInfo.h"
#include "CZxMSSQLTableInfo.h"
#include "backend/CZxQuery.h"
#include "backend/CZxRecordset.h"
#include "backend/CZxTable.h"
#include "backend/CZxTableSet.h"
#include "DBTypes.h"
#include "SessionSerializer.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
// Every metadata creator of the factory, called for one kind; the object made is deleted
// through its virtual destructor when the holder goes.
struct CCreator
{
    const char* pszName;
    // The creators return unrelated pointer types, so the object comes back as const void to fit
    // them all into one array. A void pointer can no longer be asked for its class, which is why
    // the type is handed out through the reference, null when nothing was made.
    std::function<std::shared_ptr<const void>(CZxCoreClassFactory&, DBTypes, const std::type_info*&)> fnCreate;
};

// Turns a creator method into a CCreator. T is deduced from the method's return type, so an entry
// needs no more than the name and the method.
template <class T>
CCreator MakeCreator(const char* pszName, T* (CZxCoreClassFactory::*pCreate)(DBTypes))
{
    return {pszName, [pCreate](CZxCoreClassFactory& factory, DBTypes nDBType, const std::type_info*& rpType) {
                // The shared_ptr is made for T first and converted afterwards; it keeps the
                // deleter for T, so the object is still deleted properly through the const void
                // pointer.
                std::shared_ptr<T> pObject((factory.*pCreate)(nDBType));
                // Applied to the object itself, typeid gives the class that was really created and
                // not the base class T. The test for null keeps an empty pointer from being
                // dereferenced.
                rpType = pObject ? &typeid(*pObject) : nullptr;
                return std::shared_ptr<const void>(pObject);
            }};
}

// The position of an entry here is its column in kServed. A new creator needs a larger types array
// and an entry in every row, since the loop runs to the size of this array and would otherwise
// read past the end of types.
const CCreator kCreators[] = {
    MakeCreator("CreateDatabaseConnectionInfo", &CZxCoreClassFactory::CreateDatabaseConnectionInfo),
    MakeCreator("CreateDatabaseInfo", &CZxCoreClassFactory::CreateDatabaseInfo),
    MakeCreator("CreateTableInfo", &CZxCoreClassFactory::CreateTableInfo),
    MakeCreator("CreateQueryInfo", &CZxCoreClassFactory::CreateQueryInfo),
    MakeCreator("CreateFieldInfo", &CZxCoreClassFactory::CreateFieldInfo),
    MakeCreator("CreateIndexInfo", &CZxCoreClassFactory::CreateIndexInfo),
    MakeCreator("CreateForeignKeyInfo", &CZxCoreClassFactory::CreateForeignKeyInfo),
    MakeCreator("CreateFilterInfo", &CZxCoreClassFactory::CreateFilterInfo),
    MakeCreator("CreateFilterItemInfo", &CZxCoreClassFactory::CreateFilterItemInfo),
};

// The class each creator gives per served kind, in the order of kCreators; null where the kind
// has none.
struct CServedKind
{
    DBTypes nDBType;
    // A row with fewer than nine entries still compiles: the rest become null and then count as
    // classes the kind does not have.
    const std::type_info* types[9];
};

// The script kinds have no filter classes, and the live DB2 kind has no query description; these
// gaps are expected results, just like the classes.
const CServedKind kServed[] = {
    {DB_MSSQL,
     {&typeid(CZxMSSQLDatabaseConnectionInfo), &typeid(CZxMSSQLDatabaseInfo), &typeid(CZxMSSQLTableInfo),
      &typeid(CZxMSSQLQueryInfo), &typeid(CZxMSSQLFieldInfo), &typeid(CZxMSSQLIndexInfo),
      &typeid(CZxMSSQLForeignKeyInfo), &typeid(CZxMSSQLFilterInfo), &typeid(CZxMSSQLFilterItemInfo)}},
    {DB_MSSQL_DUMP,
     {&typeid(CZxMSSQLDumpDatabaseConnectionInfo), &typeid(CZxMSSQLDumpDatabaseInfo),
      &typeid(CZxMSSQLDumpTableInfo), &typeid(CZxMSSQLDumpQueryInfo), &typeid(CZxMSSQLDumpFieldInfo), &typeid(CZxMSSQLDumpIndexInfo),
      &typeid(CZxMSSQLDumpForeignKeyInfo), nullptr, nullptr}},
    {DB_DB2,
     {&typeid(CZxDB2DatabaseConnectionInfo), &typeid(CZxDB2DatabaseInfo), &typeid(CZxDB2TableInfo), nullptr,
      &typeid(CZxDB2FieldInfo), &typeid(CZxDB2IndexInfo), &typeid(CZxDB2ForeignKeyInfo), &typeid(CZxDB2FilterInfo),
      &typeid(CZxDB2FilterItemInfo)}},
    {DB_DB2_DUMP,
     {&typeid(CZxDB2DumpDatabaseConnectionInfo), &typeid(CZxDB2DumpDatabaseInfo), &typeid(CZxDB2DumpTableInfo),
      &typeid(CZxDB2DumpQueryInfo), &typeid(CZxDB2DumpFieldInfo), &typeid(CZxDB2DumpIndexInfo), &typeid(CZxDB2DumpForeignKeyInfo),
      nullptr, nullptr}},
    {DB_MSSQL_AZURE,
     {&typeid(CZxMSSQLAzureDatabaseConnectionInfo), &typeid(CZxMSSQLAzureDatabaseInfo),
      &typeid(CZxMSSQLAzureTableInfo), &typeid(CZxMSSQLAzureQueryInfo), &typeid(CZxMSSQLAzureFieldInfo),
      &typeid(CZxMSSQLAzureIndexInfo), &typeid(CZxMSSQLAzureForeignKeyInfo), &typeid(CZxMSSQLAzureFilterInfo),
      &typeid(CZxMSSQLAzureFilterItemInfo)}},
};

// Comparing names makes a mismatch readable in the test output, and lets "null" stand for a class
// that is not there on both sides of the comparison.
std::string TypeName(const std::type_info* pType)
{
    return pType ? pType->name() : "null";
}

TEST(CZxCoreClassFactoryTest, EachServedKindMakesItsOwnClassesAndNullWhereItHasNone)
{
    CZxCoreClassFactory factory;
    for (const CServedKind& kind : kServed)
    {
        for (size_t nCreator = 0; nCreator < std::size(kCreators); ++nCreator)
        {
            SCOPED_TRACE(testing::Message() << "kind " << kind.nDBType << " " << kCreators[nCreator].pszName);
            const std::type_info* pType = nullptr;
            const auto pObject = kCreators[nCreator].fnCreate(factory, kind.nDBType, pType);
            // Both sides may be null, so a creator that suddenly makes an object where the row has
            // null fails as well.
            EXPECT_EQ(TypeName(pType), TypeName(kind.types[nCreator]));
        }
    }
}

TEST(CZxCoreClassFactoryTest, EveryKindNotServedGivesNullFromEveryCreator)
{
    CZxCoreClassFactory factory;
    // From 0 to 23 the list leaves out 8, 9, 18, 19 and 20, as many codes as kServed has rows. The
    // code of a newly served kind has to be taken out here; 99 and -1 stand for values outside the
    // run.
    for (int nDBType : {0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17, 21, 22, 23, 99, -1})
    {
        const auto nKind = static_cast<DBTypes>(nDBType);
        for (const CCreator& creator : kCreators)
        {
            const std::type_info* pType = nullptr;
            creator.fnCreate(factory, nKind, pType);
            EXPECT_EQ(pType, nullptr) << creator.pszName << " kind " << nDBType;
        }
        // CreateFunction takes a name as well and so does not fit kCreators; it is checked
        // separately.
        EXPECT_EQ(factory.CreateFunction(u"f", nKind), nullptr);
        EXPECT_FALSE(factory.IsServed(nKind));
    }
}

// A saved structure is restored through the factory with tables and fields of its own kind.
TEST(CZxCoreClassFactoryTest, ARestoredStructureGetsChildrenOfItsKindFromTheFactory)
{
    for (DBTypes nDBType : {DB_MSSQL, DB_MSSQL_DUMP, DB_DB2, DB_DB2_DUMP, DB_MSSQL_AZURE})
    {
        SCOPED_TRACE(nDBType);
        std::unique_ptr<CZxDatabaseInfo> pSaved(g_ClassFactory.CreateDatabaseInfo(nDBType));
        // The table is handed to pSaved by raw pointer and not deleted here. It is read again in
        // the comparison below, so pSaved has to live until then.
        CZxTableInfo* pTable = g_ClassFactory.CreateTableInfo(nDBType);
        pTable->SetName(u"Orders");
        pTable->AddField(g_ClassFactory.CreateFieldInfo(nDBType));
        pSaved->AddTable(pTable);
        std::unique_ptr<CZxSerializer> pStore = CreateSessionSerializer();
        pSaved->Serialize(pStore.get());

        std::unique_ptr<CZxDatabaseInfo> pRestored(g_ClassFactory.CreateDatabaseInfo(nDBType));
        // The stored tables and fields do not exist yet in the new structure. The factory is
        // passed along so that they can be created before their values are read.
        pRestored->UnSerialize(pStore.get(), &g_ClassFactory);

        // Stops the test here if nothing was restored, since the next line takes the head of the
        // list.
        ASSERT_EQ(pRestored->GetTableInfos().GetCount(), 1);
        const CZxTableInfo* pRestoredTable = pRestored->GetTableInfos().GetHead();
        EXPECT_EQ(typeid(*pRestoredTable), typeid(*pTable));
        EXPECT_EQ(pRestoredTable->GetName(), u"Orders");
        EXPECT_EQ(pRestoredTable->GetDBType(), nDBType);
    }
}

TEST(CZxCoreClassFactoryTest, TheDB2DescriptionNamesTheClientCopyQuiltra)
{
    std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(g_ClassFactory.CreateDatabaseConnectionInfo(DB_DB2));
    auto* pDB2Info = dynamic_cast<CZxDB2DatabaseConnectionInfo*>(pInfo.get());
    ASSERT_NE(pDB2Info, nullptr);
    // No setter was called, so the name comes with the new description itself.
    EXPECT_EQ(pDB2Info->GetClientCopyName(), u"quiltra");
    EXPECT_EQ(pDB2Info->GetDBType(), DB_DB2);
}

TEST(CZxCoreClassFactoryTest, TheDB2RecordsetOpensOnItsTable)
{
    // A table bound to no connection: the DB2 recordset itself says so, the kind's exception.
    CZxDB2Table unbound;
    // Written out in place of EXPECT_THROW because the message is compared too. An exception of
    // another class is not caught here and fails the test.
    try
    {
        std::unique_ptr<CZxRecordset> pRecordset(
            g_ClassFactory.CreateRecordset(&unbound, DB_DB2, nullptr, 0, 0, 0, CString()));
        FAIL() << "a recordset opened on a table without a connection";
    }
    catch (const CZxDB2Exception& e)
    {
        EXPECT_EQ(e.GetErrMessage(), u"Connection is not established.");
    }
}

// Null is not treated as an object of the wrong kind, which would throw. The caller gets null
// back, for all served kinds alike.
TEST(CZxCoreClassFactoryTest, BackendCreatorsGiveNullForANullArgument)
{
    CZxCoreClassFactory factory;
    for (DBTypes nDBType : {DB_MSSQL, DB_MSSQL_DUMP, DB_DB2, DB_DB2_DUMP, DB_MSSQL_AZURE})
    {
        EXPECT_EQ(factory.CreateTableSet(nullptr, nDBType), nullptr);
        EXPECT_EQ(factory.CreateTable(u"t", nullptr, nDBType), nullptr);
        EXPECT_EQ(factory.CreateField(u"f", nullptr, nDBType), nullptr);
        EXPECT_EQ(factory.CreateRecordset(nullptr, nDBType, nullptr, 0, 0, 0, CString()), nullptr);
        EXPECT_EQ(factory.CreateQuery(nullptr, nDBType), nullptr);
    }
    EXPECT_EQ(factory.CreateDatabaseConnection(nullptr), nullptr);
}

// A description whose connection cannot be made: the backend's own exception reaches the
// caller unchanged, and the half-made connection is deleted (the leak checker would see it).
TEST(CZxCoreClassFactoryTest, AConnectionWhoseCreateThrowsIsDeletedAndTheExceptionPassesOn)
{
    ASSERT_NE(ZxCoreInit(CString()), 0);
    CTempFolder folder;
    CZxMSSQLDumpDatabaseConnectionInfo dumpInfo;
    // The folder in this path is never created, so the output file cannot be opened and the
    // connection fails while it is being made.
    dumpInfo.SetOutputFileName(folder.PathText("missing/folder/out.sql"));
    CZxDB2DatabaseConnectionInfo db2Info(u"quiltra");   // no host: fails its checks
    CZxMSSQLDatabaseConnectionInfo mssqlInfo;
    CZxMSSQLAzureDatabaseConnectionInfo azureInfo;
    azureInfo.SetDatabaseName(u"sales");

    EXPECT_THROW(g_ClassFactory.CreateDatabaseConnection(&dumpInfo), CZxMSSQLDumpException);
    EXPECT_THROW(g_ClassFactory.CreateDatabaseConnection(&db2Info), CZxDB2Exception);
    // The Azure clause stands first on purpose: if that class derives from CZxMSSQLException, the
    // more general clause would catch it too and the mix-up would go unnoticed.
    try
    {
        g_ClassFactory.CreateDatabaseConnection(&mssqlInfo);
        ADD_FAILURE() << "no exception";
    }
    catch (const CZxMSSQLAzureException&)
    {
        ADD_FAILURE() << "the SQL Server kind threw the Azure exception";
    }
    catch (const CZxMSSQLException& e)
    {
        // No SQL Server driver answers for an empty description: the driver manager's error.
        EXPECT_FALSE(e.GetErrMessage().IsEmpty());
    }
    EXPECT_THROW(g_ClassFactory.CreateDatabaseConnection(&azureInfo), CZxMSSQLAzureException);
    // The Azure database is named after the description's database before connecting.
    EXPECT_EQ(azureInfo.GetDBName(), u"sales");
}

TEST(CZxCoreClassFactoryTest, TheLiveSQLServerKindsRefuseObjectsOfAnotherKind)
{
    CZxCoreClassFactory factory;
    CTempFolder folder;
    CZxMSSQLDumpDatabaseConnectionInfo dumpInfo;
    dumpInfo.SetOutputFileName(folder.PathText("out.sql"));
    // The connection, the table set and the table are declared in the order they depend on each
    // other, so they are destroyed in reverse, the table first and the connection last.
    std::unique_ptr<CZxDatabaseConnection> pConnection(factory.CreateDatabaseConnection(&dumpInfo));
    std::unique_ptr<CZxTableSet> pTableSet(factory.CreateTableSet(pConnection.get(), DB_MSSQL_DUMP));
    std::unique_ptr<CZxTable> pTable(factory.CreateTable(u"t", pTableSet.get(), DB_MSSQL_DUMP));

    // The objects are valid ones of the script kind; it is the kind code passed with them that
    // does not match, and the factory answers with its own exception class.
    EXPECT_THROW(factory.CreateTableSet(pConnection.get(), DB_MSSQL), CZxFrameworkException);
    EXPECT_THROW(factory.CreateTable(u"t", pTableSet.get(), DB_MSSQL_AZURE), CZxFrameworkException);
    EXPECT_THROW(factory.CreateField(u"f", pTable.get(), DB_MSSQL), CZxFrameworkException);
    EXPECT_THROW(factory.CreateRecordset(pTable.get(), DB_MSSQL, nullptr, 0, 0, 0, CString()), CZxFrameworkException);
    // The view and function writers are the family's and take no other kind's connection.
    std::unique_ptr<CZxFunction> pFunction(factory.CreateFunction(u"CCUR", DB_MSSQL_AZURE));
    ASSERT_NE(dynamic_cast<CZxMSSQLAzureFunction*>(pFunction.get()), nullptr);
    EXPECT_EQ(pFunction->GetName(), u"CCUR");
    // A function is made from a name alone, so a wrong connection can be noticed no earlier than
    // here, and the exception is the SQL Server family's rather than the factory's.
    EXPECT_THROW(pFunction->SetDBConnection(pConnection.get()), CZxMSSQLException);
    CZxMSSQLDumpQueryInfo view;
    view.SetName(u"v");
    std::unique_ptr<CZxQuery> pQuery(factory.CreateQuery(&view, DB_MSSQL));
    ASSERT_NE(dynamic_cast<CZxMSSQLQuery*>(pQuery.get()), nullptr);
    EXPECT_EQ(pQuery->GetQueryInfo()->GetName(), u"v");
    // The description handed in is of the script kind. The query keeps its name but holds it as a
    // DB_MSSQL description, so here another kind is converted instead of refused.
    EXPECT_EQ(pQuery->GetQueryInfo()->GetDBType(), DB_MSSQL);
    EXPECT_THROW(pQuery->SetDBConnection(pConnection.get()), CZxMSSQLException);
    // SQL Azure has no column object.
    EXPECT_EQ(factory.CreateField(u"f", pTable.get(), DB_MSSQL_AZURE), nullptr);
}

TEST(CZxCoreClassFactoryTest, AScriptKindChainsConnectionTableSetAndTable)
{
    CTempFolder folder;
    for (DBTypes nDBType : {DB_MSSQL_DUMP, DB_DB2_DUMP})
    {
        SCOPED_TRACE(nDBType);
        std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(g_ClassFactory.CreateDatabaseConnectionInfo(nDBType));
        // Both script kinds share this base class, which has the output file name. The cast to a
        // reference throws if a kind ever returns another class, so the test fails at once.
        auto& dumpInfo = dynamic_cast<CZxDumpDatabaseConnectionInfo&>(*pInfo);
        // The kind code is part of the file name, so the two passes write to different files in
        // the same folder.
        dumpInfo.SetOutputFileName(folder.PathText(std::to_string(nDBType) + ".sql"));

        std::unique_ptr<CZxDatabaseConnection> pConnection(g_ClassFactory.CreateDatabaseConnection(pInfo.get()));
        // Each object is checked before it is passed on. The next creator answers null for a null
        // argument, so without these checks a failure would show up one step too late.
        ASSERT_NE(pConnection, nullptr);
        std::unique_ptr<CZxTableSet> pTableSet(g_ClassFactory.CreateTableSet(pConnection.get(), nDBType));
        ASSERT_NE(pTableSet, nullptr);
        // The objects of the chain point back at the very ones they were made from, so a
        // connection has to outlive its table set, and a table set its table.
        EXPECT_EQ(pTableSet->GetDatabaseConnection(), pConnection.get());
        std::unique_ptr<CZxTable> pTable(g_ClassFactory.CreateTable(u"t", pTableSet.get(), nDBType));
        ASSERT_NE(pTable, nullptr);
        EXPECT_EQ(pTable->GetTableSet(), pTableSet.get());
        // A script kind's recordset writes the table's rows; it has no functions.
        std::unique_ptr<CZxRecordset> pRecordset(
            g_ClassFactory.CreateRecordset(pTable.get(), nDBType, nullptr, 0, 0, 0, CString()));
        ASSERT_NE(pRecordset, nullptr);
        EXPECT_EQ(pRecordset->GetTable(), pTable.get());
        EXPECT_EQ(pRecordset->GetDatabaseConnection(), pConnection.get());
        EXPECT_EQ(g_ClassFactory.CreateFunction(u"CCUR", nDBType), nullptr);
    }
}

// The description the Sessions step, the console and the log show names the script's own
// kind, and a new description ends the script's statements with this system's line end.
TEST(CZxCoreClassFactoryTest, EachScriptKindIsDescribedByItsOwnNameAndStartsWithLineFeeds)
{
    ASSERT_NE(ZxCoreInit(CString()), 0);
    // The description text ends its lines with a carriage return and line feed, while the
    // statements of the script use a line feed only; the two are independent. Only the file name
    // is shown, so /data/out/shop.sql appears as shop.sql.
    const struct
    {
        DBTypes nDBType;
        const char16_t* pszText;
    } cases[] = {
        {DB_MSSQL_DUMP, u"-- MSSQL Dump --\r\nFileName: shop.sql\r\nDatabase: SHOP\r\n"},
        {DB_DB2_DUMP, u"-- DB2 Dump --\r\nFileName: shop.sql\r\nDatabase: SHOP\r\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nDBType);
        std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(g_ClassFactory.CreateDatabaseConnectionInfo(c.nDBType));
        auto& script = dynamic_cast<CZxDumpDatabaseConnectionInfo&>(*pInfo);
        script.SetOutputFileName(u"/data/out/shop.sql");
        script.SetDatabaseName(u"SHOP");
        EXPECT_EQ(script.GetDatabaseConnectionInfo(), CString(c.pszText));
        EXPECT_EQ(script.GetLineFeedChars(), CString(u"\n"));
    }
}

TEST(CZxCoreClassFactoryTest, ABackendObjectOfAnotherKindIsRefused)
{
    CTempFolder folder;
    CZxMSSQLDumpDatabaseConnectionInfo dumpInfo;
    dumpInfo.SetOutputFileName(folder.PathText("out.sql"));
    std::unique_ptr<CZxDatabaseConnection> pConnection(g_ClassFactory.CreateDatabaseConnection(&dumpInfo));

    // The second call shows that being a script connection is not enough: a SQL Server script
    // cannot serve the DB2 script kind either.
    EXPECT_THROW(g_ClassFactory.CreateTableSet(pConnection.get(), DB_DB2), CZxFrameworkException);
    EXPECT_THROW(g_ClassFactory.CreateTableSet(pConnection.get(), DB_DB2_DUMP), CZxFrameworkException);
    // This description reports the DB2 code but is not the DB2 class. It must be refused, so the
    // factory cannot go by the reported code alone.
    CTestCoreConnectionInfo db2Claim(DB_DB2);
    EXPECT_THROW(g_ClassFactory.CreateDatabaseConnection(&db2Claim), CZxFrameworkException);
}

TEST(CZxCoreClassFactoryTest, ARegisteredKindIsServedUntilTheDefaultKindsAreRestored)
{
    CZxCoreClassFactory factory;
    // One state object is shared by both test kinds registered below.
    auto pState = std::make_shared<CTestCoreKindState>();
    CTestCoreConnectionInfo info(DB_TEST_KIND, u"db");
    // The same description gives null now and a connection after the registration, so the
    // difference comes from the registered kind alone.
    EXPECT_EQ(factory.CreateDatabaseConnection(&info), nullptr);

    factory.RegisterKind(std::make_shared<CTestCoreKind>(DB_TEST_KIND, pState));
    std::unique_ptr<CZxDatabaseConnection> pConnection(factory.CreateDatabaseConnection(&info));
    EXPECT_NE(pConnection, nullptr);
    EXPECT_TRUE(factory.IsServed(DB_TEST_KIND));
    // The metadata slots the test kind does not fill stay null.
    EXPECT_EQ(factory.CreateTableInfo(DB_TEST_KIND), nullptr);

    // A registration replaces the served kind of the same code; a copy serves the same kinds.
    factory.RegisterKind(std::make_shared<CTestCoreKind>(DB_DB2, pState));
    // The copy is taken after both registrations and before the removal. It has its own list of
    // kinds, so what is unregistered from factory later stays served by copy.
    CZxCoreClassFactory copy(factory);
    EXPECT_EQ(copy.CreateTableInfo(DB_DB2), nullptr);

    factory.UnregisterKind(DB_TEST_KIND);
    EXPECT_FALSE(factory.IsServed(DB_TEST_KIND));
    EXPECT_TRUE(copy.IsServed(DB_TEST_KIND));

    // Brings the built-in DB2 kind back over the test kind registered under its code, as the table
    // description made next shows.
    factory.RestoreDefaultKinds();
    std::unique_ptr<CZxTableInfo> pTable(factory.CreateTableInfo(DB_DB2));
    EXPECT_NE(dynamic_cast<CZxDB2TableInfo*>(pTable.get()), nullptr);
    EXPECT_FALSE(factory.IsServed(DB_TEST_KIND));
}
} // namespace
