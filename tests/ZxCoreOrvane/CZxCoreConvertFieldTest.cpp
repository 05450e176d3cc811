/*
 * Checks CZxCoreConvertField::Convert, which makes a new column for a target kind from a column of
 * a source table. Across the SQL Server and DB2 families the type name, length and scale are
 * translated by rules that differ for live databases and scripts; within a family the type is
 * copied as it stands. Each test builds a table with CZxCoreConvertTestTree, converts a field of
 * it and compares the two. The source field stays in its table, so the table has to live through
 * the conversion, while the result belongs to the caller. A pair without a converter gives null,
 * and a null field throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "convert/CZxCoreConvertField.h"
#include "CZxCoreConvertTestTree.h"
#include "CZxException.h"
#include "CZxMSSQLDumpFieldInfo.h"

namespace
{
using Tree = CZxCoreConvertTestTree;

// One translation: the source kind with its type, length and scale, then the target kind with the
// three values the result must have.
struct CTypeCase
{
    DBTypes nSource;
    const char16_t* pszType;
    int nLength;
    int nScale;
    DBTypes nTarget;
    const char16_t* pszExpectedType;
    int nExpectedLength;
    int nExpectedScale;
};

// Builds the trace text that identifies a row, with the kinds as numbers and the type between
// them, such as VARCHAR(50,0). Types repeat across rows, so length, scale and target are needed to
// tell them apart.
std::string Describe(const CTypeCase& c)
{
    return std::to_string(c.nSource) + " " + CString(c.pszType).ToUtf8() + "(" + std::to_string(c.nLength) + "," +
           std::to_string(c.nScale) + ") to " + std::to_string(c.nTarget);
}

// One row per translation-table entry that has a rule of its own, for each destination.
const CTypeCase TYPE_CASES[] = {
    // SQL Server to live DB2.
    {DB_MSSQL, u"varchar", -1, 0, DB_DB2, u"CLOB", -1, 0},
    {DB_MSSQL, u"VARCHAR", 50, 0, DB_DB2, u"VARCHAR", 50, 0},
    {DB_MSSQL, u"NVARCHAR", -1, 0, DB_DB2, u"CLOB", -1, 0},
    {DB_MSSQL, u"nvarchar", 40, 0, DB_DB2, u"VARGRAPHIC", 40, 0},
    {DB_MSSQL, u"NCHAR", 10, 0, DB_DB2, u"VARGRAPHIC", 10, 0},
    {DB_MSSQL, u"CHAR", 10, 0, DB_DB2, u"VARCHAR", 10, 0},
    {DB_MSSQL, u"BIT", 0, 0, DB_DB2, u"SMALLINT", 1, 0},
    {DB_MSSQL, u"TINYINT", 3, 0, DB_DB2, u"SMALLINT", 3, 0},
    {DB_MSSQL, u"INT", 10, 0, DB_DB2, u"BIGINT", 10, 0},
    {DB_MSSQL, u"FLOAT", 53, 0, DB_DB2, u"DOUBLE", 53, 0},
    {DB_MSSQL, u"NUMERIC", 38, 10, DB_DB2, u"NUMERIC", 31, 10},
    {DB_MSSQL, u"NUMERIC", 31, 5, DB_DB2, u"NUMERIC", 31, 5},
    {DB_MSSQL, u"DECIMAL", 38, 35, DB_DB2, u"DECIMAL", 31, 31},
    {DB_MSSQL, u"DECIMAL", 18, 4, DB_DB2, u"DECIMAL", 18, 4},
    {DB_MSSQL, u"MONEY", 19, 4, DB_DB2, u"DECIMAL", 19, 4},
    {DB_MSSQL, u"DATETIMEOFFSET", 0, 0, DB_DB2, u"TIMESTAMP", 0, 0},
    {DB_MSSQL, u"TIMESTAMP", 0, 0, DB_DB2, u"CLOB", 0, 0},
    {DB_MSSQL, u"TIME", 0, 0, DB_DB2, u"TIME", 0, 0},
    {DB_MSSQL, u"GEOGRAPHY", 0, 0, DB_DB2, u"CLOB", 0, 0},
    {DB_MSSQL, u"NTEXT", 0, 0, DB_DB2, u"CLOB", 2000000000, 0},
    {DB_MSSQL, u"UNIQUEIDENTIFIER", 0, 0, DB_DB2, u"VARCHAR", 38, 0},
    {DB_MSSQL, u"HIERARCHYID", 0, 0, DB_DB2, u"VARCHAR", 100, 0},
    {DB_MSSQL, u"BINARY", 16, 0, DB_DB2, u"BINARY", 16, 0},
    {DB_MSSQL, u"VARBINARY", 100, 0, DB_DB2, u"VARBINARY", 100, 0},
    {DB_MSSQL, u"VARBINARY", -1, 0, DB_DB2, u"BLOB", -1, 0},
    {DB_MSSQL, u"SQL_VARIANT", 0, 0, DB_DB2, u"BLOB", 0, 0},
    {DB_MSSQL, u"sysname", 128, 0, DB_DB2, u"SYSNAME", 128, 0},
    {DB_MSSQL_AZURE, u"NTEXT", 0, 0, DB_DB2, u"CLOB", 2000000000, 0},
    // SQL Server to the DB2 script: no precision cap, its own time and text rules.
    {DB_MSSQL, u"varchar", -1, 0, DB_DB2_DUMP, u"CLOB", -1, 0},
    {DB_MSSQL, u"NVARCHAR", -1, 0, DB_DB2_DUMP, u"CLOB", -1, 0},
    {DB_MSSQL, u"NUMERIC", 38, 10, DB_DB2_DUMP, u"NUMERIC", 38, 10},
    {DB_MSSQL, u"DECIMAL", 38, 10, DB_DB2_DUMP, u"DECIMAL", 38, 10},
    {DB_MSSQL, u"NTEXT", 0, 0, DB_DB2_DUMP, u"CLOB", 200000000, 0},
    {DB_MSSQL, u"TIMESTAMP", 0, 0, DB_DB2_DUMP, u"TIMESTAMP", 0, 0},
    {DB_MSSQL, u"TIME", 0, 0, DB_DB2_DUMP, u"TIMESTAMP", 0, 0},
    {DB_MSSQL, u"DATETIMEOFFSET", 0, 0, DB_DB2_DUMP, u"TIMESTAMP", 0, 0},
    {DB_MSSQL, u"GEOMETRY", 0, 0, DB_DB2_DUMP, u"CLOB", 0, 0},
    {DB_MSSQL, u"HIERARCHYID", 0, 0, DB_DB2_DUMP, u"VARCHAR", 100, 0},
    {DB_MSSQL, u"VARBINARY", -1, 0, DB_DB2_DUMP, u"BLOB", -1, 0},
    {DB_MSSQL, u"VARBINARY", 8, 0, DB_DB2_DUMP, u"VARBINARY", 8, 0},
    {DB_MSSQL, u"BIT", 0, 0, DB_DB2_DUMP, u"SMALLINT", 1, 0},
    {DB_MSSQL_AZURE, u"UNIQUEIDENTIFIER", 0, 0, DB_DB2_DUMP, u"VARCHAR", 38, 0},
    // DB2 to live SQL Server: the length only where the DB2 type has one.
    {DB_DB2, u"VARCHAR", 50, 0, DB_MSSQL, u"VARCHAR", 50, 0},
    {DB_DB2, u"CHARACTER", 10, 0, DB_MSSQL, u"CHAR", 10, 0},
    {DB_DB2, u"char", 10, 0, DB_MSSQL, u"CHAR", 10, 0},
    {DB_DB2, u"CLOB", 1048576, 0, DB_MSSQL, u"NVARCHAR", 1048576, 0},
    {DB_DB2, u"GRAPHIC", 10, 0, DB_MSSQL, u"NCHAR", 10, 0},
    {DB_DB2, u"VARGRAPHIC", 20, 0, DB_MSSQL, u"NVARCHAR", 20, 0},
    {DB_DB2, u"LONG VARGRAPHIC", 0, 0, DB_MSSQL, u"NVARCHAR", 0, 0},
    {DB_DB2, u"SMALLINT", 1, 0, DB_MSSQL, u"INT", 0, 0},
    {DB_DB2, u"INTEGER", 4, 0, DB_MSSQL, u"BIGINT", 0, 0},
    {DB_DB2, u"DECIMAL", 10, 2, DB_MSSQL, u"DECIMAL", 10, 2},
    {DB_DB2, u"NUMERIC", 12, 3, DB_MSSQL, u"DECIMAL", 12, 3},
    {DB_DB2, u"DOUBLE", 8, 0, DB_MSSQL, u"FLOAT", 0, 0},
    {DB_DB2, u"REAL", 4, 0, DB_MSSQL, u"REAL", 0, 0},
    {DB_DB2, u"DATE", 4, 0, DB_MSSQL, u"DATETIME", 0, 0},
    {DB_DB2, u"TIME", 3, 0, DB_MSSQL, u"TIME", 0, 0},
    {DB_DB2, u"TIMESTAMP", 10, 0, DB_MSSQL, u"DATETIME", 0, 0},
    {DB_DB2, u"BLOB", 1000, 0, DB_MSSQL, u"IMAGE", 1000, 0},
    {DB_DB2, u"VARBINARY", 100, 0, DB_MSSQL, u"VARBINARY", 100, 0},
    {DB_DB2, u"XML", 0, 0, DB_MSSQL, u"XML", 0, 0},
    {DB_DB2, u"boolean", 0, 0, DB_MSSQL, u"BOOLEAN", 0, 0},
    // DB2 to the SQL Server script: text large objects, time and flags differ.
    {DB_DB2, u"CLOB", 1048576, 0, DB_MSSQL_DUMP, u"TEXT", 1048576, 0},
    {DB_DB2, u"DBCLOB", 500, 0, DB_MSSQL_DUMP, u"TEXT", 500, 0},
    {DB_DB2, u"TIME", 3, 0, DB_MSSQL_DUMP, u"DATETIME", 0, 0},
    {DB_DB2, u"REAL", 4, 0, DB_MSSQL_DUMP, u"REAL", 0, 0},
    {DB_DB2, u"SMALLINT", 1, 0, DB_MSSQL_DUMP, u"BIT", 0, 0},
    {DB_DB2, u"SMALLINT", 0, 0, DB_MSSQL_DUMP, u"BIT", 0, 0},
    {DB_DB2, u"SMALLINT", 2, 0, DB_MSSQL_DUMP, u"INT", 0, 0},
    {DB_DB2, u"VARGRAPHIC", 20, 0, DB_MSSQL_DUMP, u"NVARCHAR", 20, 0},
    {DB_DB2, u"VARCHAR", 50, 0, DB_MSSQL_DUMP, u"VARCHAR", 50, 0},
};
} // namespace

// Runs each row through a real field. To live DB2 the precision is capped at 31 and the scale
// cannot exceed it: NUMERIC(38,10) becomes NUMERIC(31,10) and DECIMAL(38,35) becomes
// DECIMAL(31,31), while the DB2 script keeps NUMERIC(38,10). A length of -1 turns VARCHAR,
// NVARCHAR and VARBINARY into large objects. In the other direction a DB2 SMALLINT of length 0 or
// 1 becomes BIT in the SQL Server script and one of length 2 becomes INT.
TEST(CZxCoreConvertFieldTest, TranslatesEveryTypeByTheDestinationsTable)
{
    for (const CTypeCase& c : TYPE_CASES)
    {
        SCOPED_TRACE(Describe(c));
        // pSource points into this table, so the table is declared first and lives until the end
        // of the row.
        auto pTable = Tree::NewTable(c.nSource, u"T");
        CZxFieldInfo* pSource = Tree::AddField(*pTable, u"Col", c.pszType, c.nLength, c.nScale);

        std::unique_ptr<CZxFieldInfo> pResult(CZxCoreConvertField::Convert(pSource, c.nTarget));

        // A null result ends the whole test, since the checks below dereference it; the trace
        // names the row that did it.
        ASSERT_NE(pResult, nullptr);
        EXPECT_EQ(pResult->GetDBType(), c.nTarget);
        // The comparison is case-sensitive. Source types are matched in either case, as with
        // varchar and VARCHAR, but the result is in upper case, and a type that keeps its name is
        // raised too: sysname becomes SYSNAME and boolean becomes BOOLEAN.
        EXPECT_EQ(pResult->GetSQLType().ToUtf8(), CString(c.pszExpectedType).ToUtf8());
        // Some expected lengths are set by the rule and not taken from the source: BIT of length 0
        // becomes SMALLINT of length 1, and UNIQUEIDENTIFIER becomes VARCHAR of length 38. NTEXT
        // gives 2000000000 for live DB2 but 200000000 for the script, so the two destinations
        // cannot share one value.
        EXPECT_EQ(Tree::StoredLength(*pResult), c.nExpectedLength);
        EXPECT_EQ(pResult->GetSQLScale(), c.nExpectedScale);
    }
}

// A translated column keeps its identity, names, source type text, nullability and identity
// flag, so that index columns and key pairs still find it.
TEST(CZxCoreConvertFieldTest, TranslationKeepsTheColumnsIdentityAndSettings)
{
    // The four pairs cover both directions between the families, each to a live database and to a
    // script.
    for (const auto& [nSource, nTarget] : {std::pair{DB_MSSQL, DB_DB2}, std::pair{DB_MSSQL, DB_DB2_DUMP},
                                           std::pair{DB_DB2, DB_MSSQL}, std::pair{DB_DB2, DB_MSSQL_DUMP}})
    {
        SCOPED_TRACE(std::to_string(nSource) + " to " + std::to_string(nTarget));
        auto pTable = Tree::NewTable(nSource, u"T");
        // The column is NOT NULL by its own flag and the table has no primary key, so the 0
        // expected below cannot come from the key rule.
        CZxFieldInfo* pSource = Tree::AddField(*pTable, u"Counter", u"BIGINT", 8, 0, 0);
        // The source name differs from the name, so a conversion that mixed up the two would be
        // noticed.
        pSource->SetSrcName(u"counter_src");
        pSource->SetSrcTypeString(u"bigint identity");
        pSource->SetAutoIncrement(1);

        std::unique_ptr<CZxFieldInfo> pResult(CZxCoreConvertField::Convert(pSource, nTarget));

        EXPECT_EQ(pResult->GetID(), pSource->GetID());
        EXPECT_EQ(pResult->GetName().ToUtf8(), "Counter");
        EXPECT_EQ(pResult->GetSrcName().ToUtf8(), "counter_src");
        EXPECT_EQ(pResult->GetSrcTypeString().ToUtf8(), "bigint identity");
        EXPECT_EQ(pResult->GetNULLable(), 0);
        EXPECT_EQ(pResult->GetAutoIncrement(), 1);
        // The result is not linked to any table yet. Whoever adds it to a converted table has to
        // make that link.
        EXPECT_EQ(pResult->GetTable(), nullptr);
    }
}

// With the snake case setting the source presents OrderDate as order_date, and the converted
// column must answer with that same name.
TEST(CZxCoreConvertFieldTest, TheNameIsTakenAsTheSourcePresentsIt)
{
    auto pTable = Tree::NewTable(DB_MSSQL, u"T");
    CZxFieldInfo* pSource = Tree::AddField(*pTable, u"OrderDate", u"DATETIME");
    pSource->SetLowerCase(CZxObjectInfo::CASE_SNAKE);

    std::unique_ptr<CZxFieldInfo> pResult(CZxCoreConvertField::Convert(pSource, DB_DB2));

    EXPECT_EQ(pResult->GetName().ToUtf8(), "order_date");
}

// Columns of a selected primary key are NOT NULL in a live destination; a script keeps the
// source's flag, and a key that is not selected changes nothing.
TEST(CZxCoreConvertFieldTest, PrimaryKeyColumnsBecomeNotNullOnlyInLiveDestinations)
{
    // bKeySelected says whether the primary key is marked as selected, bExpectedNullable what the
    // key column's flag must be after conversion.
    struct CCase
    {
        DBTypes nSource;
        DBTypes nTarget;
        int bKeySelected;
        int bExpectedNullable;
    };
    // Only the first three rows expect 0: a selected key and a translation to a live DB2 or SQL
    // Server. The DB_MSSQL to DB_MSSQL_AZURE row stays at 1 although the key is selected, because
    // columns within the family are copied with their flag.
    const CCase cases[] = {
        {DB_MSSQL, DB_DB2, 1, 0},       {DB_MSSQL_AZURE, DB_DB2, 1, 0}, {DB_DB2, DB_MSSQL, 1, 0},
        {DB_MSSQL, DB_DB2_DUMP, 1, 1},  {DB_DB2, DB_MSSQL_DUMP, 1, 1},  {DB_MSSQL, DB_DB2, 0, 1},
        {DB_DB2, DB_MSSQL, 0, 1},       {DB_MSSQL, DB_MSSQL_DUMP, 1, 1}, {DB_MSSQL, DB_MSSQL_AZURE, 1, 1},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.nSource) + " to " + std::to_string(c.nTarget) + " selected " +
                     std::to_string(c.bKeySelected));
        auto pTable = Tree::NewTable(c.nSource, u"T");
        // Both columns start as nullable, so a 0 in a result can only have been set by the primary
        // key rule.
        CZxFieldInfo* pKeyColumn = Tree::AddField(*pTable, u"Id", u"INTEGER", 4, 0, 1);
        CZxFieldInfo* pOther = Tree::AddField(*pTable, u"Note", u"VARCHAR", 10, 0, 1);
        // The index has to be in place before the conversion, which learns from the source's table
        // whether the column belongs to a key. Its fields come first, as the index refers to them
        // by name.
        Tree::AddIndex(*pTable, u"PK_T", {u"Id"}, 1)->SetSelected(c.bKeySelected);

        std::unique_ptr<CZxFieldInfo> pKeyResult(CZxCoreConvertField::Convert(pKeyColumn, c.nTarget));
        std::unique_ptr<CZxFieldInfo> pOtherResult(CZxCoreConvertField::Convert(pOther, c.nTarget));

        EXPECT_EQ(pKeyResult->GetNULLable(), c.bExpectedNullable);
        // Note is not part of the key and must stay nullable in every row, which shows that the
        // rule works per column and not per table.
        EXPECT_EQ(pOtherResult->GetNULLable(), 1);
    }
}

// A default set on the source must reach the result, whether the column is translated, as between
// SQL Server and DB2, or copied, as from a live kind to its own script.
TEST(CZxCoreConvertFieldTest, TheDefaultTravelsInTheDestinationsForm)
{
    for (const auto& [nSource, nTarget] : {std::pair{DB_MSSQL, DB_DB2}, std::pair{DB_DB2, DB_MSSQL},
                                           std::pair{DB_DB2, DB_DB2_DUMP}, std::pair{DB_MSSQL, DB_MSSQL_DUMP}})
    {
        SCOPED_TRACE(std::to_string(nSource) + " to " + std::to_string(nTarget));
        auto pTable = Tree::NewTable(nSource, u"T");
        CZxFieldInfo* pSource = Tree::AddField(*pTable, u"Qty", u"SMALLINT", 2);
        pSource->SetDefault(u"7", CString());

        std::unique_ptr<CZxFieldInfo> pResult(CZxCoreConvertField::Convert(pSource, nTarget));

        // The check is fatal because the next line reads the text of the default, which must not
        // be done when there is none.
        ASSERT_FALSE(pResult->GetDefault()->IsNULL());
        EXPECT_EQ(CString(pResult->GetDefault()->GetWString()).ToUtf8(), "7");
    }
}

// A DB2 character column that holds bytes (FOR BIT DATA) becomes a binary column on SQL Server
// and in the DB2 script, which has no such mark: as text its bytes would pass through a code page.
TEST(CZxCoreConvertFieldTest, Db2BitDataColumnsStayBinary)
{
    // The length is normally kept, as in CHARACTER 16 to BINARY 16. LONG VARCHAR is the exception:
    // its 32700 is dropped and VARBINARY is expected with length 0.
    const struct
    {
        const char16_t* pszType;
        int nLength;
        DBTypes nTarget;
        const char16_t* pszExpectedType;
        int nExpectedLength;
    } cases[] = {
        {u"CHARACTER", 16, DB_MSSQL, u"BINARY", 16},
        {u"char", 16, DB_MSSQL_DUMP, u"BINARY", 16},
        {u"VARCHAR", 100, DB_MSSQL, u"VARBINARY", 100},
        {u"VARCHAR", 100, DB_MSSQL_DUMP, u"VARBINARY", 100},
        {u"LONG VARCHAR", 32700, DB_MSSQL, u"VARBINARY", 0},
        {u"CHARACTER", 16, DB_DB2_DUMP, u"BINARY", 16},
        {u"VARCHAR", 100, DB_DB2_DUMP, u"VARBINARY", 100},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CString(c.pszType).ToUtf8() + " to " + std::to_string(c.nTarget));
        auto pTable = Tree::NewTable(DB_DB2, u"T");
        // The bit data mark exists on the DB2 field class, not on the general one, so the field
        // has to be cast before it can be set.
        auto* pSource = dynamic_cast<CZxDB2FieldInfo*>(Tree::AddField(*pTable, u"Hash", c.pszType, c.nLength));
        ASSERT_NE(pSource, nullptr);
        // This mark alone decides the outcome. Without it a VARCHAR going to SQL Server stays
        // VARCHAR, as the rows of TYPE_CASES expect; with it the same type becomes VARBINARY.
        pSource->SetForBitData(1);

        std::unique_ptr<CZxFieldInfo> pResult(CZxCoreConvertField::Convert(pSource, c.nTarget));

        ASSERT_NE(pResult, nullptr);
        EXPECT_EQ(pResult->GetSQLType().ToUtf8(), CString(c.pszExpectedType).ToUtf8());
        EXPECT_EQ(Tree::StoredLength(*pResult), c.nExpectedLength);
        // The data type must agree with the type name. If it still said text, the values could be
        // handled as characters in spite of the binary column.
        EXPECT_EQ(pResult->GetDataType(), DT_BINARY);
    }
}

// Within the SQL Server family every property travels, the three type texts and the identity's
// seed and step included; the type name is not translated.
TEST(CZxCoreConvertFieldTest, TheSqlServerFamilyCopiesEveryProperty)
{
    // Live to script, live to live in both directions, and SQL Azure to script; each of these
    // copies instead of translating.
    for (const auto& [nSource, nTarget] : {std::pair{DB_MSSQL, DB_MSSQL_DUMP}, std::pair{DB_MSSQL_AZURE, DB_MSSQL},
                                           std::pair{DB_MSSQL, DB_MSSQL_AZURE},
                                           std::pair{DB_MSSQL_AZURE, DB_MSSQL_DUMP}})
    {
        SCOPED_TRACE(std::to_string(nSource) + " to " + std::to_string(nTarget));
        auto pTable = Tree::NewTable(nSource, u"T");
        // The type is written in lower case so that a translation would show: the result must
        // still say int. The cast gives access to the setters that only the SQL Server field class
        // has.
        auto* pSource = dynamic_cast<CZxMSSQLFieldInfo*>(Tree::AddField(*pTable, u"Id", u"int", 10, 0, 0));
        pSource->SetSrcTypeString(u"int identity");
        pSource->SetAutoIncrement(1);
        pSource->SetSQLTypeExtra(u"IDENTITY(100,5)");
        pSource->SetSQLTypeModifiers(u"SPARSE");
        pSource->SetSQLTypeValues(u"Latin1_General_CI_AS");
        // Seed and step are set as numbers besides the IDENTITY text, and both forms are checked
        // in the result, so each has to be copied in its own right.
        pSource->SetAutoIncrementStartValue(100);
        pSource->SetAutoIncrementStepValue(5);
        Tree::AddIndex(*pTable, u"PK_T", {u"Id"}, 1);

        std::unique_ptr<CZxFieldInfo> pResult(CZxCoreConvertField::Convert(pSource, nTarget));

        // The kind is checked fatally because the branch below depends on which class the result
        // has.
        ASSERT_EQ(pResult->GetDBType(), nTarget);
        EXPECT_EQ(pResult->GetSQLType().ToUtf8(), "int");
        EXPECT_EQ(pResult->GetSQLLength(), 10);
        EXPECT_EQ(pResult->GetSrcTypeString().ToUtf8(), "int identity");
        EXPECT_EQ(pResult->GetAutoIncrement(), 1);
        // The script column keeps the collation but does not give it back (no getter of its own).
        if (const auto* pDump = dynamic_cast<const CZxMSSQLDumpFieldInfo*>(pResult.get()))
        {
            EXPECT_EQ(pDump->GetSQLTypeExtra().ToUtf8(), "IDENTITY(100,5)");
            EXPECT_EQ(pDump->GetSQLTypeModifiers().ToUtf8(), "SPARSE");
            EXPECT_EQ(pDump->GetAutoIncrementStartValue(), 100);
            EXPECT_EQ(pDump->GetAutoIncrementStepValue(), 5);
        }
        else
        {
            // The cast is to a reference, so a result that is neither a script column nor a SQL
            // Server column throws std::bad_cast and fails the test instead of skipping the
            // checks.
            const auto& result = dynamic_cast<const CZxMSSQLFieldInfo&>(*pResult);
            EXPECT_EQ(result.GetSQLTypeValues().ToUtf8(), "Latin1_General_CI_AS");
            EXPECT_EQ(result.GetSQLTypeExtra().ToUtf8(), "IDENTITY(100,5)");
            EXPECT_EQ(result.GetSQLTypeModifiers().ToUtf8(), "SPARSE");
            EXPECT_EQ(result.GetAutoIncrementStartValue(), 100);
            EXPECT_EQ(result.GetAutoIncrementStepValue(), 5);
        }
    }
}

// The lower-case varchar must come back unchanged, unlike in a translation to another family,
// which gives upper-case names. Length, NOT NULL flag and ID are copied with it.
TEST(CZxCoreConvertFieldTest, DB2ToTheDB2ScriptCopiesTheTypeAsItIs)
{
    auto pTable = Tree::NewTable(DB_DB2, u"T");
    CZxFieldInfo* pSource = Tree::AddField(*pTable, u"Name", u"varchar", 64, 0, 0);

    std::unique_ptr<CZxFieldInfo> pResult(CZxCoreConvertField::Convert(pSource, DB_DB2_DUMP));

    EXPECT_EQ(pResult->GetDBType(), DB_DB2_DUMP);
    EXPECT_EQ(pResult->GetSQLType().ToUtf8(), "varchar");
    EXPECT_EQ(pResult->GetSQLLength(), 64);
    EXPECT_EQ(pResult->GetNULLable(), 0);
    EXPECT_EQ(pResult->GetID(), pSource->GetID());
}

// Even when nothing has to be converted, the caller gets an object of its own with the same ID and
// type text.
TEST(CZxCoreConvertFieldTest, AFieldOfTheTargetKindComesBackAsAClone)
{
    auto pTable = Tree::NewTable(DB_DB2, u"T");
    CZxFieldInfo* pSource = Tree::AddField(*pTable, u"Name", u"varchar", 64);

    std::unique_ptr<CZxFieldInfo> pResult(CZxCoreConvertField::Convert(pSource, DB_DB2));

    // If Convert handed back the source itself, pResult and the table would both delete the same
    // field.
    ASSERT_NE(pResult.get(), pSource);
    EXPECT_EQ(pResult->GetID(), pSource->GetID());
    EXPECT_EQ(pResult->GetSQLType().ToUtf8(), "varchar");
}

// A caller has to be ready for null. DB2 to SQL Azure has no field converter even though a whole
// database can go that way: the database conversion builds a SQL Server model, so its columns are
// of kind DB_MSSQL.
TEST(CZxCoreConvertFieldTest, PairsWithoutAConverterGiveNull)
{
    for (const auto& [nSource, nTarget] : {std::pair{DB_DB2, DB_MSSQL_AZURE}, std::pair{DB_MSSQL, DB_MYSQL},
                                           std::pair{DB_MSSQL_AZURE, DB_MSSQL_ODBC}})
    {
        auto pTable = Tree::NewTable(nSource, u"T");
        CZxFieldInfo* pSource = Tree::AddField(*pTable, u"A", u"INT");
        // The result is compared directly, without a unique_ptr, since null is expected and there
        // is nothing to free.
        EXPECT_EQ(CZxCoreConvertField::Convert(pSource, nTarget), nullptr) << nSource << " to " << nTarget;
    }
}

// The exception type alone would not show which error occurred, so the message text is compared
// too.
TEST(CZxCoreConvertFieldTest, ANullFieldThrowsTheNullPointerText)
{
    try
    {
        CZxCoreConvertField::Convert(nullptr, DB_DB2);
        FAIL() << "no exception";
    }
    catch (const CZxException& e)
    {
        EXPECT_EQ(e.GetErrMessage().ToUtf8(), "Memory error!!! NULL pointer.");
    }
    // ConvertMSSQLToDB2 can be called directly, without going through Convert, and so must reject
    // a null field itself.
    EXPECT_THROW(CZxCoreConvertField::ConvertMSSQLToDB2(nullptr), CZxException);
}
