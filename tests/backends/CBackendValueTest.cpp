#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CBackendKinds.h"
#include "CBackendValues.h"
#include "CTempFolder.h"
#include "CTestTools.h"
#include "kinds/CZxCoreClassFactory.h"
#include "backend/CZxDatabaseConnection.h"
#include "CZxFieldInfo.h"
#include "backend/CZxRecordset.h"
#include "backend/CZxTable.h"
#include "CZxTableInfo.h"
#include "backend/CZxTableSet.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
constexpr const char16_t* ID = u"id";

// The value table written into every kind, one row per value with NULL in the other columns and
// one row of NULL in every column, through the kind's recordset one row at a time or in one
// bulk, then read back as the product shows it and compared exactly. The texts and binaries
// past 32 KB go into a table of their own, so that a product refusing one of them does not hide
// what it does with the others.
class CBackendValueTest : public testing::TestWithParam<CBackendKind>
{
protected:
    void SetUp() override
    {
        ASSERT_NE(ZxCoreInit(CString()), 0);
        ORVANE_REQUIRE_TOOL(GetParam().missing());
        m_place = GetParam().open(m_folder);
        m_cases = CBackendValues::Cases(GetParam());
    }

    // The table of the ordinary values, or of the texts and binaries past 32 KB.
    void Choose(bool bLong)
    {
        m_bLong = bLong;
        m_strTable = bLong ? u"longvals" : u"vals";
        for (const EValueColumn nColumn : CBackendValues::Columns())
            if (HasColumn(nColumn) && (!bLong || nColumn == EValueColumn::Text || nColumn == EValueColumn::Binary))
                m_columns.emplace_back(CBackendValues::ColumnName(nColumn), nColumn);
    }
    const CColumnType& TypeOf(EValueColumn nColumn) const
    {
        const CBackendKind& kind = GetParam();
        return m_bLong && kind.longTypes.contains(nColumn) ? kind.longTypes.at(nColumn) : kind.valueTypes.at(nColumn);
    }
    // Whether the case is written into the chosen table.
    bool InTable(const CValueCase& valueCase) const
    {
        return valueCase.bLong == m_bLong && HasColumn(valueCase.nColumn);
    }
    void TearDown() override
    {
        m_place = CBackendPlace();
        g_ClassFactory.RestoreDefaultKinds();
    }

    // Why the kind holds none of the chosen table's values (each case's reason), or empty when it
    // holds any: a table of nothing held has nothing to read back.
    std::string NothingHeld() const
    {
        std::string strReasons;
        for (const CValueCase& valueCase : m_cases)
        {
            if (!InTable(valueCase))
                continue;
            const std::string strLacking = Lacking(valueCase);
            if (strLacking.empty())
                return std::string();
            strReasons += std::string(strReasons.empty() ? "" : "; ") + valueCase.strName + ": " + strLacking;
        }
        return strReasons;
    }

    // Why the kind does not hold the case's value, empty when it does.
    std::string Lacking(const CValueCase& valueCase) const
    {
        for (const EValueNeed nNeed : valueCase.needs)
            if (const auto found = GetParam().lacks.find(nNeed); found != GetParam().lacks.end())
                return found->second;
        return std::string();
    }

    // The table: "id" and one column per value column the kind has.
    std::unique_ptr<CZxTableInfo> MakeTable() const
    {
        std::unique_ptr<CZxTableInfo> pTable(g_ClassFactory.CreateTableInfo(GetParam().nKind));
        pTable->SetName(m_strTable);
        pTable->SetSrcName(m_strTable);
        pTable->AddField(MakeField(ID, {GetParam().strIntegerType, 0, 0}, 0));
        for (const auto& [strName, nColumn] : m_columns)
            pTable->AddField(MakeField(strName, TypeOf(nColumn), 1));
        return pTable;
    }
    CZxFieldInfo* MakeField(const CString& strName, const CColumnType& type, int bNullable) const
    {
        CZxFieldInfo* pField = g_ClassFactory.CreateFieldInfo(GetParam().nKind);
        pField->SetName(strName);
        pField->SetSrcName(strName);
        pField->SetSQLType(type.strType);
        pField->SetSQLLength(type.nLength);
        pField->SetSQLScale(type.nScale);
        pField->SetNULLable(bNullable);
        return pField;
    }

    // The rows to write: each case the kind holds with its id (its place in the table, from 1),
    // then the row of NULLs.
    std::vector<std::vector<CZxVariant>> Rows() const
    {
        std::vector<std::vector<CZxVariant>> rows;
        for (std::size_t nCase = 0; nCase <= m_cases.size(); ++nCase)
        {
            if (nCase < m_cases.size() && (!Lacking(m_cases[nCase]).empty() || !InTable(m_cases[nCase])))
                continue;
            std::vector<CZxVariant>& row = rows.emplace_back();
            row.emplace_back(static_cast<int>(nCase + 1), DT_NUMBER);
            for (const auto& column : m_columns)
                row.push_back(nCase < m_cases.size() && m_cases[nCase].nColumn == column.second
                                  ? m_cases[nCase].value
                                  : CZxVariant(CBackendValues::KindOf(column.second)));
        }
        return rows;
    }
    bool HasColumn(EValueColumn nColumn) const { return GetParam().valueTypes.contains(nColumn); }

    void Write(bool bBulk)
    {
        std::unique_ptr<CZxDatabaseConnection> pConnection = m_place.connect();
        ASSERT_TRUE(pConnection);
        std::unique_ptr<CZxTableSet> pTableSet(g_ClassFactory.CreateTableSet(pConnection.get(), GetParam().nKind));
        const std::unique_ptr<CZxTableInfo> pTableInfo = MakeTable();
        if (m_place.createTable)
            m_place.createTable(*pTableInfo);
        else
            pTableSet->AddTableEx(pTableInfo.get(), 1);
        std::unique_ptr<CZxTable> pTable(g_ClassFactory.CreateTable(m_strTable, pTableSet.get(), GetParam().nKind));
        ASSERT_TRUE(pTable);
        std::unique_ptr<CZxRecordset> pRecordset(g_ClassFactory.CreateRecordset(
            pTable.get(), GetParam().nKind, nullptr, CZxRecordset::DEFAULT_PAGE_SIZE, 0, 0, CString()));
        ASSERT_TRUE(pRecordset);
        std::vector<std::vector<CZxVariant>> rows = Rows();
        if (bBulk)
        {
            // Each bulk row is started by AddBulk, which clears it, then filled, as the engine does.
            std::vector<std::vector<CZxVariant>> bulkRows(rows.size(), std::vector<CZxVariant>(rows.front().size()));
            CZxBulkRows bulk;
            for (std::size_t nRow = 0; nRow < rows.size(); ++nRow)
            {
                pRecordset->AddBulk(bulkRows[nRow].data());
                bulkRows[nRow] = rows[nRow];
                bulk.push_back(bulkRows[nRow].data());
            }
            pRecordset->SetBulkRows(bulk);
            pRecordset->Update(1);
        }
        else
        {
            for (std::vector<CZxVariant>& row : rows)
            {
                pRecordset->AddNew();
                for (std::size_t nColumn = 0; nColumn < row.size(); ++nColumn)
                    pRecordset->SetFieldValue(static_cast<int>(nColumn), &row[nColumn]);
                pRecordset->Update(1);
            }
        }
    }

    // Every case the kind holds reads back as expected, in its column, with NULL in the others;
    // the last row is NULL in every column.
    void ExpectReadBack()
    {
        CValueColumns columns{{ID, EValueColumn::BigInt}};
        columns.insert(columns.end(), m_columns.begin(), m_columns.end());
        std::string strErrors;
        const CTextRows rows = m_place.readRows(m_strTable, columns, strErrors);
        ASSERT_EQ(strErrors, "");
        std::size_t nRow = 0;
        for (std::size_t nCase = 0; nCase <= m_cases.size(); ++nCase)
        {
            const bool bNulls = nCase == m_cases.size();
            SCOPED_TRACE(bNulls ? std::string("NULL in every type") : m_cases[nCase].strName);
            if (!bNulls && !InTable(m_cases[nCase]))
                continue;
            if (!bNulls && !Lacking(m_cases[nCase]).empty())
            {
                m_skipped.insert(m_cases[nCase].strName + ": " + Lacking(m_cases[nCase]));
                continue;
            }
            ASSERT_LT(nRow, rows.size()) << "the row is missing";
            const std::vector<std::string>& row = rows[nRow++];
            ASSERT_EQ(row.size(), columns.size());
            EXPECT_EQ(row[0], std::to_string(nCase + 1));
            for (std::size_t nColumn = 1; nColumn < columns.size(); ++nColumn)
            {
                const bool bValue = !bNulls && m_cases[nCase].nColumn == columns[nColumn].second;
                const std::string strExpected = bValue ? m_cases[nCase].strReadBack : "NULL";
                EXPECT_TRUE(row[nColumn] == strExpected)
                    << "column " << columns[nColumn].first.ToUtf8() << ": "
                    << CBackendValues::Describe(strExpected, row[nColumn]);
            }
        }
        EXPECT_EQ(nRow, rows.size()) << "rows no case wrote";
    }

    // The cases the kind cannot hold, each with its reason, where the report shows them.
    void RecordSkips()
    {
        for (const std::string& strSkip : m_skipped)
            RecordProperty("skipped: " + strSkip.substr(0, strSkip.find(':')), strSkip.substr(strSkip.find(':') + 2));
        for (const std::string& strSkip : m_skipped)
            std::cout << "  not held by " << GetParam().strName << ": " << strSkip << "\n";
    }

    CTempFolder m_folder;
    CBackendPlace m_place;
    std::vector<CValueCase> m_cases;
    bool m_bLong = false;
    CString m_strTable;
    CValueColumns m_columns;
    std::set<std::string> m_skipped;
};

TEST_P(CBackendValueTest, EveryValueReadsBackExactlyWrittenRowByRow)
{
    Choose(false);
    ASSERT_NO_FATAL_FAILURE(Write(false));
    ExpectReadBack();
    RecordSkips();
}

TEST_P(CBackendValueTest, EveryValueReadsBackExactlyWrittenInBulk)
{
    Choose(false);
    ASSERT_NO_FATAL_FAILURE(Write(true));
    ExpectReadBack();
    RecordSkips();
}

TEST_P(CBackendValueTest, ValuesPast32KBReadBackExactlyWrittenRowByRow)
{
    Choose(true);
    if (const std::string strNothing = NothingHeld(); !strNothing.empty())
        GTEST_SKIP() << strNothing;
    ASSERT_NO_FATAL_FAILURE(Write(false));
    ExpectReadBack();
}

TEST_P(CBackendValueTest, ValuesPast32KBReadBackExactlyWrittenInBulk)
{
    Choose(true);
    if (const std::string strNothing = NothingHeld(); !strNothing.empty())
        GTEST_SKIP() << strNothing;
    ASSERT_NO_FATAL_FAILURE(Write(true));
    ExpectReadBack();
}

INSTANTIATE_TEST_SUITE_P(Kinds, CBackendValueTest, testing::ValuesIn(BackendKinds()),
                         [](const testing::TestParamInfo<CBackendKind>& test) { return test.param.strName; });
} // namespace
