/*
 * Checks the MySQL map where its rules differ by server version or by direction. The version given
 * to the constructor sets the longest VARCHAR, while the number of rows stays the same. The other
 * tests use a map without a version and look at how BIT is found and which date and time types are
 * offered for one another.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "typemap/CZxCoreFieldTypeMappingMySQL.h"
#include "TypeMapTestFields.h"

using ::testing::ElementsAre;

namespace
{
TEST(CZxCoreFieldTypeMappingMySQLTest, LongVarcharAfterVersion503ComparedByNumericParts)
{
    struct CCase
    {
        const char16_t* pszVersion;
        int nVarcharMax;
    };
    const CCase cases[] = {
        {u"", 255},
        {u"4.1.22", 255},
        {u"5.0.2", 255},
        {u"5.0.3", 255},
        {u"5.0.3-log", 255},
        {u"5.0.3.0", 255},
        {u"5.0.4", 15000},
        {u"5.0.10", 15000},  // above 5.0.3, though it sorts below as text
        {u"5.1", 15000},
        {u"10.1.2-MariaDB", 15000},
        {u"8.0.32-0ubuntu0.22.04.2", 15000},
        {u"MySQL 5.5", 15000},
        {u"unknown", 255},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(CString(c.pszVersion).ToUtf8());
        const CZxCoreFieldTypeMappingMySQL map(c.pszVersion);
        EXPECT_EQ(map.GetRows().size(), 38u);
        const _FIELDTYPESMAP* pVarchar = map.GetTypeFromMap(u"varchar");
        // The row is read below, so a missing one must end the test here.
        ASSERT_NE(pVarchar, nullptr);
        EXPECT_EQ(pVarchar->nDataType, DT_TEXT);
        EXPECT_EQ(pVarchar->nMaxLength, c.nVarcharMax);
    }
}

TEST(CZxCoreFieldTypeMappingMySQLTest, BitIsFoundAsBooleanFirst)
{
    const CZxCoreFieldTypeMappingMySQL map;
    const _FIELDTYPESMAP* pBit = map.GetTypeFromMap(u"Bit");
    ASSERT_NE(pBit, nullptr);
    EXPECT_EQ(pBit->nDataType, DT_BOOLEAN);
    // BOOL is never offered as a new type.
    EXPECT_THAT(TypeNames(map.LoadSafeMap(CString(u"BIT"))), ElementsAre("BIT"));
}

TEST(CZxCoreFieldTypeMappingMySQLTest, TimeNeverBecomesDateOrYear)
{
    // The rule has a direction: DATETIME may become YEAR or DATE, since it holds a date, but TIME
    // may not. In both lists the type asked for is left out, while its forms with a precision,
    // such as TIME(3), stay.
    const CZxCoreFieldTypeMappingMySQL map;
    EXPECT_THAT(TypeNames(map.LoadMap(CString(u"TIME"))),
                ElementsAre("DATETIME", "TIMESTAMP", "TIME(3)", "DATETIME(3)", "TIMESTAMP(3)", "TIME(6)", "DATETIME(6)",
                            "TIMESTAMP(6)"));
    EXPECT_THAT(TypeNames(map.LoadMap(CString(u"DATETIME"))),
                ElementsAre("YEAR", "DATE", "TIME", "TIMESTAMP", "TIME(3)", "DATETIME(3)", "TIMESTAMP(3)", "TIME(6)",
                            "DATETIME(6)", "TIMESTAMP(6)"));
}
} // namespace
