/*
 * Checks the message texts of the SQL Server and SQL Azure libraries and the exceptions they
 * raise, without connecting to a server. The texts are global to each library: initialisation
 * loads them, destruction empties them, and the fixture clears both after every test. The
 * exception tests throw directly or through a connection's Guard and inspect what a handler of the
 * shared SQL Server type receives.
 */
#include <gtest/gtest.h>

#include <functional>

#include "CAdoException.h"
#include "CTempFolder.h"
#include "CZxMSSQLAzureDatabaseConnection.h"
#include "CZxMSSQLAzureException.h"
#include "CZxMSSQLMessages.h"
#include "ZxMSSQL.h"
#include "ZxMSSQLAzure.h"

namespace
{
// Every test leaves both libraries without texts, as before their initialisation.
class ZxMSSQLTest : public ::testing::Test
{
protected:
    // Runs after a failed assertion too. The first test expects empty version texts at its start,
    // so leftovers would break it. It may follow a test's own destroy call or a failed
    // initialisation, so clearing twice must work.
    void TearDown() override
    {
        ZxMSSQLDestroy();
        ZxMSSQLAzureMessages().Destroy();
    }
};

TEST_F(ZxMSSQLTest, EachLibraryHasItsOwnTextsOnceInitialised)
{
    EXPECT_EQ(ZxMSSQLGetVer(), u"");
    EXPECT_EQ(ZxMSSQLAzureGetVer(), u"");
    ASSERT_TRUE(ZxMSSQLInit(u""));
    EXPECT_EQ(ZxMSSQLGetVer(), u"Vantrel. MS SQL library 1.6 (UniCode).");
    // Initialising one library must not fill the other; the end of the test checks the same
    // separation for destruction.
    EXPECT_EQ(ZxMSSQLAzureGetVer(), u"");
    ASSERT_TRUE(ZxMSSQLAzureInit(u""));
    EXPECT_EQ(ZxMSSQLAzureGetVer(), u"Vantrel. MS SQL Azure library 1.6 (UniCode).");
    ZxMSSQLDestroy();
    EXPECT_EQ(ZxMSSQLGetVer(), u"");
    EXPECT_NE(ZxMSSQLAzureGetVer(), u"");
}

TEST_F(ZxMSSQLTest, CataloguesComeFromTheLanguageFolderAndAMissingOneFails)
{
    CTempFolder folder;
    // Each catalogue line is a number, a tab and the text. This one replaces the version text,
    // while the Azure file holds only entry 200, so its version text keeps the default wording:
    // entries are replaced one by one.
    folder.WriteBytes("ZxCoreMSSQL_Res.txt", "101\tSQL-Server-Bibliothek\n");
    folder.WriteBytes("ZxCoreMSSQLAzure_Res.txt", "200\tJa\n");
    ASSERT_TRUE(ZxMSSQLInit(folder.GetText()));
    ASSERT_TRUE(ZxMSSQLAzureInit(folder.GetText()));
    EXPECT_EQ(ZxMSSQLGetVer(), u"SQL-Server-Bibliothek");
    EXPECT_EQ(ZxMSSQLAzureGetVer(), u"Vantrel. MS SQL Azure library 1.6 (UniCode).");
    EXPECT_EQ(ZxMSSQLAzureMessages().LoadString(CZxMSSQLMessages::IDS_YES), u"Ja");

    // A failed initialisation also drops the texts loaded before, so the German version text is
    // gone afterwards.
    EXPECT_FALSE(ZxMSSQLInit(folder.PathText("missing")));
    EXPECT_EQ(ZxMSSQLGetVer(), u"");
    EXPECT_FALSE(ZxMSSQLAzureInit(folder.PathText("missing")));
}

// The factory's live branches throw "not available" until the live connection exists: a
// handler of the SQL Server exception or of any backend exception catches both families.
TEST_F(ZxMSSQLTest, NotAvailableIsCaughtAsEitherFamilyOrAsBackendError)
{
    // No library is initialised in this test, so the message expected below must be there without
    // loaded texts.
    const auto fnThrowAzure = [] { throw CZxMSSQLAzureException(CZxMSSQLException::ERR_NOT_AVAILABLE); };
    try
    {
        fnThrowAzure();
    }
    catch (const CZxMSSQLException& e)
    {
        EXPECT_EQ(e.GetErrNumber(), CZxMSSQLException::ERR_NOT_AVAILABLE);
        EXPECT_EQ(e.GetErrCode(), 0);
        EXPECT_EQ(e.GetErrMessage(), u"Live connections to SQL Server and SQL Azure are not available in this version.");
        EXPECT_STREQ(e.what(), "Live connections to SQL Server and SQL Azure are not available in this version.");
    }
    EXPECT_THROW(fnThrowAzure(), CZxException);
    // Built from a text and a number, the exception keeps the driver's own wording instead of
    // looking up a message.
    const CZxMSSQLException driverError(u"Login failed for user 'sa'.", 18456);
    EXPECT_EQ(driverError.GetErrNumber(), 18456);
    EXPECT_EQ(driverError.GetErrString(), u"Login failed for user 'sa'.");
    EXPECT_EQ(CZxMSSQLException::GetErrorText(CZxMSSQLException::ERR_NONE), u"");
}

// A driver's failure keeps every diagnostic record's text, the first record's SQLSTATE and its
// native code (also the error number), in the family of the connection that met it.
TEST_F(ZxMSSQLTest, DriverFailuresKeepEveryDiagnosticInTheConnectionsFamily)
{
    const CAdoException error({CAdoDiagnostic(u"23000", 2627, u"Violation of PRIMARY KEY constraint 'PK_items'."),
                               CAdoDiagnostic(u"01000", 3621, u"The statement has been terminated.")});
    CZxMSSQLDatabaseConnection server;
    CZxMSSQLAzureDatabaseConnection azure;
    const struct
    {
        const char* pszFamily;
        // A reference keeps the Azure connection's real type; a copy into the base type would lose
        // the family this test checks.
        const CZxMSSQLDatabaseConnection& connection;
        bool bAzure;
    } cases[] = {{"SQL Server", server, false}, {"SQL Azure", azure, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszFamily);
        try
        {
            // Guard runs the callable and turns a CAdoException into the exception of its
            // connection's family.
            c.connection.Guard([&] { throw error; });
            ADD_FAILURE() << "no exception";
        }
        catch (const CZxMSSQLException& e)
        {
            // The handler catches both families, so the cast tells them apart: it must succeed for
            // Azure and fail for SQL Server.
            EXPECT_EQ(dynamic_cast<const CZxMSSQLAzureException*>(&e) != nullptr, c.bAzure);
            EXPECT_EQ(e.GetSqlState(), u"23000");
            EXPECT_EQ(e.GetNativeError(), 2627);
            EXPECT_EQ(e.GetErrNumber(), 2627);
            EXPECT_EQ(e.GetErrMessage(),
                      u"Violation of PRIMARY KEY constraint 'PK_items'.\nThe statement has been terminated.");
        }
        // The Ado layer's own errors are no driver's: ADO's number and no SQLSTATE.
        try
        {
            c.connection.Guard([] { throw CAdoException::ObjectClosed(); });
            ADD_FAILURE() << "no exception";
        }
        catch (const CZxMSSQLException& e)
        {
            EXPECT_EQ(e.GetSqlState(), CString());
            EXPECT_EQ(e.GetNativeError(), 0);
            EXPECT_EQ(e.GetErrNumber(), ADO_ERROR_OBJECT_CLOSED);
            EXPECT_EQ(e.GetErrMessage(), u"Operation is not allowed when the object is closed.");
        }
    }
}
} // namespace
