#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CDerbyRunner.h"
#include "CH2Runner.h"
#include "CTestTools.h"
#include "CViewCorpusFile.h"
#include "CViewCorpusRuns.h"

namespace
{
using EDestination = CViewCorpusFile::EDestination;
using EProduct = CViewCorpusFile::EProduct;

std::vector<std::string> FileNames()
{
    std::vector<std::string> names;
    for (const auto& path : CViewCorpusFile::List(ORVANE_VIEW_CORPUS_DIR))
        names.push_back(path.stem().string());
    return names;
}

constexpr const char* CORPUS_SUITE = "Views/CZxViewCorpusTest";

// The files whose tests this run of the program holds: all of them in one run of the whole
// program, one when ctest starts the program for each test.
std::vector<std::string> SelectedFiles()
{
    std::vector<std::string> names;
    const testing::UnitTest& unitTest = *testing::UnitTest::GetInstance();
    for (int nSuite = 0; nSuite < unitTest.total_test_suite_count(); ++nSuite)
    {
        const testing::TestSuite& suite = *unitTest.GetTestSuite(nSuite);
        if (std::string(suite.name()) != CORPUS_SUITE)
            continue;
        for (int nTest = 0; nTest < suite.total_test_count(); ++nTest)
        {
            const std::string strTest = suite.GetTestInfo(nTest)->name();
            if (suite.GetTestInfo(nTest)->should_run())
                names.push_back(strTest.substr(strTest.rfind('/') + 1));
        }
    }
    return names;
}

// The selected files of the corpus read, rendered and run once for all their tests: the engines
// start a JVM per run, and one run holds every file.
struct CCorpus
{
    std::vector<CViewCorpusFile> files;
    std::unique_ptr<CViewCorpusRuns> pRuns;
    std::string strH2Missing;
    std::string strDerbyMissing;
    std::string strSqliteMissing;

    CCorpus()
    {
        const std::vector<std::string> selected = SelectedFiles();
        for (const auto& path : CViewCorpusFile::List(ORVANE_VIEW_CORPUS_DIR))
            if (std::ranges::find(selected, path.stem().string()) != selected.end())
                files.emplace_back(path);
        pRuns = std::make_unique<CViewCorpusRuns>(files);
        // SQL Server matches names without regard to case under its usual collation.
        const CH2Runner h2(CH2Runner::ENames::CaseInsensitive);
        const CDerbyRunner derby;
        strH2Missing = h2.GetMissing();
        strDerbyMissing = derby.GetMissing();
        strSqliteMissing = CTestTools::SqliteOdbcMissing();
        if (strH2Missing.empty())
            pRuns->RunH2(h2);
        if (strDerbyMissing.empty())
            pRuns->RunDerby(derby);
        if (strSqliteMissing.empty())
            pRuns->RunSqlite();
    }

    static const CCorpus& Get()
    {
        static const CCorpus corpus;
        return corpus;
    }

    const CViewCorpusFile& File(const std::string& strName) const
    {
        for (const CViewCorpusFile& file : files)
            if (file.GetName() == strName)
                return file;
        throw std::runtime_error("no view corpus file " + strName);
    }
};

const char* NameOf(EDestination nDestination)
{
    return nDestination == EDestination::MSSQL ? "SQL Server" : "DB2";
}

// The structure warning the live backends give a view left out for a construct.
std::string LeftOutWarning(const std::string& strView, const std::string& strConstruct)
{
    return "The view \"" + strView + "\" is left out: it holds " + strConstruct + ", which cannot be converted.";
}

class CZxViewCorpusTest : public testing::TestWithParam<std::string>
{
};

// One file of tests/data/views: the view as its product writes it, read as that product's live
// backend reads it, written for SQL Server and for DB2. Each destination either gives the rows the
// original gives in its own engine (H2's MSSQLServer mode for SQL Server, Derby for DB2, SQLite),
// or leaves the view out, naming the construct it cannot write. A text whose engine lacks a form
// of it is compared with the product's documented text instead.
TEST_P(CZxViewCorpusTest, EachDestinationGivesTheOriginalsRowsOrLeavesTheViewOutByName)
{
    const CCorpus& corpus = CCorpus::Get();
    const CViewCorpusFile& file = corpus.File(GetParam());
    ORVANE_REQUIRE_TOOL(corpus.strH2Missing);
    ORVANE_REQUIRE_TOOL(corpus.strDerbyMissing);
    if (file.GetProduct() == EProduct::SQLITE)
        ORVANE_REQUIRE_TOOL(corpus.strSqliteMissing);
    const CViewCorpusRuns::CResult& result = corpus.pRuns->Get(file.GetName());
    const std::string strView = file.CatalogName(file.GetViewName(), false);
    // Errors of one file's statements are told apart by the view's name.
    EXPECT_EQ(file.GetViewName(), "v_" + file.GetName());

    CViewCorpusRuns::CRows expected = file.GetListedRows();
    if (file.GetOriginalLacks().empty())
    {
        ASSERT_TRUE(result.original.bRan);
        ASSERT_EQ(result.original.strErrors, "") << file.GetViewDefinition();
        EXPECT_FALSE(result.original.rows.empty()) << "the original gives no row to compare";
        expected = result.original.rows;
    }

    for (const EDestination nDestination : {EDestination::MSSQL, EDestination::DB2})
    {
        SCOPED_TRACE(NameOf(nDestination));
        const CViewCorpusFile::CExpectation& expectation = file.GetExpectation(nDestination);
        const CViewCorpusRuns::CRendered& rendered = result.rendered.at(nDestination);
        EXPECT_EQ(rendered.strFault, "") << ::testing::PrintToString(result.warnings);
        if (!expectation.bRows)
        {
            EXPECT_TRUE(rendered.bLeftOut) << "written as: " << rendered.strText;
            EXPECT_EQ(rendered.strConstruct, expectation.strConstruct);
            // A refusal of the reader reaches the user as the structure warning.
            if (!result.warnings.empty())
            {
                EXPECT_EQ(result.warnings, std::vector<std::string>{LeftOutWarning(strView, expectation.strConstruct)});
            }
            continue;
        }
        ASSERT_FALSE(rendered.bLeftOut) << "left out for " << rendered.strConstruct << ": "
                                        << ::testing::PrintToString(result.warnings);
        if (!rendered.strFault.empty())
            continue;
        // Nothing of the view's names or constants ends the statement it is written into.
        bool bUnended = false;
        EXPECT_EQ(CH2Runner::Statements(rendered.strText, bUnended).size(), 1u) << rendered.strText;
        if (!expectation.strEngineLacks.empty())
        {
            EXPECT_TRUE(CViewCorpusRuns::SameTokens(expectation.strText, rendered.strText))
                << "expected: " << expectation.strText << "\n  actual: " << rendered.strText;
            continue;
        }
        const CViewCorpusRuns::CRun& copy = result.copies.at(nDestination);
        ASSERT_TRUE(copy.bRan);
        EXPECT_EQ(copy.strErrors, "") << rendered.strText;
        EXPECT_EQ(CViewCorpusRuns::Comparable(copy.rows), CViewCorpusRuns::Comparable(expected)) << rendered.strText;
    }

    // Every table still holds its rows in every engine after all the runs.
    for (const auto& [strWhere, strCount] : result.counts)
    {
        const std::string strTable = strWhere.substr(strWhere.rfind(' ') + 1);
        for (const CViewCorpusFile::CTable& table : file.GetTables())
        {
            if (table.strName != strTable)
                continue;
            EXPECT_EQ(strCount, std::to_string(table.nRows)) << strWhere;
        }
    }
    EXPECT_FALSE(result.counts.empty());
}

INSTANTIATE_TEST_SUITE_P(Views, CZxViewCorpusTest, testing::ValuesIn(FileNames()),
                         [](const testing::TestParamInfo<std::string>& param) { return param.param; });

// Engines print one value in different forms; the comparison takes those as one and keeps
// apart what differs in value.
TEST(CZxViewCorpusValueTest, PrintingFormsCompareAsOneAndValuesApart)
{
    const struct
    {
        const char* pszLeft;
        const char* pszRight;
        bool bSame;
    } cases[] = {
        {"12.50", "12.5", true},
        {"12.5000", "12.5", true},
        {"3.00", "3", true},
        {"12.5", "12", false},             // a lost fraction
        {"2024-01-05 00:00:00.0", "2024-01-05 00:00:00", true},
        {"2024-01-05 10:30:00.250", "2024-01-05 10:30:00.25", true},
        {"2024-01-05 10:30:00.25", "2024-01-05 10:30:00", false},
        {"2024-01-05", "2024-01-05 00:00:00", false},   // a date is not a timestamp
        {"1.0E20", "1e+20", true},
        {"1.5E-3", "0.0015", true},
        {"1.0E20", "1.0E21", false},
        {"Ann  ", "Ann", true},            // ij drops trailing blanks
        {"  Ann", "Ann", false},
        {"NULL", "", false},
        {"none", "None", false},
        {"1", "TRUE", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(CViewCorpusRuns::Normalised(test.pszLeft) == CViewCorpusRuns::Normalised(test.pszRight), test.bSame)
            << test.pszLeft << " / " << test.pszRight;
}

TEST(CZxViewCorpusValueTest, TextsCompareByTokensWithKeywordsInAnyCase)
{
    EXPECT_TRUE(CViewCorpusRuns::SameTokens("SELECT DAYS(\"a\") - DAYS(\"b\") AS \"d\" FROM \"t\"",
                                            "select days( \"a\" )-days(\"b\") as \"d\"\nfrom \"t\""));
    EXPECT_FALSE(CViewCorpusRuns::SameTokens("SELECT \"a\" FROM \"t\"", "SELECT \"A\" FROM \"t\""));
    EXPECT_FALSE(CViewCorpusRuns::SameTokens("SELECT 'x' FROM \"t\"", "SELECT 'X' FROM \"t\""));
    EXPECT_FALSE(CViewCorpusRuns::SameTokens("SELECT [a b] FROM [t]", "SELECT [a] [b] FROM [t]"));
}
} // namespace
