/*
 * Checks how a type map applies a chosen type to a field and grades the change, and how the
 * factory picks a map for a database kind. Showing a field stores a snapshot of its first state
 * under its ID, CreateType makes that snapshot the current one and changes the field, and
 * GetErrors or UpdateLength writes a grade into the field. Grades compare with the snapshot and
 * not with the previous choice, so the tests often change a field after showing it to tell the two
 * apart. Most of them use the MS SQL map through a shared fixture, and the factory tests build
 * maps of the other kinds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "typemap/CZxCoreFieldTypeMapping.h"
#include "typemap/CZxCoreFieldTypeMappingFactory.h"
#include "typemap/CZxCoreFieldTypeMappingAccessDAO.h"
#include "typemap/CZxCoreFieldTypeMappingDB2.h"
#include "typemap/CZxCoreFieldTypeMappingFirebird.h"
#include "typemap/CZxCoreFieldTypeMappingFoxPro.h"
#include "typemap/CZxCoreFieldTypeMappingMSSQL.h"
#include "typemap/CZxCoreFieldTypeMappingMySQL.h"
#include "typemap/CZxCoreFieldTypeMappingOracle.h"
#include "typemap/CZxCoreFieldTypeMappingPostgreSQL.h"
#include "typemap/CZxCoreFieldTypeMappingSQLite.h"
#include "TypeMapTestFields.h"

using ::testing::IsEmpty;

namespace
{
using Map = CZxCoreFieldTypeMapping;

// The editor's road on an MS SQL destination: show a field, then pick types for it.
class CZxCoreFieldTypeMappingTest : public ::testing::Test
{
protected:
    // Takes ownership of the field, which destroys the one shown before. LoadSafeMap is called for
    // its side effect, the snapshot that CreateType needs later, so the list it returns is
    // dropped.
    void Show(std::unique_ptr<CTestFieldInfo> pField)
    {
        m_pField = std::move(pField);
        m_Map.LoadSafeMap(m_pField.get());
    }

    // Picks a type; nReportedGroup is the group the backend's field reports for it.
    ZxTypeErrors Choose(const char16_t* pszType, DataTypes nReportedGroup)
    {
        // The order matters: CreateType selects the snapshot and sets the type, the reported group
        // is set next, and only then can GetErrors grade the field by type and group. The grade
        // comes back through the field's GetCorrect.
        EXPECT_EQ(m_Map.CreateType(m_pField->GetID(), pszType), m_pField.get());
        m_pField->SetDataType(nReportedGroup);
        m_Map.GetErrors();
        return m_pField->GetCorrect();
    }

    CZxCoreFieldTypeMappingMSSQL m_Map;
    std::unique_ptr<CTestFieldInfo> m_pField;
};

TEST_F(CZxCoreFieldTypeMappingTest, GradesChangesOfAnAutoIncrementIntAgainstItsFirstState)
{
    // Each case names the type picked, the group then reported, the expected grade, and the
    // auto-increment flag left on the field.
    struct CCase
    {
        const char16_t* pszType;
        DataTypes nReportedGroup;
        ZxTypeErrors nExpected;
        int bAutoIncrementAfter;
    };
    // INT is the first state throughout. Thus SMALLINT is narrower and BIGINT is correct, and the
    // last case, back to int in lower case, is correct again after all the changes in between.
    // Losing auto-increment is not an error for VARCHAR, but it is for FLOAT, REAL and DATETIME.
    const CCase cases[] = {
        {u"SMALLINT", DT_NUMBER, Map::ZX_TYPE_NARROWER, 1},
        {u"BIGINT", DT_NUMBER, ZX_CORRECT, 1},
        {u"FLOAT", DT_NUMBER, Map::ZX_TYPE_AUTOINCREMENT_LOST, 0},  // wider, but no auto-increment
        {u"REAL", DT_NUMBER, Map::ZX_TYPE_AUTOINCREMENT_LOST, 0},   // same rank
        {u"DECIMAL", DT_NUMBER, ZX_CORRECT, 1},
        {u"VARCHAR", DT_TEXT, ZX_CORRECT, 0},                       // has no rank among numbers
        {u"BIT", DT_BOOLEAN, Map::ZX_TYPE_GROUP_CHANGED, 1},
        {u"DATETIME", DT_DATETIME, Map::ZX_TYPE_GROUP_CHANGED_AUTOINCREMENT_LOST, 0},
        {u"int", DT_NUMBER, ZX_CORRECT, 1},
    };
    // One field for all cases, as the user picks one type after another: each grading must
    // still compare with the field as it was first shown.
    Show(MakeTypeMapField(u"INT", DT_NUMBER, -1, 1));
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(CString(c.pszType).ToUtf8());
        EXPECT_EQ(Choose(c.pszType, c.nReportedGroup), c.nExpected);
        // The flag must come from the snapshot: REAL leaves it at 0, and DECIMAL, picked next, has
        // to bring it back to 1.
        EXPECT_EQ(m_pField->GetAutoIncrement(), c.bAutoIncrementAfter);
        EXPECT_EQ(m_pField->GetNULLable(), 0);
    }
}

TEST_F(CZxCoreFieldTypeMappingTest, GradesTypedInLengths)
{
    // A case goes from one type, group and length to another type and group, and then a length is
    // typed in as text.
    struct CCase
    {
        const char16_t* pszFrom;
        DataTypes nFromGroup;
        int nFromLength;
        const char16_t* pszTo;
        DataTypes nToGroup;
        const char16_t* pszTypedLength;
        int nExpectedLength;
        ZxTypeErrors nExpected;
    };
    // The number is read from the front of the text: " 99 chars" gives 99 and "many" gives 0. A
    // length below the first one is too short, so 50 against 100 is narrower, while 100 against
    // 100 is correct. If the group changes as well, the short length is reported in a combined
    // grade, as for DECIMAL with 10 against 100.
    const CCase cases[] = {
        {u"VARCHAR", DT_TEXT, 100, u"NVARCHAR", DT_TEXT, u"50", 50, Map::ZX_TYPE_NARROWER},
        {u"VARCHAR", DT_TEXT, 100, u"NVARCHAR", DT_TEXT, u"100", 100, ZX_CORRECT},
        {u"VARCHAR", DT_TEXT, 100, u"CHAR", DT_TEXT, u" 99 chars", 99, Map::ZX_TYPE_NARROWER},
        {u"VARCHAR", DT_TEXT, 100, u"NVARCHAR", DT_TEXT, u"many", 0, Map::ZX_TYPE_NARROWER},
        // A type without a length keeps none, whatever is typed.
        {u"VARCHAR", DT_TEXT, 100, u"TEXT", DT_TEXT, u"10", -1, ZX_CORRECT},
        {u"VARCHAR", DT_TEXT, 100, u"DECIMAL", DT_NUMBER, u"10", 10, Map::ZX_TYPE_GROUP_CHANGED_SHORTER},
        {u"VARCHAR", DT_TEXT, 100, u"DECIMAL", DT_NUMBER, u"200", 200, Map::ZX_TYPE_GROUP_CHANGED},
        // An open-ended type is also too short below the length it proposes.
        {u"DECIMAL", DT_NUMBER, 5, u"DECIMAL", DT_NUMBER, u"10", 10, Map::ZX_TYPE_NARROWER},
        {u"DECIMAL", DT_NUMBER, 5, u"DECIMAL", DT_NUMBER, u"18", 18, ZX_CORRECT},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(CString(c.pszTo).ToUtf8() + "(" + CString(c.pszTypedLength).ToUtf8() + ")");
        Show(MakeTypeMapField(c.pszFrom, c.nFromGroup, c.nFromLength));
        // The grade returned here is dropped, because it belongs to the length before typing.
        // UpdateLength grades the field again by itself, so no call to GetErrors follows it.
        Choose(c.pszTo, c.nToGroup);
        m_Map.UpdateLength(c.pszTypedLength);
        EXPECT_EQ(m_pField->GetSQLLength(), c.nExpectedLength);
        EXPECT_EQ(m_pField->GetCorrect(), c.nExpected);
    }
}

TEST_F(CZxCoreFieldTypeMappingTest, CreateTypeSetsLengthScaleAutoIncrementAndNullable)
{
    struct CCase
    {
        const char16_t* pszType;
        int nLength;
        int nScale;
        int bAutoIncrement;
    };
    // The length 7 and scale 2 come from the field as it is now, while auto-increment comes from
    // the snapshot, where it was 1.
    const CCase cases[] = {
        {u"BIGINT", -1, 0, 1},  // takes no length: length and scale cleared
        {u"NUMERIC", 7, 2, 1},  // takes a length: length and scale kept
        {u"FLOAT", 7, 2, 0},    // cannot be auto-increment
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(CString(c.pszType).ToUtf8());
        Show(MakeTypeMapField(u"INT", DT_NUMBER, -1, 1));
        // These values are set after Show, so the snapshot does not have them. Auto-increment 0
        // and nullable 1 are the opposite of the first state, which shows whether CreateType
        // restores the flags from the snapshot.
        m_pField->SetSQLLength(7);
        m_pField->SetSQLScale(2);
        m_pField->SetAutoIncrement(0);
        m_pField->SetNULLable(1);

        EXPECT_EQ(m_Map.CreateType(m_pField->GetID(), c.pszType), m_pField.get());
        EXPECT_EQ(m_pField->GetSQLType(), c.pszType);
        EXPECT_EQ(m_pField->GetSQLLength(), c.nLength);
        EXPECT_EQ(m_pField->GetSQLScale(), c.nScale);
        EXPECT_EQ(m_pField->GetAutoIncrement(), c.bAutoIncrement);
        EXPECT_EQ(m_pField->GetNULLable(), 0);  // from the first state
    }
}

TEST_F(CZxCoreFieldTypeMappingTest, CreateTypeWithoutSnapshotOrKnownTypeChangesNothing)
{
    // Starts from an accepted change that is graded as narrower, so that both the type and the
    // current snapshot have something to lose when a later call fails.
    Show(MakeTypeMapField(u"INT", DT_NUMBER, -1, 1));
    Choose(u"SMALLINT", DT_NUMBER);
    ASSERT_EQ(m_pField->GetCorrect(), Map::ZX_TYPE_NARROWER);

    const CString strID = m_pField->GetID();
    struct CCase
    {
        const char* pszWhat;
        CString strID;
        const char16_t* pszType;
    };
    // Each case breaks one argument and leaves the other one usable. CreateType must answer null
    // and leave the field at SMALLINT with its auto-increment on.
    const CCase cases[] = {
        {"empty ID", CString(), u"BIGINT"},
        {"empty type", strID, u""},
        {"unknown ID", CString(u"{00000000-0000-0000-0000-000000000000}"), u"BIGINT"},
        {"unknown type", strID, u"NOSUCHTYPE"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        EXPECT_EQ(m_Map.CreateType(c.strID, c.pszType), nullptr);
        EXPECT_EQ(m_pField->GetSQLType(), u"SMALLINT");
        EXPECT_EQ(m_pField->GetAutoIncrement(), 1);
        // The snapshot chosen before still grades the field.
        m_Map.GetErrors();
        EXPECT_EQ(m_pField->GetCorrect(), Map::ZX_TYPE_NARROWER);
    }
}

TEST(CZxCoreFieldTypeMappingLifeTest, NothingIsAppliedOrGradedBeforeAFieldIsShown)
{
    CZxCoreFieldTypeMappingMSSQL map;
    CTestFieldInfo field;
    // A mark set by hand: if any of the calls below graded this field, the 5 would be gone at the
    // end.
    field.SetCorrect(5);
    // The field has an ID, but the map has no snapshot for it, so there is nothing to apply the
    // type to.
    EXPECT_EQ(map.CreateType(field.GetID(), u"INT"), nullptr);
    map.GetErrors();
    map.UpdateLength(u"10");
    map.UpdateScale(u"2");
    // The cast names the form that takes a field. A null field gives an empty list.
    EXPECT_THAT(map.LoadMap(static_cast<CZxFieldInfo*>(nullptr)), IsEmpty());
    EXPECT_THAT(map.LoadSafeMap(static_cast<CZxFieldInfo*>(nullptr)), IsEmpty());
    EXPECT_EQ(field.GetCorrect(), 5);
}

// A length typed for a field whose type was never chosen, after another field's was, is applied
// to that field and graded against its own first state, never the other field's.
TEST(CZxCoreFieldTypeMappingLifeTest, EditFieldGradesAFieldAgainstItsOwnSnapshot)
{
    CZxCoreFieldTypeMappingMSSQL map;
    const auto pWide = MakeTypeMapField(u"VARCHAR", DT_TEXT, 100);
    const auto pNarrow = MakeTypeMapField(u"VARCHAR", DT_TEXT, 10);
    // Stores the snapshots directly, without loading a list first.
    map.SetOriginalFieldInfo(pWide.get());
    map.SetOriginalFieldInfo(pNarrow.get());
    // Makes the narrow field the current one, so that EditField has to switch away from it.
    ASSERT_NE(map.CreateType(pNarrow->GetID(), u"NVARCHAR"), nullptr);

    map.EditField(pWide.get());
    // Shows which snapshot is used: 50 is narrower than the wide field's 100, but against the
    // narrow field's 10 it would be correct.
    map.UpdateLength(u"50");
    EXPECT_EQ(pWide->GetSQLLength(), 50);
    EXPECT_EQ(pWide->GetCorrect(), CZxCoreFieldTypeMapping::ZX_TYPE_NARROWER);
    // The field chosen earlier must keep its length, since the typed value belongs to the field
    // being edited.
    EXPECT_EQ(pNarrow->GetSQLLength(), 10);
    map.UpdateLength(u"100");
    EXPECT_EQ(pWide->GetCorrect(), ZX_CORRECT);
}

TEST_F(CZxCoreFieldTypeMappingTest, SnapshotIsTakenOncePerFieldID)
{
    // The first state is INT, which the second showing below must not replace.
    Show(MakeTypeMapField(u"INT", DT_NUMBER, -1, 1));
    // The field changes and is shown again (its ID in another case): the first state stays.
    m_pField->SetTypeName(u"SMALLINT");
    m_pField->SetID(m_pField->GetID().MakeLower());
    m_Map.LoadMap(m_pField.get());

    // If the second showing had replaced the snapshot, SMALLINT would be compared with SMALLINT
    // and graded correct.
    EXPECT_EQ(Choose(u"SMALLINT", DT_NUMBER), Map::ZX_TYPE_NARROWER);
    EXPECT_EQ(m_Map.GetObjID(), m_pField->GetID());
    // One snapshot only: once it is deleted, none is left for the field.
    m_Map.DeleteType(m_pField->GetID());
    EXPECT_EQ(m_Map.CreateType(m_pField->GetID(), u"BIGINT"), nullptr);
}

TEST_F(CZxCoreFieldTypeMappingTest, DeleteTypeForgetsTheCurrentSnapshot)
{
    Show(MakeTypeMapField(u"INT", DT_NUMBER, -1, 1));
    Choose(u"SMALLINT", DT_NUMBER);
    // Deleting an unknown ID must leave the current snapshot in place, so GetErrors still grades
    // the field as narrower.
    m_Map.DeleteType(u"{no such field}");
    m_Map.GetErrors();
    ASSERT_EQ(m_pField->GetCorrect(), Map::ZX_TYPE_NARROWER);

    CString strID = m_pField->GetID();
    // The ID is passed in lower case, because snapshots are found without regard to case.
    m_Map.DeleteType(strID.MakeLower());
    // Resets the grade by hand, so that any grading by the calls below would show as a change.
    m_pField->SetCorrect(ZX_CORRECT);
    m_Map.GetErrors();
    m_Map.UpdateLength(u"5");
    m_Map.UpdateScale(u"5");
    EXPECT_EQ(m_pField->GetCorrect(), ZX_CORRECT);
    // The typed 5 must not reach the field, as no current snapshot ties the map to it any more.
    EXPECT_EQ(m_pField->GetSQLLength(), -1);
    EXPECT_EQ(m_Map.CreateType(m_pField->GetID(), u"TINYINT"), nullptr);

    // Shown again, the field's present state is its new first state.
    m_pField->SetTypeName(u"BIGINT");
    m_Map.LoadSafeMap(m_pField.get());
    // INT is narrower than the new first state BIGINT. Against the deleted snapshot, which was
    // INT, it would have been correct.
    EXPECT_EQ(Choose(u"INT", DT_NUMBER), Map::ZX_TYPE_NARROWER);
}

TEST_F(CZxCoreFieldTypeMappingTest, UpdateScaleChangesOnlyAFieldWithAScale)
{
    // NUMERIC takes a length, so the scale of 2 survives the change of type and there is a scale
    // for UpdateScale to replace.
    Show(MakeTypeMapField(u"DECIMAL", DT_NUMBER, 10));
    m_pField->SetSQLScale(2);
    Choose(u"NUMERIC", DT_NUMBER);
    m_Map.UpdateScale(u"4");
    EXPECT_EQ(m_pField->GetSQLScale(), 4);

    m_pField->SetSQLScale(0);  // no scale now
    m_Map.UpdateScale(u"3");
    EXPECT_EQ(m_pField->GetSQLScale(), 0);
}

TEST_F(CZxCoreFieldTypeMappingTest, GetTypeFromMapIgnoresCase)
{
    struct CCase
    {
        const char16_t* pszName;
        int nGroup;  // 0: no row
        int nRank;
    };
    // VARCHAR(MAX) has two rows, and the lookup returns the first, so the text group and its rank
    // are expected. An empty name finds nothing, like an unknown one.
    const CCase cases[] = {
        {u"varchar(max)", DT_TEXT, 2},  // the text row, not the binary one
        {u"Int", DT_NUMBER, 4},
        {u"datetime2(3)", DT_DATETIME, 8},
        {u"nosuchtype", 0, 0},
        {u"", 0, 0},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(CString(c.pszName).ToUtf8());
        const _FIELDTYPESMAP* pRow = m_Map.GetTypeFromMap(c.pszName);
        ASSERT_EQ(pRow != nullptr, c.nGroup != 0);
        // The cases without a row get past the assertion above with a null pointer, so the row is
        // read only when there is one.
        if (pRow)
        {
            EXPECT_EQ(pRow->nDataType, c.nGroup);
            EXPECT_EQ(pRow->nSizeRank, c.nRank);
        }
    }
}

TEST(CZxCoreFieldTypeMappingFactoryTest, BuildsTheMapOfTheDestinationKind)
{
    struct CCase
    {
        DBTypes nDBType;
        // A pointer, because type_info objects cannot be copied; the types themselves are compared
        // through it.
        const std::type_info* pType;  // null: no map
    };
    // Direct, dump and PHP kinds of one database share a map, and InterBase shares the one of
    // Firebird. Excel, the unknown kind and the two bare numbers must give null, so callers have
    // to check the result.
    const CCase cases[] = {
        {DB_MYSQL, &typeid(CZxCoreFieldTypeMappingMySQL)},
        {DB_MYSQL_DUMP, &typeid(CZxCoreFieldTypeMappingMySQL)},
        {DB_MYSQL_PHP, &typeid(CZxCoreFieldTypeMappingMySQL)},
        {DB_ACCESS, &typeid(CZxCoreFieldTypeMappingAccessDAO)},
        {DB_POSTGRESQL, &typeid(CZxCoreFieldTypeMappingPostgreSQL)},
        {DB_POSTGRESQL_DUMP, &typeid(CZxCoreFieldTypeMappingPostgreSQL)},
        {DB_POSTGRESQL_PHP, &typeid(CZxCoreFieldTypeMappingPostgreSQL)},
        {DB_MSSQL, &typeid(CZxCoreFieldTypeMappingMSSQL)},
        {DB_MSSQL_DUMP, &typeid(CZxCoreFieldTypeMappingMSSQL)},
        {DB_MSSQL_AZURE, &typeid(CZxCoreFieldTypeMappingMSSQL)},
        {DB_MSSQL_ODBC, &typeid(CZxCoreFieldTypeMappingMSSQL)},
        {DB_FOXPRO, &typeid(CZxCoreFieldTypeMappingFoxPro)},
        {DB_FOXPRO_DUMP, &typeid(CZxCoreFieldTypeMappingFoxPro)},
        {DB_SQLITE, &typeid(CZxCoreFieldTypeMappingSQLite)},
        {DB_FIREBIRD, &typeid(CZxCoreFieldTypeMappingFirebird)},
        {DB_FIREBIRD_DUMP, &typeid(CZxCoreFieldTypeMappingFirebird)},
        {DB_INTERBASE, &typeid(CZxCoreFieldTypeMappingFirebird)},
        {DB_ORACLE, &typeid(CZxCoreFieldTypeMappingOracle)},
        {DB_ORACLE_DUMP, &typeid(CZxCoreFieldTypeMappingOracle)},
        {DB_DB2, &typeid(CZxCoreFieldTypeMappingDB2)},
        {DB_DB2_DUMP, &typeid(CZxCoreFieldTypeMappingDB2)},
        {DB_EXCEL, nullptr},
        {static_cast<DBTypes>(22), nullptr},
        {DB_UNKNOWN, nullptr},
        {static_cast<DBTypes>(24), nullptr},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.nDBType));
        const std::unique_ptr<CZxCoreFieldTypeMapping> pMap = CZxCoreFieldTypeMappingFactory::Create(c.nDBType, u"");
        ASSERT_EQ(pMap != nullptr, c.pType != nullptr);
        if (pMap)
        {
            // Gives the class of the object built, not of the pointer to the base. With a null
            // pointer typeid would throw, hence the check before it.
            EXPECT_EQ(typeid(*pMap), *c.pType);
        }
    }
}

TEST(CZxCoreFieldTypeMappingFactoryTest, PassesTheVersionToTheMapsThatReadIt)
{
    // Both results differ from those without a version, 39 rows and a length of 255, so they show
    // that the factory hands the version on.
    EXPECT_EQ(CZxCoreFieldTypeMappingFactory::Create(DB_MSSQL, u"SQL Server 2000")->GetRows().size(), 38u);
    EXPECT_EQ(CZxCoreFieldTypeMappingFactory::Create(DB_MYSQL, u"5.1")->GetTypeFromMap(u"VARCHAR")->nMaxLength, 15000);
}
} // namespace
