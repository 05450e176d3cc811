/*
 * Pins how a DB2 column turns its type, length, scale and default into DDL text, and which problem
 * code it reports for itself. The first tests work on loose columns made by MakeField and mostly
 * compare tables of inputs with the expected text. Defaults are stored by SetDefault and rendered
 * when the definition is asked for, so the type in force at that moment decides the literal. The
 * correctness tests at the end need a column inside a table and database, because garbage symbols,
 * indexes and the table's copy settings enter into the result.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CDB2TestTree.h"
#include "CTestFieldInfo.h"
#include "CZxDB2FieldInfo.h"
#include "values/CZxVariant.h"

namespace
{
// Filled by position, so the order of the fields matters to the tables below: {u"VARCHAR", 8, 0,
// 1, 0, 1} is length 8, scale 0, nullable, no identity, bit data. A column given by type alone is
// nullable and has length 0.
struct CColumn
{
    const char16_t* pszType;
    int nLength = 0;
    int nScale = 0;
    int bNullable = 1;
    int bIdentity = 0;
    int bForBitData = 0;
};

// The column belongs to no table, which is enough for type text, defaults and comparison. It
// carries no default until a test sets one.
CZxDB2FieldInfo MakeField(const CColumn& column)
{
    CZxDB2FieldInfo field;
    field.SetName(u"COL");
    field.SetSQLType(column.pszType);
    field.SetSQLLength(column.nLength);
    field.SetSQLScale(column.nScale);
    field.SetNULLable(column.bNullable);
    field.SetAutoIncrement(column.bIdentity);
    field.SetForBitData(column.bForBitData);
    return field;
}

TEST(CZxDB2FieldInfoTest, TypeTextCarriesLengthAndScaleWhereTheTypeHasThem)
{
    // A length of 0 or below is left out for VARCHAR but replaced by the maximum for large
    // objects, and larger lengths are cut to that maximum: CLOB 2000000000 becomes 1073741824.
    // DBCLOB stops at half of that, 536870912. A scale of 0 is dropped, so DECIMAL 10,0 reads
    // DECIMAL(10).
    const struct
    {
        CColumn column;
        const char16_t* pszExpected;
    } cases[] = {
        {{u"VARCHAR", 50}, u"VARCHAR(50)"},
        {{u"VARCHAR", 0}, u"VARCHAR"},
        {{u"DECIMAL", 10, 0}, u"DECIMAL(10)"},
        {{u"DECIMAL", 10, 2}, u"DECIMAL(10,2)"},
        {{u"NUMERIC", 5, 3}, u"NUMERIC(5,3)"},
        {{u"INTEGER", 4, 0}, u"INTEGER"},
        {{u"TIMESTAMP", 10, 6}, u"TIMESTAMP"},
        {{u"DOUBLE", 8}, u"DOUBLE"},
        {{u"DECFLOAT", 34}, u"DECFLOAT(34)"},
        {{u"VARBINARY", 16}, u"VARBINARY(16)"},
        {{u"BINARY", 4}, u"BINARY(4)"},
        {{u"BLOB", 1048576}, u"BLOB(1048576)"},
        // Of unknown or unlimited length: the largest logged size, not DB2's 1M.
        {{u"BLOB", 0}, u"BLOB(1073741824)"},
        {{u"CLOB", -1}, u"CLOB(1073741824)"},
        {{u"character large object", 0}, u"CLOB(1073741824)"},
        {{u"DBCLOB", -1}, u"DBCLOB(536870912)"},
        {{u"DBCLOB", 1000}, u"DBCLOB(1000)"},
        {{u"CLOB", 2000000000}, u"CLOB(1073741824)"},
        {{u"DBCLOB", 600000000}, u"DBCLOB(536870912)"},
        {{u"VARCHAR", -1}, u"VARCHAR"},
        {{u"character varying", 20}, u"VARCHAR(20)"},
        {{u"Varchar", 20}, u"Varchar(20)"},
        {{u"VARCHAR", 8, 0, 1, 0, 1}, u"VARCHAR(8) FOR BIT DATA"},
        {{u"CHARACTER", 16, 0, 1, 0, 1}, u"CHARACTER(16) FOR BIT DATA"},
        // Only character columns take the mark; a BLOB's catalog code page 0 says nothing.
        {{u"BLOB", 100, 0, 1, 0, 1}, u"BLOB(100)"},
        {{u"INTEGER", 4, 0, 1, 0, 1}, u"INTEGER"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeField(c.column).GetDB2TypeString(), c.pszExpected) << CString(c.pszExpected).ToUtf8();
}

TEST(CZxDB2FieldInfoTest, SynonymsAreStoredInTheirCanonicalSpelling)
{
    // Synonyms are matched in either case and replaced when the type is set. A name that is no
    // synonym keeps the spelling given, so "Varchar" is not raised to capitals.
    const struct
    {
        const char16_t* pszGiven;
        const char16_t* pszStored;
    } cases[] = {
        {u"graphic varying", u"VARGRAPHIC"},
        {u"CHARACTER VARYING", u"VARCHAR"},
        {u"Double Precision", u"DOUBLE"},
        {u"BINARY LARGE OBJECT", u"BLOB"},
        {u"character large object", u"CLOB"},
        {u"Varchar", u"Varchar"},
        {u"MYTYPE", u"MYTYPE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeField({c.pszGiven}).GetSQLType(), c.pszStored) << CString(c.pszGiven).ToUtf8();
}

// The kinds are the DB2 type table's (CZxDB2Types), which the script writer reads too; only
// bytes in a character column are the live column's own.
TEST(CZxDB2FieldInfoTest, ValueKindFollowsTheTypeName)
{
    EXPECT_EQ(MakeField({u"CHARACTER LARGE OBJECT", 100}).GetDataType(), DT_TEXT);
    EXPECT_EQ(MakeField({u"CLOB", 100}).GetDataType(), DT_TEXT);
    EXPECT_EQ(MakeField({u"XML"}).GetDataType(), DT_TEXT);
    EXPECT_EQ(MakeField({u"BLOB", 100}).GetDataType(), DT_BINARY);
    // The same VARCHAR(8) is binary with the bit data mark and text without it.
    EXPECT_EQ(MakeField({u"VARCHAR", 8, 0, 1, 0, 1}).GetDataType(), DT_BINARY);
    EXPECT_EQ(MakeField({u"VARCHAR", 8}).GetDataType(), DT_TEXT);
}

TEST(CZxDB2FieldInfoTest, DefinitionsWriteDefaultsAsConstantsOfTheColumnType)
{
    // The column type decides how the default text is read. A current-time expression becomes
    // CURRENT DATE, TIME or TIMESTAMP to suit a date or time column, but stays a quoted string in
    // a VARCHAR. Date and time text is rewritten to one form and cut or filled to the type:
    // "10:30" becomes '10:30:00', and "01/31/2020 10:30 PM" becomes '2020-01-31 22:30:00'. Numbers
    // get a decimal point for a comma and keep all their digits, so 1,5 gives 1.5. Quotes inside a
    // literal are doubled.
    const struct
    {
        CColumn column;
        const char16_t* pszDefault;
        const char16_t* pszExpected;
    } cases[] = {
        {{u"TIMESTAMP"}, u"getdate()", u"TIMESTAMP NULL DEFAULT CURRENT TIMESTAMP"},
        {{u"TIMESTAMP"}, u"CURRENT TIMESTAMP", u"TIMESTAMP NULL DEFAULT CURRENT TIMESTAMP"},
        {{u"DATE"}, u"CURRENT_TIMESTAMP", u"DATE NULL DEFAULT CURRENT DATE"},
        {{u"TIME", 0, 0, 0}, u" current timestamp ", u"TIME NOT NULL DEFAULT CURRENT TIME"},
        {{u"DATE"}, u"CURRENT DATE", u"DATE NULL DEFAULT CURRENT DATE"},
        {{u"VARCHAR", 20}, u"O'Brien", u"VARCHAR(20) NULL DEFAULT 'O''Brien'"},
        {{u"VARCHAR", 20}, u"", u"VARCHAR(20) NULL DEFAULT ''"},
        {{u"VARCHAR", 20}, u"getdate()", u"VARCHAR(20) NULL DEFAULT 'getdate()'"},
        {{u"VARCHAR", 8, 0, 1, 0, 1}, u"ab", u"VARCHAR(8) FOR BIT DATA NULL DEFAULT 'ab'"},
        {{u"DECIMAL", 10, 2}, u"1,5", u"DECIMAL(10,2) NULL DEFAULT 1.5"},
        {{u"DECIMAL", 31, 10}, u"12345678901234567890.0123456789",
         u"DECIMAL(31,10) NULL DEFAULT 12345678901234567890.0123456789"},
        {{u"DOUBLE"}, u"+1.50000000000000E+000", u"DOUBLE NULL DEFAULT +1.50000000000000E+000"},
        {{u"INTEGER"}, u" -7 ", u"INTEGER NULL DEFAULT -7"},
        // A number column never takes unchecked text unquoted.
        {{u"INTEGER"}, u"abc", u"INTEGER NULL"},
        {{u"INTEGER"}, u"1; DROP TABLE T", u"INTEGER NULL"},
        {{u"DATE", 0, 0, 0}, u"2020-01-31", u"DATE NOT NULL DEFAULT '2020-01-31'"},
        {{u"DATE"}, u"2020-01-31-10.30.00.000000", u"DATE NULL DEFAULT '2020-01-31'"},
        {{u"TIME"}, u"10.30.00", u"TIME NULL DEFAULT '10:30:00'"},
        {{u"TIME"}, u"10:30", u"TIME NULL DEFAULT '10:30:00'"},
        {{u"TIMESTAMP"}, u"2020-01-31-10.30.00.123456", u"TIMESTAMP NULL DEFAULT '2020-01-31 10:30:00.123456'"},
        {{u"TIMESTAMP"}, u"2020-01-31 10:30:05", u"TIMESTAMP NULL DEFAULT '2020-01-31 10:30:05'"},
        {{u"TIMESTAMP"}, u"01/31/2020 10:30 PM", u"TIMESTAMP NULL DEFAULT '2020-01-31 22:30:00'"},
        // Not a date: still a literal, for the server to judge.
        {{u"TIMESTAMP"}, u"2020-02-30", u"TIMESTAMP NULL DEFAULT '2020-02-30'"},
        {{u"DATE"}, u"tomorrow's", u"DATE NULL DEFAULT 'tomorrow''s'"},
        // Neither identity columns nor BLOBs take a default.
        {{u"BLOB", 100}, u"abc", u"BLOB(100) NULL"},
        {{u"INTEGER", 0, 0, 0, 1}, u"5",
         u"INTEGER NOT NULL GENERATED BY DEFAULT AS IDENTITY (START WITH 1, INCREMENT BY 1)"},
        // DB2 rejects a nullable identity column.
        {{u"BIGINT", 0, 0, 1, 1}, u"",
         u"BIGINT NOT NULL GENERATED BY DEFAULT AS IDENTITY (START WITH 1, INCREMENT BY 1)"},
    };
    for (const auto& c : cases)
    {
        CZxDB2FieldInfo field = MakeField(c.column);
        field.SetDefault(CString(c.pszDefault), CString());
        EXPECT_EQ(field.GetDB2FieldFullDefenition(), c.pszExpected) << CString(c.pszDefault).ToUtf8();
    }
}

TEST(CZxDB2FieldInfoTest, IdentityGoesOnFromTheSourceNumbering)
{
    // Copied rows keep their keys; new rows numbered from 1 would collide with them.
    const struct
    {
        long nStart;
        long nStep;
        const char16_t* pszClause;
    } cases[] = {
        {0, 0, u"(START WITH 1, INCREMENT BY 1)"},
        {100, -5, u"(START WITH 100, INCREMENT BY -5)"},
        {7, 0, u"(START WITH 7, INCREMENT BY 1)"},
        {0, 2, u"(START WITH 0, INCREMENT BY 2)"},
    };
    for (const auto& c : cases)
    {
        // The column is passed as nullable on purpose: identity must still force NOT NULL.
        CZxDB2FieldInfo field = MakeField({u"INTEGER", 0, 0, 1, 1});
        field.SetAutoIncrementStartValue(c.nStart);
        field.SetAutoIncrementStepValue(c.nStep);
        EXPECT_EQ(field.GetDB2FieldFullDefenition(),
                  u"INTEGER NOT NULL GENERATED BY DEFAULT AS IDENTITY " + CString(c.pszClause));
    }
}

TEST(CZxDB2FieldInfoTest, SecondDefinitionIsAlwaysNotNull)
{
    CZxDB2FieldInfo field = MakeField({u"VARCHAR", 10});
    field.SetDefault(CString(u"x"), CString());
    EXPECT_EQ(field.GetDB2FieldFullDefenition(), u"VARCHAR(10) NULL DEFAULT 'x'");
    // The second form keeps type and default and differs from the first in the nullability alone.
    EXPECT_EQ(field.GetDB2FieldFullDefenitionSecond(), u"VARCHAR(10) NOT NULL DEFAULT 'x'");
}

TEST(CZxDB2FieldInfoTest, DefaultLiteralFollowsATypeChangedAfterTheDefault)
{
    // The default is given while the column is still a TIMESTAMP. Changing the type to DATE
    // afterwards must cut the time part, so the literal cannot be fixed when the default is
    // stored.
    CZxDB2FieldInfo field = MakeField({u"TIMESTAMP"});
    field.SetDefault(CString(u"2020-01-31 10:30:00"), CString());
    field.SetSQLType(u"DATE");
    CString strLiteral(u"unchanged");
    ASSERT_TRUE(field.GetDB2Default(strLiteral));
    EXPECT_EQ(strLiteral, u"'2020-01-31'");

    // The same holds for a current-time expression: set on a DATE column, it must come out as
    // CURRENT TIME once the type is TIME.
    field.SetDefault(CString(u"getdate()"), CString());
    field.SetSQLType(u"TIME");
    ASSERT_TRUE(field.GetDB2Default(strLiteral));
    EXPECT_EQ(strLiteral, u"CURRENT TIME");
}

TEST(CZxDB2FieldInfoTest, NoDefaultLeavesTheLiteralUntouched)
{
    CZxDB2FieldInfo field = MakeField({u"VARCHAR", 10});
    // The sentinel shows that the output string is written only when GetDB2Default returns true
    // here, so a caller has to test the result before using the string.
    CString strLiteral(u"unchanged");
    EXPECT_FALSE(field.GetDB2Default(strLiteral));
    field.SetDefault(CString(u"x"), CString());
    // A null pointer clears the earlier default. GetDefault still returns an object afterwards, a
    // null value whose kind is that of the column.
    field.SetDefault(nullptr, CString());
    EXPECT_FALSE(field.GetDB2Default(strLiteral));
    EXPECT_EQ(strLiteral, u"unchanged");
    EXPECT_TRUE(field.GetDefault()->IsNULL());
    EXPECT_EQ(field.GetDefault()->GetType(), DT_TEXT);
}

TEST(CZxDB2FieldInfoTest, DefaultFromAValueIsReadAsItsText)
{
    CZxDB2FieldInfo field = MakeField({u"DECIMAL", 8, 2});
    // The value arrives as text, but the DECIMAL column makes it a number: 2,25 is kept as 2.25
    // with kind DT_NUMBER.
    CZxVariant value(u"2,25", DT_TEXT);
    field.SetDefault(&value, CString());
    EXPECT_EQ(CString(field.GetDefault()->GetWString()), u"2.25");
    EXPECT_EQ(field.GetDefault()->GetType(), DT_NUMBER);

    // A value that is null clears the default just as a null pointer does, and the kind again
    // follows the column, not the DT_TEXT of the value passed in.
    CZxVariant nullValue(DT_TEXT);
    field.SetDefault(&nullValue, CString());
    EXPECT_TRUE(field.GetDefault()->IsNULL());
    EXPECT_EQ(field.GetDefault()->GetType(), DT_NUMBER);
}

TEST(CZxDB2FieldInfoTest, TypeStringForDisplayNamesNullabilityAndIdentity)
{
    // Unlike the DDL text, the display form separates its parts with commas and marks identity
    // with one word.
    EXPECT_EQ(MakeField({u"DECIMAL", 10, 2, 0, 1}).GetSQLTypeString(), u"DECIMAL(10,2), NOT NULL, IDENTITY");
    EXPECT_EQ(MakeField({u"VARCHAR", 5}).GetSQLTypeString(), u"VARCHAR(5), NULL");
}

TEST(CZxDB2FieldInfoTest, LengthScaleAndDefaultRules)
{
    // Length and scale depend on the type and on the number together: DECIMAL with scale 0 has no
    // scale, and neither has VARCHAR with scale 2. The short and lower-case names DEC, num and
    // blob must be recognised too. A CLOB may have a default while a BLOB or an identity column
    // may not.
    EXPECT_TRUE(MakeField({u"DEC", 5}).HaveLength());
    EXPECT_FALSE(MakeField({u"INTEGER", 4}).HaveLength());
    EXPECT_FALSE(MakeField({u"VARCHAR", 0}).NeedLength());
    EXPECT_FALSE(MakeField({u"DECIMAL", 10, 0}).HaveScale());
    EXPECT_TRUE(MakeField({u"num", 10, 1}).HaveScale());
    EXPECT_FALSE(MakeField({u"VARCHAR", 10, 2}).HaveScale());
    EXPECT_FALSE(MakeField({u"blob", 10}).HaveDefault());
    EXPECT_FALSE(MakeField({u"INTEGER", 0, 0, 0, 1}).HaveDefault());
    EXPECT_TRUE(MakeField({u"CLOB", 10}).HaveDefault());
    EXPECT_EQ(MakeField({u"INTEGER"}).GetUnsigned(), 0);
}

TEST(CZxDB2FieldInfoTest, CloneKeepsEveryMemberButTheTable)
{
    CDB2TestTree tree;
    CZxDB2TableInfo& table = tree.AddTable(u"T");
    CZxDB2FieldInfo& field = CDB2TestTree::AddField(table, u"Bytes", u"VARCHAR", 8, 0);
    field.SetForBitData(1);
    field.SetSQLScale(0);
    field.SetSrcTypeString(u"VARBINARY(8)");
    field.SetDefault(CString(u"ab"), CString());

    // The clone keeps the ID but points to no table. It still equals the original, so the
    // comparison must not depend on the owning table.
    std::unique_ptr<CZxObjectInfo> pClone(field.Clone(1));
    auto* pField = dynamic_cast<CZxDB2FieldInfo*>(pClone.get());
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(pField->GetDB2FieldFullDefenition(), field.GetDB2FieldFullDefenition());
    EXPECT_EQ(pField->GetSrcTypeString(), u"VARBINARY(8)");
    EXPECT_EQ(pField->GetID(), field.GetID());
    EXPECT_EQ(pField->GetTable(), nullptr);
    EXPECT_TRUE(*pField == field);
}

TEST(CZxDB2FieldInfoTest, EqualityIgnoresTheCaseOfTheTypeButNotOfTheName)
{
    CZxDB2FieldInfo field = MakeField({u"VARCHAR", 10});
    CZxDB2FieldInfo other = MakeField({u"varchar", 10});
    EXPECT_TRUE(field == other);
    other.SetName(u"col");
    EXPECT_TRUE(field != other);

    // Each entry alters one attribute, and the loop starts from a fresh column every time, so a
    // failure points to the attribute named in its message.
    const struct
    {
        const char* pszChange;
        void (*fnChange)(CZxDB2FieldInfo&);
    } changes[] = {
        {"length", [](CZxDB2FieldInfo& f) { f.SetSQLLength(11); }},
        {"nullability", [](CZxDB2FieldInfo& f) { f.SetNULLable(0); }},
        {"identity", [](CZxDB2FieldInfo& f) { f.SetAutoIncrement(1); }},
        {"bit data", [](CZxDB2FieldInfo& f) { f.SetForBitData(1); }},
        {"default", [](CZxDB2FieldInfo& f) { f.SetDefault(CString(u"x"), CString()); }},
    };
    for (const auto& change : changes)
    {
        CZxDB2FieldInfo changed = MakeField({u"VARCHAR", 10});
        change.fnChange(changed);
        EXPECT_FALSE(field == changed) << change.pszChange;
    }

    // The length counts only where the other column has one.
    EXPECT_TRUE(MakeField({u"INTEGER", 4}) == MakeField({u"INTEGER", 8}));
    // A column of another class is unequal even under the same name. The cast passes it as the
    // general object type, so the comparison has to find out the class for itself.
    CTestFieldInfo foreign;
    foreign.SetName(u"COL");
    EXPECT_FALSE(field == static_cast<const CZxObjectInfo&>(foreign));
}

// Gives each test a fresh table T with a NOT NULL column ID and a VARCHAR(10) column NAME, both
// without a default. m_tree must stay declared first: members are initialised in declaration
// order, and the references are taken from it.
class CZxDB2FieldInfoCorrectTest : public ::testing::Test
{
protected:
    CZxDB2FieldInfoCorrectTest()
        : m_table(m_tree.AddTable(u"T")),
          m_field(CDB2TestTree::AddField(m_table, u"ID", u"INTEGER", 4, 0)),
          m_other(CDB2TestTree::AddField(m_table, u"NAME", u"VARCHAR", 10))
    {
    }

    CDB2TestTree m_tree;
    CZxDB2TableInfo& m_table;
    CZxDB2FieldInfo& m_field;
    CZxDB2FieldInfo& m_other;
};

TEST_F(CZxDB2FieldInfoCorrectTest, LongNameComesBeforeEveryOtherCheck)
{
    // Two problems are present at once, a name of 65 characters and an identity without an index.
    // The name wins with 7; at 64 characters it fits, and the identity problem shows as 103.
    m_field.SetName(CString(u'N', 65));
    m_field.SetAutoIncrement(1);
    EXPECT_EQ(m_field.GetCorrect(), 7);
    m_field.SetName(CString(u'N', 64));
    EXPECT_EQ(m_field.GetCorrect(), 103);
}

TEST_F(CZxDB2FieldInfoCorrectTest, TextDefaultLongerThanTheColumnWarns)
{
    // Eleven letters against a length of ten give 111.
    m_other.SetDefault(CString(u"abcdefghijk"), CString());
    EXPECT_EQ(m_other.GetCorrect(), 111);
    // Backslashes do not count.
    m_other.SetDefault(CString(u"abcdefghi\\"), CString());
    EXPECT_EQ(m_other.GetCorrect(), 0);
}

TEST_F(CZxDB2FieldInfoCorrectTest, GarbageSymbolInTheName)
{
    // The symbols are set on the database, not on the column, so the check has to climb from the
    // column through its table. The code is worked out anew on each call: renaming the column is
    // enough to clear it.
    m_tree.m_database.SetGarbageSymbols(u"$#");
    m_field.SetName(u"A#B");
    EXPECT_EQ(m_field.GetCorrect(), 3);
    m_field.SetName(u"AB");
    EXPECT_EQ(m_field.GetCorrect(), 0);
}

TEST_F(CZxDB2FieldInfoCorrectTest, IdentityNeedsASelectedIndex)
{
    m_field.SetAutoIncrement(1);
    EXPECT_EQ(m_field.GetCorrect(), 103);
    // An index on ID satisfies the identity column, but only while it is selected, so deselecting
    // it brings 103 back.
    CZxDB2IndexInfo& index = CDB2TestTree::AddIndex(m_table, u"PK", {u"+ID"}, 1);
    EXPECT_EQ(m_field.GetCorrect(), 0);
    index.SetSelected(0);
    EXPECT_EQ(m_field.GetCorrect(), 103);
    // When the table's structure is not copied, the missing index no longer matters.
    m_table.SetCopyStructure(0);
    EXPECT_EQ(m_field.GetCorrect(), 0);
}

TEST_F(CZxDB2FieldInfoCorrectTest, NotNullColumnLeftOutWithoutDefault)
{
    // A NOT NULL column that is left out gets no value from the copy, which gives 115 until a
    // default can fill it.
    m_field.SetSelected(0);
    EXPECT_EQ(m_field.GetCorrect(), 115);
    m_field.SetDefault(CString(u"0"), CString());
    EXPECT_EQ(m_field.GetCorrect(), 0);
}

TEST_F(CZxDB2FieldInfoCorrectTest, StoredCodeLastAndNeverNegative)
{
    // With no other problem found, the stored code is returned: -4 is raised to 0, while 107 comes
    // back unchanged.
    m_field.SetCorrect(-4);
    EXPECT_EQ(m_field.GetCorrect(), 0);
    m_field.SetCorrect(107);
    EXPECT_EQ(m_field.GetCorrect(), 107);
}
} // namespace
