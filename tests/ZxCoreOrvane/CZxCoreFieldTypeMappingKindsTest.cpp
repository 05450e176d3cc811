/*
 * Runs the type maps of several database kinds through the same checks, with the expected
 * differences between kinds held in tables of cases. Each map comes from the factory through
 * MapOf, and the tests look at its rows, its lists, its name lookup and the way CreateType changes
 * a field. The field tests depend on order: a field is first loaded into the map, then edited or
 * given a type, and then inspected.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "typemap/CZxCoreFieldTypeMappingFactory.h"
#include "TypeMapTestFields.h"

using ::testing::ElementsAreArray;

// What every kind's map has in common, and where the kinds differ, one table per rule.
namespace
{
// Each call returns a map owned by the caller, so what one case loads or changes does not reach
// the next.
std::unique_ptr<CZxCoreFieldTypeMapping> MapOf(DBTypes nDBType)
{
    return CZxCoreFieldTypeMappingFactory::Create(nDBType, u"");
}

TEST(CZxCoreFieldTypeMappingKindsTest, RowsAndTypeNamesPerKind)
{
    struct CCase
    {
        DBTypes nDBType;
        std::size_t nRows;
        std::size_t nNames;  // without the separators
    };
    // Rows less names gives the number of separators: 39 - 33 = 6 for DB_MSSQL and 38 - 36 = 2 for
    // DB_MYSQL, while DB_DB2 and DB_ORACLE have none.
    const CCase cases[] = {
        {DB_MSSQL, 39, 33},  {DB_DB2, 19, 19},     {DB_ORACLE, 23, 23}, {DB_MYSQL, 38, 36},   {DB_ACCESS, 25, 21},
        {DB_FOXPRO, 18, 14}, {DB_POSTGRESQL, 60, 54}, {DB_SQLITE, 22, 18}, {DB_FIREBIRD, 15, 12},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.nDBType));
        const auto pMap = MapOf(c.nDBType);
        EXPECT_EQ(pMap->GetRows().size(), c.nRows);
        EXPECT_EQ(pMap->GetCompleteMap().size(), c.nNames);
        for (const _FIELDTYPESMAP* pRow : pMap->GetRows())
        {
            // The loop covers the separator rows too, so they also need a group between DT_BINARY
            // and DT_DATETIME.
            EXPECT_GE(pRow->nDataType, DT_BINARY);
            EXPECT_LE(pRow->nDataType, DT_DATETIME);
        }
    }
}

TEST(CZxCoreFieldTypeMappingKindsTest, ListsForATypeName)
{
    struct CCase
    {
        DBTypes nDBType;
        bool bSafe;
        const char16_t* pszType;
        std::vector<std::string> expected;
    };
    // Some types are offered only to themselves: BFILE is in its own safe list but not in the list
    // for RAW, and INTERVAL DAY TO SECOND is missing from the list for TIMESTAMP. An empty
    // expectation means that no type at all is offered.
    const CCase cases[] = {
        {DB_ORACLE, false, u"ROWID", {"CHAR", "NCHAR", "VARCHAR2", "NVARCHAR2", "LONG", "CLOB", "NCLOB"}},
        {DB_ORACLE, false, u"RAW", {"LONG RAW", "BLOB"}},
        {DB_ORACLE, false, u"TIMESTAMP", {"DATE", "TIMESTAMP WITH LOCAL TIME ZONE", "TIMESTAMP WITH TIME ZONE"}},
        {DB_ORACLE, true, u"INTERVAL DAY TO SECOND", {"INTERVAL DAY TO SECOND"}},
        {DB_ORACLE, true, u"BFILE", {"RAW", "LONG RAW", "BLOB", "BFILE"}},
        {DB_ACCESS, false, u"LONG", {"COUNTER", "BYTE", "SHORT", "INTEGER", "SINGLE", "DOUBLE", "CURRENCY"}},
        {DB_ACCESS, true, u"BLOB", {}},
        {DB_FOXPRO, true, u"N", {"B", "F", "N", "I", "Y"}},
        {DB_POSTGRESQL, true, u"integer",
         {"BIGINT", "INTEGER", "SMALLINT", "TINYINT", "NUMERIC", "REAL", "DOUBLE PRECISION", "MONEY", "SERIAL",
          "BIGSERIAL", "BOOLEAN"}},
        {DB_POSTGRESQL, false, u"DATE", {"ABSTIME", "TIMESTAMP", "TIME"}},
        {DB_POSTGRESQL, false, u"TEXT",
         {"CHAR", "VARCHAR", "BPCHAR", "CITEXT", "JSON", "JSONB", "CIDR", "INET", "MACADDR", "REFCURSOR", "BYTEA"}},
        {DB_SQLITE, false, u"INT", {"SMALLINT", "INTEGER", "FLOAT", "REAL", "NUMERIC"}},
        {DB_FIREBIRD, false, u"INT", {"SMALLINT", "BIGINT", "DECIMAL", "FLOAT", "NUMERIC"}},
        {DB_FIREBIRD, true, u"BLOB", {}},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.nDBType));
        SCOPED_TRACE(CString(c.pszType).ToUtf8());
        const auto pMap = MapOf(c.nDBType);
        const auto names = c.bSafe ? pMap->LoadSafeMap(CString(c.pszType)) : pMap->LoadMap(CString(c.pszType));
        EXPECT_THAT(TypeNames(names), ElementsAreArray(c.expected));
    }
}

TEST(CZxCoreFieldTypeMappingKindsTest, LookupTakesTheFirstRowOfAName)
{
    struct CCase
    {
        DBTypes nDBType;
        const char16_t* pszType;
        int nGroup;
    };
    // The names vary in case, as the lookup ignores it, and the quotes around UNKNOWN belong to
    // the name. BOOLEAN counts as a number in PostgreSQL, which matches its place in the safe list
    // for integer above.
    const CCase cases[] = {
        {DB_MYSQL, u"bit", DT_BOOLEAN},
        {DB_POSTGRESQL, u"Boolean", DT_NUMBER},
        {DB_POSTGRESQL, u"TEXT", DT_TEXT},
        {DB_POSTGRESQL, u"\"UNKNOWN\"", DT_TEXT},
        {DB_FOXPRO, u"l", DT_BOOLEAN},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(CString(c.pszType).ToUtf8());
        const _FIELDTYPESMAP* pRow = MapOf(c.nDBType)->GetTypeFromMap(c.pszType);
        ASSERT_NE(pRow, nullptr);
        EXPECT_EQ(pRow->nDataType, c.nGroup);
    }
}

TEST(CZxCoreFieldTypeMappingKindsTest, FoxProNeverOffersGeneralBlobLogicalOrMemo)
{
    auto pMap = MapOf(DB_FOXPRO);
    auto pField = MakeTypeMapField(u"N", DT_NUMBER, 10);
    // The full list for a number field also offers the text types C and V, which the safe list
    // drops. All four separators (18 rows less 14 names) stay in both lists, even where no type is
    // left between them, so the last three stand side by side.
    EXPECT_THAT(TypeNames(pMap->LoadMap(pField.get())),
                ElementsAreArray({"C", "V", "SEPARATOR", "B", "F", "N", "I", "Y", "SEPARATOR", "SEPARATOR", "SEPARATOR"}));
    EXPECT_THAT(TypeNames(pMap->LoadSafeMap(pField.get())),
                ElementsAreArray({"SEPARATOR", "B", "F", "N", "I", "Y", "SEPARATOR", "SEPARATOR", "SEPARATOR"}));
}

TEST(CZxCoreFieldTypeMappingKindsTest, CreateTypePerKind)
{
    // The field was auto-increment and NOT NULL when shown; since then its target was edited
    // to length 7, scale 2, no auto-increment and nullable.
    struct CCase
    {
        DBTypes nDBType;
        const char16_t* pszType;
        // When false, CreateType returns null and the field has to keep the edited values:
        // ORIGINAL, 7, 2, 0 and 1.
        bool bApplied;
        const char16_t* pszSQLType;
        int nLength;
        int nScale;
        int bAutoIncrement;
        int bNullable;
    };
    // The kinds differ in what they reset. SQL Server, SQLite and Firebird bring back
    // auto-increment and NOT NULL as first shown; Oracle's BLOB brings back only NOT NULL. MySQL's
    // INT, FoxPro and PostgreSQL's SERIAL set all four values to 0, and Access sets only the
    // length. An empty type name is refused by MySQL and Access but applied by PostgreSQL.
    const CCase cases[] = {
        {DB_MSSQL, u"BIGINT", true, u"BIGINT", -1, 0, 1, 0},
        {DB_SQLITE, u"INT", true, u"INT", -1, 0, 1, 0},
        {DB_FIREBIRD, u"SMALLINT", true, u"SMALLINT", -1, 0, 1, 0},
        {DB_ORACLE, u"BLOB", true, u"BLOB", -1, 0, 0, 0},
        {DB_ORACLE, u"NOSUCHTYPE", false, u"ORIGINAL", 7, 2, 0, 1},
        {DB_MYSQL, u"INT", true, u"INT", 0, 0, 0, 0},
        {DB_MYSQL, u"SET", true, u"SET", 7, 2, 0, 1},  // a type the map does not know is taken as it is
        {DB_MYSQL, u"", false, u"ORIGINAL", 7, 2, 0, 1},
        {DB_FOXPRO, u"I", true, u"I", 0, 0, 0, 0},
        {DB_POSTGRESQL, u"SERIAL", true, u"SERIAL", 0, 0, 0, 0},
        {DB_POSTGRESQL, u"", true, u"", 7, 2, 0, 1},
        {DB_ACCESS, u"COUNTER", true, u"COUNTER", 0, 2, 0, 1},
        {DB_ACCESS, u"NOSUCHTYPE", false, u"ORIGINAL", 7, 2, 0, 1},
        {DB_ACCESS, u"", false, u"ORIGINAL", 7, 2, 0, 1},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.nDBType));
        SCOPED_TRACE(CString(c.pszType).ToUtf8());
        auto pMap = MapOf(c.nDBType);
        auto pField = MakeTypeMapField(u"INT", DT_NUMBER, -1, 1);
        // Loading comes before the edits, so that the map sees the original state. If the edits
        // came first, a value brought back from the map could not be told from one left alone.
        pMap->LoadSafeMap(pField.get());
        pField->SetSQLType(u"ORIGINAL");
        pField->SetSQLLength(7);
        pField->SetSQLScale(2);
        pField->SetAutoIncrement(0);
        pField->SetNULLable(1);

        // A successful call returns the very field that was loaded, found by its ID, and not a
        // copy.
        EXPECT_EQ(pMap->CreateType(pField->GetID(), c.pszType), c.bApplied ? pField.get() : nullptr);
        EXPECT_EQ(pField->GetSQLType(), c.pszSQLType);
        EXPECT_EQ(pField->GetSQLLength(), c.nLength);
        EXPECT_EQ(pField->GetSQLScale(), c.nScale);
        EXPECT_EQ(pField->GetAutoIncrement(), c.bAutoIncrement);
        EXPECT_EQ(pField->GetNULLable(), c.bNullable);
    }
}

TEST(CZxCoreFieldTypeMappingKindsTest, AccessKeepsScaleAndGradeOnUpdateScale)
{
    auto pMap = MapOf(DB_ACCESS);
    auto pField = MakeTypeMapField(u"DOUBLE", DT_NUMBER, 20);
    pField->SetSQLScale(2);
    pMap->LoadSafeMap(pField.get());
    // UpdateScale and UpdateLength take no field, so the field has to be loaded and given its type
    // before they are called.
    ASSERT_NE(pMap->CreateType(pField->GetID(), u"DOUBLE"), nullptr);
    // The grade 42 is set by hand as a marker: if UpdateScale graded the field again, it would be
    // overwritten.
    pField->SetCorrect(42);

    pMap->UpdateScale(u"5");
    EXPECT_EQ(pField->GetSQLScale(), 2);
    EXPECT_EQ(pField->GetCorrect(), 42);

    // A typed-in length still applies and grades.
    pMap->UpdateLength(u"10");
    EXPECT_EQ(pField->GetSQLLength(), 10);
    // The field was made with length 20, so the typed-in 10 is shorter and replaces the marker
    // with the grade for a narrower type.
    EXPECT_EQ(pField->GetCorrect(), CZxCoreFieldTypeMapping::ZX_TYPE_NARROWER);
}
} // namespace
