/*
 * Checks how the connection settings are stored, restored, assigned and cloned, and how the
 * selected table names get into their map. Serialize writes the texts and the database type into
 * the section Common of a serializer, and UnSerialize reads them back from there, while the
 * connection flag and the selected tables are left out. Assignment and Clone work in memory and do
 * carry the flag and the map.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CSerializerProbe.h"
#include "CTestDatabaseConnectionInfo.h"
#include "CTestDatabaseInfo.h"
#include "CTestTableInfo.h"
#include "CZxSerializer.h"
#include "SessionSerializer.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// The map's entries as "key=value" lines in map order.
std::vector<std::string> Entries(const CMapStringToString& map)
{
    std::vector<std::string> entries;
    POSITION pos = map.GetStartPosition();
    // GetNextAssoc moves pos on and sets it to null after the last pair, which ends the loop; an
    // empty map starts with null and gives no lines.
    while (pos != nullptr)
    {
        CString strKey;
        CString strValue;
        map.GetNextAssoc(pos, strKey, strValue);
        entries.push_back(strKey.ToUtf8() + "=" + strValue.ToUtf8());
    }
    return entries;
}
} // namespace

TEST(CZxDatabaseConnectionInfoTest, CommonSectionHoldsTheTextsWithTheScrambledPassword)
{
    const char16_t* passwords[] = {u"s3cret pass", u""};
    for (const char16_t* pszPass : passwords)
    {
        SCOPED_TRACE(CString(pszPass).ToUtf8());
        CTestDatabaseConnectionInfo info;
        info.SetDatabaseName(u"Sales");
        info.SetUserName(u"db2inst1");
        info.SetUserPass(pszPass);
        // The flag and the table are set to show that they are not written: the exact lists of
        // sections and values below have no place for them.
        info.SetConnectionFlag(1);
        info.GetSelectedTables()->SetAt(u"Orders", u"Orders");
        std::unique_ptr<CZxSerializer> pSerializer = CreateSessionSerializer();

        info.Serialize(pSerializer.get());

        ASSERT_THAT(CSerializerProbe::SectionNames(*pSerializer), ElementsAre("Common"));
        pSerializer->EnterSection(u"Common", FALSE);
        EXPECT_THAT(CSerializerProbe::ValueNames(*pSerializer),
                    ElementsAre("DBType", "DatabaseName", "UserName", "UserPass"));
        EXPECT_EQ(pSerializer->ReadInt(u"DBType", 0), DB_TEST_KIND);
        EXPECT_EQ(pSerializer->ReadString(u"UserPass", CString(), TRUE), CString(pszPass));
        // Read with TRUE the password comes back plain, with FALSE as it is stored. The stored
        // form has to differ only when there is a password to scramble.
        if (*pszPass != u'\0')
        {
            EXPECT_NE(pSerializer->ReadString(u"UserPass", CString(), FALSE), CString(pszPass));
        }
        pSerializer->LeaveSection();

        CTestDatabaseConnectionInfo restored;
        restored.UnSerialize(pSerializer.get());
        EXPECT_EQ(restored.GetDatabaseName(), CString(u"Sales"));
        EXPECT_EQ(restored.GetUserName(), CString(u"db2inst1"));
        EXPECT_EQ(restored.GetUserPass(), CString(pszPass));
        EXPECT_EQ(restored.GetConnectionFlag(), 0);
        EXPECT_THAT(Entries(*restored.GetSelectedTables()), IsEmpty());
    }
}

TEST(CZxDatabaseConnectionInfoTest, RestoringWithoutCommonSectionThrows)
{
    std::unique_ptr<CZxSerializer> pSerializer = CreateSessionSerializer();
    CTestDatabaseConnectionInfo info;
    // The serializer is still empty, so the section cannot be found and the call is expected to
    // fail with session error 3603.
    EXPECT_EQ(3603, SessionErrorOf([&] { info.UnSerialize(pSerializer.get()); }));
}

// A database of three tables whose source names differ from their presented (upper-case)
// names; the second is not selected.
class CZxSelectedTablesTest : public testing::Test
{
protected:
    CZxSelectedTablesTest()
    {
        const char16_t* names[] = {u"Customers", u"Audit", u"Orders"};
        for (const char16_t* pszName : names)
        {
            auto* pTable = new CTestTableInfo();
            pTable->SetSrcName(CString(u"src_") + pszName);
            pTable->SetName(pszName);
            pTable->SetLowerCase(CZxObjectInfo::CASE_UPPER);
            m_database.AddTable(pTable);
        }
        m_database.FindTable(u"Audit")->SetSelected(0);
    }

    CTestDatabaseInfo m_database;
    CTestDatabaseConnectionInfo m_info;
};

TEST_F(CZxSelectedTablesTest, AddsTheSelectedTablesBySourceOrPresentedName)
{
    struct CCase
    {
        BOOL bSrcNames;
        std::vector<std::string> expected;
    };
    const CCase cases[] = {
        {TRUE, {"src_Customers=src_Customers", "src_Orders=src_Orders"}},
        {FALSE, {"CUSTOMERS=CUSTOMERS", "ORDERS=ORDERS"}},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.bSrcNames);
        // A fresh object for each case, because SetSelectedTables adds to what the map holds; a
        // shared one would have four entries after the second case.
        CTestDatabaseConnectionInfo info;
        info.SetSelectedTables(&m_database, c.bSrcNames);
        EXPECT_EQ(Entries(*info.GetSelectedTables()), c.expected);
    }
}

TEST_F(CZxSelectedTablesTest, KeepsWhatTheMapHeldAndAddsNothingTwice)
{
    m_info.GetSelectedTables()->SetAt(u"Earlier", u"Earlier");

    m_info.SetSelectedTables(&m_database, TRUE);
    // The same names meet existing keys, so the count stays at three; the null database that
    // follows adds and removes nothing.
    m_info.SetSelectedTables(&m_database, TRUE);
    m_info.SetSelectedTables(nullptr, TRUE);

    EXPECT_THAT(Entries(*m_info.GetSelectedTables()),
                ElementsAre("Earlier=Earlier", "src_Customers=src_Customers", "src_Orders=src_Orders"));
}

TEST(CZxDatabaseConnectionInfoTest, AssignmentTakesTheMapOnlyWhenTheSourceHasOne)
{
    CTestDatabaseConnectionInfo source;
    source.SetDatabaseName(u"Sales");
    source.SetUserName(u"sa");
    source.SetUserPass(u"pw");
    source.SetConnectionFlag(7);
    source.SetFurtherFlag(0);

    CTestDatabaseConnectionInfo target;
    target.GetSelectedTables()->SetAt(u"Kept", u"Kept");
    // Through this reference the assignment operator of CZxDatabaseConnectionInfo is called, not
    // the one of the test class.
    CZxDatabaseConnectionInfo& base = target;
    // Nothing has been put into the source's map yet, so the target keeps its own entry.
    base = source;

    EXPECT_EQ(target.GetDatabaseName(), CString(u"Sales"));
    EXPECT_EQ(target.GetUserName(), CString(u"sa"));
    EXPECT_EQ(target.GetUserPass(), CString(u"pw"));
    EXPECT_EQ(target.GetConnectionFlag(), 7);
    EXPECT_EQ(target.GetFurtherFlag(), 0);
    EXPECT_THAT(Entries(*target.GetSelectedTables()), ElementsAre("Kept=Kept"));

    source.GetSelectedTables()->SetAt(u"A", u"A");
    source.GetSelectedTables()->SetAt(u"B", u"B");
    // Now the source's entries replace the target's, so Kept is gone rather than joined by A and
    // B.
    base = source;
    EXPECT_THAT(Entries(*target.GetSelectedTables()), ElementsAre("A=A", "B=B"));

    // Clearing the target's map before copying would lose both entries here.
    base = target; // assignment to itself changes nothing
    EXPECT_THAT(Entries(*target.GetSelectedTables()), ElementsAre("A=A", "B=B"));
}

TEST(CZxDatabaseConnectionInfoTest, CloneIsAnIndependentCopyWithTheMap)
{
    CTestDatabaseConnectionInfo source;
    source.SetDatabaseName(u"Sales");
    source.SetConnectionFlag(3);
    source.GetSelectedTables()->SetAt(u"A", u"A");

    std::unique_ptr<CZxDatabaseConnectionInfo> pClone(source.Clone());
    // The source changes after the clone was made, so a map shared by the two would show up as an
    // empty list below.
    source.GetSelectedTables()->RemoveAll();
    source.SetDatabaseName(u"Other");

    EXPECT_EQ(pClone->GetDatabaseName(), CString(u"Sales"));
    EXPECT_EQ(pClone->GetConnectionFlag(), 3);
    EXPECT_THAT(Entries(*pClone->GetSelectedTables()), ElementsAre("A=A"));
}
