#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/CZxCoreConvertDatabase.h"
#include "convert/CZxCoreConvertFieldType.h"
#include "CZxCoreConvertTestTree.h"
#include "CRecordingWarningPort.h"

// The keys of a converted structure against what the destination can hold: key columns of an
// unbounded text become the longest bounded text a key holds (DB2: 1024 bytes of index key on
// its default 4 KB page, less the five bytes a nullable varying column takes; SQL Server: 900
// bytes of a clustered key), keys that still cannot be held are left out with the foreign keys
// that reference them, and foreign-key columns take the types of the columns they reference.
namespace
{
using Tree = CZxCoreConvertTestTree;

// The source's tables are of its own kind; one read through ODBC holds SQL Server tables.
CZxTableInfo* AddKeysTable(CZxDatabaseInfo& database, const char16_t* pszName)
{
    const DBTypes nKind = database.GetDBType() == DB_MSSQL_ODBC ? DB_MSSQL : database.GetDBType();
    auto pTable = Tree::NewTable(nKind, pszName);
    database.AddTable(pTable.get());
    return pTable.release();
}

std::unique_ptr<CZxDatabaseInfo> Convert(CZxDatabaseInfo& source, DBTypes nDestination)
{
    auto pDestination = Tree::NewModel(nDestination);
    return std::unique_ptr<CZxDatabaseInfo>(CZxCoreConvertDatabase::Convert(&source, pDestination.get()));
}

const CZxFieldInfo& FieldOf(CZxDatabaseInfo& database, const char16_t* pszTable, const char16_t* pszField)
{
    CZxTableInfo* pTable = database.FindTable(pszTable);
    EXPECT_NE(pTable, nullptr);
    CZxFieldInfo* pField = pTable->GetFieldInfoByName(pszField);
    EXPECT_NE(pField, nullptr);
    return *pField;
}

// "VARCHAR(1019)": the type a converter gave a field, with the length it stored.
std::string TypeOf(CZxDatabaseInfo& database, const char16_t* pszTable, const char16_t* pszField)
{
    const CZxFieldInfo& field = FieldOf(database, pszTable, pszField);
    CString strType = field.GetSQLType();
    strType.MakeUpper();
    const int nLength = Tree::StoredLength(field);
    return strType.ToUtf8() + (nLength != 0 ? "(" + std::to_string(nLength) + ")" : "");
}

bool Contains(const std::string& strText, const std::string& strPart)
{
    return strText.find(strPart) != std::string::npos;
}

// Parent(Code <type>, key PK_Parent) and Child(Id, Code <type> with FK_Child_Parent to it), as
// a SQLite database read through ODBC declares them.
std::unique_ptr<CZxDatabaseInfo> NewTextKeySource(const char16_t* pszType, int nLength)
{
    auto pSource = std::make_unique<Tree::COdbcDatabaseInfo>();
    CZxTableInfo* pParent = AddKeysTable(*pSource, u"Parent");
    Tree::AddField(*pParent, u"Code", pszType, nLength, 0, 0);
    Tree::AddField(*pParent, u"Name", pszType, nLength);
    Tree::AddIndex(*pParent, u"PK_Parent", {u"Code"}, 1);
    CZxTableInfo* pChild = AddKeysTable(*pSource, u"Child");
    Tree::AddField(*pChild, u"Id", u"INTEGER", 0, 0, 0);
    Tree::AddField(*pChild, u"Code", pszType, nLength);
    Tree::AddIndex(*pChild, u"PK_Child", {u"Id"}, 1);
    Tree::AddForeignKey(*pChild, u"FK_Child_Parent", *pParent, {{u"Code", u"Code"}});
    return pSource;
}
} // namespace

// source type x destination -> the key column's type, the foreign-key column's the same, a
// warning naming the key's column and one naming the foreign key's; the column outside the key
// keeps its unbounded type.
TEST(CZxCoreConvertKeysTest, AnUnboundedTextKeyBecomesTheLongestBoundedTextAKeyHolds)
{
    struct CCase
    {
        const char16_t* pszType;
        int nLength;
        DBTypes nDestination;
        const char* pszKeyType;
        const char* pszOtherType;
    };
    const CCase cases[] = {
        {u"TEXT", 0, DB_DB2, "VARCHAR(1019)", "CLOB"},
        {u"TEXT", 0, DB_DB2_DUMP, "VARCHAR(1019)", "CLOB"},
        {u"NVARCHAR", -1, DB_DB2, "VARCHAR(1019)", "CLOB(-1)"},
        {u"NTEXT", 0, DB_DB2_DUMP, "VARCHAR(1019)", "CLOB(200000000)"},
        {u"TEXT", 0, DB_MSSQL_DUMP, "VARCHAR(900)", "TEXT"},
        {u"NTEXT", 0, DB_MSSQL_DUMP, "NVARCHAR(450)", "NTEXT"},
        {u"NVARCHAR", -1, DB_MSSQL_DUMP, "NVARCHAR(450)", "NVARCHAR(-1)"},
        {u"VARCHAR", -1, DB_MSSQL_AZURE, "VARCHAR(900)", "VARCHAR(-1)"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(CString(c.pszType).ToUtf8() + " to " + std::to_string(c.nDestination));
        auto pSource = NewTextKeySource(c.pszType, c.nLength);
        CRecordingWarningPort warnings;

        auto pResult = Convert(*pSource, c.nDestination);

        ASSERT_NE(pResult, nullptr);
        EXPECT_EQ(TypeOf(*pResult, u"Parent", u"Code"), c.pszKeyType);
        EXPECT_EQ(TypeOf(*pResult, u"Child", u"Code"), c.pszKeyType);
        EXPECT_EQ(TypeOf(*pResult, u"Parent", u"Name"), c.pszOtherType);
        EXPECT_NE(pResult->FindTable(u"Parent")->GetPrimaryKeyIndex(), nullptr);
        EXPECT_EQ(pResult->FindTable(u"Child")->GetForeignKeyInfos().GetCount(), 1);
        const std::vector<std::string> texts = warnings.GetTexts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_TRUE(Contains(texts[0], "The column Parent.Code of the key PK_Parent becomes " +
                                           std::string(c.pszKeyType)))
            << texts[0];
        EXPECT_TRUE(Contains(texts[1], "The column Child.Code of the foreign key FK_Child_Parent becomes " +
                                           std::string(c.pszKeyType) + ", the type of the column Parent.Code"))
            << texts[1];
    }
}

// A key of two unbounded texts shares the key's length between them.
TEST(CZxCoreConvertKeysTest, ColumnsOfOneKeyShareItsLength)
{
    for (const auto& [nDestination, pszType] : {std::pair{DB_DB2, "VARCHAR(507)"}, std::pair{DB_MSSQL_DUMP, "NVARCHAR(225)"}})
    {
        SCOPED_TRACE(nDestination);
        auto pSource = std::make_unique<Tree::COdbcDatabaseInfo>();
        CZxTableInfo* pTable = AddKeysTable(*pSource, u"Pair");
        Tree::AddField(*pTable, u"A", u"NTEXT", 0, 0, 0);
        Tree::AddField(*pTable, u"B", u"NTEXT", 0, 0, 0);
        Tree::AddIndex(*pTable, u"UQ_Pair", {u"A", u"B"}, 0, 1);
        CRecordingWarningPort warnings;

        auto pResult = Convert(*pSource, nDestination);

        EXPECT_EQ(TypeOf(*pResult, u"Pair", u"A"), pszType);
        EXPECT_EQ(TypeOf(*pResult, u"Pair", u"B"), pszType);
        EXPECT_EQ(warnings.GetTexts().size(), 2u);
    }
}

// A key the destination cannot hold for another reason (a binary large object, XML) is left
// out, and so is each foreign key that references it, each with its own warning; a foreign key
// to another key of the same table stays.
TEST(CZxCoreConvertKeysTest, AForeignKeyToAKeyLeftOutIsLeftOut)
{
    struct CCase
    {
        const char16_t* pszType;
        int nLength;
        DBTypes nDestination;
    };
    for (const CCase& c : {CCase{u"IMAGE", 0, DB_DB2}, CCase{u"VARBINARY", -1, DB_DB2_DUMP},
                           CCase{u"IMAGE", 0, DB_MSSQL_DUMP}, CCase{u"XML", 0, DB_MSSQL_DUMP}})
    {
        SCOPED_TRACE(CString(c.pszType).ToUtf8() + " to " + std::to_string(c.nDestination));
        auto pSource = std::make_unique<Tree::COdbcDatabaseInfo>();
        CZxTableInfo* pPicture = AddKeysTable(*pSource, u"Picture");
        Tree::AddField(*pPicture, u"Id", u"INT", 0, 0, 0);
        Tree::AddField(*pPicture, u"Bytes", c.pszType, c.nLength, 0, 0);
        Tree::AddIndex(*pPicture, u"PK_Picture", {u"Id"}, 1);
        Tree::AddIndex(*pPicture, u"UQ_Bytes", {u"Bytes"}, 0, 1);
        CZxTableInfo* pUse = AddKeysTable(*pSource, u"PictureUse");
        Tree::AddField(*pUse, u"PictureId", u"INT");
        Tree::AddField(*pUse, u"Bytes", c.pszType, c.nLength);
        Tree::AddForeignKey(*pUse, u"FK_Use_Id", *pPicture, {{u"PictureId", u"Id"}});
        Tree::AddForeignKey(*pUse, u"FK_Use_Bytes", *pPicture, {{u"Bytes", u"Bytes"}});
        CZxTableInfo* pCopy = AddKeysTable(*pSource, u"PictureCopy");
        Tree::AddField(*pCopy, u"Bytes", c.pszType, c.nLength);
        Tree::AddForeignKey(*pCopy, u"FK_Copy_Bytes", *pPicture, {{u"Bytes", u"Bytes"}});
        CRecordingWarningPort warnings;

        auto pResult = Convert(*pSource, c.nDestination);

        const CZxTableInfo* pPictureOut = pResult->FindTable(u"Picture");
        ASSERT_EQ(pPictureOut->GetIndexInfos().GetCount(), 1);
        EXPECT_EQ(pPictureOut->GetIndexInfos().GetHead()->GetName().ToUtf8(), "PK_Picture");
        const CZxTableInfo* pUseOut = pResult->FindTable(u"PictureUse");
        ASSERT_EQ(pUseOut->GetForeignKeyInfos().GetCount(), 1);
        EXPECT_EQ(pUseOut->GetForeignKeyInfos().GetHead()->GetName().ToUtf8(), "FK_Use_Id");
        EXPECT_EQ(pResult->FindTable(u"PictureCopy")->GetForeignKeyInfos().GetCount(), 0);
        EXPECT_EQ(warnings.GetTexts(),
                  (std::vector<std::string>{
                      "The key UQ_Bytes of table Picture is left out: its column Bytes cannot be a key column in the "
                      "destination.",
                      "The foreign key FK_Use_Bytes of table PictureUse is left out: the key of table Picture it "
                      "references is left out.",
                      "The foreign key FK_Copy_Bytes of table PictureCopy is left out: the key of table Picture it "
                      "references is left out."}));
    }
}

// key type x foreign-key column type -> what the foreign-key column becomes in each
// destination, and whether that is told (it is whenever the column's own translation differs).
TEST(CZxCoreConvertKeysTest, ForeignKeyColumnsTakeTheTypesOfTheKeyTheyReference)
{
    struct CCase
    {
        DBTypes nSource;
        const char16_t* pszKeyType;
        int nKeyLength;
        int nKeyScale;
        const char16_t* pszColumnType;
        int nColumnLength;
        DBTypes nDestination;
        const char* pszKey;
        const char* pszColumn;
        bool bWarned;
    };
    const CCase cases[] = {
        // INT and INTEGER are one type of SQL Server, and one of DB2.
        {DB_MSSQL_ODBC, u"INTEGER", 0, 0, u"INT", 0, DB_DB2, "BIGINT", "BIGINT", false},
        {DB_MSSQL_ODBC, u"integer", 0, 0, u"INT", 0, DB_DB2_DUMP, "BIGINT", "BIGINT", false},
        {DB_MSSQL_ODBC, u"INTEGER", 0, 0, u"INT", 0, DB_MSSQL_DUMP, "INT", "INT", false},
        {DB_MSSQL_ODBC, u"BIGINT", 0, 0, u"INT", 0, DB_MSSQL_DUMP, "BIGINT", "BIGINT", true},
        {DB_MSSQL, u"SMALLINT", 0, 0, u"INT", 0, DB_DB2, "SMALLINT", "SMALLINT", true},
        {DB_MSSQL, u"DECIMAL", 10, 2, u"DECIMAL", 12, DB_DB2, "DECIMAL(10)", "DECIMAL(10)", true},
        {DB_MSSQL, u"VARCHAR", 20, 0, u"NVARCHAR", 20, DB_DB2_DUMP, "VARCHAR(20)", "VARCHAR(20)", true},
        {DB_DB2, u"INTEGER", 0, 0, u"SMALLINT", 0, DB_MSSQL, "BIGINT", "BIGINT", true},
        {DB_DB2, u"INTEGER", 0, 0, u"INT", 0, DB_MSSQL_DUMP, "BIGINT", "BIGINT", false},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(CString(c.pszKeyType).ToUtf8() + " / " + CString(c.pszColumnType).ToUtf8() + " to " +
                     std::to_string(c.nDestination));
        std::unique_ptr<CZxDatabaseInfo> pSource;
        if (c.nSource == DB_MSSQL_ODBC)
            pSource = std::make_unique<Tree::COdbcDatabaseInfo>();
        else
            pSource = Tree::NewDatabase(c.nSource);
        CZxTableInfo* pParent = AddKeysTable(*pSource, u"Parent");
        Tree::AddField(*pParent, u"Id", c.pszKeyType, c.nKeyLength, c.nKeyScale, 0);
        Tree::AddIndex(*pParent, u"PK_Parent", {u"Id"}, 1);
        CZxTableInfo* pChild = AddKeysTable(*pSource, u"Child");
        Tree::AddField(*pChild, u"ParentId", c.pszColumnType, c.nColumnLength, c.nKeyScale);
        Tree::AddForeignKey(*pChild, u"FK_Child", *pParent, {{u"ParentId", u"Id"}});
        CRecordingWarningPort warnings;

        auto pResult = Convert(*pSource, c.nDestination);

        EXPECT_EQ(TypeOf(*pResult, u"Parent", u"Id"), c.pszKey);
        EXPECT_EQ(TypeOf(*pResult, u"Child", u"ParentId"), c.pszColumn);
        EXPECT_EQ(FieldOf(*pResult, u"Child", u"ParentId").GetSQLScale(),
                  FieldOf(*pResult, u"Parent", u"Id").GetSQLScale());
        const std::vector<std::string> texts = warnings.GetTexts();
        ASSERT_EQ(texts.size(), c.bWarned ? 1u : 0u);
        if (c.bWarned)
        {
            EXPECT_TRUE(Contains(texts[0], "The column Child.ParentId of the foreign key FK_Child becomes")) << texts[0];
        }
    }
}

// A chain of keys settles to the type at its end, each column told once.
TEST(CZxCoreConvertKeysTest, AChainOfKeysTakesTheTypeAtItsEnd)
{
    auto pSource = std::make_unique<Tree::COdbcDatabaseInfo>();
    CZxTableInfo* pGrandChild = AddKeysTable(*pSource, u"GrandChild");
    CZxTableInfo* pChild = AddKeysTable(*pSource, u"Child");
    CZxTableInfo* pParent = AddKeysTable(*pSource, u"Parent");
    Tree::AddField(*pParent, u"Id", u"BIGINT", 0, 0, 0);
    Tree::AddIndex(*pParent, u"PK_Parent", {u"Id"}, 1);
    Tree::AddField(*pChild, u"Id", u"INT", 0, 0, 0);
    Tree::AddIndex(*pChild, u"PK_Child", {u"Id"}, 1);
    Tree::AddForeignKey(*pChild, u"FK_Child", *pParent, {{u"Id", u"Id"}});
    Tree::AddField(*pGrandChild, u"ChildId", u"SMALLINT");
    Tree::AddForeignKey(*pGrandChild, u"FK_GrandChild", *pChild, {{u"ChildId", u"Id"}});
    CRecordingWarningPort warnings;

    auto pResult = Convert(*pSource, DB_MSSQL_DUMP);

    EXPECT_EQ(TypeOf(*pResult, u"Child", u"Id"), "BIGINT");
    EXPECT_EQ(TypeOf(*pResult, u"GrandChild", u"ChildId"), "BIGINT");
    const std::vector<std::string> texts = warnings.GetTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(Contains(texts[0], "GrandChild.ChildId of the foreign key FK_GrandChild becomes BIGINT")) << texts[0];
    EXPECT_TRUE(Contains(texts[1], "Child.Id of the foreign key FK_Child becomes BIGINT")) << texts[1];
}

// Every spelling of one source type becomes one destination type.
TEST(CZxCoreConvertKeysTest, SynonymsTranslateToOneType)
{
    using Type = CZxCoreConvertFieldType;
    struct CCase
    {
        Type::Table nTable;
        std::vector<const char16_t*> spellings;
        const char* pszTarget;
    };
    const CCase cases[] = {
        {Type::TO_DB2, {u"INT", u"INTEGER", u"integer"}, "BIGINT"},
        {Type::TO_DB2_DUMP, {u"INT", u"INTEGER"}, "BIGINT"},
        {Type::TO_DB2, {u"DEC", u"DECIMAL"}, "DECIMAL"},
        {Type::TO_DB2, {u"DOUBLE PRECISION", u"FLOAT"}, "DOUBLE"},
        {Type::TO_DB2, {u"CHARACTER", u"CHAR"}, "VARCHAR"},
        {Type::TO_MSSQL, {u"INT", u"INTEGER"}, "BIGINT"},
        {Type::TO_MSSQL_DUMP, {u"int", u"INTEGER"}, "BIGINT"},
        {Type::TO_MSSQL, {u"DEC", u"NUM", u"DECIMAL"}, "DECIMAL"},
        {Type::TO_MSSQL, {u"DOUBLE PRECISION", u"DOUBLE"}, "FLOAT"},
        {Type::TO_MSSQL, {u"CHARACTER LARGE OBJECT", u"CLOB"}, "NVARCHAR"},
        {Type::TO_MSSQL, {u"BINARY LARGE OBJECT", u"BLOB"}, "IMAGE"},
    };
    for (const CCase& c : cases)
    {
        for (const char16_t* pszSpelling : c.spellings)
        {
            SCOPED_TRACE(CString(pszSpelling).ToUtf8() + " in table " + std::to_string(c.nTable));
            EXPECT_EQ(Type::Translate(c.nTable, pszSpelling, 10, 0).strType.ToUtf8(), c.pszTarget);
        }
    }
}
