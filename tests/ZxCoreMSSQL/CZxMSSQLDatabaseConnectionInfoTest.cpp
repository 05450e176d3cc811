/*
 * Tests the connection descriptions of SQL Server and of its Azure kind: their defaults, the text
 * they show, saving to and restoring from a session, and copying within and across the two kinds.
 * MakeInfo fills a description of either kind and ExpectSameSettings compares two through their
 * common base, so most tests are a round trip between these helpers. The description text depends
 * on message tables shared by the whole process, which the test that needs them loads and releases
 * again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "CPmxSessionManagerException.h"
#include "CSerializerProbe.h"
#include "CZxMSSQLAzureDatabaseConnectionInfo.h"
#include "CZxMSSQLMessages.h"
#include "CZxSerializer.h"
#include "SessionSerializer.h"
#include "ZxMSSQL.h"
#include "ZxMSSQLAzure.h"

using ::testing::ElementsAre;

namespace
{
using Info = CZxMSSQLDatabaseConnectionInfo;

// A description with every value away from its default.
template <class T>
T MakeInfo()
{
    T info;
    info.SetDatabaseName(u"Sales");
    info.SetHostName(u"sqlhost");
    info.SetHostPort(1533);
    info.SetUserName(u"sa");
    info.SetUserPass(u"secret");
    info.SetSchema(u"crm");
    info.SetCharSet(u"latin1");
    info.SetAuthType(Info::AUTH_INTEGRATED);
    // For the Azure kind this and the TLS setting below equal the defaults; they differ only for
    // the plain kind.
    info.SetEncryptType(Info::ENCRYPT_ON);
    info.SetTLS_1_2_Protocol(true);
    info.SetConnectionType(Info::CONNECTION_PIPE);
    info.ConnRole(1);
    return info;
}

// Takes the base type so that descriptions of different kinds can be compared. The database type,
// the role and the Azure name are left to the callers, because a session, a clone and an
// assignment treat them differently.
void ExpectSameSettings(const Info& actual, const Info& expected)
{
    EXPECT_EQ(actual.GetDatabaseName(), expected.GetDatabaseName());
    EXPECT_EQ(actual.GetUserPass(), expected.GetUserPass());
    EXPECT_EQ(actual.GetHostName(), expected.GetHostName());
    EXPECT_EQ(actual.GetHostPort(), expected.GetHostPort());
    EXPECT_EQ(actual.GetSchema(), expected.GetSchema());
    EXPECT_EQ(actual.GetCharSet(), expected.GetCharSet());
    EXPECT_EQ(actual.GetAuthType(), expected.GetAuthType());
    EXPECT_EQ(actual.GetEncryptType(), expected.GetEncryptType());
    EXPECT_EQ(actual.GetTLS_1_2_Protocol(), expected.GetTLS_1_2_Protocol());
    EXPECT_EQ(actual.GetConnectionType(), expected.GetConnectionType());
}

TEST(CZxMSSQLDatabaseConnectionInfoTest, DefaultsOfBothKinds)
{
    const CZxMSSQLDatabaseConnectionInfo server;
    const CZxMSSQLAzureDatabaseConnectionInfo azure;
    EXPECT_EQ(server.GetDBType(), DB_MSSQL);
    EXPECT_EQ(azure.GetDBType(), DB_MSSQL_AZURE);
    // Going through base pointers checks the shared defaults once for both kinds; the encryption
    // and TLS defaults differ and follow after the loop.
    for (const Info* pInfo : {static_cast<const Info*>(&server), static_cast<const Info*>(&azure)})
    {
        EXPECT_FALSE(pInfo->IsFileWriter());
        EXPECT_EQ(pInfo->GetTriggersVersion(), Info::TRIGGERS_VERSION);
        EXPECT_EQ(pInfo->GetHostPort(), 1433);
        EXPECT_EQ(pInfo->GetSchema(), u"dbo");
        EXPECT_EQ(pInfo->GetCharSet(), u"utf8");
        EXPECT_EQ(pInfo->GetAuthType(), Info::AUTH_SQL_SERVER);
        EXPECT_EQ(pInfo->GetConnectionType(), Info::CONNECTION_TCPIP);
        EXPECT_EQ(pInfo->GetConnRole(), 0);
        EXPECT_EQ(pInfo->GetHostName(), u"");
    }
    EXPECT_EQ(server.GetEncryptType(), Info::ENCRYPT_OFF);
    EXPECT_FALSE(server.GetTLS_1_2_Protocol());
    EXPECT_EQ(azure.GetEncryptType(), Info::ENCRYPT_ON);
    EXPECT_TRUE(azure.GetTLS_1_2_Protocol());
    EXPECT_EQ(azure.GetDBName(), u"");
}

TEST(CZxMSSQLDatabaseConnectionInfoTest, DescriptionTextComesFromTheKindsLibrary)
{
    auto server = MakeInfo<CZxMSSQLDatabaseConnectionInfo>();
    auto azure = MakeInfo<CZxMSSQLAzureDatabaseConnectionInfo>();
    // Before the library is initialised there are no messages to build from, so the text is empty.
    // This holds only if no earlier test leaves the library initialised.
    EXPECT_EQ(server.GetDatabaseConnectionInfo(), u"");
    ASSERT_TRUE(ZxMSSQLInit(u""));
    ASSERT_TRUE(ZxMSSQLAzureInit(u""));
    EXPECT_EQ(server.GetDatabaseConnectionInfo(), u"-- MS SQL Server database --\r\nHost: sqlhost\r\nPort: 1533\r\n"
                                                  u"User: sa\r\nPassword: Yes\r\nDatabase: Sales\r\nSchema: crm\r\n");
    // The password itself is not shown, only whether there is one: Yes for the server above, No
    // once it is empty here.
    azure.SetUserPass(u"");
    EXPECT_EQ(azure.GetDatabaseConnectionInfo(), u"-- MS SQL Azure database --\r\nHost: sqlhost\r\nPort: 1533\r\n"
                                                 u"User: sa\r\nPassword: No\r\nDatabase: Sales\r\nSchema: crm\r\n");
    EXPECT_EQ(server.GetDatabaseNameShort(), u"Sales");
    // Releases both message tables, so that later tests, or a repeat of this one, start without
    // them.
    ZxMSSQLDestroy();
    ZxMSSQLAzureMessages().Destroy();
}

TEST(CZxMSSQLDatabaseConnectionInfoTest, SessionHoldsSectionMSSQLAndRestoresEverySetting)
{
    auto info = MakeInfo<CZxMSSQLAzureDatabaseConnectionInfo>();
    std::unique_ptr<CZxSerializer> pSerializer = CreateSessionSerializer();
    info.Serialize(pSerializer.get());

    // The Azure kind saves under the same section name as the plain kind, not under one of its
    // own.
    ASSERT_THAT(CSerializerProbe::SectionNames(*pSerializer), ElementsAre("Common", "MSSQL"));
    pSerializer->EnterSection(u"MSSQL", FALSE);
    // The names are checked in order. The database name and password are not among them; they are
    // kept in Common, as the next test shows.
    EXPECT_THAT(CSerializerProbe::ValueNames(*pSerializer),
                ElementsAre("HostName", "HostPort", "Schema", "CharSet", "AuthType", "EncryptType", "TLS12",
                            "ConnectionType"));
    // Leaves the section again, so that UnSerialize starts from the level at which Serialize
    // ended.
    pSerializer->LeaveSection();

    CZxMSSQLAzureDatabaseConnectionInfo restored;
    restored.UnSerialize(pSerializer.get());
    ExpectSameSettings(restored, info);
    // The side and the Azure database name belong to one run and are not saved.
    EXPECT_EQ(restored.GetConnRole(), 0);

    // A missing section is an error, unlike missing values inside it, which fall back to defaults.
    pSerializer->DeleteSection(u"MSSQL");
    EXPECT_THROW(restored.UnSerialize(pSerializer.get()), CPmxSessionManagerException);
}

TEST(CZxMSSQLDatabaseConnectionInfoTest, MissingValuesKeepTheDefaults)
{
    std::unique_ptr<CZxSerializer> pSerializer = CreateSessionSerializer();
    MakeInfo<CZxMSSQLDatabaseConnectionInfo>().Serialize(pSerializer.get());
    // Entering with TRUE starts the section afresh, so it exists but holds no values.
    pSerializer->EnterSection(u"MSSQL", TRUE);
    pSerializer->LeaveSection();
    CZxMSSQLDatabaseConnectionInfo restored;
    restored.UnSerialize(pSerializer.get());
    // Only what Common holds survives: the host, port, schema and the rest are back at their
    // defaults, such as 1433 instead of 1533.
    ExpectSameSettings(restored, [] {
        CZxMSSQLDatabaseConnectionInfo expected;
        expected.SetDatabaseName(u"Sales");
        expected.SetUserPass(u"secret");
        return expected;
    }());
}

TEST(CZxMSSQLDatabaseConnectionInfoTest, ClonesAndAssignmentsKeepTheKindAndTheMembers)
{
    auto azure = MakeInfo<CZxMSSQLAzureDatabaseConnectionInfo>();
    azure.SetDBName(u"Sales");
    // The caller owns the clone, hence the unique_ptr. The cast below shows that the copy is of
    // the Azure kind although Clone returns the base type.
    std::unique_ptr<CZxDatabaseConnectionInfo> pClone(azure.Clone());
    auto* pAzure = dynamic_cast<CZxMSSQLAzureDatabaseConnectionInfo*>(pClone.get());
    ASSERT_NE(pAzure, nullptr);
    ExpectSameSettings(*pAzure, azure);
    EXPECT_EQ(pAzure->GetDBName(), u"Sales");
    // A clone carries the role, which a saved session does not.
    EXPECT_EQ(pAzure->GetConnRole(), 1);

    // Across the family the shared members travel; the Azure name stays where it was.
    CZxMSSQLDatabaseConnectionInfo server;
    // The cast selects the assignment of the common base, which still has to bring over the
    // members of the derived class. The database type is not copied: the target stays DB_MSSQL.
    static_cast<CZxDatabaseConnectionInfo&>(server) = azure;
    ExpectSameSettings(server, azure);
    EXPECT_EQ(server.GetDBType(), DB_MSSQL);

    CZxMSSQLAzureDatabaseConnectionInfo target;
    target.SetDBName(u"Old");
    // In the other direction the source has no Azure name to give, so the target keeps "Old".
    static_cast<CZxDatabaseConnectionInfo&>(target) = server;
    ExpectSameSettings(target, server);
    EXPECT_EQ(target.GetDBName(), u"Old");
}
} // namespace
