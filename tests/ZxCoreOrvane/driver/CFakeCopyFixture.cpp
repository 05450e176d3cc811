/*
 * Prepares a driver run between two fake kinds registered in the global class factory, both backed
 * by the same server object. SetUp registers the kinds, puts the source tables on the server and
 * builds the same structure twice, as target and as source. Run then passes these to the driver
 * with the recorder's callbacks, and TearDown puts the factory back for the next test.
 */
#include "CFakeCopyFixture.h"

#include "CTestFieldInfo.h"
#include "CTestQueryInfo.h"
#include "CTestTableBuilder.h"
#include "kinds/CZxCoreClassFactory.h"
#include "kinds/ZxCoreOrvane.h"

void CFakeCopyFixture::SetUp()
{
    ASSERT_NE(ZxCoreInit(CString()), 0);
    g_ClassFactory.RegisterKind(std::make_shared<CFakeKind>(SOURCE_KIND, m_pServer));
    // A test may call this again with FALSE before its run to register the destination kind anew.
    SetDestinationCreatesDatabases(TRUE);
    // The source holds the tables the structure names, so that the row copy finds them.
    PutTable(u"src", u"orders", {u"order_id", u"cust_id"});
    PutTable(u"src", u"customer", {u"cust_id", u"name"});
    m_target.SetName(u"dst");
    // One thread, so that traces keep one order; the thread tests set their own count.
    m_target.SetThreadsCount(1);
    // Two separate builds, so that what a run changes in the target's tables does not show in the
    // source structure.
    BuildWorked(m_target);
    BuildWorked(m_sourceStructure);
}

void CFakeCopyFixture::TearDown()
{
    // The factory is global and outlives the fixture, so kinds left registered would leak into
    // later tests.
    g_ClassFactory.RestoreDefaultKinds();
    g_ClassFactory.UnregisterKind(DESTINATION_KIND);
}

void CFakeCopyFixture::SetDestinationCreatesDatabases(BOOL bCreates)
{
    g_ClassFactory.RegisterKind(std::make_shared<CFakeKind>(DESTINATION_KIND, m_pServer, bCreates));
}

void CFakeCopyFixture::BuildWorked(CZxDatabaseInfo& database)
{
    auto* pOrders = new CTestTableInfo();
    pOrders->SetName(u"orders");
    pOrders->SetSrcName(u"orders");
    auto* pCustomer = new CTestTableInfo();
    pCustomer->SetName(u"customer");
    pCustomer->SetSrcName(u"customer");
    // Orders goes in ahead of the customer table it references, so creating tables in list order
    // would meet the foreign key too early.
    database.AddTable(pOrders);
    database.AddTable(pCustomer);

    CTestFieldInfo* pId = CTestTableBuilder::AddField(*pCustomer, u"cust_id", 0);
    pId->SetSQLType(u"INTEGER");
    pId->SetAutoIncrement(1);
    CTestTableBuilder::AddField(*pCustomer, u"name", 0)->SetSQLType(u"VARCHAR");
    CTestTableBuilder::AddIndex(*pCustomer, u"PK_customer", {u"cust_id"}, 1, 1);
    CTestTableBuilder::AddIndex(*pCustomer, u"customer_name", {u"name"});

    CTestTableBuilder::AddField(*pOrders, u"order_id", 0)->SetSQLType(u"INTEGER");
    CTestTableBuilder::AddField(*pOrders, u"cust_id", 0)->SetSQLType(u"INTEGER");
    CTestTableBuilder::AddIndex(*pOrders, u"PK_orders", {u"order_id"}, 1, 1);
    CTestTableBuilder::AddForeignKey(*pOrders, u"FK_orders_customer", *pCustomer, {u"cust_id"});

    auto* pView = new CTestQueryInfo();
    pView->SetName(u"big_customers");
    pView->SetSrcName(u"big_customers");
    database.AddQuery(pView);
}

void CFakeCopyFixture::PutTable(const CString& strDatabase, const CString& strName,
                                const std::vector<CString>& columns)
{
    // Held to the end of the function, as the server's table list is changed below.
    auto lock = m_pServer->Lock();
    CFakeTable table;
    table.strName = strName;
    // Every column is INTEGER on the server, even "name", which the structure declares as VARCHAR.
    for (const CString& strColumn : columns)
        table.columns.push_back(CFakeColumn{strColumn, u"INTEGER"});
    m_pServer->Database(strDatabase).tables.push_back(table);
}

OperationResult CFakeCopyFixture::Run(CZxDatabaseConnectionInfo& destination, CZxDatabaseInfo& target,
                                      const CZxCoreCopyOptions& options)
{
    return m_driver.OperationStart(&m_source, &destination, &target, &m_sourceStructure, m_recorder.Progress(),
                                   m_recorder.Error(), m_recorder.Message(), options);
}
