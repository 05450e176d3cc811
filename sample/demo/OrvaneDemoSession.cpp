#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "settings/CPmxSettings.h"
#include "kinds/CZxCoreClassFactory.h"
#include "convert/CZxCoreConvertDatabase.h"
#include "CZxCoreInfo.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxDumpDatabaseConnectionInfo.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "DBTypes.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
// The SQLite ODBC driver stands in for SQL Server's: the sample is a SQLite file.
constexpr char16_t kSampleDriver[] = u"SQLite3";

// The settings and sessions are read by programs started elsewhere, so every path they keep
// is absolute, whatever the folder this one was started in.
CString AbsolutePath(const char* pszPath)
{
    return CString(std::filesystem::absolute(pszPath).lexically_normal().string());
}

CString AbsoluteFolder(const char* pszPath)
{
    const CString strFolder = AbsolutePath(pszPath);
    return strFolder.Right(1) == u"/" ? strFolder : strFolder + u"/";
}

std::unique_ptr<CZxDatabaseConnectionInfo> SampleConnection(const CString& strSample)
{
    std::unique_ptr<CZxDatabaseConnectionInfo> pSource(g_ClassFactory.CreateDatabaseConnectionInfo(DB_MSSQL));
    pSource->SetDatabaseName(strSample);
    return pSource;
}

// One item's value of an ODBC connection string ("Port" of "...;Port=5432;..."), empty when it
// has none.
CString ConnectionItem(const CString& strConnection, const CString& strKey)
{
    const CString strText = u";" + strConnection;
    const int nStart = strText.Find(u";" + strKey + u"=");
    if (nStart < 0)
        return CString();
    const int nValue = nStart + strKey.GetLength() + 2;
    const int nEnd = strText.Find(u';', nValue);
    return strText.Mid(nValue, (nEnd < 0 ? strText.GetLength() : nEnd) - nValue);
}

// A PostgreSQL server read through the SQL Server backend's ODBC road, from the connection
// string scripts/start-test-postgres prints, the tables of one schema.
std::unique_ptr<CZxDatabaseConnectionInfo> ServerConnection(const CString& strConnection, const CString& strSchema)
{
    auto pSource = std::make_unique<CZxMSSQLDatabaseConnectionInfo>();
    pSource->SetHostName(ConnectionItem(strConnection, u"Servername"));
    pSource->SetHostPort(std::stoi(ConnectionItem(strConnection, u"Port").ToUtf8()));
    pSource->SetDatabaseName(ConnectionItem(strConnection, u"Database"));
    pSource->SetUserName(ConnectionItem(strConnection, u"Uid"));
    pSource->SetSchema(strSchema);
    return pSource;
}

// The sample's structure as a session holds it: read, then converted to the destination's kind
// with every table selected, as the program's own pages leave it.
std::unique_ptr<CZxDatabaseInfo> TargetOf(CZxDatabaseConnectionInfo& source, DBTypes nDestination)
{
    CZxCoreInfo info(nullptr);
    std::unique_ptr<CZxDatabaseInfo> pSource = info.GetDatabaseStructure(&source, FALSE, nullptr, FALSE);
    if (!pSource)
        throw std::runtime_error("the sample could not be read: " + CZxCoreInfo::GetLastErrorString().ToUtf8());
    pSource->RetrieveIDs();
    std::unique_ptr<CZxDatabaseInfo> pEmpty(g_ClassFactory.CreateDatabaseInfo(nDestination));
    return std::unique_ptr<CZxDatabaseInfo>(CZxCoreConvertDatabase::Convert(pSource.get(), pEmpty.get()));
}

// A session from the source, read as SQL Server, to a script file of the destination kind, run
// on nThreads workers (-1: as many as the processors, the database dialog's default).
void SaveDemo(CPmxSettings& settings, const CString& strName, std::unique_ptr<CZxDatabaseConnectionInfo> pSource,
              DBTypes nDestination, const CString& strOutput, int nThreads)
{
    std::unique_ptr<CZxDatabaseInfo> pTarget = TargetOf(*pSource, nDestination);
    pTarget->SetThreadsCount(nThreads);
    std::unique_ptr<CZxDatabaseConnectionInfo> pDestination(g_ClassFactory.CreateDatabaseConnectionInfo(nDestination));
    pDestination->SetDatabaseName(u"SHOP");
    auto& script = dynamic_cast<CZxDumpDatabaseConnectionInfo&>(*pDestination);
    script.SetOutputFileName(strOutput);
    settings.SetSourceConnection(std::move(pSource));
    settings.SetDestinationConnection(std::move(pDestination));
    settings.SetTargetStructure(std::move(pTarget));
    settings.SaveSession(strName, FALSE);
}
} // namespace

// Writes the program settings and the two demo sessions that "make run" runs:
// OrvaneDemoSession <program folder> <sample database> <output folder>.
// The same sessions over a schema of a PostgreSQL server instead of the sample (the end-to-end
// benchmark's other source): OrvaneDemoSession <program folder> <ODBC connection string of the
// server, with Driver, Servername, Port, Database and Uid> <schema> <output folder>.
// The sessions run on one worker; a first argument --threads=N gives them N (-1: as many as the
// processors), as the database dialog's thread count does.
int main(int argc, char** argv)
{
    const char* pszProgram = argv[0];
    int nThreads = 1;
    if (argc > 1 && std::string(argv[1]).starts_with("--threads="))
    {
        nThreads = std::stoi(std::string(argv[1]).substr(10));
        --argc;
        ++argv;
    }
    if (argc != 4 && argc != 5)
    {
        std::fprintf(stderr,
                     "usage: %s [--threads=N] <program folder> <sample database> <output folder>\n"
                     "       %s [--threads=N] <program folder> <ODBC connection string> <schema> <output folder>\n",
                     pszProgram, pszProgram);
        return 2;
    }
    try
    {
        const bool bServer = argc == 5;
        const CString strServer = bServer ? CString::FromUtf8(argv[2]) : CString();
        const CString strDriver = bServer ? ConnectionItem(strServer, u"Driver") : CString(kSampleDriver);
        const auto source = [&] {
            return bServer ? ServerConnection(strServer, CString::FromUtf8(argv[3])) : SampleConnection(AbsolutePath(argv[2]));
        };
        ZxCoreInit(CString());
        ZxCoreSetOdbcDrivers(strDriver, CString());
        const CString strOutput = AbsoluteFolder(argv[argc - 1]);
        CPmxSettings settings;
        settings.SetHomeFolder(AbsolutePath(argv[1]));
        // Every folder of the demo's own settings stays in its output, never in the user's data.
        settings.SetDataFolder(strOutput);
        settings.SetSessionsFolder(strOutput + u"sessions/");
        settings.SetLogFolder(strOutput + u"log/");
        settings.Load();
        settings.SetLogSavedEachCommit(1);
        settings.SetOdbcDriverMSSQL(strDriver);
        SaveDemo(settings, u"Demo to SQL Server script", source(), DB_MSSQL_DUMP, strOutput + u"shop_mssql.sql",
                 nThreads);
        SaveDemo(settings, u"Demo to DB2 script", source(), DB_DB2_DUMP, strOutput + u"shop_db2.sql", nThreads);
        settings.Save();
        ZxCoreDestroy();
        return 0;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
