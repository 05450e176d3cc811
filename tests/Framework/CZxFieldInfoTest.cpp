/*
 * Pins down what a field does alone, as part of its table and when it is stored. The plain tests
 * build a field, change it and compare its mapped type text or its copies. The table fixture
 * shares three fields between the table and an array, so a test changes a field through the array
 * and reads the effect from the table. The store fixture keeps one section open while fields are
 * written to and read from it, and the last test counts the refresh calls a field sends to its
 * table.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CObjectInfoSnapshot.h"
#include "CSerializerProbe.h"
#include "CTestClassFactory.h"
#include "CTestFieldInfo.h"
#include "CTestTableInfo.h"
#include "CZxSerializer.h"
#include "SessionSerializer.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(CZxFieldInfoTest, TypeMappedStringAddsTheCollationWhenThereIsOne)
{
    struct CCase
    {
        const char16_t* pszSQLType;
        const char16_t* pszCollation;
        const char* pszExpected;
    };
    // The comma belongs to the collation, so without one the type stands alone, and two empty
    // parts give an empty text. The collated case comes before the last one, where any leftover of
    // it would show.
    const CCase cases[] = {
        {u"VARCHAR(20)", u"", "VARCHAR(20)"},
        {u"VARCHAR(20)", u"Latin1_General_CI_AS", "VARCHAR(20), COLLATE Latin1_General_CI_AS"},
        {u"", u"", ""},
    };
    CTestFieldInfo field;
    for (const CCase& c : cases) // one field, so each rebuild must replace the text before
    {
        SCOPED_TRACE(c.pszExpected);
        field.SetSQLTypeString(c.pszSQLType);
        field.SetCollation(c.pszCollation);
        field.UpdateTypeMappedString();
        EXPECT_EQ(field.GetTypeMappedString().ToUtf8(), c.pszExpected);
    }
}

TEST(CZxFieldInfoTest, CopyKeepsTheIDButBelongsToNoTable)
{
    CTestTableInfo table;
    auto* pField = new CTestFieldInfo();
    table.AddField(pField);
    ASSERT_EQ(pField->GetTable(), &table);

    // Both ways of copying carry the ID over but leave the table pointer null, since a copy is not
    // in the table's field list.
    const CTestFieldInfo copy(*pField);
    std::unique_ptr<CZxObjectInfo> pClone(pField->Clone(0));
    EXPECT_EQ(copy.GetTable(), nullptr);
    EXPECT_EQ(static_cast<CZxFieldInfo*>(pClone.get())->GetTable(), nullptr);
    EXPECT_EQ(copy.GetID(), pField->GetID());
}

TEST(CZxFieldInfoTest, CopyFromInfoTakesOverLikeCopyFrom)
{
    CTestFieldInfo source;
    source.SetName(u"Amount");
    source.SetTypeMapped(u"decimal");
    source.SetScaleMapped(2);
    source.SetSelected(0);
    CTestFieldInfo target;
    // Unlike the copy constructor, CopyFromInfo leaves the target its own ID, so that ID is noted
    // before the call.
    const CString strTargetID = target.GetID();

    target.CopyFromInfo(source);

    EXPECT_EQ(CObjectInfoSnapshot::Describe(target), CObjectInfoSnapshot::Describe(source));
    EXPECT_EQ(target.GetID(), strTargetID);
}

// A table of three fields, as a backend reads it.
class CZxFieldInTableTest : public testing::Test
{
protected:
    CZxFieldInTableTest()
    {
        const char16_t* names[] = {u"CustomerID", u"CustomerName", u"City"};
        for (const char16_t* pszName : names)
        {
            auto* pField = new CTestFieldInfo();
            pField->SetName(pszName);
            // The source name differs from the name, for example src_City and City, so a lookup
            // that reads the wrong one is caught.
            pField->SetSrcName(CString(u"src_") + pszName);
            m_table.AddField(pField);
            m_arrFields.push_back(pField);
        }
    }

    std::string Summary() const
    {
        return "Selected=" + std::to_string(m_table.GetSelected()) +
               " CopyStructure=" + std::to_string(m_table.GetCopyStructure()) +
               " CopyData=" + std::to_string(m_table.GetCopyData()) +
               " ModifyFields=" + std::to_string(m_table.GetModifyFields());
    }

    CTestTableInfo m_table;
    // The same pointers the table was given, in the order they were added: 0 is CustomerID, 1
    // CustomerName, 2 City. The fixture does not delete them.
    std::vector<CTestFieldInfo*> m_arrFields;
};

TEST_F(CZxFieldInTableTest, SelectingAFieldRefreshesTheTableSummary)
{
    struct CStep
    {
        int nField;
        int bSelected;
        const char* pszSummary;
    };
    // The steps build on each other. After the first two, City is still selected, so the summary
    // stays at 1; the third takes away the last selected field and the three flags drop to 0.
    // Selecting CustomerName alone brings them back, and selecting it again changes nothing.
    const CStep steps[] = {
        {0, 0, "Selected=1 CopyStructure=1 CopyData=1 ModifyFields=0"},
        {1, 0, "Selected=1 CopyStructure=1 CopyData=1 ModifyFields=0"},
        {2, 0, "Selected=0 CopyStructure=0 CopyData=0 ModifyFields=0"},
        {1, 1, "Selected=1 CopyStructure=1 CopyData=1 ModifyFields=0"},
        {1, 1, "Selected=1 CopyStructure=1 CopyData=1 ModifyFields=0"},
    };
    for (const CStep& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "field " << step.nField << " selected " << step.bSelected);
        m_arrFields[step.nField]->SetSelected(step.bSelected);
        EXPECT_EQ(m_arrFields[step.nField]->GetSelected(), step.bSelected);
        EXPECT_EQ(Summary(), step.pszSummary);
    }
}

TEST_F(CZxFieldInTableTest, FieldWithoutTableChangesNothingElse)
{
    // With no field selected, the summary would change if the loose copy's selection reached the
    // table.
    for (CTestFieldInfo* pField : m_arrFields)
        pField->SetSelected(0);
    const std::string strBefore = Summary();

    CTestFieldInfo loose(*m_arrFields[0]);
    loose.SetSelected(1);

    EXPECT_EQ(loose.GetSelected(), 1);
    EXPECT_EQ(Summary(), strBefore);
    EXPECT_EQ(m_arrFields[0]->GetSelected(), 0);
}

TEST_F(CZxFieldInTableTest, LookupsIgnoreCaseAndUseThePresentedName)
{
    // The lookup compares with the name as presented: CustomerName in snake case is customer_name,
    // so the stored spelling no longer finds the field.
    m_arrFields[1]->SetLowerCase(CZxObjectInfo::CASE_SNAKE);
    m_table.GetFieldInfos().AddHead(static_cast<CZxFieldInfo*>(nullptr)); // null entries are skipped

    EXPECT_EQ(m_table.GetFieldInfoByName(u"customer_name"), m_arrFields[1]);
    EXPECT_EQ(m_table.GetFieldInfoByName(u"CustomerName"), nullptr);
    EXPECT_EQ(m_table.GetFieldInfoByName(u"CITY"), m_arrFields[2]);
    EXPECT_EQ(m_table.GetFieldInfoBySrcName(u"SRC_CUSTOMERID"), m_arrFields[0]);
    EXPECT_EQ(m_table.GetFieldInfoBySrcName(u"CustomerID"), nullptr);
    CString strID = m_arrFields[2]->GetID();
    strID.MakeLower();
    EXPECT_EQ(m_table.GetFieldInfoByID(strID), m_arrFields[2]);
    EXPECT_EQ(m_table.GetFieldInfoByID(u"{00000000-0000-0000-0000-000000000000}"), nullptr);
}

class CZxFieldInfoStoreTest : public testing::Test
{
protected:
    // The section stays entered for the whole test, so the section and value names the tests check
    // are relative to it.
    void SetUp() override { m_pSerializer->EnterSection(u"Field", TRUE); }

    std::unique_ptr<CZxSerializer> m_pSerializer = CreateSessionSerializer();
    CTestClassFactory m_factory;
};

TEST_F(CZxFieldInfoStoreTest, SavesAnEmptyFieldOptionsSectionAfterTheCommonOnes)
{
    CTestFieldInfo field;
    field.SetName(u"Amount");
    field.Serialize(m_pSerializer.get());

    EXPECT_THAT(CSerializerProbe::SectionNames(*m_pSerializer), ElementsAre("Options", "Common", "FieldOptions"));
    m_pSerializer->EnterSection(u"FieldOptions", FALSE);
    EXPECT_THAT(CSerializerProbe::SectionNames(*m_pSerializer), IsEmpty());
    EXPECT_THAT(CSerializerProbe::ValueNames(*m_pSerializer), IsEmpty());
    m_pSerializer->LeaveSection();
}

TEST_F(CZxFieldInfoStoreTest, ReadsBackWithOrWithoutFieldOptions)
{
    // Both passes use the same section. The second save writes FieldOptions again before it is
    // deleted, so a store without that section must read back to the same field.
    for (BOOL bDropFieldOptions : {FALSE, TRUE})
    {
        SCOPED_TRACE(bDropFieldOptions ? "without FieldOptions" : "with FieldOptions");
        CTestFieldInfo saved;
        saved.SetName(u"Amount");
        saved.SetType(u"decimal");
        saved.SetLength(10);
        saved.SetSelected(0);
        saved.Serialize(m_pSerializer.get());
        if (bDropFieldOptions)
            m_pSerializer->DeleteSection(u"FieldOptions");

        std::unique_ptr<CZxFieldInfo> pRestored(m_factory.CreateFieldInfo(DB_TEST_KIND));
        pRestored->UnSerialize(m_pSerializer.get(), &m_factory);

        EXPECT_EQ(CObjectInfoSnapshot::Describe(*pRestored), CObjectInfoSnapshot::Describe(saved));
        EXPECT_EQ(pRestored->GetTable(), nullptr);
        // The current section is the one the field was given.
        EXPECT_TRUE(m_pSerializer->HasSection(u"Common"));
    }
}

// A table that counts how often its parts ask it to recompute its selection.
class CCountingTableInfo : public CTestTableInfo
{
public:
    void RefreshSelected() override
    {
        ++m_nRefreshes;
        CTestTableInfo::RefreshSelected();
    }
    int m_nRefreshes = 0;
};

TEST(CZxFieldInfoSelectionTest, SelectingAFieldAsItAlreadyIsAsksTheTableNothing)
{
    CCountingTableInfo table;
    auto* pField = new CTestFieldInfo();
    table.AddField(pField);
    // Adding a field may itself ask for a refresh, so counting starts after it.
    table.m_nRefreshes = 0;

    pField->SetSelected(pField->GetSelected());
    EXPECT_EQ(table.m_nRefreshes, 0);

    // Flips whatever the field starts with, so the test does not depend on the default, and
    // expects exactly one refresh.
    pField->SetSelected(pField->GetSelected() ? 0 : 1);
    EXPECT_EQ(table.m_nRefreshes, 1);
}
