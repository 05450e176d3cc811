/*
 * Checks the DB2 type map: its rows, the target types it lists for a type name or a field, and the
 * grade a chosen type receives. Lists are compared in order, so moving a row in the map can fail a
 * test as surely as removing one. Grading works through the field: the map is shown the field,
 * gives it the chosen type, and leaves the grade on it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "typemap/CZxCoreFieldTypeMappingDB2.h"
#include "TypeMapTestFields.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace
{
TEST(CZxCoreFieldTypeMappingDB2Test, HasNineteenRowsWithVarcharInTwoGroups)
{
    const CZxCoreFieldTypeMappingDB2 map;
    EXPECT_EQ(map.GetRows().size(), 19u);
    EXPECT_THAT(TypeNames(map.GetCompleteMap()),
                ElementsAre("CHAR", "VARCHAR", "GRAPHIC", "VARGRAPHIC", "SMALLINT", "INTEGER", "REAL", "FLOAT",
                            "DECFLOAT", "DOUBLE", "DECIMAL", "NUMERIC", "BIGINT", "DATE", "TIME", "TIMESTAMP", "BLOB",
                            "CLOB", "VARCHAR"));
    // The lookup ignores case and has to find the VARCHAR of the text group, not the second one
    // that closes the list after BLOB and CLOB.
    const _FIELDTYPESMAP* pVarchar = map.GetTypeFromMap(u"varchar");
    ASSERT_NE(pVarchar, nullptr);
    EXPECT_EQ(pVarchar->nDataType, DT_TEXT);
}

TEST(CZxCoreFieldTypeMappingDB2Test, ListsForATypeName)
{
    struct CCase
    {
        const char* pszWhat;
        bool bSafe;
        const char16_t* pszType;
        std::vector<std::string> expected;
    };
    // LoadMap leaves out the type asked for, so INTEGER is missing from its own list, while
    // LoadSafeMap keeps it, as with VARCHAR.
    const CCase cases[] = {
        {"others of its group", false, u"INTEGER",
         {"SMALLINT", "REAL", "FLOAT", "DECFLOAT", "DOUBLE", "DECIMAL", "NUMERIC", "BIGINT"}},
        {"its group", true, u"Varchar", {"CHAR", "VARCHAR", "GRAPHIC", "VARGRAPHIC"}},
        {"never CLOB", true, u"BLOB", {"BLOB", "VARCHAR"}},
        {"nothing from a time", false, u"TIME", {}},
        {"nothing from a date", false, u"DATE", {}},
        {"nothing from a timestamp", true, u"TIMESTAMP", {}},
    };
    const CZxCoreFieldTypeMappingDB2 map;
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        const auto names = c.bSafe ? map.LoadSafeMap(CString(c.pszType)) : map.LoadMap(CString(c.pszType));
        EXPECT_THAT(TypeNames(names), ElementsAreArray(c.expected));
    }
}

TEST(CZxCoreFieldTypeMappingDB2Test, ListsForAField)
{
    CZxCoreFieldTypeMappingDB2 map;
    // IMAGE is not a type name of this map; the field is given as DT_BINARY and gets BLOB and the
    // second VARCHAR.
    auto pImage = MakeTypeMapField(u"IMAGE", DT_BINARY);
    EXPECT_THAT(TypeNames(map.LoadMap(pImage.get())), ElementsAre("BLOB", "VARCHAR"));
    auto pTimestamp = MakeTypeMapField(u"TIMESTAMP", DT_DATETIME);
    EXPECT_THAT(map.LoadMap(pTimestamp.get()), IsEmpty());
}

TEST(CZxCoreFieldTypeMappingDB2Test, GradesAnAutoIncrementInteger)
{
    struct CCase
    {
        const char16_t* pszType;
        ZxTypeErrors nExpected;
        int nLength;  // the field's length after the choice, from 4
    };
    // From an auto-increment INTEGER, BIGINT is correct, SMALLINT is graded as narrower, and
    // DOUBLE and REAL as losing the auto-increment.
    const CCase cases[] = {
        {u"SMALLINT", CZxCoreFieldTypeMapping::ZX_TYPE_NARROWER, 4},
        {u"BIGINT", ZX_CORRECT, 4},
        {u"DOUBLE", CZxCoreFieldTypeMapping::ZX_TYPE_AUTOINCREMENT_LOST, 4},
        {u"REAL", CZxCoreFieldTypeMapping::ZX_TYPE_AUTOINCREMENT_LOST, -1},  // takes no length
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(CString(c.pszType).ToUtf8());
        CZxCoreFieldTypeMappingDB2 map;
        auto pField = MakeTypeMapField(u"INTEGER", DT_NUMBER, -1, 1);
        pField->SetSQLLength(4);
        // The field has to be loaded before CreateType can find it by its ID, and its grade is
        // read once GetErrors has run.
        map.LoadSafeMap(pField.get());
        ASSERT_EQ(map.CreateType(pField->GetID(), c.pszType), pField.get());
        map.GetErrors();
        EXPECT_EQ(pField->GetCorrect(), c.nExpected);
        EXPECT_EQ(pField->GetSQLLength(), c.nLength);
    }
}
} // namespace

