/*
 * Pins down the behaviour shared by object infos: defaults, IDs, case modes, trimming, name
 * truncation, copying and storage. An object keeps its texts as they were set, and the case mode
 * changes what the getters present; several tests therefore switch back to CASE_STORED before
 * reading, to see the text really held. The storage tests write to and read from a session
 * serializer positioned in an "Object" section, with the sections "Options" and "Common" below it.
 * CObjectInfoSnapshot turns an object into a list of "name=value" texts, so whole objects are
 * compared at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CObjectInfoSnapshot.h"
#include "CSerializerProbe.h"
#include "CTestObjectInfo.h"
#include "CZxSerializer.h"
#include "SessionSerializer.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// "{8-4-4-4-12}" in upper-case hexadecimal digits.
bool IsGuidText(const CString& strID)
{
    const std::string strText = strID.ToUtf8();
    const std::string strShape = "{########-####-####-####-############}";
    // Equal lengths, 38 characters here, are what allow the loop to index both strings with i.
    if (strText.size() != strShape.size())
        return false;
    for (std::size_t i = 0; i < strShape.size(); ++i)
    {
        const char ch = strText[i];
        const bool bHexDigit = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F');
        // A # in the shape asks for a hex digit, while braces and hyphens must match exactly. A
        // lower-case a at a # position is rejected.
        if (strShape[i] == '#' ? !bHexDigit : ch != strShape[i])
            return false;
    }
    return true;
}

// Gives every member a value other than its default.
void FillAll(CTestObjectInfo& info)
{
    // Tests that copy or store an object rely on these values being different from the defaults: a
    // member that was forgotten would fall back to, say, State 1 or Selected 1 and show up in the
    // snapshot.
    info.SetSrcName(u"SrcCustomers");
    info.SetName(u"CustomerOrders");
    info.SetType(u"varchar");
    info.SetTypeMapped(u"nvarchar");
    info.SetTypeMappedStringText(u"nvarchar(40)");
    info.SetLength(40);
    info.SetLengthMapped(80);
    info.SetScale(2);
    info.SetScaleMapped(3);
    info.SetDataType(DT_TEXT);
    info.SetState(7);
    info.SetCorrect(12);
    info.SetDbTypeSrcLast(DB_DB2);
    info.SetDbTypeSrcCur(DB_MSSQL);
    info.SetAutoIncrMapped(1);
    info.SetUnsignedMapped(1);
    info.SetIndexOff(1);
    info.SetSelected(0);
    info.SetLowerCase(CZxObjectInfo::CASE_SNAKE);
}
} // namespace

TEST(CZxObjectInfoTest, NewObjectHasTheDefaults)
{
    CTestObjectInfo info;

    // The ID differs from object to object, so its form is checked here and the snapshot leaves it
    // out.
    EXPECT_TRUE(IsGuidText(info.GetID())) << info.GetID().ToUtf8();
    EXPECT_THAT(CObjectInfoSnapshot::Describe(info),
                ElementsAre("SrcName=", "Name=", "Type=", "TypeMapped=", "TypeMappedString=", "Length=-1",
                            "LengthMapped=-1", "Scale=0", "ScaleMapped=0", "DataType=0", "State=1", "Correct=0",
                            "DbTypeSrcLast=0", "DbTypeSrcCur=0", "AutoIncrMapped=0", "UnsignedMapped=0",
                            "IndexOff=0", "Selected=1", "LowerCase=0"));
    EXPECT_EQ(info.GetDBType(), DB_UNKNOWN);
    EXPECT_EQ(info.GetMaxNameLength(), -1);
    EXPECT_EQ(info.UsesQuerySource(), 1);
    EXPECT_EQ(info.GetViewFlag(), 0);
    EXPECT_EQ(info.IsAlias(), 0);
}

TEST(CZxObjectInfoTest, IdsAreUniqueAndCopiesKeepThem)
{
    CTestObjectInfo first;
    CTestObjectInfo second;
    EXPECT_NE(first.GetID(), second.GetID());

    // Copy construction and Clone both carry the ID over, so an ID names an object together with
    // its copies. GenerateID is what separates them again.
    const CTestObjectInfo copy(first);
    std::unique_ptr<CZxObjectInfo> pClone(first.Clone(0));
    EXPECT_EQ(copy.GetID(), first.GetID());
    EXPECT_EQ(pClone->GetID(), first.GetID());

    const CString strOld = first.GetID();
    first.GenerateID();
    EXPECT_NE(first.GetID(), strOld);
    EXPECT_TRUE(IsGuidText(first.GetID()));
}

TEST(CZxObjectInfoTest, CaseModesChangeOnlyWhatTheGettersReturn)
{
    struct CCase
    {
        short nMode;
        const char16_t* pszName;
        const char16_t* pszType;
        const char* pszExpectedName;
        const char* pszExpectedType;
    };
    // Mode 3 puts an underscore before a capital and lowers it, except that none is added at the
    // start of the name or after an existing underscore: CustomerID becomes customer_i_d,
    // Order_Item becomes order_item. It leaves types alone, unlike modes 1 and 2. The values 4 and
    // -1 lie outside the known modes and act like 0.
    const CCase cases[] = {
        {0, u"CustomerName", u"VarChar(10)", "CustomerName", "VarChar(10)"},
        {1, u"CustomerName", u"VarChar(10)", "CUSTOMERNAME", "VARCHAR(10)"},
        {2, u"CustomerName", u"VarChar(10)", "customername", "varchar(10)"},
        {3, u"CustomerName", u"VarChar(10)", "customer_name", "VarChar(10)"},
        {3, u"CustomerID", u"Int", "customer_i_d", "Int"},
        {3, u"ABC", u"Int", "a_b_c", "Int"},
        {3, u"Order_Item", u"Int", "order_item", "Int"},
        {3, u"orderDate", u"Int", "order_date", "Int"},
        {3, u"", u"Int", "", "Int"},
        // Only A to Z count as capitals; other letters stay as they are.
        {3, u"\u00C4pfelBaum\u00D6l", u"Int", "\u00C4pfel_baum\u00D6l", "Int"},
        {4, u"CustomerName", u"VarChar(10)", "CustomerName", "VarChar(10)"},
        {-1, u"CustomerName", u"VarChar(10)", "CustomerName", "VarChar(10)"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.nMode << " name " << CString(c.pszName).ToUtf8());
        CTestObjectInfo info;
        info.SetName(c.pszName);
        info.SetType(c.pszType);
        info.SetTypeMapped(c.pszType);
        info.SetTypeMappedStringText(c.pszType);
        info.SetLowerCase(c.nMode);

        EXPECT_EQ(info.GetName().ToUtf8(), c.pszExpectedName);
        EXPECT_EQ(info.GetType().ToUtf8(), c.pszExpectedType);
        EXPECT_EQ(info.GetTypeName().ToUtf8(), c.pszExpectedType);
        EXPECT_EQ(info.GetTypeMapped().ToUtf8(), c.pszExpectedType);
        EXPECT_EQ(info.GetTypeMappedString().ToUtf8(), c.pszExpectedType);

        // Going back to the stored mode must bring out the original texts, which proves that no
        // getter or mode change had overwritten them.
        info.SetLowerCase(CZxObjectInfo::CASE_STORED);
        EXPECT_EQ(info.GetName(), c.pszName);
        EXPECT_EQ(info.GetType(), c.pszType);
    }
}

TEST(CZxObjectInfoTest, TypeSettersTrimAndNameSettersDoNot)
{
    CTestObjectInfo info;
    // Spaces, tabs and line ends are removed at both ends of a type. In a name they are kept,
    // since blanks may belong to it.
    info.SetType(u"  int ");
    EXPECT_EQ(info.GetType().ToUtf8(), "int");
    info.SetTypeName(u"\tchar\r\n");
    EXPECT_EQ(info.GetTypeName().ToUtf8(), "char");
    info.SetTypeMapped(u" varchar ");
    EXPECT_EQ(info.GetTypeMapped().ToUtf8(), "varchar");
    info.SetName(u" Order ");
    EXPECT_EQ(info.GetName().ToUtf8(), " Order ");
    info.SetSrcName(u" Order ");
    EXPECT_EQ(info.GetSrcName().ToUtf8(), " Order ");
}

TEST(CZxObjectInfoTest, TruncateNameStoresThePresentedPrefix)
{
    struct CCase
    {
        int nLimit;
        short nMode;
        const char16_t* pszName;
        const char* pszStored;
    };
    // The limit counts UTF-16 units of the name as the case mode presents it. OrderItems in mode 3
    // is order_items, and its first five units give "order". A limit of 0 empties the name, and -1
    // means no limit: the stored text is then left alone, so Customers does not become CUSTOMERS
    // even in mode 1. The emoji takes units 2 and 3, so limit 3 would cut it in half and gives
    // "ab", while limit 4 keeps it.
    const CCase cases[] = {
        {5, 2, u"Customers", "custo"},
        {5, 3, u"OrderItems", "order"},
        {5, 0, u"Customers", "Custo"},
        {9, 0, u"Customers", "Customers"},
        {0, 0, u"Customers", ""},
        {-1, 1, u"Customers", "Customers"},
        // The limit falls inside a character of two units: the character goes whole.
        {3, 0, u"ab\U0001F600cd", "ab"},
        {4, 0, u"ab\U0001F600cd", "ab\U0001F600"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "limit " << c.nLimit << " mode " << c.nMode);
        CTestObjectInfo info;
        info.SetMaxNameLength(c.nLimit);
        info.SetName(c.pszName);
        // The mode has to be set before TruncateName, because the presented text is what gets cut
        // and stored. It is reset afterwards so that GetName returns the stored result without
        // converting it again.
        info.SetLowerCase(c.nMode);
        info.TruncateName();
        info.SetLowerCase(CZxObjectInfo::CASE_STORED);
        EXPECT_EQ(info.GetName().ToUtf8(), c.pszStored);
    }
}

TEST(CZxObjectInfoTest, CopyFromTakesPresentedTextsAndComputedCorrectness)
{
    CTestObjectInfo source;
    FillAll(source);
    source.SetLowerCase(CZxObjectInfo::CASE_UPPER);
    // FillAll stored 12 as the correctness. The computed 104 takes precedence in the source, and
    // the target must receive 104 as its own value.
    source.SetComputedCorrect(104);
    CTestObjectInfo target;
    target.SetSrcName(u"Mine");
    const CString strTargetID = target.GetID();

    target.CopyFrom(source);

    EXPECT_EQ(target.GetID(), strTargetID);
    EXPECT_EQ(target.GetSrcName().ToUtf8(), "Mine");
    // In stored mode the getters convert nothing, so capitals seen here were really copied as
    // capitals.
    target.SetLowerCase(CZxObjectInfo::CASE_STORED);
    EXPECT_EQ(target.GetName().ToUtf8(), "CUSTOMERORDERS");
    EXPECT_EQ(target.GetType().ToUtf8(), "VARCHAR");
    EXPECT_EQ(target.GetTypeMapped().ToUtf8(), "NVARCHAR");
    EXPECT_EQ(target.GetTypeMappedString().ToUtf8(), "NVARCHAR(40)");
    EXPECT_EQ(target.GetCorrect(), 104);
    // Everything else as the source has it.
    target.SetLowerCase(CZxObjectInfo::CASE_UPPER);
    // SrcName is not taken over by CopyFrom. Making it equal in both objects, along with the case
    // mode, leaves the snapshots to reveal any other member that was missed.
    source.SetSrcName(u"Mine");
    EXPECT_EQ(CObjectInfoSnapshot::Describe(target), CObjectInfoSnapshot::Describe(source));
}

class CZxObjectInfoStoreTest : public testing::Test
{
protected:
    // Every test starts inside the new section "Object" and stays there; calls that enter a
    // subsection must leave it again, or later section names would be looked up one level too
    // deep.
    void SetUp() override { m_pSerializer->EnterSection(u"Object", TRUE); }

    // Writes the given values into fresh "Options" and "Common" sections of the object's section.
    void WriteSections(std::initializer_list<std::pair<const char16_t*, const char16_t*>> options,
                       std::initializer_list<std::pair<const char16_t*, const char16_t*>> common)
    {
        // The first section is left before the second is entered, which makes them siblings. Empty
        // lists still create both sections, just without keys.
        for (const auto& [pszSection, values] : {std::pair{u"Options", options}, std::pair{u"Common", common}})
        {
            m_pSerializer->EnterSection(pszSection, TRUE);
            for (const auto& [pszName, pszValue] : values)
                m_pSerializer->WriteString(pszName, pszValue, FALSE);
            m_pSerializer->LeaveSection();
        }
    }

    // Each test gets a serializer of its own, since googletest builds a new fixture object per
    // test and this initializer runs before SetUp.
    std::unique_ptr<CZxSerializer> m_pSerializer = CreateSessionSerializer();
};

TEST_F(CZxObjectInfoStoreTest, SavesExactlyTheSectionsAndKeysInOrder)
{
    CTestObjectInfo info;
    // FillAll ends in CASE_SNAKE, where GetName would return customer_orders. Finding
    // CustomerOrders in the store shows that saving goes past the case mode.
    FillAll(info);
    info.Serialize(m_pSerializer.get());

    EXPECT_THAT(CSerializerProbe::SectionNames(*m_pSerializer), ElementsAre("Options", "Common"));
    // Nothing may be written directly into "Object"; all keys belong to the two subsections.
    EXPECT_THAT(CSerializerProbe::ValueNames(*m_pSerializer), IsEmpty());
    m_pSerializer->EnterSection(u"Options", FALSE);
    EXPECT_THAT(CSerializerProbe::ValueNames(*m_pSerializer), ElementsAre("Selected", "LowerCase"));
    EXPECT_THAT(CSerializerProbe::SectionNames(*m_pSerializer), IsEmpty());
    m_pSerializer->LeaveSection();
    m_pSerializer->EnterSection(u"Common", FALSE);
    EXPECT_THAT(CSerializerProbe::ValueNames(*m_pSerializer),
                ElementsAre("Name", "Type", "TypeMapped", "TypeMappedString", "SrcName", "Length", "LengthMapped",
                            "Scale", "ScaleMapped", "DataType", "State", "Correct", "DbTypeSrcLast", "DbTypeSrcCur",
                            "AutoIncrMapped", "UnsignedMapped", "IndexOff"));
    // The stored texts, not the presented ones.
    EXPECT_EQ(m_pSerializer->ReadString(u"Name", u"", FALSE).ToUtf8(), "CustomerOrders");
    m_pSerializer->LeaveSection();
}

TEST_F(CZxObjectInfoStoreTest, SavingTwiceReplacesTheSections)
{
    CTestObjectInfo info;
    info.Serialize(m_pSerializer.get());
    // The second save meets sections that already exist and must neither fail nor add another
    // pair.
    info.Serialize(m_pSerializer.get());
    EXPECT_THAT(CSerializerProbe::SectionNames(*m_pSerializer), ElementsAre("Options", "Common"));
}

TEST_F(CZxObjectInfoStoreTest, RoundTripKeepsEverythingButTheID)
{
    CTestObjectInfo saved;
    FillAll(saved);
    saved.SetLowerCase(-2); // the 16-bit mode keeps its sign
    saved.Serialize(m_pSerializer.get());

    CTestObjectInfo restored;
    const CString strRestoredID = restored.GetID();
    restored.UnSerialize(m_pSerializer.get(), nullptr);

    EXPECT_EQ(CObjectInfoSnapshot::Describe(restored), CObjectInfoSnapshot::Describe(saved));
    EXPECT_EQ(restored.GetID(), strRestoredID);
    // The section list is read from the current position, so this also shows that UnSerialize has
    // returned to "Object".
    EXPECT_THAT(CSerializerProbe::SectionNames(*m_pSerializer), ElementsAre("Options", "Common"));
}

TEST_F(CZxObjectInfoStoreTest, MissingKeysGiveTheDefaults)
{
    // The sections themselves are required when loading, and just their keys may be absent.
    WriteSections({}, {});
    CTestObjectInfo fresh;
    fresh.UnSerialize(m_pSerializer.get(), nullptr);
    const std::vector<std::string> arrDefaults = {
        "SrcName=", "Name=", "Type=", "TypeMapped=", "TypeMappedString=", "Length=-1", "LengthMapped=-1",
        "Scale=0", "ScaleMapped=0", "DataType=0", "State=0", "Correct=0", "DbTypeSrcLast=0", "DbTypeSrcCur=0",
        "AutoIncrMapped=0", "UnsignedMapped=0", "IndexOff=0", "Selected=1", "LowerCase=0"};
    // State is 0 here although a new object starts with 1: a missing key does not leave the
    // constructor's value in place.
    EXPECT_EQ(CObjectInfoSnapshot::Describe(fresh), arrDefaults);

    // Lengths and scales keep what the object had; every other key has a fixed default.
    CTestObjectInfo filled;
    FillAll(filled);
    // Length stays 40 and Scale stays 2, but State drops from 7 to 0 and Selected goes from 0 back
    // to 1.
    filled.UnSerialize(m_pSerializer.get(), nullptr);
    EXPECT_THAT(CObjectInfoSnapshot::Describe(filled),
                ElementsAre("SrcName=", "Name=", "Type=", "TypeMapped=", "TypeMappedString=", "Length=40",
                            "LengthMapped=80", "Scale=2", "ScaleMapped=3", "DataType=0", "State=0", "Correct=0",
                            "DbTypeSrcLast=0", "DbTypeSrcCur=0", "AutoIncrMapped=0", "UnsignedMapped=0",
                            "IndexOff=0", "Selected=1", "LowerCase=0"));
}

TEST_F(CZxObjectInfoStoreTest, SrcNameFallsBackToTheOlderPlace)
{
    struct CCase
    {
        const char16_t* pszOptions; // null: not written
        const char16_t* pszCommon;
        const char* pszExpected;
    };
    // "Common" wins when both places hold a value, and "Options" is read as the fallback. With
    // neither present the name becomes empty.
    const CCase cases[] = {
        {u"OldPlace", nullptr, "OldPlace"},
        {u"OldPlace", u"NewPlace", "NewPlace"},
        {nullptr, u"NewPlace", "NewPlace"},
        {nullptr, nullptr, ""},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszExpected);
        // Starts every case with empty sections, so that a SrcName written by the previous one
        // cannot leak into it.
        WriteSections({}, {});
        for (const auto& [pszSection, pszValue] : {std::pair{u"Options", c.pszOptions}, std::pair{u"Common", c.pszCommon}})
        {
            if (pszValue == nullptr)
                continue;
            // FALSE enters the section created above instead of replacing it.
            m_pSerializer->EnterSection(pszSection, FALSE);
            m_pSerializer->WriteString(u"SrcName", pszValue, FALSE);
            m_pSerializer->LeaveSection();
        }
        CTestObjectInfo info;
        // A value set beforehand makes the last case meaningful: the empty result must come from
        // loading, not from an untouched new object.
        info.SetSrcName(u"Before");
        info.UnSerialize(m_pSerializer.get(), nullptr);
        EXPECT_EQ(info.GetSrcName().ToUtf8(), c.pszExpected);
    }
}

TEST_F(CZxObjectInfoStoreTest, MissingSectionIsTheSerializersError)
{
    // "Options" is present and "Common" is not, so loading runs into the missing section.
    // UnSerialize must let the serializer's error 3603 through rather than fall back to defaults,
    // as it does for missing keys.
    m_pSerializer->EnterSection(u"Options", TRUE);
    m_pSerializer->LeaveSection();
    CTestObjectInfo info;
    EXPECT_EQ(3603, SessionErrorOf([&] { info.UnSerialize(m_pSerializer.get(), nullptr); }));
}
