#include "CBackendKinds.h"

#include "CFakeConnectionInfo.h"
#include "CFakeKind.h"
#include "CTempFolder.h"
#include "CTestForeignKeyFieldInfo.h"
#include "CZxCoreClassFactory.h"
#include "CZxDB2DumpDatabaseConnectionInfo.h"
#include "CZxDB2DumpForeignKeyFieldInfo.h"
#include "CZxDatabaseConnection.h"
#include "CZxMSSQLDumpDatabaseConnectionInfo.h"
#include "CZxMSSQLDumpForeignKeyFieldInfo.h"

namespace
{
// The fake kind is served under a code no real kind uses here.
constexpr DBTypes FAKE_KIND = DB_MYSQL;

CBackendKind FakeKind()
{
    CBackendKind kind;
    kind.strName = "Fake";
    kind.nKind = FAKE_KIND;
    kind.caps = {true, true, false, false, true};
    kind.strIntegerType = u"INTEGER";
    kind.connect = [](const CTempFolder&, std::string&) {
        auto pServer = std::make_shared<CFakeServer>();
        g_ClassFactory.RegisterKind(std::make_shared<CFakeKind>(FAKE_KIND, pServer));
        pServer->Database(u"conform");
        CFakeConnectionInfo info(FAKE_KIND, u"conform");
        return std::unique_ptr<CZxDatabaseConnection>(g_ClassFactory.CreateDatabaseConnection(&info));
    };
    kind.makeKeyPair = [](const CString& strFieldID, const CString& strRefFieldID) {
        auto* pPair = new CTestForeignKeyFieldInfo();
        pPair->SetFieldID(strFieldID);
        pPair->SetRefFieldID(strRefFieldID);
        return pPair;
    };
    return kind;
}

// A script writer: the file is started afresh (no database name), then continued by the
// connection under test, as a run does.
template <class TInfo, class TPair>
CBackendKind ScriptKind(const char* pszName, DBTypes nKind, const char16_t* pszInteger)
{
    CBackendKind kind;
    kind.strName = pszName;
    kind.nKind = nKind;
    kind.caps = {true, false, false, true, true};
    kind.strIntegerType = pszInteger;
    kind.connect = [](const CTempFolder& folder, std::string&) {
        TInfo info;
        info.SetOutputFileName(folder.PathText("conform.sql"));
        std::unique_ptr<CZxDatabaseConnection> pServer(g_ClassFactory.CreateDatabaseConnection(&info));
        pServer->NewDB(u"conform");
        info.SetDatabaseName(u"conform");
        return std::unique_ptr<CZxDatabaseConnection>(g_ClassFactory.CreateDatabaseConnection(&info));
    };
    kind.makeKeyPair = [](const CString& strFieldID, const CString& strRefFieldID) {
        return new TPair(strFieldID, strRefFieldID);
    };
    kind.readScript = [](const CTempFolder& folder) { return folder.ReadBytes("conform.sql"); };
    return kind;
}
} // namespace

std::vector<CBackendKind> BackendKinds()
{
    return {FakeKind(),
            ScriptKind<CZxMSSQLDumpDatabaseConnectionInfo, CZxMSSQLDumpForeignKeyFieldInfo>("MSSQLScript", DB_MSSQL_DUMP,
                                                                                            u"INT"),
            ScriptKind<CZxDB2DumpDatabaseConnectionInfo, CZxDB2DumpForeignKeyFieldInfo>("DB2Script", DB_DB2_DUMP,
                                                                                        u"INTEGER")};
}
