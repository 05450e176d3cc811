/*
 * Checks how a CZxDB2TableInfo is filled from catalog rows: columns with types, defaults and
 * identities, then indexes and the constraints behind them, then foreign keys. The tests use a
 * scripted connection, so expected statements and their answers are queued before the call that
 * sends them. ReadOrders does this for table ORDERS and returns the filled table, which the tests
 * compare with the rows. Further tests cover failing statements, reading by name only, writing
 * back, cloning, name checks and a round trip through a session.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CDB2TestClassFactory.h"
#include "CSerializerProbe.h"
#include "CZxDB2DatabaseInfo.h"
#include "CZxDB2Exception.h"
#include "CZxDB2FieldInfo.h"
#include "CZxDB2ForeignKeyInfo.h"
#include "CZxDB2IndexInfo.h"
#include "CZxDB2TableInfo.h"
#include "CZxDB2TableSet.h"
#include "CZxSerializer.h"
#include "SessionSerializer.h"
#include "db2pg/CDB2TestConnection.h"

using ::testing::ElementsAre;

namespace
{
// The index's columns as "name+" (ascending) or "name-" (descending), in key order.
std::vector<std::string> IndexColumns(const CZxIndexInfo& index)
{
    std::vector<std::string> columns;
    POSITION pos = index.GetIndexFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxIndexFieldInfo* pColumn = index.GetIndexFieldInfos().GetNext(pos);
        columns.push_back(pColumn->GetFieldName().ToUtf8() + (pColumn->GetOrder() ? "+" : "-"));
    }
    return columns;
}

// The key's pairs as "column>referenced column", in key order.
std::vector<std::string> KeyPairs(const CZxForeignKeyInfo& key)
{
    std::vector<std::string> pairs;
    POSITION pos = key.GetForeignKeyFieldInfos().GetHeadPosition();
    while (pos != nullptr)
    {
        const CZxForeignKeyFieldInfo* pPair = key.GetForeignKeyFieldInfos().GetNext(pos);
        pairs.push_back(pPair->GetFieldName().ToUtf8() + ">" + pPair->GetRefFieldName().ToUtf8());
    }
    return pairs;
}

class CZxDB2TableInfoTest : public CDB2TestConnection
{
protected:
    // Reads table ORDERS of schema APP from the catalog rows given.
    std::unique_ptr<CZxDB2TableInfo> ReadOrders(const CColumnsAnswer& columns, const CAdoRows& indexes = IndexRows(),
                                               const CAdoRows& keys = ForeignKeyRows(),
                                               const std::optional<CAdoRows>& constraints = std::nullopt)
    {
        // The order matters: the set must be open before Create can use it, and the answers must
        // be queued before Create sends its statements. Constraint rows are passed only by the
        // tests whose index rows have rule P or U; with rule D, or without indexes, the argument
        // stays nullopt.
        OpenTableSet();
        ExpectTableRead(u"ORDERS", columns, indexes, keys, constraints);
        auto pTable = std::make_unique<CZxDB2TableInfo>();
        // FALSE asks for a full read; TRUE would keep just the name and send no query.
        pTable->Create(m_tableSet, u"ORDERS", FALSE);
        return pTable;
    }

    void OpenTableSet()
    {
        Connect();
        Script().ExpectTables(u"APP", {u"ORDERS"});
        m_tableSet.Create(m_connection);
    }

    CZxDB2FieldInfo& Field(CZxDB2TableInfo& table, const char16_t* pszName)
    {
        // dynamic_cast turns null into null, so an unknown name and a field of another class both
        // end in the exception instead of a null reference.
        auto* pField = dynamic_cast<CZxDB2FieldInfo*>(table.GetFieldInfoByName(pszName));
        if (pField == nullptr)
            throw std::runtime_error("no such field");
        return *pField;
    }

    // A table of four columns whose names hold index signs, for COLNAMES parsing.
    static CAdoRows SignedColumns()
    {
        // The values are name, type, length, scale, default, nullable, identity and a last one
        // that is 0 except for text. A and B exist beside A-B so that a list such as +A-B can be
        // read two ways: as the one column A-B, or as A ascending and B descending.
        return ColumnRows()
            .Row({u"A", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0})
            .Row({u"B", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0})
            .Row({u"A-B", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0})
            .Row({u"C+D", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0});
    }

    CZxDB2TableSet m_tableSet;
};

TEST_F(CZxDB2TableInfoTest, ColumnsTakeTypeLengthNullabilityIdentityAndDefault)
{
    auto pTable = ReadOrders({ColumnRows()
                                  .Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"Y", 0})
                                  .Row({u"NAME", u"VARCHAR", 50, 0, u"'O''Brien'", u"Y", u"N", 1208})
                                  .Row({u"PRICE", u"DECIMAL", 10, 2, u"1.50", u"N", u"N", 0})
                                  .Row({u"CREATED", u"TIMESTAMP", 10, 6, u"CURRENT TIMESTAMP", u"Y", u"N", 0}),
                              IdentityRows(u"ID", u"1", u"1")});

    ASSERT_EQ(pTable->GetFieldInfos().GetCount(), 4);
    EXPECT_EQ(pTable->GetName(), u"ORDERS");
    EXPECT_EQ(pTable->GetSrcName(), u"ORDERS");
    CZxDB2FieldInfo& id = Field(*pTable, u"ID");
    EXPECT_EQ(id.GetSrcName(), u"ID");
    EXPECT_EQ(id.GetTable(), pTable.get());
    EXPECT_TRUE(id.GetAutoIncrement());
    EXPECT_FALSE(id.GetNULLable());
    EXPECT_TRUE(id.GetDefault()->IsNULL());
    EXPECT_EQ(id.GetSrcTypeString(), u"INTEGER, NOT NULL, IDENTITY");
    // The catalog literal 'O''Brien' is stored without its quotes and quoted again when the
    // definition is written, so the text comes out as it went in.
    EXPECT_EQ(Field(*pTable, u"NAME").GetDB2FieldFullDefenition(), u"VARCHAR(50) NULL DEFAULT 'O''Brien'");
    EXPECT_EQ(Field(*pTable, u"NAME").GetSrcTypeString(), u"VARCHAR(50), NULL");
    EXPECT_EQ(Field(*pTable, u"PRICE").GetDB2FieldFullDefenition(), u"DECIMAL(10,2) NOT NULL DEFAULT 1.50");
    // Length 10 and scale 6 do not appear in the type text, and CURRENT TIMESTAMP stays unquoted,
    // since quotes would turn it into a plain string.
    EXPECT_EQ(Field(*pTable, u"CREATED").GetDB2FieldFullDefenition(), u"TIMESTAMP NULL DEFAULT CURRENT TIMESTAMP");
}

// Each identity row goes to the column of exactly its name; values beyond 32 bits and negative
// steps come through whole.
TEST_F(CZxDB2TableInfoTest, IdentityColumnsTakeTheirStartAndIncrement)
{
    struct Case
    {
        const char16_t* pszColumn;
        const char16_t* pszStart;
        const char16_t* pszIncrement;
        long nStart;
        long nIncrement;
    };
    // The names id and ID differ only in case, so a lookup that ignores case could give one column
    // the other's numbers. The start 5000000000 is above 4294967296, and cut to 32 bits it would
    // come back as 705032704. The long members must therefore be wider than 32 bits.
    const Case cases[] = {
        {u"id", u"-1", u"-1", -1, -1},
        {u"ID", u"1000", u"5", 1000, 5},
        {u"BIG", u"5000000000", u"100", 5000000000L, 100},
    };
    CAdoRows columns = ColumnRows();
    CAdoRows identities = IdentityRows();
    for (const Case& c : cases)
    {
        columns.Row({c.pszColumn, u"BIGINT", 8, 0, nullptr, u"N", u"Y", 0});
        identities.Row({c.pszColumn, CAdoValue::FromDecimal(c.pszStart), CAdoValue::FromDecimal(c.pszIncrement)});
    }
    auto pTable = ReadOrders({columns, identities});

    // The fields are walked in row order, in step with the cases, so the check does not depend on
    // how a search by name treats id and ID.
    POSITION pos = pTable->GetFieldInfos().GetHeadPosition();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszColumn).ToUtf8());
        auto* pField = dynamic_cast<CZxDB2FieldInfo*>(pTable->GetFieldInfos().GetNext(pos));
        ASSERT_NE(pField, nullptr);
        EXPECT_EQ(pField->GetAutoIncrementStartValue(), c.nStart);
        EXPECT_EQ(pField->GetAutoIncrementStepValue(), c.nIncrement);
    }
}

// A DB2-to-DB2 copy goes on with the source's numbering, so new rows do not collide with the
// copied keys.
TEST_F(CZxDB2TableInfoTest, IdentityIsWrittenBackWithItsStartAndIncrement)
{
    auto pTable = ReadOrders({ColumnRows()
                                  .Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"Y", 0})
                                  .Row({u"NAME", u"VARCHAR", 50, 0, nullptr, u"Y", u"N", 1208}),
                              IdentityRows(u"ID", u"1000", u"5")});
    // Without indexes and foreign keys to copy, AddTableEx sends the CREATE TABLE statement alone,
    // so the script needs no further answers.
    pTable->SetCopyIndexes(FALSE);
    pTable->SetCopyForeignKeys(FALSE);
    Script().ExpectStatement(u"CREATE TABLE \"APP\".\"ORDERS\" (\"ID\" INTEGER NOT NULL GENERATED BY DEFAULT AS IDENTITY "
                             u"(START WITH 1000, INCREMENT BY 5),\"NAME\" VARCHAR(50) NULL)");
    EXPECT_TRUE(m_tableSet.AddTableEx(pTable.get(), FALSE));
}

TEST_F(CZxDB2TableInfoTest, TableWithoutIdentityAsksNoIdentities)
{
    // The script fails any statement it does not expect.
    auto pTable = ReadOrders(ColumnRows().Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0}));
    EXPECT_FALSE(Field(*pTable, u"ID").GetAutoIncrement());
    EXPECT_TRUE(Script().IsComplete());
}

TEST_F(CZxDB2TableInfoTest, CatalogDefaultsLoseOnePairOfQuotes)
{
    struct Case
    {
        const char16_t* pszCatalog;
        bool bHasDefault;
        const char16_t* pszValue;
    };
    // The outer quotes go first, then doubled quotes inside become single: '''quoted''' loses its
    // outer pair, leaving ''quoted'', which becomes 'quoted'. A G before the opening quote is
    // dropped with it. A quoted empty string is a default of empty text, while a bare NULL or an
    // empty catalog value means no default.
    const Case cases[] = {
        {u"'abc'", true, u"abc"},
        {u"''", true, u""},
        {u"'O''Brien'", true, u"O'Brien"},
        {u"'''quoted'''", true, u"'quoted'"},
        {u"G'wide'", true, u"wide"},
        {u"NULL", false, u""},
        {u"", false, u""},
    };
    CAdoRows columns = ColumnRows();
    for (const Case& c : cases)
        columns.Row({u"C", u"VARCHAR", 20, 0, c.pszCatalog, u"Y", u"N", 1208});
    auto pTable = ReadOrders(columns);

    POSITION pos = pTable->GetFieldInfos().GetHeadPosition();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszCatalog).ToUtf8());
        CZxFieldInfo* pField = pTable->GetFieldInfos().GetNext(pos);
        EXPECT_EQ(!pField->GetDefault()->IsNULL(), c.bHasDefault);
        if (c.bHasDefault)
        {
            EXPECT_EQ(CString(pField->GetDefault()->GetWString()), c.pszValue);
        }
    }
}

// DECFLOAT comes with its size in bytes and is described by its digits: 8 becomes 16 and 16
// becomes 34. RAW and TXT differ only in the last row value; 0 makes a VARCHAR bit data, hence
// DT_BINARY and FOR BIT DATA in its type. NUM and BIN also have 0 there but keep their plain type
// text, so the rule must not reach numbers or VARBINARY.
TEST_F(CZxDB2TableInfoTest, StorageLengthsAndBitDataAreReadAsDB2MeansThem)
{
    auto pTable = ReadOrders(ColumnRows()
                                 .Row({u"D16", u"DECFLOAT", 8, 0, nullptr, u"Y", u"N", 0})
                                 .Row({u"D34", u"DECFLOAT", 16, 0, nullptr, u"Y", u"N", 0})
                                 .Row({u"RAW", u"VARCHAR", 16, 0, nullptr, u"Y", u"N", 0})
                                 .Row({u"TXT", u"VARCHAR", 16, 0, nullptr, u"Y", u"N", 1208})
                                 .Row({u"NUM", u"INTEGER", 4, 0, nullptr, u"Y", u"N", 0})
                                 .Row({u"BIN", u"VARBINARY", 8, 0, nullptr, u"Y", u"N", 0}));

    EXPECT_EQ(Field(*pTable, u"D16").GetSQLLength(), 16);
    EXPECT_EQ(Field(*pTable, u"D34").GetSQLLength(), 34);
    EXPECT_EQ(Field(*pTable, u"RAW").GetDataType(), DT_BINARY);
    EXPECT_EQ(Field(*pTable, u"RAW").GetDB2TypeString(), u"VARCHAR(16) FOR BIT DATA");
    EXPECT_EQ(Field(*pTable, u"TXT").GetDataType(), DT_TEXT);
    EXPECT_EQ(Field(*pTable, u"TXT").GetDB2TypeString(), u"VARCHAR(16)");
    EXPECT_EQ(Field(*pTable, u"NUM").GetDB2TypeString(), u"INTEGER");
    EXPECT_EQ(Field(*pTable, u"NUM").GetDataType(), DT_NUMBER);
    EXPECT_EQ(Field(*pTable, u"BIN").GetDB2TypeString(), u"VARBINARY(8)");
}

TEST_F(CZxDB2TableInfoTest, TableWithoutColumnsIsReported)
{
    OpenTableSet();
    // A missing table gives an answer without rows rather than an error, so Create has to raise
    // the error itself, before it asks for indexes or keys.
    Script().ExpectStatement(ColumnsSql(u"ORDERS"), ColumnRows());
    CZxDB2TableInfo table;
    EXPECT_EQ(ErrorMessageOf([&] { table.Create(m_tableSet, u"ORDERS", FALSE); }), u"No table ORDERS with such name.");
}

TEST_F(CZxDB2TableInfoTest, OnlyNameReadsNothing)
{
    OpenTableSet();
    CZxDB2TableInfo table;
    table.Create(m_tableSet, u"ORDERS", TRUE);
    EXPECT_EQ(table.GetName(), u"ORDERS");
    EXPECT_EQ(table.GetFieldInfos().GetCount(), 0);
}

TEST_F(CZxDB2TableInfoTest, NamesAreLiteralsWithTheirApostrophesDoubled)
{
    OpenTableSet();
    // Undoubled, the apostrophe in O'Hara would end the literal after the O. The scripted error
    // stops Create at this first statement, so the rest of the read needs no answers.
    Script().ExpectStatement(ColumnsSql(u"O''Hara"), ColumnRows()).Fails(u"SQL0104N");
    CZxDB2TableInfo table;
    EXPECT_THROW(table.Create(m_tableSet, u"O'Hara", FALSE), CZxDB2Exception);
}

TEST_F(CZxDB2TableInfoTest, WithoutConnectionNothingIsRead)
{
    CZxDB2TableSet unopened;
    CZxDB2TableInfo table;
    EXPECT_EQ(ErrorMessageOf([&] { table.Create(unopened, u"ORDERS", FALSE); }), u"Connection is not established.");
}

TEST_F(CZxDB2TableInfoTest, IndexesTakeKindAndColumnOrder)
{
    // An index row holds the name, the signed column list, a column count, the type, the rule and
    // a last value. Rule P gives a primary key, U a unique index and D neither. SQL0001 is found
    // as PK_A because the constraint row ties the two names together.
    auto pTable = ReadOrders(SignedColumns(),
                             IndexRows()
                                 .Row({u"SQL0001", u"+A", 1, u"REG", u"P", 1})
                                 .Row({u"IX_BA", u"+B-A", 2, u"REG", u"D", 0})
                                 .Row({u"UX_B", u"-B", 1, u"REG", u"U", 0}),
                             ForeignKeyRows(), ConstraintRows().Row({u"PK_A", u"SQL0001", u"P"}));

    ASSERT_EQ(pTable->GetIndexInfos().GetCount(), 3);
    CZxIndexInfo* pPrimary = pTable->FindIndexInfo(u"PK_A");
    EXPECT_TRUE(pPrimary->GetPrimaryKey());
    EXPECT_FALSE(pPrimary->GetUnique());
    EXPECT_EQ(pPrimary->GetSrcName(), u"PK_A");
    EXPECT_EQ(pPrimary->GetTable(), pTable.get());
    CZxIndexInfo* pPlain = pTable->FindIndexInfo(u"IX_BA");
    EXPECT_FALSE(pPlain->GetPrimaryKey());
    EXPECT_FALSE(pPlain->GetUnique());
    EXPECT_THAT(IndexColumns(*pPlain), ElementsAre("B+", "A-"));
    CZxIndexInfo* pUnique = pTable->FindIndexInfo(u"UX_B");
    EXPECT_FALSE(pUnique->GetPrimaryKey());
    EXPECT_TRUE(pUnique->GetUnique());
    EXPECT_THAT(IndexColumns(*pUnique), ElementsAre("B-"));
}

// DB2 names the index behind a primary key or a unique constraint itself; the description
// takes the constraint's name, which is what drops it.
TEST_F(CZxDB2TableInfoTest, IndexesThatEnforceConstraintsTakeTheConstraintsName)
{
    // The constraint rows join to the index rows by index name. UX_OWN has two of them, and the
    // first one, UQ_OWN, gives the name. UX_AB has none, so it keeps its own name and is unique
    // without being a constraint.
    auto pTable = ReadOrders(SignedColumns(),
                             IndexRows()
                                 .Row({u"SQL250805120000100", u"+A", 1, u"REG", u"P", 1})
                                 .Row({u"SQL250805120000200", u"-B", 1, u"REG", u"U", 0})
                                 .Row({u"UX_AB", u"+A+B", 2, u"REG", u"U", 0})
                                 .Row({u"IX_BA", u"+B-A", 2, u"REG", u"D", 0})
                                 .Row({u"UX_OWN", u"+A-B+B", 3, u"REG", u"U", 0}),
                             ForeignKeyRows(),
                             ConstraintRows()
                                 .Row({u"PK_ORDERS", u"SQL250805120000100", u"P"})
                                 .Row({u"UQ_B", u"SQL250805120000200", u"U"})
                                 .Row({u"UQ_OWN", u"UX_OWN", u"U"})
                                 .Row({u"UQ_OWN_TWICE", u"UX_OWN", u"U"}));

    struct Case
    {
        const char16_t* pszName;
        int bPrimaryKey;
        int bUnique;
        int bIsConstraint;
        std::vector<std::string> columns;
    };
    // The primary key is not marked as a constraint although a constraint row names it; only the
    // unique ones are. In +A-B+B the longest known column name wins: after the first sign A-B is
    // taken rather than A, which leaves +B, so the result is two columns, both ascending.
    const Case cases[] = {
        {u"PK_ORDERS", 1, 0, 0, {"A+"}},
        {u"UQ_B", 0, 1, 1, {"B-"}},
        {u"UX_AB", 0, 1, 0, {"A+", "B+"}},
        {u"IX_BA", 0, 0, 0, {"B+", "A-"}},
        {u"UQ_OWN", 0, 1, 1, {"A-B+", "B+"}},
    };
    ASSERT_EQ(pTable->GetIndexInfos().GetCount(), 5);
    POSITION pos = pTable->GetIndexInfos().GetHeadPosition();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszName).ToUtf8());
        auto* pIndex = dynamic_cast<CZxDB2IndexInfo*>(pTable->GetIndexInfos().GetNext(pos));
        ASSERT_NE(pIndex, nullptr);
        EXPECT_EQ(pIndex->GetName(), c.pszName);
        EXPECT_EQ(pIndex->GetSrcName(), c.pszName);
        EXPECT_EQ(pIndex->GetPrimaryKey(), c.bPrimaryKey);
        EXPECT_EQ(pIndex->GetUnique(), c.bUnique);
        EXPECT_EQ(pIndex->GetIsConstraint(), c.bIsConstraint);
        EXPECT_EQ(IndexColumns(*pIndex), c.columns);
    }
    EXPECT_EQ(pTable->FindIndexInfo(u"SQL250805120000200"), nullptr);
}

TEST_F(CZxDB2TableInfoTest, IndexColumnNamesMayHoldSigns)
{
    // A sign inside a known column name does not start a new column. The list +A-B-C+D+A is cut
    // into A-B ascending, C+D descending and A ascending. X and Y are not columns of the table;
    // such names end at the next sign, so +X-Y gives X ascending and Y descending.
    auto pTable = ReadOrders(SignedColumns(), IndexRows()
                                                  .Row({u"IX_SIGNS", u"+A-B-C+D+A", 3, u"REG", u"D", 0})
                                                  .Row({u"IX_UNKNOWN", u"+X-Y", 2, u"REG", u"D", 0}));

    EXPECT_THAT(IndexColumns(*pTable->FindIndexInfo(u"IX_SIGNS")), ElementsAre("A-B+", "C+D-", "A+"));
    EXPECT_THAT(IndexColumns(*pTable->FindIndexInfo(u"IX_UNKNOWN")), ElementsAre("X+", "Y-"));
}

TEST_F(CZxDB2TableInfoTest, ForeignKeysTakeRulesPairsInOrderAndStayInTheSchema)
{
    // A row holds the key name, the referenced schema and table, the delete and update rules, and
    // one column pair. Rows with the same key name make one key, so the six rows describe four
    // keys, and FK_A has three pairs. FK_B is left out because its table is in schema OTHER.
    auto pTable = ReadOrders(ColumnRows().Row({u"CID", u"INTEGER", 4, 0, nullptr, u"N", u"N", 0}),
                             IndexRows(),
                             ForeignKeyRows()
                                 .Row({u"FK_A", u"APP", u"CUST", u"A", u"R", u"CID", u"ID"})
                                 .Row({u"FK_A", u"APP", u"CUST", u"A", u"R", u"CREG", u"REG"})
                                 .Row({u"FK_A", u"APP", u"CUST", u"A", u"R", u"CNO", u"NO"})
                                 .Row({u"FK_B", u"OTHER", u"CUST", u"C", u"A", u"CID", u"ID"})
                                 .Row({u"FK_C", u"APP", u"REGION", u"C", u"A", u"CREG", u"ID"})
                                 .Row({u"FK_D", u"APP", u"REGION", u"N", u"A", u"CREG", u"ID"}));

    ASSERT_EQ(pTable->GetForeignKeyInfos().GetCount(), 3);
    CZxForeignKeyInfo* pKeyA = pTable->FindForeignKeyInfo(u"FK_A");
    EXPECT_EQ(pKeyA->GetSrcName(), u"FK_A");
    EXPECT_EQ(pKeyA->GetRefTableName(), u"CUST");
    // Rule A means no action, R restrict, C cascade and N set null. FK_A has A for delete and R
    // for update, so swapping the two would show here.
    EXPECT_EQ(pKeyA->GetActionDelete(), FA_NO_ACTION);
    EXPECT_EQ(pKeyA->GetActionUpdate(), FA_RESTRICT);
    EXPECT_EQ(pKeyA->GetTable(), pTable.get());
    EXPECT_THAT(KeyPairs(*pKeyA), ElementsAre("CID>ID", "CREG>REG", "CNO>NO"));
    EXPECT_EQ(pTable->FindForeignKeyInfo(u"FK_B"), nullptr);
    EXPECT_EQ(pTable->FindForeignKeyInfo(u"FK_C")->GetActionDelete(), FA_CASCADE);
    EXPECT_EQ(pTable->FindForeignKeyInfo(u"FK_D")->GetActionDelete(), FA_SET_NULL);
    EXPECT_EQ(pTable->FindForeignKeyInfo(u"FK_D")->GetActionUpdate(), FA_NO_ACTION);
}

TEST_F(CZxDB2TableInfoTest, CatalogErrorsPassWithTheDriversText)
{
    OpenTableSet();
    enum class Failing
    {
        Identities,
        Indexes,
        Constraints,
    };
    struct Case
    {
        const char16_t* pszTable;
        Failing nFailing;
    };
    for (const Case& c : {Case{u"ORDERS", Failing::Identities}, Case{u"ITEMS", Failing::Indexes},
                          Case{u"LINES", Failing::Constraints}})
    {
        SCOPED_TRACE(CString(c.pszTable).ToUtf8());
        // The column must be an identity for the identities to be asked for at all; in the other
        // rounds the read goes straight on to the indexes.
        const bool bIdentity = c.nFailing == Failing::Identities;
        Script().ExpectStatement(ColumnsSql(c.pszTable),
                                 ColumnRows().Row({u"ID", u"INTEGER", 4, 0, nullptr, u"N", bIdentity ? u"Y" : u"N", 0}));
        if (bIdentity)
            Script().ExpectStatement(IdentitiesSql(c.pszTable));
        else
            Script().ExpectStatement(IndexesSql(c.pszTable), IndexRows().Row({u"SQL0001", u"+ID", 1, u"REG", u"P", 1}));
        // The index row above has rule P, so Create goes on to ask for constraints. Fails then
        // applies to whichever statement was queued last.
        if (c.nFailing == Failing::Constraints)
            Script().ExpectStatement(ConstraintsSql(c.pszTable));
        Script().Fails(u"SQL0551N  lacks the privilege");
        CZxDB2TableInfo table;
        EXPECT_EQ(ErrorMessageOf([&] { table.Create(m_tableSet, c.pszTable, FALSE); }), u"SQL0551N  lacks the privilege");
    }
}

TEST_F(CZxDB2TableInfoTest, CloneKeepsThePartsAndTheKind)
{
    auto pTable = ReadOrders(SignedColumns(), IndexRows().Row({u"IX_BA", u"+B-A", 2, u"REG", u"D", 0}));
    std::unique_ptr<CZxObjectInfo> pClone(pTable->Clone(FALSE));
    auto* pCopy = dynamic_cast<CZxDB2TableInfo*>(pClone.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetDBType(), DB_DB2);
    EXPECT_EQ(pCopy->GetFieldInfos().GetCount(), 4);
    EXPECT_THAT(IndexColumns(*pCopy->FindIndexInfo(u"IX_BA")), ElementsAre("B+", "A-"));
    EXPECT_EQ(pCopy->GetCharSet(), u"");
    EXPECT_EQ(pCopy->GetExtra(), u"");
}

TEST(CZxDB2TableInfoCorrectTest, GarbageSymbolsOfTheDatabaseMakeTheNameWrong)
{
    CZxDB2TableInfo loose;
    // A table outside a database has no symbols to be checked against, so even a name with a space
    // counts as correct, which is 0.
    loose.SetName(u"A B");
    EXPECT_EQ(loose.GetCorrect(), 0);

    CZxDB2DatabaseInfo database;
    database.SetGarbageSymbols(u" -");
    auto* pTable = new CZxDB2TableInfo();
    // The table joins the database first, so that its names can be checked against the symbols,
    // here space and hyphen. ORDERS has neither and gives 0; ORDER-LINES has a hyphen and gives 3.
    database.AddTable(pTable);
    pTable->SetName(u"ORDERS");
    EXPECT_EQ(pTable->GetCorrect(), 0);
    pTable->SetName(u"ORDER-LINES");
    EXPECT_EQ(pTable->GetCorrect(), 3);
}

TEST_F(CZxDB2TableInfoTest, SessionHoldsAnEmptySectionDB2AndRestoresTheParts)
{
    auto pTable = ReadOrders(SignedColumns(), IndexRows().Row({u"IX_BA", u"+B-A", 2, u"REG", u"D", 0}));
    std::unique_ptr<CZxSerializer> pSerializer = CreateSessionSerializer();
    pSerializer->EnterSection(u"Table", TRUE);
    pTable->Serialize(pSerializer.get());
    ASSERT_TRUE(pSerializer->HasSection(u"DB2"));
    pSerializer->EnterSection(u"DB2", FALSE);
    EXPECT_TRUE(CSerializerProbe::ValueNames(*pSerializer).empty());
    EXPECT_TRUE(CSerializerProbe::SectionNames(*pSerializer).empty());
    // The serializer has to be back in section Table before UnSerialize, which looks for DB2 below
    // the current section.
    pSerializer->LeaveSection();

    CDB2TestClassFactory factory;
    CZxDB2TableInfo restored;
    restored.UnSerialize(pSerializer.get(), &factory);
    EXPECT_EQ(restored.GetName(), u"ORDERS");
    ASSERT_EQ(restored.GetFieldInfos().GetCount(), 4);
    EXPECT_EQ(restored.GetFieldInfos().GetHead()->GetDBType(), DB_DB2);
    ASSERT_NE(restored.FindIndexInfo(u"IX_BA"), nullptr);
    EXPECT_EQ(restored.FindIndexInfo(u"IX_BA")->GetDBType(), DB_DB2);

    // The section is required even though it is empty: once it is gone, the call that worked above
    // fails with session error 3603.
    pSerializer->DeleteSection(u"DB2");
    EXPECT_EQ(3603, SessionErrorOf([&] { restored.UnSerialize(pSerializer.get(), &factory); }));
}
} // namespace
