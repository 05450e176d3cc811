#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CMSSQLOdbcDriver.h"
#include "CTempFolder.h"
#include "CZxException.h"
#include "CZxMSSQLDatabaseConnection.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"

// A generic driver asked for a database file that is not there: the connection refuses it by
// name before the driver is asked, and no file appears (the SQLite ODBC driver would make one).
namespace
{
TEST(CZxMSSQLDatabaseFileTest, AMissingFileIsRefusedByNameAndNotCreated)
{
    CMSSQLOdbcDriver driver(u"SQLite3");
    CTempFolder folder;
    for (const char* pszName : {"shop.sqlite", "missing folder/shop.sqlite"})
    {
        const std::filesystem::path path = folder.Path(pszName);
        CZxMSSQLDatabaseConnectionInfo info;
        info.SetDatabaseName(CString(path.string()));
        CZxMSSQLDatabaseConnection connection;
        try
        {
            connection.Create(&info);
            ADD_FAILURE() << "a connection was made to " << path;
        }
        catch (const CZxException& e)
        {
            EXPECT_EQ(e.GetErrMessage(), u"Could not connect through the ODBC driver \"SQLite3\" to database \"" +
                                             CString(path.string()) + u"\":\nThe database file \"" +
                                             CString(path.string()) + u"\" does not exist.");
        }
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(connection.GetDatabaseConnectionInfo(), nullptr);
    }
}

// A file that is no database opens in SQLite's driver, which lists no tables in it: the
// connection is refused at once, naming the file, with the driver's error and SQLSTATE.
TEST(CZxMSSQLDatabaseFileTest, AFileThatIsNoDatabaseIsRefusedWithTheDriversError)
{
    CMSSQLOdbcDriver driver(u"SQLite3");
    CTempFolder folder;
    folder.WriteBytes("notes.sqlite", "customers, orders\nThis file holds no database.\n");
    const CString strPath = folder.PathText("notes.sqlite");
    CZxMSSQLDatabaseConnectionInfo info;
    info.SetDatabaseName(strPath);
    CZxMSSQLDatabaseConnection connection;
    try
    {
        connection.Create(&info);
        ADD_FAILURE() << "a connection was made to " << strPath.ToUtf8();
    }
    catch (const CZxException& e)
    {
        const CString strMessage = e.GetErrMessage();
        EXPECT_EQ(strMessage.Find(u"Could not connect through the ODBC driver \"SQLite3\" to database \"" + strPath +
                                  u"\":\nThe database file \"" + strPath + u"\" answers no query: "),
                  0)
            << strMessage.ToUtf8();
        EXPECT_NE(strMessage.Find(u"file is not a database"), -1) << strMessage.ToUtf8();
        EXPECT_EQ(strMessage.Right(16), u"(SQLSTATE HY000)") << strMessage.ToUtf8();
        EXPECT_EQ(e.GetSqlState(), u"HY000");
    }
    EXPECT_EQ(connection.GetDatabaseConnectionInfo(), nullptr);
    EXPECT_EQ(folder.ReadBytes("notes.sqlite"), "customers, orders\nThis file holds no database.\n");
}

TEST(CZxMSSQLDatabaseFileTest, AnExistingFileOpens)
{
    CMSSQLOdbcDriver driver(u"SQLite3");
    CZxMSSQLDatabaseConnectionInfo info;
    info.SetDatabaseName(ORVANE_SAMPLE_DB_FILE);
    CZxMSSQLDatabaseConnection connection;
    connection.Create(&info);
    EXPECT_NE(connection.GetDatabaseConnectionInfo(), nullptr);
}
} // namespace
