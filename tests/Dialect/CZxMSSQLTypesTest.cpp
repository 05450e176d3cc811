#include <gtest/gtest.h>

#include "CZxMSSQLTypes.h"

namespace
{
TEST(CZxMSSQLTypesTest, TypeStringsBySizeAndServer)
{
    struct Case
    {
        const char16_t* pszType;
        long nLength;
        long nPrecision;
        long nScale;
        BOOL bLegacy;
        const char16_t* pszExpected;
    };
    const Case cases[] = {
        {u"int", 10, 0, 0, FALSE, u"int"},
        {u"VARCHAR", 50, 0, 0, FALSE, u"VARCHAR(50)"},
        {u"VARCHAR", -1, 0, 0, FALSE, u"VARCHAR(MAX)"},
        {u"VARCHAR", 8000, 0, 0, FALSE, u"VARCHAR(MAX)"},
        {u"VARCHAR", 7999, 0, 0, FALSE, u"VARCHAR(7999)"},
        {u"VARCHAR", -1, 0, 0, TRUE, u"VARCHAR(4000)"},
        {u"NVARCHAR", 4000, 0, 0, FALSE, u"NVARCHAR(4000)"},
        {u"NVARCHAR", 4001, 0, 0, FALSE, u"NVARCHAR(MAX)"},
        {u"NVARCHAR", 0, 0, 0, TRUE, u"NVARCHAR(4000)"},
        {u"VARBINARY", 9000, 0, 0, TRUE, u"VARBINARY(8000)"},
        {u"VARBINARY", 0, 0, 0, FALSE, u"VARBINARY(MAX)"},
        {u"BINARY", 0, 0, 0, FALSE, u"BINARY(8000)"},
        {u"CHAR", 10, 0, 0, FALSE, u"CHAR(10)"},
        {u"decimal", 10, 0, 2, FALSE, u"decimal(10,2)"},
        {u"DECIMAL", 10, 12, 2, FALSE, u"DECIMAL(12,2)"},
        {u"NUMERIC", 0, 0, 0, FALSE, u"NUMERIC(18,0)"},
        {u"NUMERIC", 0, 0, 20, FALSE, u"NUMERIC(20,20)"},
        {u"NUMERIC", 50, 0, 40, FALSE, u"NUMERIC(38,38)"},
        {u"DECIMAL", 5, 0, 9, FALSE, u"DECIMAL(5,5)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszExpected).ToUtf8());
        EXPECT_EQ(CZxMSSQLTypes::BuildTypeString(c.pszType, c.nLength, c.nPrecision, c.nScale, c.bLegacy),
                  c.pszExpected);
    }
}

TEST(CZxMSSQLTypesTest, KindsLengthsAndChecksOfTypeNames)
{
    struct Case
    {
        const char16_t* pszType;
        DataTypes nKind;
        BOOL bLength;
        BOOL bKnown;
    };
    const Case cases[] = {
        {u" bit ", DT_BOOLEAN, FALSE, TRUE},      {u"Money", DT_NUMBER, FALSE, TRUE},
        {u"numeric", DT_NUMBER, TRUE, TRUE},      {u"DATETIME2", DT_DATETIME, FALSE, TRUE},
        {u"image", DT_BINARY, FALSE, TRUE},       {u"ROWVERSION", DT_BINARY, FALSE, TRUE},
        {u"NVARCHAR", DT_TEXT, TRUE, TRUE},       {u"UNIQUEIDENTIFIER", DT_TEXT, FALSE, TRUE},
        {u"BOOLEAN", DT_TEXT, FALSE, FALSE},      {u"", DT_TEXT, FALSE, FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszType).ToUtf8());
        EXPECT_EQ(CZxMSSQLTypes::GetDataType(c.pszType), c.nKind);
        EXPECT_EQ(CZxMSSQLTypes::HaveLength(c.pszType), c.bLength);
        EXPECT_EQ(CZxMSSQLTypes::IsKnownType(c.pszType), c.bKnown);
    }
    EXPECT_EQ(CZxMSSQLTypes::CheckType(u"BOOLEAN", 0, 0), CZxMSSQLTypes::CODE_UNSUPPORTED_TYPE);
    EXPECT_EQ(CZxMSSQLTypes::CheckType(u"DECIMAL", 0, 0), CZxMSSQLTypes::CODE_SIZE_GUESSED);
    EXPECT_EQ(CZxMSSQLTypes::CheckType(u"DECIMAL", 0, 9), ZX_CORRECT);
    EXPECT_EQ(CZxMSSQLTypes::CheckType(u"INT", 0, 0), ZX_CORRECT);
}

// The script writer's type table lacks the synonyms, so they read as text there.
TEST(CZxMSSQLTypesTest, ScriptKindsReadTheSynonymsAsText)
{
    struct Case
    {
        const char16_t* pszType;
        DataTypes nKind;
        DataTypes nScriptKind;
    };
    const Case cases[] = {
        {u"dec", DT_NUMBER, DT_TEXT},         {u" INTEGER", DT_NUMBER, DT_TEXT},
        {u"ROWVERSION", DT_BINARY, DT_TEXT},  {u"int", DT_NUMBER, DT_NUMBER},
        {u"DATETIMEOFFSET", DT_DATETIME, DT_DATETIME}, {u"sql_variant", DT_BINARY, DT_BINARY},
        {u"BIT", DT_BOOLEAN, DT_BOOLEAN},     {u"NVARCHAR", DT_TEXT, DT_TEXT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszType).ToUtf8());
        EXPECT_EQ(CZxMSSQLTypes::GetDataType(c.pszType), c.nKind);
        EXPECT_EQ(CZxMSSQLTypes::GetScriptDataType(c.pszType), c.nScriptKind);
    }
}

TEST(CZxMSSQLTypesTest, LargeObjectsAreNoKeyColumns)
{
    EXPECT_FALSE(CZxMSSQLTypes::CanBeKeyColumn(u"ntext", u"ntext"));
    EXPECT_FALSE(CZxMSSQLTypes::CanBeKeyColumn(u"XML", u"XML"));
    EXPECT_FALSE(CZxMSSQLTypes::CanBeKeyColumn(u"varchar", u"varchar(max)"));
    EXPECT_TRUE(CZxMSSQLTypes::CanBeKeyColumn(u"VARCHAR", u"VARCHAR(900)"));
}

// Only SQL Server 2000 lacks the (MAX) types, and only its version text names 2000, whatever
// the build number of a later server holds.
TEST(CZxMSSQLTypesTest, VersionTextsNameTheReleaseWithoutTheBuild)
{
    struct Case
    {
        const char16_t* pszProduct;
        const char16_t* pszText;
        BOOL bLegacy;
    };
    const Case cases[] = {
        {u"8.00.2039", u"Microsoft SQL Server 2000 (8.0)", TRUE},
        {u"15.0.2000.5", u"Microsoft SQL Server 2019 (15.0)", FALSE},
        {u"9.00.2047.00", u"Microsoft SQL Server 2005 (9.0)", FALSE},
        {u"16.0.1000.6", u"Microsoft SQL Server 2022 (16.0)", FALSE},
        {u"20.1.2000.1", u"Microsoft SQL Server (20.1)", FALSE},
        {u"", u"Microsoft SQL Server (0.0)", FALSE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszProduct).ToUtf8());
        const CString strText = CZxMSSQLTypes::BuildVersionText(c.pszProduct);
        EXPECT_EQ(strText, c.pszText);
        EXPECT_EQ(CZxMSSQLTypes::IsLegacyServer(strText), c.bLegacy);
    }
}

TEST(CZxMSSQLTypesTest, ActionsIdentityAndNames)
{
    EXPECT_EQ(CZxMSSQLTypes::FormatAction(FA_RESTRICT), u"NO ACTION");
    EXPECT_EQ(CZxMSSQLTypes::FormatAction(FA_SET_DEFAULT), u"SET DEFAULT");
    EXPECT_EQ(CZxMSSQLTypes::FormatAction(static_cast<ForeignActions>(42)), u"NO ACTION");
    EXPECT_EQ(CZxMSSQLTypes::BuildIdentity(0, 0), u" IDENTITY(1,1) ");
    EXPECT_EQ(CZxMSSQLTypes::BuildIdentity(100, 0), u" IDENTITY(100,1)");
    EXPECT_EQ(CZxMSSQLTypes::QuoteName(u"a]b"), u"[a]]b]");
}
} // namespace
