#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/CZxCoreConvertIndex.h"
#include "CZxCoreConvertTestTree.h"
#include "CZxDumpIndexInfo.h"
#include "CZxException.h"

namespace
{
using Tree = CZxCoreConvertTestTree;

// A column as the assertions compare it: the field it stands for, order, nullable, sub-part.
struct CColumn
{
    std::string strFieldID;
    int nOrder;
    int bNullable;
    long nSubPart;
    bool operator==(const CColumn&) const = default;
};

std::ostream& operator<<(std::ostream& os, const CColumn& column)
{
    return os << column.strFieldID << " order " << column.nOrder << " nullable " << column.bNullable << " sub-part "
              << column.nSubPart;
}

std::vector<CColumn> Columns(const CZxIndexInfo& index)
{
    std::vector<CColumn> columns;
    POSITION pos = index.GetIndexFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxIndexFieldInfo* pColumn = index.GetIndexFieldInfos().GetNext(pos);
        columns.push_back({pColumn->GetFieldID().ToUtf8(), pColumn->GetOrder(), pColumn->GetNULLable(),
                           pColumn->GetSubPart()});
    }
    return columns;
}

// The clustered flag of a live SQL Server or a script index; -1 for a live DB2 index.
int Clustered(const CZxIndexInfo& index)
{
    if (const auto* pLive = dynamic_cast<const CZxMSSQLIndexInfo*>(&index))
        return pLive->GetClustered();
    if (const auto* pDump = dynamic_cast<const CZxDumpIndexInfo*>(&index))
        return pDump->GetClustered();
    return -1;
}

// A table with two fields and one unique index over them: A descending, not nullable, with a
// sub-part length, then B plain; clustered where the kind has the flag.
class CIndexSource
{
public:
    explicit CIndexSource(DBTypes nKind) : m_pTable(Tree::NewTable(nKind, u"T"))
    {
        m_strA = Tree::AddField(*m_pTable, u"A", u"VARCHAR", 20)->GetID().ToUtf8();
        m_strB = Tree::AddField(*m_pTable, u"B", u"INTEGER", 4)->GetID().ToUtf8();
        m_pIndex = Tree::AddIndex(*m_pTable, u"IX_AB", {}, 0, 1);
        m_pIndex->SetSrcName(u"ix_ab_src");
        Tree::AddColumn(*m_pIndex, CString::FromUtf8(m_strA), 0, 0, 10);
        Tree::AddColumn(*m_pIndex, CString::FromUtf8(m_strB));
        if (auto* pLive = dynamic_cast<CZxMSSQLIndexInfo*>(m_pIndex))
            pLive->SetClustered(1);
    }

    std::unique_ptr<CZxTableInfo> m_pTable;
    CZxIndexInfo* m_pIndex;
    std::string m_strA;
    std::string m_strB;
};
} // namespace

// Within the SQL Server family the clustered flag and the columns travel as they are; across
// the families and into the DB2 script the columns are ascending (DB2 to SQL Server keeps the
// order), nullable and whole, and the flag is not carried (live DB2 has none).
TEST(CZxCoreConvertIndexTest, ColumnsAndClusteredFlagPerPair)
{
    struct CCase
    {
        DBTypes nSource;
        DBTypes nTarget;
        bool bKeepColumns;
        int nDescendingOrder;
        int nClustered;
    };
    const CCase cases[] = {
        {DB_MSSQL, DB_MSSQL_DUMP, true, 0, 1},     {DB_MSSQL, DB_MSSQL_AZURE, true, 0, 1},
        {DB_MSSQL_AZURE, DB_MSSQL, true, 0, 1},    {DB_MSSQL_AZURE, DB_MSSQL_DUMP, true, 0, 1},
        {DB_MSSQL, DB_DB2, false, 1, -1},          {DB_MSSQL, DB_DB2_DUMP, false, 1, 0},
        {DB_DB2, DB_MSSQL, false, 0, 0},           {DB_DB2, DB_MSSQL_DUMP, false, 1, 0},
        {DB_DB2, DB_DB2_DUMP, false, 1, 0},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nSource) + " to " + std::to_string(c.nTarget));
        CIndexSource source(c.nSource);

        std::unique_ptr<CZxIndexInfo> pResult(CZxCoreConvertIndex::Convert(source.m_pIndex, c.nTarget));

        ASSERT_NE(pResult, nullptr);
        EXPECT_EQ(pResult->GetDBType(), c.nTarget);
        EXPECT_EQ(pResult->GetID(), source.m_pIndex->GetID());
        EXPECT_EQ(pResult->GetName().ToUtf8(), "IX_AB");
        EXPECT_EQ(pResult->GetSrcName().ToUtf8(), "ix_ab_src");
        EXPECT_EQ(pResult->GetPrimaryKey(), 0);
        EXPECT_EQ(pResult->GetUnique(), 1);
        EXPECT_EQ(Clustered(*pResult), c.nClustered);
        const CColumn expectedA = c.bKeepColumns ? CColumn{source.m_strA, 0, 0, 10}
                                                 : CColumn{source.m_strA, c.nDescendingOrder, 1, 0};
        EXPECT_EQ(Columns(*pResult), (std::vector<CColumn>{expectedA, {source.m_strB, 1, 1, 0}}));
        EXPECT_EQ(pResult->GetTable(), nullptr);
    }
}

TEST(CZxCoreConvertIndexTest, PrimaryKeyFlagTravels)
{
    for (const DBTypes nTarget : {DB_DB2, DB_DB2_DUMP, DB_MSSQL_DUMP, DB_MSSQL_AZURE})
    {
        auto pTable = Tree::NewTable(DB_MSSQL, u"T");
        Tree::AddField(*pTable, u"Id", u"INT");
        CZxIndexInfo* pKey = Tree::AddIndex(*pTable, u"PK_T", {u"Id"}, 1);

        std::unique_ptr<CZxIndexInfo> pResult(CZxCoreConvertIndex::Convert(pKey, nTarget));

        EXPECT_EQ(pResult->GetPrimaryKey(), 1) << nTarget;
        EXPECT_EQ(pResult->GetUnique(), 0) << nTarget;
    }
}

// A column whose field ID names no field of the table is dropped when the index is rebuilt for
// another family, but copied within the SQL Server family (the database's structure check
// decides about it there).
TEST(CZxCoreConvertIndexTest, ColumnsWithoutAFieldAreDroppedOnlyAcrossFamilies)
{
    for (const auto& [nTarget, nExpectedColumns] : {std::pair{DB_DB2, 1}, std::pair{DB_DB2_DUMP, 1},
                                                    std::pair{DB_MSSQL_DUMP, 3}, std::pair{DB_MSSQL_AZURE, 3}})
    {
        auto pTable = Tree::NewTable(DB_MSSQL, u"T");
        Tree::AddField(*pTable, u"Id", u"INT");
        CZxIndexInfo* pIndex = Tree::AddIndex(*pTable, u"IX", {u"Id"});
        Tree::AddColumn(*pIndex, u"{NO-SUCH-FIELD}");
        Tree::AddColumn(*pIndex, CString());

        std::unique_ptr<CZxIndexInfo> pResult(CZxCoreConvertIndex::Convert(pIndex, nTarget));

        EXPECT_EQ(pResult->GetIndexFieldCount(), nExpectedColumns) << nTarget;
    }
}

TEST(CZxCoreConvertIndexTest, AnIndexWithoutATableIsNotRebuiltForAnotherFamily)
{
    for (const auto& [nSource, nTarget, bExpected] :
         {std::tuple{DB_MSSQL, DB_DB2, false}, std::tuple{DB_DB2, DB_MSSQL, false},
          std::tuple{DB_DB2, DB_DB2_DUMP, false}, std::tuple{DB_MSSQL, DB_MSSQL_DUMP, true}})
    {
        CIndexSource source(nSource);
        std::unique_ptr<CZxIndexInfo> pLoose(dynamic_cast<CZxIndexInfo*>(source.m_pIndex->Clone(0)));
        ASSERT_EQ(pLoose->GetTable(), nullptr);

        std::unique_ptr<CZxIndexInfo> pResult(CZxCoreConvertIndex::Convert(pLoose.get(), nTarget));

        EXPECT_EQ(pResult != nullptr, bExpected) << nSource << " to " << nTarget;
    }
}

TEST(CZxCoreConvertIndexTest, SameKindClonesAndUnservedPairsGiveNull)
{
    CIndexSource source(DB_MSSQL);

    std::unique_ptr<CZxIndexInfo> pClone(CZxCoreConvertIndex::Convert(source.m_pIndex, DB_MSSQL));
    ASSERT_NE(pClone, nullptr);
    EXPECT_NE(pClone.get(), source.m_pIndex);
    EXPECT_EQ(Clustered(*pClone), 1);
    EXPECT_EQ(pClone->GetIndexFieldCount(), 2);

    EXPECT_EQ(CZxCoreConvertIndex::Convert(source.m_pIndex, DB_MSSQL_ODBC), nullptr);
    EXPECT_EQ(CZxCoreConvertIndex::Convert(source.m_pIndex, DB_ORACLE), nullptr);
}

TEST(CZxCoreConvertIndexTest, ANullIndexThrows)
{
    EXPECT_THROW(CZxCoreConvertIndex::Convert(nullptr, DB_DB2), CZxException);
    EXPECT_THROW(CZxCoreConvertIndex::ConvertDB2ToMSSQL(nullptr), CZxException);
}
