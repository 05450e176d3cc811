#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CRecordingWarningPort.h"
#include "convert/CZxCoreConvertDatabase.h"
#include "CZxCoreConvertTestTree.h"
#include "CZxMSSQLQueryInfo.h"
#include "CZxViewDefinitions.h"
#include "CZxViewSyntax.h"

namespace
{
using Tree = CZxCoreConvertTestTree;

// A SQL Server source with one table and three views as its catalog gives them: one both
// products write, one holding a function DB2 has no equivalent of, and one over that one.
std::unique_ptr<CZxDatabaseInfo> NewSource()
{
    auto pSource = Tree::NewModel(DB_MSSQL);
    auto pTable = Tree::NewTable(DB_MSSQL, u"Parent");
    Tree::AddField(*pTable, u"Id", u"INTEGER", 4, 0, 0);
    Tree::AddField(*pTable, u"Name", u"VARCHAR", 20);
    pSource->AddTable(pTable.release());
    CZxViewDefinitions views(
        CZxViewSyntax::MSSQL, [] { return std::make_unique<CZxMSSQLQueryInfo>(); },
        [](const std::vector<CString>& warnings) { ADD_FAILURE() << warnings.front().ToUtf8(); });
    views.Add(u"v_names", u"CREATE VIEW v_names AS SELECT Id, ISNULL(Name, 'none') AS Name FROM Parent");
    views.Add(u"v_found", u"CREATE VIEW v_found AS SELECT Id, PATINDEX('%a%', Name) AS At FROM Parent");
    views.Add(u"v_over", u"CREATE VIEW v_over AS SELECT At FROM v_found WHERE At > 0");
    views.AddTo(*pSource);
    return pSource;
}

std::vector<std::string> ViewNames(const CZxDatabaseInfo& database)
{
    std::vector<std::string> names;
    for (const CZxQueryInfo* pView : database.GetQueryInfos())
        names.push_back(pView->GetName().ToUtf8());
    return names;
}
} // namespace

// Converted for DB2, the view holding PATINDEX and the view over it are left out, each with the
// structure warning that names why; converted for SQL Server every view stays, unwarned.
TEST(CZxCoreConvertViewsTest, AViewTheDestinationCannotWriteIsLeftOutByNameWithTheViewsOverIt)
{
    const std::vector<std::string> LEFT_OUT_IN_DB2 = {
        "The view \"v_found\" is left out: it holds the function PATINDEX, which cannot be converted.",
        "The view \"v_over\" is left out: its source \"v_found\" is not among the selected tables and views."};
    const struct
    {
        DBTypes nDestination;
        std::vector<std::string> views;
        std::vector<std::string> warnings;
    } cases[] = {
        {DB_DB2_DUMP, {"v_names"}, LEFT_OUT_IN_DB2},
        {DB_DB2, {"v_names"}, LEFT_OUT_IN_DB2},
        {DB_MSSQL_DUMP, {"v_names", "v_found", "v_over"}, {}},
        {DB_MSSQL, {"v_names", "v_found", "v_over"}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.nDestination));
        const std::unique_ptr<CZxDatabaseInfo> pSource = NewSource();
        const std::unique_ptr<CZxDatabaseInfo> pDestination = Tree::NewModel(c.nDestination);
        const CRecordingWarningPort port;
        const std::unique_ptr<CZxDatabaseInfo> pResult(CZxCoreConvertDatabase::Convert(pSource.get(), pDestination.get()));
        ASSERT_NE(pResult, nullptr);
        EXPECT_EQ(ViewNames(*pResult), c.views);
        EXPECT_EQ(port.GetTexts(), c.warnings);
    }
}
