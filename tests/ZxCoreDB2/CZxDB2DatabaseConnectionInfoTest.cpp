/*
 * Tests the DB2 connection description on its own, without opening a connection. MakeInfo supplies
 * a valid description, and the tests change single parameters to see the checks, the provider
 * string, the ODBC string, the readable text, the session form and the copies. Two states reach
 * beyond one object: the ODBC driver name, which is static, and the library's loaded texts. Tests
 * that touch them put them back before they end, since other tests here rely on the default driver
 * and on texts that are not loaded.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "CPmxSessionManagerException.h"
#include "CSerializerProbe.h"
#include "CTempFolder.h"
#include "CZxDB2DatabaseConnectionInfo.h"
#include "CZxDB2Exception.h"
#include "CZxSerializer.h"
#include "SessionSerializer.h"
#include "ZxDB2.h"
#include "db2pg/CDB2TestConnection.h"

using ::testing::ElementsAre;

namespace
{
// Six tabs and a blank: the provider string carries them before each of its parts and once more at
// its end.
const char16_t kTabs[] = u"\t\t\t\t\t\t ";

// Loads the built-in texts whatever language folder an earlier test left the library with (an
// initialisation without a folder keeps that one): a folder whose catalogue overrides none.
BOOL InitBuiltInTexts(const CTempFolder& folder)
{
    // The empty catalogue has to lie in the folder before the initialisation is pointed at it.
    folder.WriteBytes("ZxCoreDB2_Res.txt", "");
    return ZxDB2Init(folder.GetText());
}

// A description that passes every check.
CZxDB2DatabaseConnectionInfo MakeInfo()
{
    // The schema is in lower case on purpose, so that a test can tell the text as typed, app, from
    // the upper-cased APP.
    CZxDB2DatabaseConnectionInfo info(u"quiltra");
    info.SetDatabaseName(u"SAMPLE");
    info.SetHostName(u"db2host");
    info.SetUserName(u"db2inst1");
    info.SetUserPass(u"secret");
    info.SetSchema(u"app");
    return info;
}

TEST(CZxDB2DatabaseConnectionInfoTest, NewDescriptionHasTheDefaults)
{
    CZxDB2DatabaseConnectionInfo info(u"quiltra");
    EXPECT_EQ(info.GetDBType(), DB_DB2);
    EXPECT_FALSE(info.IsFileWriter());
    EXPECT_EQ(info.GetHostPort(), 50000);
    EXPECT_EQ(info.GetUserName(), u"db2admin");
    EXPECT_EQ(info.GetHostName(), u"");
    EXPECT_EQ(info.GetSchema(FALSE), u"");
    EXPECT_EQ(info.GetDatabaseName(), u"");
    EXPECT_EQ(info.GetUserPass(), u"");
    EXPECT_EQ(info.GetClientCopyName(), u"quiltra");
    // The host is empty as well, but the database name is checked first and gives the message.
    EXPECT_EQ(CDB2TestConnection::ErrorMessageOf([&] { info.GetConnectionString(); }), u"Database name can`t be empty.");
}

// Each case breaks one parameter of a valid description; the first failing check names it.
TEST(CZxDB2DatabaseConnectionInfoTest, ChecksRunInOrderWithTheirMessages)
{
    // fnBreak is a plain function pointer, so its lambdas cannot capture anything. An empty
    // pszMessage marks a description that must pass.
    struct Case
    {
        const char* pszName;
        void (*fnBreak)(CZxDB2DatabaseConnectionInfo&);
        const char16_t* pszMessage;
    };
    // The first cases break several parameters at once to fix the order: database, user, host,
    // then port. The port is tried on both sides of its limits: -1 and 65536 fail, 0 and 65535
    // pass.
    const Case cases[] = {
        {"no database, no user, no host", [](CZxDB2DatabaseConnectionInfo& i) {
             i.SetDatabaseName(u""); i.SetUserName(u""); i.SetHostName(u""); },
         u"Database name can`t be empty."},
        {"no user, no host", [](CZxDB2DatabaseConnectionInfo& i) { i.SetUserName(u""); i.SetHostName(u""); },
         u"User name can`t be empty."},
        {"no host, bad port", [](CZxDB2DatabaseConnectionInfo& i) { i.SetHostName(u""); i.SetHostPort(-1); },
         u"Host name cant`t be empty"},
        {"port -1", [](CZxDB2DatabaseConnectionInfo& i) { i.SetHostPort(-1); }, u"Host port can be between 0 and 65535."},
        {"port 65536", [](CZxDB2DatabaseConnectionInfo& i) { i.SetHostPort(65536); },
         u"Host port can be between 0 and 65535."},
        {"port 0", [](CZxDB2DatabaseConnectionInfo& i) { i.SetHostPort(0); }, u""},
        {"port 65535", [](CZxDB2DatabaseConnectionInfo& i) { i.SetHostPort(65535); }, u""},
        {"no password, no schema", [](CZxDB2DatabaseConnectionInfo& i) { i.SetUserPass(u""); i.SetSchema(u""); },
         u""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        // A fresh description per case, so the damage of one does not reach the next.
        CZxDB2DatabaseConnectionInfo info = MakeInfo();
        c.fnBreak(info);
        // Both strings are asked for because they have to run the same checks in the same order.
        EXPECT_EQ(CDB2TestConnection::ErrorMessageOf([&] { info.GetConnectionString(); }), c.pszMessage);
        EXPECT_EQ(CDB2TestConnection::ErrorMessageOf([&] { info.GetOdbcConnectionString(); }), c.pszMessage);
    }
}

TEST(CZxDB2DatabaseConnectionInfoTest, ProviderStringIsExactAndSendsTheSchemaInUpperCase)
{
    CZxDB2DatabaseConnectionInfo info = MakeInfo();
    info.SetHostPort(50001);
    // User name and password do not appear in the provider string, unlike in the ODBC string.
    const CString strExpected = CString(kTabs) + u"Provider=IBMDADB2.quiltra;" + kTabs + u"Data Source=SAMPLE;" + kTabs +
                                u"Location=db2host:50001;" + kTabs + u"CurrentSchema=APP;" + kTabs;
    EXPECT_EQ(info.GetConnectionString(), strExpected);
    EXPECT_EQ(info.GetSchema(FALSE), u"APP");
}

TEST(CZxDB2DatabaseConnectionInfoTest, OdbcStringNamesEveryParameterAndBracesSpecialValues)
{
    CZxDB2DatabaseConnectionInfo info = MakeInfo();
    EXPECT_EQ(info.GetOdbcConnectionString(),
              u"Driver=IBM DB2 ODBC DRIVER;Database=SAMPLE;Hostname=db2host;Port=50000;Protocol=TCPIP;Uid=db2inst1;"
              u"Pwd=secret;CurrentSchema=APP;");

    // A semicolon would end the value early, so the value is put in braces and a closing brace
    // within it is doubled, while an opening one stays single: a;b}c{ becomes {a;b}}c{}. With an
    // empty schema the CurrentSchema part disappears altogether.
    info.SetUserPass(u"a;b}c{");
    info.SetSchema(u"");
    EXPECT_EQ(info.GetOdbcConnectionString(),
              u"Driver=IBM DB2 ODBC DRIVER;Database=SAMPLE;Hostname=db2host;Port=50000;Protocol=TCPIP;Uid=db2inst1;"
              u"Pwd={a;b}}c{};");
}

TEST(CZxDB2DatabaseConnectionInfoTest, OdbcStringUsesTheDriverOfTheSettings)
{
    // The driver is a static setting shared by all descriptions. The string is taken first and the
    // default restored before the comparison, so a failing expectation cannot leave the other
    // tests with this driver.
    CZxDB2DatabaseConnectionInfo::SetOdbcDriver(u"DB2 {CLI}");
    CZxDB2DatabaseConnectionInfo info = MakeInfo();
    const CString strText = info.GetOdbcConnectionString();
    CZxDB2DatabaseConnectionInfo::SetOdbcDriver(CZxDB2DatabaseConnectionInfo::DEFAULT_ODBC_DRIVER);
    // 23 characters cover the whole driver part and the start of the next: 7 for "Driver=", 12 for
    // the braced name with its doubled closing brace, and 4 for ";Dat".
    EXPECT_EQ(strText.Left(23), u"Driver={DB2 {CLI}}};Dat");
}

TEST(CZxDB2DatabaseConnectionInfoTest, SchemaCheckAndUpperCasing)
{
    CZxDB2DatabaseConnectionInfo info(u"quiltra");
    // TRUE asks for the check; with FALSE an empty schema is simply returned, as the test of the
    // defaults shows.
    EXPECT_EQ(CDB2TestConnection::ErrorMessageOf([&] { info.GetSchema(TRUE); }), u"Name of schema can`t be empty.");
    info.SetSchema(u"Sales_1");
    CTempFolder folder;
    ASSERT_TRUE(InitBuiltInTexts(folder));
    // Taken before GetSchema because that call changes the stored schema: the description says
    // Sales_1 before it and SALES_1 after it.
    const CString strBefore = info.GetDatabaseConnectionInfo();
    EXPECT_EQ(info.GetSchema(TRUE), u"SALES_1");
    const CString strAfter = info.GetDatabaseConnectionInfo();
    ZxDB2Destroy();
    EXPECT_NE(strBefore.Find(u"Schema: Sales_1\r\n"), -1);
    EXPECT_NE(strAfter.Find(u"Schema: SALES_1\r\n"), -1);
}

TEST(CZxDB2DatabaseConnectionInfoTest, DescriptionTextShowsWhetherAPasswordIsSet)
{
    CZxDB2DatabaseConnectionInfo info = MakeInfo();
    // The library's texts are not loaded yet, so there is nothing to build the description from.
    // This holds only while earlier tests end with ZxDB2Destroy.
    EXPECT_EQ(info.GetDatabaseConnectionInfo(), u"");
    CTempFolder folder;
    ASSERT_TRUE(InitBuiltInTexts(folder));
    // The password itself is never shown, only whether there is one. The schema still reads app,
    // so producing this text does not upper-case it.
    EXPECT_EQ(info.GetDatabaseConnectionInfo(), u"-- DB2 database --\r\nHost: db2host\r\nPort: 50000\r\nUser: db2inst1\r\n"
                                                u"Password: Yes\r\nDatabase: SAMPLE\r\nSchema: app\r\n");
    info.SetUserPass(u"");
    EXPECT_NE(info.GetDatabaseConnectionInfo().Find(u"Password: No\r\n"), -1);
    ZxDB2Destroy();
}

TEST(CZxDB2DatabaseConnectionInfoTest, SessionHoldsSectionDB2AndRestoresIt)
{
    CZxDB2DatabaseConnectionInfo info = MakeInfo();
    info.SetHostPort(50123);
    std::unique_ptr<CZxSerializer> pSerializer = CreateSessionSerializer();
    info.Serialize(pSerializer.get());

    ASSERT_THAT(CSerializerProbe::SectionNames(*pSerializer), ElementsAre("Common", "DB2"));
    pSerializer->EnterSection(u"DB2", FALSE);
    // The section holds just these three values; the database name and the password restored below
    // come from outside it.
    EXPECT_THAT(CSerializerProbe::ValueNames(*pSerializer), ElementsAre("HostName", "HostPort", "Schema"));
    // Serialising writes the schema as typed; the upper-casing happens when GetSchema is called on
    // the restored object.
    EXPECT_EQ(pSerializer->ReadString(u"Schema", CString(), FALSE), u"app");
    // Must balance EnterSection, so that UnSerialize starts from the same level as Serialize did.
    pSerializer->LeaveSection();

    CZxDB2DatabaseConnectionInfo restored(u"other copy");
    restored.UnSerialize(pSerializer.get());
    EXPECT_EQ(restored.GetDatabaseName(), u"SAMPLE");
    EXPECT_EQ(restored.GetUserPass(), u"secret");
    EXPECT_EQ(restored.GetHostName(), u"db2host");
    EXPECT_EQ(restored.GetHostPort(), 50123);
    EXPECT_EQ(restored.GetSchema(FALSE), u"APP");
    // The client copy name is not part of the session: the restored object keeps the one from its
    // constructor.
    EXPECT_EQ(restored.GetClientCopyName(), u"other copy");
}

TEST(CZxDB2DatabaseConnectionInfoTest, EmptySectionRestoresPortZeroAndMissingSectionThrows)
{
    std::unique_ptr<CZxSerializer> pSerializer = CreateSessionSerializer();
    MakeInfo().Serialize(pSerializer.get());
    // Entering with TRUE leaves an empty section DB2 in place of the one just written.
    pSerializer->EnterSection(u"DB2", TRUE);
    pSerializer->LeaveSection();
    // Starts with values in every field, so the zero and the empty texts below prove that
    // restoring overwrites them. A missing port becomes 0, not the default 50000.
    CZxDB2DatabaseConnectionInfo restored = MakeInfo();
    restored.UnSerialize(pSerializer.get());
    EXPECT_EQ(restored.GetHostPort(), 0);
    EXPECT_EQ(restored.GetHostName(), u"");
    EXPECT_EQ(restored.GetSchema(FALSE), u"");

    // An empty section is accepted, a missing one is an error.
    pSerializer->DeleteSection(u"DB2");
    EXPECT_THROW(restored.UnSerialize(pSerializer.get()), CPmxSessionManagerException);
}

TEST(CZxDB2DatabaseConnectionInfoTest, CopiesKeepEveryMemberWithTheClientCopyName)
{
    CZxDB2DatabaseConnectionInfo info = MakeInfo();
    info.SetHostPort(1);
    std::unique_ptr<CZxDatabaseConnectionInfo> pClone(info.Clone());
    // The clone is returned as the base type; the cast proves that it is a full DB2 description
    // and not just its base part.
    auto* pDB2 = dynamic_cast<CZxDB2DatabaseConnectionInfo*>(pClone.get());
    ASSERT_NE(pDB2, nullptr);
    EXPECT_EQ(pDB2->GetConnectionString(), info.GetConnectionString());
    // Compared separately because the provider string holds no password.
    EXPECT_EQ(pDB2->GetUserPass(), u"secret");

    CZxDB2DatabaseConnectionInfo assigned(u"x");
    // Assigns through a reference to the base class, so host and port arrive only if the
    // assignment reaches the derived class. The name x given at construction is replaced too.
    CZxDatabaseConnectionInfo& base = assigned;
    base = info;
    EXPECT_EQ(assigned.GetClientCopyName(), u"quiltra");
    EXPECT_EQ(assigned.GetHostPort(), 1);
    EXPECT_EQ(assigned.GetOdbcConnectionString(), info.GetOdbcConnectionString());
}
} // namespace
