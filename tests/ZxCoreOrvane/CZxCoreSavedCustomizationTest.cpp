#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "convert/CZxCoreConvertDatabase.h"
#include "CZxCoreConvertTestTree.h"
#include "kinds/CZxCoreClassFactory.h"
#include "SessionSerializer.h"

// A saved session is run on a structure read and converted afresh; the customization it holds is
// merged into that target. Whatever the user set on a field must be what the merged target holds
// and what the script writes for the column, for either script kind.
namespace
{
using Tree = CZxCoreConvertTestTree;

// What the user set on one column of "Orders", as the customization's type mapping stores it;
// an empty type is a column the user left as it was converted.
struct CCustomization
{
    const char16_t* pszField;
    const char16_t* pszTypeMapped;
    int nLengthMapped;
    int nScaleMapped;
    int bAutoIncrMapped;
    // The source kind the mapping was made for.
    DBTypes nMappedForSource;
};

// What the merged column holds and how the script defines it (its type and nullability; the
// default and identity clauses follow).
struct CExpected
{
    const char16_t* pszField;
    const char* pszType;
    int nLength;
    int nScale;
    int bNullable;
    int bAutoIncrement;
    const char* pszDefinition;
};

// The source the session is run on: what the catalog reader leaves for
// Orders(Id int identity, Qty int, Price decimal(10,2), Note varchar(20) not null,
// Code varchar(30) not null, Amount decimal(12,3)).
std::unique_ptr<CZxDatabaseInfo> ReadSource()
{
    auto pSource = Tree::NewModel(DB_MSSQL);
    auto pTable = Tree::NewTable(DB_MSSQL, u"Orders");
    CZxTableInfo& table = *pTable;
    pSource->AddTable(pTable.release());
    Tree::AddField(table, u"Id", u"int", 0, 0, 0)->SetAutoIncrement(1);
    Tree::AddField(table, u"Qty", u"int", 0, 0, 1);
    Tree::AddField(table, u"Price", u"decimal", 10, 2, 1);
    Tree::AddField(table, u"Note", u"varchar", 20, 0, 0);
    Tree::AddField(table, u"Code", u"varchar", 30, 0, 0);
    Tree::AddField(table, u"Amount", u"decimal", 12, 3, 1);
    Tree::AddIndex(table, u"PK_Orders", {u"Id"}, 1);
    return pSource;
}

std::unique_ptr<CZxDatabaseInfo> Convert(DBTypes nDestination)
{
    const std::unique_ptr<CZxDatabaseInfo> pSource = ReadSource();
    const std::unique_ptr<CZxDatabaseInfo> pDestination = Tree::NewModel(nDestination);
    std::unique_ptr<CZxDatabaseInfo> pTarget(CZxCoreConvertDatabase::Convert(pSource.get(), pDestination.get()));
    EXPECT_NE(pTarget, nullptr);
    return pTarget;
}

// The customized target as the session file holds it: written to the session store and read
// back, as a later run reads it.
std::unique_ptr<CZxDatabaseInfo> SaveAndRestore(CZxDatabaseInfo& customized)
{
    std::unique_ptr<CZxSerializer> pStore = CreateSessionSerializer();
    customized.Serialize(pStore.get());
    std::unique_ptr<CZxDatabaseInfo> pRestored(g_ClassFactory.CreateDatabaseInfo(customized.GetDBType()));
    pRestored->UnSerialize(pStore.get(), &g_ClassFactory);
    return pRestored;
}

void Customize(CZxDatabaseInfo& target, const CCustomization& c)
{
    CZxFieldInfo* pField = target.FindTable(u"Orders")->GetFieldInfoByName(c.pszField);
    ASSERT_NE(pField, nullptr) << CString(c.pszField).ToUtf8();
    pField->SetTypeMapped(c.pszTypeMapped);
    pField->SetLengthMapped(c.nLengthMapped);
    pField->SetScaleMapped(c.nScaleMapped);
    pField->SetAutoIncrMapped(c.bAutoIncrMapped);
    pField->SetDbTypeSrcLast(c.nMappedForSource);
}

// Upper-cased and trimmed, as the script writes a type.
std::string Trimmed(CString strText)
{
    strText.Trim();
    strText.MakeUpper();
    return strText.ToUtf8();
}

struct CKindCase
{
    DBTypes nDestination;
    CCustomization customizations[5];
    CExpected expected[6];
};
} // namespace

TEST(CZxCoreSavedCustomizationTest, TheMergedTargetKeepsWhatTheUserSetOnEachFieldForEveryScriptKind)
{
    // Id, Price and Note: re-typed, widened, a larger precision and scale; Qty re-typed but
    // under a source of another kind, so the fresh type stands; Code and Amount untouched.
    const CKindCase cases[] = {
        {DB_MSSQL_DUMP,
         {{u"Id", u"BIGINT", 0, 0, 1, DB_MSSQL},
          {u"Qty", u"SMALLINT", 0, 0, 0, DB_DB2},
          {u"Price", u"DECIMAL", 18, 4, 0, DB_MSSQL},
          {u"Note", u"NVARCHAR", 100, 0, 0, DB_MSSQL},
          {u"Code", u"", 0, 0, 0, DB_MSSQL}},
         {{u"Id", "BIGINT", 0, 0, 0, 1, "BIGINT"},
          {u"Qty", "INT", 0, 0, 1, 0, "INT NULL"},
          {u"Price", "DECIMAL", 18, 4, 1, 0, "DECIMAL(18,4) NULL"},
          {u"Note", "NVARCHAR", 100, 0, 0, 0, "NVARCHAR(100) NOT NULL"},
          {u"Code", "VARCHAR", 30, 0, 0, 0, "VARCHAR(30) NOT NULL"},
          {u"Amount", "DECIMAL", 12, 3, 1, 0, "DECIMAL(12,3) NULL"}}},
        {DB_DB2_DUMP,
         {{u"Id", u"INTEGER", 0, 0, 1, DB_MSSQL},
          {u"Qty", u"SMALLINT", 0, 0, 0, DB_DB2},
          {u"Price", u"DECIMAL", 18, 4, 0, DB_MSSQL},
          {u"Note", u"VARCHAR", 100, 0, 0, DB_MSSQL},
          {u"Code", u"", 0, 0, 0, DB_MSSQL}},
         {{u"Id", "INTEGER", 0, 0, 0, 1, "INTEGER"},
          {u"Qty", "BIGINT", 0, 0, 1, 0, "BIGINT NULL"},
          {u"Price", "DECIMAL", 18, 4, 1, 0, "DECIMAL(18,4) NULL"},
          {u"Note", "VARCHAR", 100, 0, 0, 0, "VARCHAR(100) NOT NULL"},
          {u"Code", "VARCHAR", 30, 0, 0, 0, "VARCHAR(30) NOT NULL"},
          {u"Amount", "DECIMAL", 12, 3, 1, 0, "DECIMAL(12,3) NULL"}}},
    };
    for (const CKindCase& c : cases)
    {
        SCOPED_TRACE(c.nDestination);
        const std::unique_ptr<CZxDatabaseInfo> pCustomized = Convert(c.nDestination);
        ASSERT_NE(pCustomized, nullptr);
        for (const CCustomization& customization : c.customizations)
            Customize(*pCustomized, customization);
        const std::unique_ptr<CZxDatabaseInfo> pSaved = SaveAndRestore(*pCustomized);

        const std::unique_ptr<CZxDatabaseInfo> pFresh = Convert(c.nDestination);
        ASSERT_NE(pFresh, nullptr);
        pFresh->BuildNameMap(pSaved.get(), DB_MSSQL);

        CZxTableInfo* pTable = pFresh->FindTable(u"Orders");
        ASSERT_NE(pTable, nullptr);
        for (const CExpected& e : c.expected)
        {
            const CZxFieldInfo* pField = pTable->GetFieldInfoByName(e.pszField);
            ASSERT_NE(pField, nullptr) << CString(e.pszField).ToUtf8();
            SCOPED_TRACE(CString(e.pszField).ToUtf8());
            EXPECT_EQ(Trimmed(pField->GetSQLType()), e.pszType);
            if (e.nLength != 0)
            {
                EXPECT_EQ(pField->GetSQLLength(), e.nLength);
            }
            EXPECT_EQ(pField->GetSQLScale(), e.nScale);
            EXPECT_EQ(pField->GetNULLable(), e.bNullable);
            EXPECT_EQ(pField->GetAutoIncrement(), e.bAutoIncrement);
            // The column definition the script writes: the type with its size, then the
            // nullability; an identity column has the identity clause instead.
            const std::string strDefinition = Trimmed(pField->GetSQLTypeString());
            EXPECT_EQ(strDefinition.substr(0, std::string(e.pszDefinition).size()), e.pszDefinition) << strDefinition;
            if (e.bAutoIncrement)
            {
                EXPECT_NE(strDefinition.find("IDENTITY"), std::string::npos) << strDefinition;
            }
        }
    }
}
