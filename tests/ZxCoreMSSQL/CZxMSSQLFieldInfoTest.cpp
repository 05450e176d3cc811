/*
 * Renders a column's type text, asks which attributes its type takes, and checks its cloning,
 * equality and correctness code. The type text depends on the database's version, and the code on
 * garbage symbols, sibling columns and the table's overwrite flag, so those two tests hang the
 * column in a fresh tree for each case. The other tests use free-standing columns, whose answers
 * come from their own type, length and flags.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CMSSQLTestTree.h"

namespace
{
using Tree = CMSSQLTestTree<CMSSQLServerFamily>;

// These versions lie on either side of the (MAX) types: a varchar of length -1 becomes
// VARCHAR(4000) under the first and VARCHAR(MAX) under the second.
constexpr const char16_t* SERVER_2000 = u"Microsoft SQL Server 2000 (8.0)";
constexpr const char16_t* SERVER_2019 = u"Microsoft SQL Server 2019 (15.0)";

TEST(CZxMSSQLFieldInfoTest, ColumnTextsByTypeSizeIdentityAndServer)
{
    struct Case
    {
        const char16_t* pszType;
        // -1 asks for (MAX); the int rows pass 0 and get no parentheses.
        int nLength;
        int nScale;
        int bNullable;
        int bIdentity;
        // 0 leaves start and step as a new column has them, which gives IDENTITY(1,1). Another
        // value is set as the start together with a step of 5, so 100 gives IDENTITY(100,5).
        long nSeed;
        const char16_t* pszVersion;
        const char16_t* pszExpected;
    };
    const Case cases[] = {
        {u"int", 0, 0, 1, 0, 0, SERVER_2019, u"INT NULL"},
        {u"varchar", -1, 0, 1, 0, 0, SERVER_2019, u"VARCHAR(MAX) NULL"},
        {u"varchar", -1, 0, 0, 0, 0, SERVER_2000, u"VARCHAR(4000) NOT NULL"},
        {u"NVARCHAR", 50, 0, 1, 0, 0, SERVER_2000, u"NVARCHAR(50) NULL"},
        {u"DECIMAL", 10, 2, 0, 0, 0, SERVER_2019, u"DECIMAL(10,2) NOT NULL"},
        // SQL Server takes no nullable identity column.
        {u"INT", 0, 0, 1, 1, 0, SERVER_2019, u"INT IDENTITY(1,1) NOT NULL"},
        {u"BIGINT", 0, 0, 0, 1, 100, SERVER_2019, u"BIGINT IDENTITY(100,5) NOT NULL"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CString(c.pszExpected).ToUtf8());
        Tree tree;
        tree.Database().SetVersion(c.pszVersion);
        // The version is set on the database, not on the column, so the column must belong to the
        // tree for its text to follow the server.
        CZxMSSQLFieldInfo& field = Tree::AddField(tree.AddTable(u"T"), u"C", c.pszType, c.nLength, c.bNullable);
        field.SetSQLScale(c.nScale);
        field.SetAutoIncrement(c.bIdentity);
        if (c.nSeed != 0)
        {
            field.SetAutoIncrementStartValue(c.nSeed);
            field.SetAutoIncrementStepValue(5);
        }
        EXPECT_EQ(field.GetSQLTypeString(), c.pszExpected);
    }
}

TEST(CZxMSSQLFieldInfoTest, LengthsScalesAndDefaultsByType)
{
    // One column is retyped from block to block, so a flag set in one step, such as the identity,
    // still holds in the next until it is cleared.
    CZxMSSQLFieldInfo field;
    field.SetSQLType(u"nvarchar");
    field.SetSQLLength(-1);
    EXPECT_TRUE(field.HaveLength());
    // NeedLength follows the value: -1 has to be written out as MAX, while the 0 set further down
    // means that no length was given.
    EXPECT_TRUE(field.NeedLength());
    EXPECT_EQ(field.GetSQLLength(), -1);
    EXPECT_FALSE(field.HaveScale());
    EXPECT_EQ(field.GetDataType(), DT_TEXT);
    field.SetSQLLength(0);
    EXPECT_FALSE(field.NeedLength());

    field.SetSQLType(u"Numeric");
    EXPECT_TRUE(field.HaveScale());
    EXPECT_EQ(field.GetDataType(), DT_NUMBER);
    // The default arrives as text and is kept under the column's data type, so "12.5" on a Numeric
    // column is a DT_NUMBER. The type therefore has to be set before the default.
    field.SetDefault(u"12.5", CString());
    EXPECT_EQ(CString(field.GetDefault()->GetWString()), u"12.5");
    EXPECT_EQ(field.GetDefault()->GetType(), DT_NUMBER);
    // An empty string clears the default. GetDefault still returns an object, one that says it is
    // NULL.
    field.SetDefault(CString(), CString());
    EXPECT_TRUE(field.GetDefault()->IsNULL());

    // The server generates rowversion and identity values itself and accepts no default for them.
    // INT takes a default again until it becomes an identity.
    field.SetSQLType(u"ROWVERSION");
    EXPECT_FALSE(field.HaveDefault());
    field.SetSQLType(u"INT");
    EXPECT_TRUE(field.HaveDefault());
    field.SetAutoIncrement(TRUE);
    EXPECT_FALSE(field.HaveDefault());
    EXPECT_EQ(field.GetSQLTypeExtra(), u"IDENTITY(1,1)");
    field.SetAutoIncrement(FALSE);
    EXPECT_EQ(field.GetSQLTypeExtra(), u"");
    // SQL Server has no unsigned integers, so the flag does not stick: TRUE goes in and 0 comes
    // out.
    field.SetUnsigned(TRUE);
    EXPECT_EQ(field.GetUnsigned(), 0);
}

// What the converters carry between the family's columns answers the same through the SQL
// Server class, whatever the kind, and survives Clone.
TEST(CZxMSSQLFieldInfoTest, AzureColumnAnswersTheFamilyAccessorsAndClonesKeepEverything)
{
    auto pAzure = std::make_unique<CZxMSSQLAzureFieldInfo>();
    CZxMSSQLFieldInfo& field = *pAzure;
    field.SetName(u"Photo");
    field.SetSQLType(u"varbinary");
    field.SetSQLLength(-1);
    field.SetSQLTypeExtra(u"identity(5,2)");
    field.SetSQLTypeModifiers(u"SPARSE");
    field.SetSQLTypeValues(u"Latin1_General_CI_AS");
    field.SetAutoIncrementStartValue(5);
    field.SetAutoIncrementStepValue(2);
    field.SetSrcTypeString(u"BLOB(1M)");
    // The first byte is zero, so a copy that treated the value as text would end at once. The
    // checks on the length of 3 and on the second byte would catch that.
    const BYTE bytes[] = {0x00, 0xFF, 0x10};
    CZxVariant binary(bytes, 3, DT_BINARY);
    field.SetDefault(&binary, CString());

    // Clone hands back a new object that the caller must delete; pCopy is only a view of it.
    std::unique_ptr<CZxObjectInfo> pClone(field.Clone(0));
    auto* pCopy = dynamic_cast<CZxMSSQLFieldInfo*>(pClone.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetDBType(), DB_MSSQL_AZURE);
    EXPECT_EQ(pCopy->GetID(), field.GetID());
    EXPECT_EQ(pCopy->GetSQLTypeExtra(), u"IDENTITY(5,2)");
    EXPECT_EQ(pCopy->GetSQLTypeModifiers(), u"SPARSE");
    EXPECT_EQ(pCopy->GetSQLTypeValues(), u"Latin1_General_CI_AS");
    EXPECT_EQ(pCopy->GetAutoIncrementStartValue(), 5);
    EXPECT_EQ(pCopy->GetAutoIncrementStepValue(), 2);
    EXPECT_EQ(pCopy->GetSrcTypeString(), u"BLOB(1M)");
    EXPECT_EQ(pCopy->GetSQLLength(), -1);
    int nLength = 0;
    const BYTE* pBytes = pCopy->GetDefault()->GetBuffer(nLength);
    ASSERT_EQ(nLength, 3);
    EXPECT_EQ(pBytes[1], 0xFF);
    EXPECT_TRUE(*pCopy == field);

    // The collation is what the mapped type text shows after the type.
    pCopy->SetSQLType(u"nvarchar");
    pCopy->SetSQLLength(50);
    // The mapped text is refreshed by this call, which must follow the changes of type and length
    // and come before the text is read.
    pCopy->UpdateTypeMappedString();
    EXPECT_EQ(pCopy->GetTypeMappedString(), u"NVARCHAR(50) NULL, COLLATE Latin1_General_CI_AS");
}

TEST(CZxMSSQLFieldInfoTest, EqualityComparesWhatTheOtherColumnHas)
{
    struct Case
    {
        const char* pszName;
        void (*fnChange)(CZxMSSQLFieldInfo&);
        bool bEqual;
    };
    // The type name is compared without regard to case, the column name with it. The source type
    // takes no part, so two columns that differ only there are equal.
    const Case cases[] = {
        {"type in another case", [](CZxMSSQLFieldInfo& f) { f.SetSQLType(u"varchar"); }, true},
        {"length", [](CZxMSSQLFieldInfo& f) { f.SetSQLLength(21); }, false},
        {"nullability", [](CZxMSSQLFieldInfo& f) { f.SetNULLable(0); }, false},
        {"name case", [](CZxMSSQLFieldInfo& f) { f.SetName(u"name"); }, false},
        {"default", [](CZxMSSQLFieldInfo& f) { f.SetDefault(u"x", CString()); }, false},
        {"source type", [](CZxMSSQLFieldInfo& f) { f.SetSrcTypeString(u"CHAR(20)"); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        CZxMSSQLFieldInfo field;
        field.SetName(u"Name");
        field.SetSQLType(u"VARCHAR");
        field.SetSQLLength(20);
        CZxMSSQLFieldInfo changed(field);
        c.fnChange(changed);
        EXPECT_EQ(changed == field, c.bEqual);
        EXPECT_EQ(changed != field, !c.bEqual);
    }
    CZxMSSQLFieldInfo server;
    CZxMSSQLAzureFieldInfo azure;
    // Two untouched columns of different database kinds are unequal.
    EXPECT_FALSE(server == azure);
}

// Each case changes one thing of a correct column in a selected, kept table; the first rule that
// applies gives the code.
TEST(CZxMSSQLFieldInfoTest, CorrectnessCodesInTheirOrder)
{
    struct Case
    {
        const char* pszName;
        void (*fnBreak)(Tree&, CZxTableInfo&, CZxMSSQLFieldInfo&);
        ZxTypeErrors nCode;
    };
    // SQL Server names hold at most 128 characters, so 129 is the shortest length that is refused.
    const Case cases[] = {
        {"correct", [](Tree&, CZxTableInfo&, CZxMSSQLFieldInfo&) {}, ZX_CORRECT},
        {"name of 129", [](Tree&, CZxTableInfo&, CZxMSSQLFieldInfo& f) { f.SetName(CString(u'n', 129)); }, 7},
        {"garbage before the type", [](Tree& t, CZxTableInfo&, CZxMSSQLFieldInfo& f) {
             // Two rules are broken here, the symbol in the name and the unknown type. Code 3
             // shows that the name is judged first; the type alone gives 62, as in the next case.
             t.Database().SetGarbageSymbols(u"$");
             f.SetName(u"A$");
             f.SetSQLType(u"BOOLEAN"); }, 3},
        {"unknown type", [](Tree&, CZxTableInfo&, CZxMSSQLFieldInfo& f) { f.SetSQLType(u"BOOLEAN"); }, 62},
        {"identity before another", [](Tree&, CZxTableInfo& t, CZxMSSQLFieldInfo& f) {
             // OTHER comes after the column under test, which is then the table's first identity
             // and stays correct.
             Tree::AddField(t, u"OTHER", u"INT").SetAutoIncrement(TRUE);
             f.SetAutoIncrement(TRUE); }, ZX_CORRECT},
        {"identity after another", [](Tree&, CZxTableInfo& t, CZxMSSQLFieldInfo& f) {
             // The head of the list is ID, which precedes AMOUNT. A table can have one identity
             // column, and the later one gets code 60.
             f.SetAutoIncrement(TRUE);
             t.GetFieldInfos().GetHead()->SetAutoIncrement(TRUE); }, 60},
        {"identity after an unselected one", [](Tree&, CZxTableInfo& t, CZxMSSQLFieldInfo& f) {
             f.SetAutoIncrement(TRUE);
             t.GetFieldInfos().GetHead()->SetAutoIncrement(TRUE);
             // An identity that is left out of the table does not count against the one that is
             // kept.
             t.GetFieldInfos().GetHead()->SetSelected(FALSE); }, ZX_CORRECT},
        {"not null left out", [](Tree&, CZxTableInfo&, CZxMSSQLFieldInfo& f) {
             // Rows written to the kept table would have no value for this NOT NULL column. A
             // default supplies one, and an overwritten table is made without the column, so the
             // next two cases are correct.
             f.SetNULLable(0);
             f.SetSelected(FALSE); }, 115},
        {"not null left out with a default", [](Tree&, CZxTableInfo&, CZxMSSQLFieldInfo& f) {
             f.SetNULLable(0);
             f.SetDefault(u"1", CString());
             f.SetSelected(FALSE); }, ZX_CORRECT},
        {"not null left out of an overwritten table", [](Tree&, CZxTableInfo& t, CZxMSSQLFieldInfo& f) {
             t.SetOverwriteTable(TRUE);
             f.SetNULLable(0);
             f.SetSelected(FALSE); }, ZX_CORRECT},
        {"decimal without precision", [](Tree&, CZxTableInfo&, CZxMSSQLFieldInfo& f) {
             f.SetSQLType(u"DECIMAL");
             f.SetSQLLength(0); }, 107},
        {"stored warning", [](Tree&, CZxTableInfo&, CZxMSSQLFieldInfo& f) { f.SetCorrect(108); }, 108},
        {"stored negative", [](Tree&, CZxTableInfo&, CZxMSSQLFieldInfo& f) { f.SetCorrect(-5); }, ZX_CORRECT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        Tree tree;
        CZxMSSQLTableInfo& table = tree.AddTable(u"ORDERS");
        // ID must be added first, since the identity cases reach it as the head of the field list.
        Tree::AddField(table, u"ID", u"INT", 0, 0);
        CZxMSSQLFieldInfo& field = Tree::AddField(table, u"AMOUNT", u"NUMERIC", 10);
        c.fnBreak(tree, table, field);
        // On a column that breaks no rule, a stored code of 108 comes back as it is, while a
        // stored -5 reads as ZX_CORRECT.
        EXPECT_EQ(field.GetCorrect(), c.nCode);
    }
}
} // namespace
