/*
 * Tests the functions of CZxMSSQLConnectionString that turn a connection description and a driver
 * name into connection text, a driver family, a target for failure messages and the file a
 * database name stands for. A parameterised suite compares whole strings driver by driver, while
 * the plain tests loop over local tables and look only at the part in question. Every test fills
 * its own description, so nothing passes between them, and no driver or server has to be present:
 * only text is built and compared.
 */
#include <gtest/gtest.h>

#include "CZxMSSQLAzureDatabaseConnectionInfo.h"
#include "CZxMSSQLConnectionString.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"

// The connection string of each driver family: the keys each driver takes, every value that
// could end its item kept inside braces.
namespace
{
// One row of the parameterised suite holds only what varies. Host, port, database and user are
// fixed in the test body, so a change there alters every expected text.
struct CStringCase
{
    // Becomes the last part of the test's name through the lambda at the end of the table, so it
    // must be unique and made of letters and digits, as GoogleTest demands.
    const char* pszName;
    const char16_t* pszDriver;
    int nAuthType;
    int nEncrypt;
    const char16_t* pszPassword;
    // Compared as a whole, so the order of the keys and the closing semicolon count too.
    const char16_t* pszExpected;
};

class CZxMSSQLConnectionStringTest : public ::testing::TestWithParam<CStringCase>
{
};

TEST_P(CZxMSSQLConnectionStringTest, BuildsTheKeysOfTheDriverFamily)
{
    const CStringCase& c = GetParam();
    CZxMSSQLDatabaseConnectionInfo info;
    info.SetHostName(u"db.example.com");
    // The port goes where the family wants it: Microsoft's driver gets it after a comma in Server,
    // the others in a Port key of their own.
    info.SetHostPort(14330);
    // Written bare, the semicolon would end the item at Sales, so each expected text has
    // {Sales;Archive}, even for the generic drivers that leave plain values without braces.
    info.SetDatabaseName(u"Sales;Archive");
    info.SetUserName(u"app");
    info.SetUserPass(c.pszPassword);
    info.SetAuthType(c.nAuthType);
    info.SetEncryptType(c.nEncrypt);
    EXPECT_EQ(CZxMSSQLConnectionString::Build(info, c.pszDriver), CString(c.pszExpected));
}

constexpr int SQL_LOGIN = CZxMSSQLDatabaseConnectionInfo::AUTH_SQL_SERVER;
constexpr int INTEGRATED = CZxMSSQLDatabaseConnectionInfo::AUTH_INTEGRATED;
constexpr int ENCRYPT = CZxMSSQLDatabaseConnectionInfo::ENCRYPT_ON;
constexpr int PLAIN = CZxMSSQLDatabaseConnectionInfo::ENCRYPT_OFF;

// Each row adds a rule. A closing brace inside a value is doubled, so s3cr}t;x becomes
// {s3cr}}t;x}. Integrated login puts Trusted_Connection in place of UID and PWD, although a
// password is set. An empty password leaves PWD out altogether. Encryption is Encrypt={Yes} or
// {No} for Microsoft's driver, Encryption={require} or {off} for FreeTDS, and has no key at all
// for the generic drivers, even with ENCRYPT. The password " a=b " needs braces for its outer
// spaces and its equals sign.
INSTANTIATE_TEST_SUITE_P(
    Families, CZxMSSQLConnectionStringTest,
    ::testing::Values(
        CStringCase{"Microsoft", u"ODBC Driver 18 for SQL Server", SQL_LOGIN, ENCRYPT, u"s3cr}t;x",
                    u"Driver={ODBC Driver 18 for SQL Server};Server={tcp:db.example.com,14330};"
                    u"Database={Sales;Archive};UID={app};PWD={s3cr}}t;x};Encrypt={Yes};"},
        CStringCase{"MicrosoftIntegrated", u"ODBC Driver 17 for SQL Server", INTEGRATED, PLAIN, u"ignored",
                    u"Driver={ODBC Driver 17 for SQL Server};Server={tcp:db.example.com,14330};"
                    u"Database={Sales;Archive};Trusted_Connection={Yes};Encrypt={No};"},
        CStringCase{"FreeTDS", u"FreeTDS", SQL_LOGIN, PLAIN, u"pw",
                    u"Driver={FreeTDS};Server={db.example.com};Port={14330};Database={Sales;Archive};UID={app};"
                    u"PWD={pw};TDS_Version={7.4};ClientCharset={UTF-8};Encryption={off};"},
        CStringCase{"FreeTDSEncrypted", u"/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so", SQL_LOGIN, ENCRYPT, u"",
                    u"Driver={/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so};Server={db.example.com};Port={14330};"
                    u"Database={Sales;Archive};UID={app};TDS_Version={7.4};ClientCharset={UTF-8};"
                    u"Encryption={require};"},
        // Another driver: the generic keys, braces only where a value needs them.
        CStringCase{"Generic", u"MariaDB Unicode", SQL_LOGIN, ENCRYPT, u" a=b ",
                    u"Driver=MariaDB Unicode;Server=db.example.com;Port=14330;Database={Sales;Archive};UID=app;"
                    u"PWD={ a=b };"},
        // PostgreSQL's driver, by its registered name or its library's, also gets its cursor mode.
        CStringCase{"PostgreSQL", u"PostgreSQL Unicode", SQL_LOGIN, ENCRYPT, u" a=b ",
                    u"Driver=PostgreSQL Unicode;Server=db.example.com;Port=14330;Database={Sales;Archive};UID=app;"
                    u"PWD={ a=b };UseDeclareFetch=1;Fetch=1000;"},
        CStringCase{"PostgreSQLLibrary", u"/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so", SQL_LOGIN, PLAIN, u"",
                    u"Driver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so;Server=db.example.com;Port=14330;"
                    u"Database={Sales;Archive};UID=app;UseDeclareFetch=1;Fetch=1000;"},
        // SQLite's driver, by its registered name or its library's, also gets its step mode and
        // is told never to create a file.
        CStringCase{"SQLite", u"SQLite3", SQL_LOGIN, PLAIN, u"",
                    u"Driver=SQLite3;Server=db.example.com;Port=14330;Database={Sales;Archive};UID=app;StepAPI=1;"
                    u"NoCreat=1;"},
        CStringCase{"SQLiteLibrary", u"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", SQL_LOGIN, PLAIN, u"",
                    u"Driver=/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so;Server=db.example.com;Port=14330;"
                    u"Database={Sales;Archive};UID=app;StepAPI=1;NoCreat=1;"}),
    [](const ::testing::TestParamInfo<CStringCase>& param) { return std::string(param.param.pszName); });

// Without a database a server's driver is asked for the server alone; SQLite's driver, which
// would take the whole string as the name of a file to make, gets its in-memory database. The
// target told on a failure is what the string reaches.
TEST(CZxMSSQLConnectionStringTest, WithoutADatabaseSQLiteOpensItsMemoryAndTheTargetTellsWhatWasTried)
{
    struct CCase
    {
        const char16_t* pszDriver;
        const char16_t* pszHost;
        const char16_t* pszDatabase;
        // The item expected in the text, or nullptr when no Database key may appear at all.
        const char16_t* pszDatabaseItem;
        const char16_t* pszPlace;
    };
    // The place names the server and port only when there is a host: the Microsoft row with an
    // empty host gives just the database, although the port is set to 14330 for every row. An
    // empty database name is told as "without a database", except for SQLite, where :memory: takes
    // its place in both the string and the target.
    const CCase cases[] = {
        {u"SQLite3", u"", u"", u"Database=:memory:;", u"database \":memory:\""},
        {u"SQLite3", u"", u"/data/shop.sqlite", u"Database=/data/shop.sqlite;", u"database \"/data/shop.sqlite\""},
        {u"PostgreSQL Unicode", u"db.example.com", u"", nullptr, u"server \"db.example.com\", port 14330, without a database"},
        {u"PostgreSQL Unicode", u"db.example.com", u"shop", u"Database=shop;",
         u"server \"db.example.com\", port 14330, database \"shop\""},
        {u"ODBC Driver 18 for SQL Server", u"", u"Shop", u"Database={Shop};", u"database \"Shop\""},
        {u"FreeTDS", u"db.example.com", u"", nullptr, u"server \"db.example.com\", port 14330, without a database"},
    };
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(CString(test.pszDriver).ToUtf8() + " " + CString(test.pszDatabase).ToUtf8());
        CZxMSSQLDatabaseConnectionInfo info;
        info.SetHostName(test.pszHost);
        info.SetHostPort(14330);
        info.SetDatabaseName(test.pszDatabase);
        const CString strText = CZxMSSQLConnectionString::Build(info, test.pszDriver);
        // Looking for one item keeps these rows free of the other keys, which the parameterised
        // suite covers. The semicolon in the expected item makes sure the value ends there:
        // "Database=shop;" would not match a longer name.
        if (test.pszDatabaseItem != nullptr)
            EXPECT_NE(strText.Find(test.pszDatabaseItem), -1) << strText.ToUtf8();
        else
            EXPECT_EQ(strText.Find(u"Database="), -1) << strText.ToUtf8();
        const CZxOdbcTarget target = CZxMSSQLConnectionString::Target(info, test.pszDriver);
        EXPECT_EQ(target.GetDriver(), CString(test.pszDriver));
        // The same setting for each driver, whatever its family.
        EXPECT_EQ(target.GetDriverSetting(), u"ODBC/MSSQLDriver");
        EXPECT_EQ(target.DescribePlace(), CString(test.pszPlace));
    }
}

// The match ignores case, as "freetds" shows, and needs more than the words SQL Server, since the
// bare name "SQL Server" is generic. SQLite3 is generic as well, so its extra keys in Build cannot
// come from the family value alone.
TEST(CZxMSSQLConnectionStringFamilyTest, RecognisesTheDriverByItsRegisteredName)
{
    EXPECT_EQ(CZxMSSQLConnectionString::GetFamily(u"ODBC Driver 18 for SQL Server"),
              CZxMSSQLConnectionString::FAMILY_MICROSOFT);
    EXPECT_EQ(CZxMSSQLConnectionString::GetFamily(u"freetds"), CZxMSSQLConnectionString::FAMILY_FREETDS);
    EXPECT_EQ(CZxMSSQLConnectionString::GetFamily(u"SQL Server"), CZxMSSQLConnectionString::FAMILY_GENERIC);
    EXPECT_EQ(CZxMSSQLConnectionString::GetFamily(u"SQLite3"), CZxMSSQLConnectionString::FAMILY_GENERIC);
}

// Which Database values a driver opens as a file: SQLite's every value but its in-memory name,
// another generic driver only a path, the SQL Server drivers none.
struct CFileCase
{
    const char16_t* pszDriver;
    const char16_t* pszDatabase;
    // Empty when the driver does not open the value as a file.
    const char16_t* pszFile;
};

TEST(CZxMSSQLConnectionStringFamilyTest, TellsWhichDatabaseNamesAFile)
{
    // For SQLite a file: URI is cut down to its path, so "file:/data/shop.sqlite?mode=ro" gives
    // "/data/shop.sqlite". For PostgreSQL the ending does not matter: "shop.db" stays a database
    // name, while "../shop.db" is a path. FreeTDS gives no file even for "a/b", because the family
    // is asked before the look of the name.
    const CFileCase cases[] = {
        {u"SQLite3", u"/data/shop.sqlite", u"/data/shop.sqlite"},
        {u"SQLite3", u"shop.sqlite", u"shop.sqlite"},
        {u"/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so", u"shop", u"shop"},
        {u"SQLite3", u":memory:", u""},
        {u"SQLite3", u"", u""},
        {u"SQLite3", u"file:/data/shop.sqlite?mode=ro", u"/data/shop.sqlite"},
        {u"PostgreSQL Unicode", u"sales", u""},
        {u"PostgreSQL Unicode", u"shop.db", u""},
        {u"PostgreSQL Unicode", u"/data/shop.db", u"/data/shop.db"},
        {u"PostgreSQL Unicode", u"../shop.db", u"../shop.db"},
        {u"ODBC Driver 18 for SQL Server", u"/data/shop.db", u""},
        {u"FreeTDS", u"a/b", u""},
    };
    for (const CFileCase& c : cases)
    {
        // The driver and database are added to the message because the loop sets no trace, and
        // EXPECT lets the remaining rows run after a failure.
        EXPECT_EQ(CZxMSSQLConnectionString::GetDatabaseFile(c.pszDriver, c.pszDatabase), CString(c.pszFile))
            << CString(c.pszDriver).ToUtf8() << " " << CString(c.pszDatabase).ToUtf8();
    }
}

// Both names are set to different values, so finding azuredb shows that the Azure name wins over
// the general one.
TEST(CZxMSSQLConnectionStringFamilyTest, AnAzureDescriptionOpensItsAzureDatabase)
{
    CZxMSSQLAzureDatabaseConnectionInfo info;
    info.SetHostName(u"x.database.windows.net");
    info.SetDatabaseName(u"general");
    info.SetDBName(u"azuredb");
    EXPECT_NE(CZxMSSQLConnectionString::Build(info, u"SQLite3").Find(u"Database=azuredb;"), -1);
}
} // namespace
