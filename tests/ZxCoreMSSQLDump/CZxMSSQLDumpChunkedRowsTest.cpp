#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "CExpectedScript.h"
#include "CH2Runner.h"
#include "CMSSQLDumpTestFamily.h"
#include "CTempFolder.h"
#include "CTestTools.h"
#include "CZxMSSQLDumpRecordset.h"
#include "CZxMSSQLDumpTable.h"
#include "CZxMSSQLDumpTableSet.h"
#include "backend/CZxChunkedRows.h"
#include "values/CZxVariant.h"

// A table's rows written by several workers at once, each chunk into its own stage, and put
// into the script in chunk order: the script is byte for byte the one a single recordset
// writes, its GO batches of at most 1 000 row statements counted across the chunks, its
// warnings where the rows met them and its identity framing once, around all the rows.
namespace
{
using CRows = std::vector<std::vector<std::string>>;

struct CChunkedCase
{
    const char* pszName;
    int nRows;
    int nRowsPerStatement;        // 1: single rows, else bulk statements of that many rows
    std::vector<long> firstRows;  // each chunk's first row
};

// The row at position n: its id (one row far ahead of the others, so the identity's furthest
// value stands in a middle chunk), a text, and a date; one date beyond DATETIME, which the
// script writes clamped, with a warning.
constexpr int FAR_ROW = 777;
constexpr int CLAMPED_ROW = 1234;
long IdOf(int nRow)
{
    return nRow == FAR_ROW ? 900000 : nRow + 1;
}

class CZxMSSQLDumpChunkedRowsTest : public testing::TestWithParam<CChunkedCase>
{
protected:
    CZxMSSQLDumpChunkedRowsTest() { CMSSQLDumpTestFamily::Init(CString()); }

    // A script of table "t" (id INT identity, txt NVARCHAR(40), at DATETIME) at name, its rows
    // written by fnRows, with comments, so that warnings stand in it.
    template <class TWrite>
    std::string Write(const std::string& strName, const TWrite& fnRows)
    {
        CZxMSSQLDumpDatabaseConnection connection;
        connection.Create(CZxMSSQLDumpDatabaseConnection::EStart::Fresh, CString(), m_folder.PathText(strName), u"\n", 1, 1);
        connection.NewDB(u"shop");
        CZxMSSQLDumpTableInfo tableInfo;
        tableInfo.SetName(u"t");
        CZxMSSQLDumpFieldInfo* pId = CMSSQLDumpWorkedExample::AddField(tableInfo, u"id", u"INT", 0, 0, 0);
        pId->SetAutoIncrement(1);
        CMSSQLDumpWorkedExample::AddField(tableInfo, u"txt", u"NVARCHAR", 40, 0, 1);
        CMSSQLDumpWorkedExample::AddField(tableInfo, u"at", u"DATETIME", 0, 0, 1);
        CMSSQLDumpWorkedExample::AddIndex(tableInfo, u"PK", 1, 0, *pId);
        CZxMSSQLDumpTableSet tableSet;
        tableSet.Create(&connection);
        tableSet.AddTableEx(&tableInfo, 1);
        CZxMSSQLDumpTable table;
        table.Create(&tableSet, u"t");
        CZxMSSQLDumpRecordset recordset;
        recordset.Create(&table);
        fnRows(recordset);
        recordset.EndRows();
        connection.EndOperation(OR_SUCCESS);
        return m_folder.ReadBytes(strName);
    }

    // Rows [nFirst, nEnd) into the recordset as the row copy writes them.
    static void WriteRows(CZxRecordset& recordset, int nFirst, int nEnd, int nRowsPerStatement)
    {
        std::vector<std::unique_ptr<CZxVariant[]>> arrays;
        CZxBulkRows bulk;
        for (int nRow = nFirst; nRow < nEnd; ++nRow)
        {
            CZxVariant id(CString(std::to_string(IdOf(nRow))), DT_NUMBER);
            CZxVariant text(CString(u"row '" + CString(std::to_string(nRow)).View() + u"' Zoë"), DT_TEXT);
            CZxVariant at(nRow == CLAMPED_ROW ? CString(u"9999-12-31 23:59:59.9999999") : CString(u"2020-01-02 03:04:05"),
                          DT_TEXT);
            if (nRowsPerStatement == 1)
            {
                recordset.AddNew();
                recordset.SetFieldValue(0, &id);
                recordset.SetFieldValue(1, &text);
                recordset.SetFieldValue(2, &at);
                recordset.Update(1);
                continue;
            }
            arrays.push_back(std::make_unique<CZxVariant[]>(3));
            recordset.AddBulk(arrays.back().get());
            arrays.back()[0] = id;
            arrays.back()[1] = text;
            arrays.back()[2] = at;
            bulk.push_back(arrays.back().get());
            if (static_cast<int>(bulk.size()) == nRowsPerStatement || nRow + 1 == nEnd)
            {
                recordset.SetBulkRows(bulk);
                recordset.Update(1);
                bulk.clear();
                arrays.clear();
            }
        }
    }

    // The stage files left beside the scripts.
    std::vector<std::string> Stages() const
    {
        std::vector<std::string> stages;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.GetPath()))
        {
            if (entry.path().filename().string().find(".rows-") != std::string::npos)
                stages.push_back(entry.path().filename().string());
        }
        return stages;
    }

    static int CountOf(const std::string& strText, const std::string& strPart)
    {
        int nCount = 0;
        for (std::size_t nPos = strText.find(strPart); nPos != std::string::npos; nPos = strText.find(strPart, nPos + 1))
            ++nCount;
        return nCount;
    }

    CTempFolder m_folder;
};

TEST_P(CZxMSSQLDumpChunkedRowsTest, ChunksWrittenAtOnceMakeTheScriptOneRecordsetWrites)
{
    const CChunkedCase& c = GetParam();
    // Both scripts at one path, so that their headers name the same file.
    const std::string strOne =
        Write("script.sql", [&](CZxRecordset& recordset) { WriteRows(recordset, 0, c.nRows, c.nRowsPerStatement); });
    long nWritten = 0;
    const std::string strChunked = Write("script.sql", [&](CZxRecordset& recordset) {
        std::unique_ptr<CZxChunkedRows> pChunks = recordset.BeginChunkedRows(c.firstRows);
        ASSERT_NE(pChunks, nullptr);
        const auto chunk = [&](std::size_t n) {
            const int nFirst = static_cast<int>(c.firstRows[n]);
            const int nEnd = n + 1 < c.firstRows.size() ? static_cast<int>(c.firstRows[n + 1]) : c.nRows;
            return std::thread([&, nFirst, nEnd] {
                CZxRecordset* pChunk = pChunks->OpenChunk(nFirst);
                WriteRows(*pChunk, nFirst, nEnd, c.nRowsPerStatement);
                pChunk->EndRows();
                pChunks->EndChunk(nFirst, true);
            });
        };
        // Every chunk but the first at once: nothing goes in while the first is not done.
        std::vector<std::thread> workers;
        for (std::size_t n = 1; n < c.firstRows.size(); ++n)
            workers.push_back(chunk(n));
        for (std::thread& worker : workers)
            worker.join();
        EXPECT_EQ(pChunks->WriteReady(), 0);
        chunk(0).join();
        nWritten = pChunks->WriteReady();
    });

    EXPECT_EQ(nWritten, c.nRows);
    EXPECT_EQ(strChunked.size(), strOne.size());
    EXPECT_TRUE(strChunked == strOne) << CExpectedScript::DescribeDifference(strOne, strChunked);
    EXPECT_THAT(Stages(), testing::IsEmpty());
    // What the script must hold whoever wrote it: every batch at most 1 000 row statements, one
    // warning for the clamped date, the identity framing once.
    const int nStatements = (c.nRows + c.nRowsPerStatement - 1) / c.nRowsPerStatement;
    int nInBatches = 0;
    for (const std::string& strBatch : CH2Runner::Batches(strChunked))
    {
        const int nInBatch = CountOf(strBatch, "INSERT INTO ");
        EXPECT_LE(nInBatch, 1000);
        nInBatches += nInBatch;
    }
    EXPECT_EQ(nInBatches, nStatements);
    EXPECT_EQ(CountOf(strChunked, "-- Warning: the date 9999-12-31 23:59:59.9999999 of column at of table t"), 1);
    EXPECT_EQ(CountOf(strChunked, "SET IDENTITY_INSERT [t] ON;"), 1);
    EXPECT_THAT(strChunked, testing::HasSubstr("-- Script complete. Rows written: " + std::to_string(c.nRows) + "."));
}

INSTANTIATE_TEST_SUITE_P(Cases, CZxMSSQLDumpChunkedRowsTest,
                         testing::Values(CChunkedCase{"SingleRowsAcrossBatches", 2600, 1, {0, 700, 1500, 2200}},
                                         CChunkedCase{"BulkAcrossBatches", 2412, 2, {0, 600, 1400, 2000}},
                                         CChunkedCase{"BulkOfAHundred", 3050, 100, {0, 1000, 1100, 2900}}),
                         [](const testing::TestParamInfo<CChunkedCase>& caseInfo) { return std::string(caseInfo.param.pszName); });

class CZxMSSQLDumpChunkedRowsEndTest : public CZxMSSQLDumpChunkedRowsTest
{
};

// A chunk that ended short (stopped, or its reading failed) is the last the script takes: the
// rows after it are not written, their stages go, and only what went in is counted. The script
// loads with every row it holds, in order.
TEST_F(CZxMSSQLDumpChunkedRowsEndTest, AChunkThatEndedShortIsTheLastOneWritten)
{
    long nWritten = 0;
    const std::string strScript = Write("short.sql", [&](CZxRecordset& recordset) {
        std::unique_ptr<CZxChunkedRows> pChunks = recordset.BeginChunkedRows({0, 300, 600});
        for (const int nFirst : {600, 0, 300})
        {
            CZxRecordset* pChunk = pChunks->OpenChunk(nFirst);
            // The middle chunk stops after 120 of its rows.
            WriteRows(*pChunk, nFirst, nFirst == 300 ? 420 : nFirst + 300, 1);
            pChunk->EndRows();
            pChunks->EndChunk(nFirst, nFirst != 300);
        }
        nWritten = pChunks->WriteReady();
    });

    EXPECT_THAT(Stages(), testing::IsEmpty());
    EXPECT_EQ(nWritten, 420);
    EXPECT_THAT(strScript, testing::HasSubstr("-- Script complete. Rows written: 420."));
    EXPECT_EQ(CountOf(strScript, "INSERT INTO "), 420);
    const CH2Runner runner;
    ORVANE_REQUIRE_TOOL(runner.GetMissing());
    int nLeftOut = 0;
    const CH2Runner::CResult result =
        runner.Run(CH2Runner::MssqlForm(strScript, {"CREATE DATABASE", "USE ", "SET IDENTITY_INSERT", "SET DATEFORMAT"},
                                        nLeftOut),
                   {"SELECT COUNT(*), MIN([id]), MAX([id]), SUM([id]) FROM [t]"});
    ASSERT_EQ(result.strErrors, "");
    ASSERT_EQ(result.queries.size(), 1u);
    // Ids 1 to 420, each once.
    EXPECT_EQ(CRows(result.queries[0].begin() + 1, result.queries[0].end()), (CRows{{"420", "1", "420", "88410"}}));
}

// Chunks the run gave up on (a failure ended it before they went in): their stages go with the
// object, and the script holds none of their rows.
TEST_F(CZxMSSQLDumpChunkedRowsEndTest, StagesNotWrittenAreRemovedWithTheChunks)
{
    const std::string strScript = Write("dropped.sql", [&](CZxRecordset& recordset) {
        std::unique_ptr<CZxChunkedRows> pChunks = recordset.BeginChunkedRows({0, 100});
        CZxRecordset* pChunk = pChunks->OpenChunk(100);
        WriteRows(*pChunk, 100, 200, 1);
        pChunk->EndRows();
        EXPECT_EQ(Stages().size(), 1u);
        // The rows of a stage are not in the script: they are kept back.
        EXPECT_EQ(pChunk->GetRowsKeptBack(), 100);
        pChunks->EndChunk(100, true);
        EXPECT_EQ(pChunks->WriteReady(), 0);
    });

    EXPECT_THAT(Stages(), testing::IsEmpty());
    EXPECT_EQ(CountOf(strScript, "INSERT INTO "), 0);
    EXPECT_THAT(strScript, testing::HasSubstr("-- Script complete. Rows written: 0."));
}
} // namespace
