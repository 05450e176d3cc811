/*
 * Checks how a column object turns its type, length, scale, nullability, identity and default into
 * the text of a column definition, and which correctness codes it reports. The fixture puts
 * columns into one table of one database, because the definition also depends on the server
 * version held by that database. Defaults arrive either as catalog text, still in its parentheses,
 * or as a variant taken from a value. The remaining tests cover the lengths and kinds read back
 * from a column, and cloning and comparison.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CMSSQLDumpTestFamily.h"
#include "values/CZxVariant.h"
#include "DBTypes.h"

namespace
{
// The two versions lie on either side of the MAX types: a VARBINARY without a length becomes
// VARBINARY(8000) on the first and VARBINARY(MAX) on the second.
constexpr const char16_t* SERVER_2000 = u"Microsoft SQL Server 2000";
constexpr const char16_t* SERVER_2019 = u"Microsoft SQL Server 2019";

// One column in a table of a database of the given server version.
class CMSSQLDumpFieldInfoTest : public ::testing::Test
{
protected:
    CMSSQLDumpFieldInfoTest()
    {
        // The table is handed to the database below and the fixture does not delete it; the member
        // pointer is only a way to reach it.
        m_pTable = new CZxMSSQLDumpTableInfo();
        m_pTable->SetName(u"t");
        m_database.AddTable(m_pTable);
        // A column name that holds one of these characters is reported by GetCorrect as code 3.
        m_database.SetGarbageSymbols(u"|'");
    }
    // Each call adds a further column, again named c, to the same table, so the cases of a loop
    // pile up there. That does no harm to tests that look only at the returned column.
    CZxMSSQLDumpFieldInfo& AddField(const char16_t* pszType, int nLength, int nScale = 0, int bNullable = 1)
    {
        return *CMSSQLDumpWorkedExample::AddField(*m_pTable, u"c", pszType, nLength, nScale, bNullable);
    }

    CZxMSSQLDumpDatabaseInfo m_database;
    CZxMSSQLDumpTableInfo* m_pTable = nullptr;
};
} // namespace

// Lengths follow the type and the server. On the 2019 server an NVARCHAR of 0 or of more than 4000
// becomes MAX, while 4000 itself stays a number. BINARY has no MAX form, so 9000 is cut to 8000. A
// DECIMAL without a precision gets 18, and a NUMERIC of 40 is held to 38. TEXT takes no length,
// whatever is set.
TEST_F(CMSSQLDumpFieldInfoTest, ColumnDefinitions)
{
    struct CCase
    {
        const char16_t* pszType;
        int nLength;
        int nScale;
        int bNullable;
        const char16_t* pszDefault;     // as a catalog gives it; null for none
        const char16_t* pszVersion;
        // Compared to the last space: the one after NULL belongs to the definition even when
        // nothing follows, so a default stands two spaces behind it.
        const char* pszExpected;
    };
    // A default loses its outer parentheses and is then read by the column's type. ((0)) gives 0,
    // (3,5) on a FLOAT gives 3.5, and '02/03/2001' on a DATE is read month first and gives
    // '2001-02-03'. A default that cannot be carried over, such as newid(), nextval() or 'someday'
    // on a DATETIME, is left out while the column itself is still written.
    const CCase cases[] = {
        {u"NVARCHAR", 0, 0, 1, nullptr, SERVER_2000, "NVARCHAR(4000) NULL "},
        {u"NVARCHAR", 0, 0, 1, nullptr, SERVER_2019, "NVARCHAR(MAX) NULL "},
        {u"NVARCHAR", 4000, 0, 1, nullptr, SERVER_2019, "NVARCHAR(4000) NULL "},
        {u"NVARCHAR", 5000, 0, 1, nullptr, SERVER_2019, "NVARCHAR(MAX) NULL "},
        {u"VARCHAR", 9000, 0, 1, nullptr, SERVER_2019, "VARCHAR(MAX) NULL "},
        {u"VARCHAR", 9000, 0, 1, nullptr, SERVER_2000, "VARCHAR(9000) NULL "},
        {u"varchar", 0, 0, 1, nullptr, SERVER_2019, "VARCHAR(MAX) NULL "},
        {u"VARCHAR", 0, 0, 1, nullptr, SERVER_2000, "VARCHAR(4000) NULL "},
        {u"VARBINARY", 0, 0, 1, nullptr, SERVER_2019, "VARBINARY(MAX) NULL "},
        {u"VARBINARY", 0, 0, 1, nullptr, SERVER_2000, "VARBINARY(8000) NULL "},
        {u"BINARY", 9000, 0, 1, nullptr, SERVER_2019, "BINARY(8000) NULL "},
        {u"CHAR", 0, 0, 0, nullptr, SERVER_2019, "CHAR(4000) NOT NULL "},
        {u"TEXT", 100000, 0, 1, nullptr, SERVER_2019, "TEXT NULL "},
        {u"DECIMAL", 10, 2, 0, u"((0))", SERVER_2019, "DECIMAL(10,2) NOT NULL  DEFAULT 0"},
        {u"DECIMAL", 0, 2, 1, nullptr, SERVER_2019, "DECIMAL(18,2) NULL "},
        {u"NUMERIC", 40, 0, 1, nullptr, SERVER_2019, "NUMERIC(38,0) NULL "},
        {u"INT", 0, 0, 1, u"((0))", SERVER_2019, "INT NULL  DEFAULT 0"},
        {u"BIT", 0, 0, 0, u"((1))", SERVER_2019, "BIT NOT NULL  DEFAULT 1"},
        {u"FLOAT", 0, 0, 1, u"(3,5)", SERVER_2019, "FLOAT NULL  DEFAULT 3.5"},
        {u"INT", 0, 0, 1, u"(nextval())", SERVER_2019, "INT NULL "},
        {u"NVARCHAR", 10, 0, 1, u"('O''Brien')", SERVER_2019, "NVARCHAR(10) NULL  DEFAULT N'O''Brien'"},
        {u"NCHAR", 1, 0, 1, u"(N'\u00e9')", SERVER_2019, "NCHAR(1) NULL  DEFAULT N'\xC3\xA9'"},
        {u"VARCHAR", 10, 0, 1, u"('a\\b')", SERVER_2019, "VARCHAR(10) NULL  DEFAULT 'a\\b'"},
        {u"VARCHAR", 10, 0, 1, u"plain", SERVER_2019, "VARCHAR(10) NULL  DEFAULT 'plain'"},
        {u"UNIQUEIDENTIFIER", 0, 0, 1, u"(newid())", SERVER_2019, "UNIQUEIDENTIFIER NULL "},
        {u"DATETIME", 0, 0, 1, u"(getdate())", SERVER_2019, "DATETIME NULL  DEFAULT getdate()"},
        {u"DATETIME", 0, 0, 1, u"(CURRENT_TIMESTAMP)", SERVER_2019, "DATETIME NULL  DEFAULT CURRENT_TIMESTAMP"},
        {u"DATETIME", 0, 0, 1, u"CURRENT TIMESTAMP", SERVER_2019, "DATETIME NULL  DEFAULT CURRENT_TIMESTAMP"},
        {u"DATE", 0, 0, 1, u"CURRENT DATE", SERVER_2019, "DATE NULL  DEFAULT getdate()"},
        {u"DATETIME", 0, 0, 1, u"('2001-02-03')", SERVER_2019, "DATETIME NULL  DEFAULT '2001-02-03T00:00:00'"},
        {u"DATE", 0, 0, 1, u"('02/03/2001')", SERVER_2019, "DATE NULL  DEFAULT '2001-02-03'"},
        {u"TIME", 0, 0, 1, u"('10:11:12')", SERVER_2019, "TIME NULL  DEFAULT '10:11:12'"},
        {u"DATETIME", 0, 0, 1, u"('someday')", SERVER_2019, "DATETIME NULL "},
        {u"VARBINARY", 4, 0, 1, u"(0x01)", SERVER_2019, "VARBINARY(4) NULL "},
    };
    for (const CCase& testCase : cases)
    {
        // The type alone does not identify a case, since NVARCHAR and VARCHAR appear several
        // times; the length narrows it down.
        SCOPED_TRACE(CString(testCase.pszType).ToUtf8() + "/" + std::to_string(testCase.nLength));
        // Set again for each case, because the version belongs to the shared database and would
        // otherwise carry over from the case before.
        m_database.SetVersion(testCase.pszVersion);
        CZxMSSQLDumpFieldInfo& field = AddField(testCase.pszType, testCase.nLength, testCase.nScale, testCase.bNullable);
        // Without a default the setter is not called at all, so these cases show a column that
        // never had one.
        if (testCase.pszDefault != nullptr)
            field.SetDefault(CString(testCase.pszDefault), CString());
        EXPECT_EQ(field.GetSQLTypeString().ToUtf8(), testCase.pszExpected);
    }
}

// SQL Server allows no DEFAULT on an identity column, so IDENTITY takes the place of both the
// nullability and the default.
TEST_F(CMSSQLDumpFieldInfoTest, IdentityColumnsHaveNeitherNullabilityNorDefault)
{
    CZxMSSQLDumpFieldInfo& field = AddField(u"INT", 0);
    field.SetDefault(CString(u"((5))"), CString());
    field.SetAutoIncrement(1);
    EXPECT_EQ(field.GetSQLTypeExtra(), CString(u"IDENTITY(1,1)"));
    EXPECT_EQ(field.GetSQLTypeString(), CString(u"INT IDENTITY(1,1) "));
    field.SetAutoIncrementStartValue(100);
    field.SetAutoIncrementStepValue(5);
    EXPECT_EQ(field.GetSQLTypeString(), CString(u"INT IDENTITY(100,5)"));
    // A step of 0 is written as 1, since SQL Server refuses an identity increment of zero.
    field.SetAutoIncrementStepValue(0);
    EXPECT_EQ(field.GetSQLTypeString(), CString(u"INT IDENTITY(100,1)"));
    // The default set at the start comes back: the identity only kept it out of the text and did
    // not erase it.
    field.SetAutoIncrement(0);
    EXPECT_EQ(field.GetSQLTypeExtra(), CString());
    EXPECT_EQ(field.GetSQLTypeString(), CString(u"INT NULL  DEFAULT 5"));
}

// The length read back is the effective one, not the stored one: an NVARCHAR set to 0 reports 4000
// and a VARBINARY 8000, while a TEXT set to 100 reports 0 because it takes no length. The kind
// comes from the type name in either case, as the lower-case bit shows.
TEST_F(CMSSQLDumpFieldInfoTest, LengthsAndKindsAsTheEditorReadsThem)
{
    struct CCase
    {
        const char16_t* pszType;
        int nLength;
        int nExpectedLength;
        DataTypes nKind;
    };
    const CCase cases[] = {
        {u"NVARCHAR", 0, 4000, DT_TEXT}, {u"VARBINARY", 0, 8000, DT_BINARY}, {u"TEXT", 100, 0, DT_TEXT},
        {u"DECIMAL", 12, 12, DT_NUMBER}, {u"bit", 0, 0, DT_BOOLEAN},         {u"SMALLDATETIME", 0, 0, DT_DATETIME},
        {u"IMAGE", 0, 0, DT_BINARY},    {u"INT", 0, 0, DT_NUMBER},
    };
    for (const CCase& testCase : cases)
    {
        SCOPED_TRACE(CString(testCase.pszType).ToUtf8());
        CZxMSSQLDumpFieldInfo& field = AddField(testCase.pszType, testCase.nLength);
        EXPECT_EQ(field.GetSQLLength(), testCase.nExpectedLength);
        EXPECT_EQ(field.GetDataType(), testCase.nKind);
    }
}

// Each column is brought from one state to the next, and the code is asked for again after each
// change, so the test also shows that codes follow the current state.
TEST_F(CMSSQLDumpFieldInfoTest, CorrectnessCodesInTheirOrder)
{
    CZxMSSQLDumpFieldInfo& key = AddField(u"INT", 0, 0, 0);
    key.SetAutoIncrement(1);
    EXPECT_EQ(key.GetCorrect(), 103);
    // An identity column outside a primary key gives 103; making it the key clears that.
    CMSSQLDumpWorkedExample::AddIndex(*m_pTable, u"PK", 1, 0, key);
    EXPECT_EQ(key.GetCorrect(), 0);
    key.SetName(u"a|b");
    EXPECT_EQ(key.GetCorrect(), 3);

    CZxMSSQLDumpFieldInfo& required = AddField(u"INT", 0, 0, 0);
    // A NOT NULL column that is not selected and has no default gives 115; a default that can be
    // written settles it.
    required.SetSelected(0);
    EXPECT_EQ(required.GetCorrect(), 115);
    required.SetDefault(CString(u"((1))"), CString());
    EXPECT_EQ(required.GetCorrect(), 0);

    // The missing precision is reported as 107, although the definition text would fill in 18.
    EXPECT_EQ(AddField(u"DECIMAL", 0, 2).GetCorrect(), 107);
    CZxMSSQLDumpFieldInfo& dropped = AddField(u"INT", 0);
    dropped.SetDefault(CString(u"(nextval())"), CString());
    // The text is kept as the catalog gave it, parentheses included, so the user can be told what
    // was lost; code 118 goes with it.
    EXPECT_EQ(dropped.GetDroppedDefault(), CString(u"(nextval())"));
    EXPECT_EQ(dropped.GetCorrect(), 118);
    // Neither the -4 stored by hand nor the 118 remains once the default is emptied.
    dropped.SetCorrect(-4);
    dropped.SetDefault(CString(), CString());
    EXPECT_EQ(dropped.GetCorrect(), 0);
}

TEST_F(CMSSQLDumpFieldInfoTest, CopiesAndComparisonsKeepTheWholeColumn)
{
    CZxMSSQLDumpFieldInfo& field = AddField(u"DECIMAL", 10, 2, 0);
    field.SetDefault(CString(u"((0))"), CString());
    field.SetSQLTypeModifiers(u"m");
    // The clone belongs to the caller, hence the unique_ptr. It keeps the ID but has no table
    // until it is added to one.
    std::unique_ptr<CZxMSSQLDumpFieldInfo> pCopy(field.Clone(0));
    EXPECT_TRUE(*pCopy == field);
    EXPECT_EQ(pCopy->GetID(), field.GetID());
    EXPECT_EQ(pCopy->GetTable(), nullptr);
    // Type names compare without regard to case, so decimal still equals DECIMAL; a change of
    // nullability does count as a difference.
    pCopy->SetSQLType(u"decimal");
    EXPECT_TRUE(*pCopy == field);
    pCopy->SetNULLable(1);
    EXPECT_TRUE(*pCopy != field);
}

// A default taken from another database's value keeps every character, NUL included: no quoted
// literal can hold one, so it leaves the quotes as a character function.
TEST_F(CMSSQLDumpFieldInfoTest, DefaultTextKeepsItsNulCharacters)
{
    m_database.SetVersion(SERVER_2019);
    const struct
    {
        const char16_t* pszType;
        // Built with an explicit length of 3, as a construction from the bare pointer would stop
        // at the first NUL.
        std::u16string strDefault;
        const char* pszExpected;
    } cases[] = {
        {u"NVARCHAR", std::u16string(u"a\0b", 3), "NVARCHAR(10) NULL  DEFAULT N'a'+NCHAR(0)+N'b'"},
        {u"VARCHAR", std::u16string(u"\0'\0", 3), "VARCHAR(10) NULL  DEFAULT CHAR(0)+''''+CHAR(0)"},
    };
    for (const auto& testCase : cases)
    {
        CZxMSSQLDumpFieldInfo& field = AddField(testCase.pszType, 10);
        // Plain text rather than catalog text: quotes in it are characters of the value. In the
        // second case the NUL at either end leaves no empty pair of quotes behind, and the lone
        // apostrophe between them becomes four, two for the quotes and two for the character.
        CZxVariant value(CString(testCase.strDefault), DT_TEXT);
        field.SetDefault(&value, CString());
        EXPECT_EQ(field.GetSQLTypeString().ToUtf8(), testCase.pszExpected);
    }
}
