#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "CAdoOdbcDrivers.h"
#include "CTempFolder.h"

namespace
{
// unixODBC reads its driver list from $ODBCSYSINI/odbcinst.ini. It keeps the folder it found
// first for the rest of the process, so the suite sets one folder for all its tests and each
// test writes its own list there.
class CAdoOdbcDriversTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pFolder = new CTempFolder();
        if (const char* pszOld = std::getenv("ODBCSYSINI"))
            s_oldSysIni = pszOld;
        ::setenv("ODBCSYSINI", s_pFolder->GetPath().c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        if (s_oldSysIni)
            ::setenv("ODBCSYSINI", s_oldSysIni->c_str(), 1);
        else
            ::unsetenv("ODBCSYSINI");
        delete s_pFolder;
        s_pFolder = nullptr;
    }
    static void UseDriverList(const std::string& strIni) { s_pFolder->WriteBytes("odbcinst.ini", strIni); }

    static inline CTempFolder* s_pFolder = nullptr;
    static inline std::optional<std::string> s_oldSysIni;
};
}

TEST_F(CAdoOdbcDriversTest, ListsTheInstalledDriversByTheirNames)
{
    UseDriverList("[ODBC Driver 18 for SQL Server]\nDriver=/nowhere/libmsodbcsql.so\n\n"
                  "[IBM DB2 ODBC DRIVER]\nDriver=/nowhere/libdb2o.so\n");
    const std::vector<CString> drivers = CAdoOdbcDrivers::Installed();
    ASSERT_EQ(2u, drivers.size());
    EXPECT_EQ(CString(u"ODBC Driver 18 for SQL Server"), drivers[0]);
    EXPECT_EQ(CString(u"IBM DB2 ODBC DRIVER"), drivers[1]);
    EXPECT_TRUE(CAdoOdbcDrivers::IsInstalled(u"ibm db2 odbc driver"));
    EXPECT_FALSE(CAdoOdbcDrivers::IsInstalled(u"IBM DB2"));
}

TEST_F(CAdoOdbcDriversTest, AnEmptyListIsNoDriver)
{
    UseDriverList("");
    EXPECT_TRUE(CAdoOdbcDrivers::Installed().empty());
}
