/*
 * Checks the type lists of the MS SQL map: its rows, and the lists it gives for a type name and
 * for a field. LoadMap and LoadSafeMap are each called in two forms, by name and by field, and the
 * two forms follow different rules, so they are tested apart. A type name leads to the types of
 * its group or groups, while a field's list also takes in other groups that its values may go to.
 * TypeNames turns the rows into names, so that a test can compare them together with their order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "typemap/CZxCoreFieldTypeMappingMSSQL.h"
#include "TypeMapTestFields.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

namespace
{
TEST(CZxCoreFieldTypeMappingMSSQLTest, VarbinaryMaxIsLeftOutForSqlServer2000)
{
    struct CCase
    {
        const char16_t* pszVersion;
        // Rows count the separators too, while the names come from GetCompleteMap, which leaves
        // them out. That is why both numbers drop by one together, from 39 and 33 to 38 and 32.
        std::size_t nRows;
        std::size_t nNames;
    };
    const CCase cases[] = {
        {u"", 39, 33},
        {u"SQL Server 2019 (15.0.4153.1)", 39, 33},
        {u"Microsoft SQL Server 2000 - 8.00.2039", 38, 32},
        {u"8.00.2000", 38, 32},  // anywhere in the text
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(CString(c.pszVersion).ToUtf8());
        const CZxCoreFieldTypeMappingMSSQL map(c.pszVersion);
        EXPECT_EQ(map.GetRows().size(), c.nRows);
        const std::vector<std::string> names = TypeNames(map.GetCompleteMap());
        EXPECT_EQ(names.size(), c.nNames);
        // Ties the missing row to its type: the map must know VARBINARY(MAX) exactly when it has
        // all 39 rows.
        EXPECT_EQ(map.GetTypeFromMap(u"VARBINARY(MAX)") != nullptr, c.nRows == 39);
        // "VARCHAR(MAX)" stands in the text and in the binary group.
        EXPECT_EQ(std::count(names.begin(), names.end(), "VARCHAR(MAX)"), 2);
        EXPECT_THAT(names, Not(Contains("SEPARATOR")));
    }
}

TEST(CZxCoreFieldTypeMappingMSSQLTest, MapIsBuiltOnceWhateverVersionIsSetLater)
{
    // The map starts without a version, so it has the full 39 rows. Setting the 2000 version
    // afterwards must not bring it down to the 38 rows that the constructor gives for that text.
    CZxCoreFieldTypeMappingMSSQL map;
    map.SetDBMSVersion(u"Microsoft SQL Server 2000");
    EXPECT_EQ(map.GetRows().size(), 39u);
}

TEST(CZxCoreFieldTypeMappingMSSQLTest, ListsForATypeName)
{
    struct CCase
    {
        const char* pszWhat;
        // Chooses the call: true asks LoadSafeMap, false asks LoadMap.
        bool bSafe;
        const char16_t* pszType;
        std::vector<std::string> expected;
    };
    // The order within each list counts. By name, LoadMap leaves out the type asked for and
    // LoadSafeMap keeps it, as the INT pair shows with 10 and 11 names. For VARCHAR(MAX), which
    // has two rows, LoadMap joins 8 text types and 5 binary ones, while LoadSafeMap stays with the
    // text group.
    const CCase cases[] = {
        {"others of its group", false, u"INT",
         {"TINYINT", "SMALLINT", "BIGINT", "BIT", "FLOAT", "REAL", "DECIMAL", "NUMERIC", "SMALLMONEY", "MONEY"}},
        {"its group", true, u"int",
         {"TINYINT", "SMALLINT", "INT", "BIGINT", "BIT", "FLOAT", "REAL", "DECIMAL", "NUMERIC", "SMALLMONEY", "MONEY"}},
        {"both of its groups", false, u"VARCHAR(MAX)",
         {"UNIQUEIDENTIFIER", "CHAR", "NCHAR", "VARCHAR", "NVARCHAR", "NVARCHAR(MAX)", "NTEXT", "TEXT", "BINARY",
          "VARBINARY", "VARBINARY(MAX)", "SQL_VARIANT", "IMAGE"}},
        {"the first of its groups", true, u"VARCHAR(MAX)",
         {"UNIQUEIDENTIFIER", "CHAR", "NCHAR", "VARCHAR", "VARCHAR(MAX)", "NVARCHAR", "NVARCHAR(MAX)", "NTEXT", "TEXT"}},
        {"no older date types from DATETIME", false, u"DATETIME", {"DATE", "TIME", "DATETIME2", "DATETIME2(3)"}},
        {"no IMAGE from SQL_VARIANT", false, u"SQL_VARIANT",
         {"BINARY", "VARBINARY", "VARBINARY(MAX)", "VARCHAR(MAX)"}},
        {"nothing from GEOMETRY", true, u"GEOMETRY", {}},
        {"nothing for an unknown type", false, u"NOSUCHTYPE", {}},
        {"nothing for an unknown type", true, u"NOSUCHTYPE", {}},
    };
    const CZxCoreFieldTypeMappingMSSQL map;
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        const auto names = c.bSafe ? map.LoadSafeMap(CString(c.pszType)) : map.LoadMap(CString(c.pszType));
        EXPECT_THAT(TypeNames(names), ElementsAreArray(c.expected));
    }
}

TEST(CZxCoreFieldTypeMappingMSSQLTest, ListsForAFieldFollowItsGroup)
{
    CZxCoreFieldTypeMappingMSSQL map;

    // The field reports the binary group, yet its list is empty: the type name GEOMETRY decides
    // here, not the group.
    auto pGeometry = MakeTypeMapField(u"GEOMETRY", DT_BINARY);
    EXPECT_THAT(map.LoadMap(pGeometry.get()), IsEmpty());

    // Unlike the list by name, a field's list keeps the field's own type, so IMAGE appears in it.
    auto pImage = MakeTypeMapField(u"IMAGE", DT_BINARY);
    EXPECT_THAT(TypeNames(map.LoadMap(pImage.get())),
                ElementsAre("BINARY", "VARBINARY", "VARBINARY(MAX)", "SQL_VARIANT", "IMAGE", "VARCHAR(MAX)"));

    // A number never becomes a date-time; separators stay as dividers.
    auto pInt = MakeTypeMapField(u"INT", DT_NUMBER);
    // The 31 entries are 26 types and 5 separators, so code that walks this list must expect rows
    // that are not types.
    const std::vector<std::string> numberNames = TypeNames(map.LoadMap(pInt.get()));
    EXPECT_EQ(numberNames.size(), 31u);
    EXPECT_THAT(numberNames, Not(Contains("DATETIME")));
    EXPECT_EQ(std::count(numberNames.begin(), numberNames.end(), "SEPARATOR"), 5);
    EXPECT_THAT(TypeNames(map.LoadSafeMap(pInt.get())),
                ElementsAre("TINYINT", "SMALLINT", "INT", "BIGINT", "BIT", "SEPARATOR", "FLOAT", "REAL", "SEPARATOR",
                            "DECIMAL", "NUMERIC", "SEPARATOR", "SMALLMONEY", "MONEY", "SEPARATOR"));

    // A date-time never becomes a number, and DATETIME not one of the older date types.
    auto pDateTime = MakeTypeMapField(u"DATETIME", DT_DATETIME);
    // The INT check stands for the number group, and TIMESTAMP for the older date types.
    const std::vector<std::string> dateNames = TypeNames(map.LoadMap(pDateTime.get()));
    EXPECT_EQ(dateNames.size(), 22u);
    EXPECT_THAT(dateNames, Not(Contains("INT")));
    EXPECT_THAT(dateNames, Not(Contains("TIMESTAMP")));
    EXPECT_THAT(dateNames, Contains("UNIQUEIDENTIFIER"));

    // Text may become anything.
    auto pText = MakeTypeMapField(u"VARCHAR", DT_TEXT, 10);
    EXPECT_EQ(map.LoadMap(pText.get()).size(), 39u);
}
} // namespace
