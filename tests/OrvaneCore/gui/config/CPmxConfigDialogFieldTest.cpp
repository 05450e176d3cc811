/*
 * These tests drive the field dialog the way a view does: they store a value in a control, raise
 * the matching notification, then read back the control, the field object and the message boxes.
 * The first fixture builds a target table, its indexes and the element tree by hand and loads
 * single elements into the dialog. The dialog writes straight into those field and index objects,
 * so the tests keep raw pointers to them and check the result there. Typing, committing by leaving
 * or Enter, and picking from a list are separate helpers, because the dialog reacts differently to
 * each. The second fixture puts the same dialog under a whole configuration step, where changing
 * the selected element is what commits a pending value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CTestDatabaseInfo.h"
#include "CTestFieldInfo.h"
#include "CTestIndexInfo.h"
#include "CTestTableBuilder.h"
#include "CZxMSSQLAzureDatabaseConnectionInfo.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "CZxTableInfo.h"
#include "OrvaneMessages.h"
#include "gui/CFakeDialogView.h"
#include "gui/CScriptedMessageBox.h"
#include "gui/config/CPmxConfigDialogField.h"
#include "gui/config/CPmxStepConfigTreeElement.h"
#include "gui/config/IPmxConfigHost.h"
#include "gui/steps/CPmxStepConfig.h"
#include "settings/CPmxSettings.h"
#include "shell/CShellSessionFixture.h"
#include "typemap/CZxCoreFieldTypeMapping.h"

namespace
{
using FieldDialog = CPmxConfigDialogField;
using Element = CPmxStepConfigTreeElement;

// Counts the refreshes the dialog asks of the step.
class CFieldDialogHost : public IPmxConfigHost
{
public:
    // Tests take the count before an action and compare afterwards, so refreshes caused by opening
    // the dialog do not disturb them.
    void RefreshTree() override { ++m_nRefreshes; }
    void SelectElement(Element*) override {}

    int m_nRefreshes = 0;
};

// A column as the conversion leaves it in the target: its source type's name and group, and the
// destination type, length and scale it was mapped to.
CTestFieldInfo& AddFieldDialogColumn(CZxTableInfo& table, const char16_t* pszName, const char16_t* pszType,
                                     DataTypes nGroup, int nLength, int nScale = 0)
{
    CTestFieldInfo& field = *CTestTableBuilder::AddField(table, pszName);
    // One spelling serves as type name, SQL type and source type string, so the column starts out
    // mapped to its own type and a later difference comes from the dialog.
    field.SetTypeName(pszType);
    field.SetDataType(nGroup);
    field.SetSQLType(pszType);
    field.SetLengthMapped(nLength);
    field.SetScaleMapped(nScale);
    field.SetSrcTypeString(pszType);
    // The source column's length, which a shorter target length is graded against.
    field.SetLength(nLength);
    return field;
}

// Expected texts are built from the program's own messages. A rewording therefore leaves the tests
// passing, while a wrong message number or a wrong argument makes them fail.
CString FieldText(int nId)
{
    return OrvaneMessages::LoadString(nId);
}

// The destination's "customers" table of a SQL Server or a DB2 destination, its target with an
// indexed column and its siblings, the tree's field elements over them, and the field dialog on
// a recording view with the program's settings.
class CPmxConfigDialogFieldTest : public CShellSessionFixture
{
protected:
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        m_pSettings = std::make_unique<CPmxSettings>();
        // Both folders are set before Load(), so settings are read from the test's home folder,
        // and a later Save() writes there too.
        m_pSettings->SetHomeFolder(HomeFolder());
        m_pSettings->SetDataFolder(HomeFolder());
        m_pSettings->Load();
    }

    // The table in the given destination kind's types: city VARCHAR(50) in the selected index
    // ix_city, zip CHAR(10) in the unselected ix_zip, price DECIMAL(10,2), and the sibling "ab".
    void MakeTable(DBTypes nKind)
    {
        // Tests with several cases call this repeatedly. The view refers to the dialog, and the
        // dialog to elements and fields, so they are dropped in that order before the tree and the
        // databases are replaced.
        m_pView.reset();
        m_pDialog.reset();
        m_pRoot = std::make_unique<Element>(0);
        m_pTarget = std::make_unique<CTestDatabaseInfo>(nKind);
        m_pDestination = std::make_unique<CTestDatabaseInfo>(nKind);
        CZxTableInfo* pDestinationTable = CTestTableBuilder::AddTable(*m_pDestination, u"customers", {});
        // These names fill the name box's list. They differ from the target's columns on purpose:
        // "town" exists here alone, so picking it renames "city" without meeting a sibling of that
        // name.
        for (const char16_t* pszName : {u"id", u"town", u"city"})
            CTestTableBuilder::AddField(*pDestinationTable, pszName);
        m_pTable = CTestTableBuilder::AddTable(*m_pTarget, u"customers", {});
        m_pCity = &AddFieldDialogColumn(*m_pTable, u"city", u"VARCHAR", DT_TEXT, 50);
        m_pZip = &AddFieldDialogColumn(*m_pTable, u"zip", u"CHAR", DT_TEXT, 10);
        m_pPrice = &AddFieldDialogColumn(*m_pTable, u"price", u"DECIMAL", DT_NUMBER, 10, 2);
        m_pAb = &AddFieldDialogColumn(*m_pTable, u"ab", u"VARCHAR", DT_TEXT, 5);
        m_pCityIndex = CTestTableBuilder::AddIndex(*m_pTable, u"ix_city", {u"city"});
        m_pZipIndex = CTestTableBuilder::AddIndex(*m_pTable, u"ix_zip", {u"zip"});
        // Being unselected makes this the index that is left out without a question, whereas
        // ix_city, which stays selected, makes the dialog ask.
        m_pZipIndex->SetSelected(0);
        // The nesting is database, tables, table, fields, field, the same path FieldElement()
        // walks in the step's own tree further down.
        Element& database = m_pRoot->AddChild(Element::TYPE_DATABASE, m_pTarget.get(), u"sales");
        Element& tables = database.AddChild(Element::TYPE_TABLES, nullptr);
        Element& table = tables.AddChild(Element::TYPE_TABLE, m_pTable);
        m_pFieldsElement = &table.AddChild(Element::TYPE_FIELDS, nullptr);
        // The order fixes the child positions: city 0, zip 1, price 2, ab 3. The settings test
        // relies on it when it loads child 1 into a second dialog.
        for (CZxFieldInfo* pField : {static_cast<CZxFieldInfo*>(m_pCity), static_cast<CZxFieldInfo*>(m_pZip),
                                     static_cast<CZxFieldInfo*>(m_pPrice), static_cast<CZxFieldInfo*>(m_pAb)})
            m_pFieldsElement->AddChild(Element::TYPE_FIELD, pField);
    }

    // Each dialog gets the same settings object and host, which is how a choice made in one dialog
    // can be seen by the next. The caller owns the result.
    std::unique_ptr<FieldDialog> MakeDialog()
    {
        auto pDialog = std::make_unique<FieldDialog>(nullptr, m_pSettings.get());
        pDialog->SetHost(&m_host);
        return pDialog;
    }
    // Settings a test depends on must be set before this call, since the field is loaded here and
    // the type list is filled from them. The name has to be one of the four columns MakeTable()
    // adds, because the lookup result is dereferenced unchecked.
    void Open(DBTypes nKind, const char16_t* pszField = u"city")
    {
        MakeTable(nKind);
        m_pDialog = MakeDialog();
        m_pView = std::make_unique<CFakeDialogView>(*m_pDialog);
        Load(*m_pTable->GetFieldInfoByName(pszField));
    }
    void Load(CZxFieldInfo& field)
    {
        // The element is found by the address of its object, not by name, so it still matches
        // after a rename. A field that is not in the tree loads nothing. No source database is
        // passed, just the destination.
        for (int i = 0; i < m_pFieldsElement->GetChildCount(); ++i)
            if (m_pFieldsElement->GetChild(i)->GetObject() == &field)
                m_pDialog->LoadElement(m_pFieldsElement->GetChild(i), nullptr, m_pDestination.get());
    }

    // What the user does.
    void Type(UINT nId, const char16_t* pszText)
    {
        // The text replaces the whole content of the box; it is not appended. Typing "8" and then
        // "80" thus takes two calls with the full text each time. The store comes first because
        // the notification handler reads the control.
        m_pDialog->StoreText(nId, pszText);
        m_pDialog->OnEditChange(nId);
    }
    // Losing the focus is one of the two ways to commit typed text; Enter() is the other and also
    // checks that the dialog consumes the key.
    void Leave(UINT nId) { m_pDialog->OnKillFocus(nId); }
    void Enter() { EXPECT_TRUE(m_pDialog->PreTranslateKey(CPmxDialog::VK_RETURN)); }
    void Choose(UINT nId, const char16_t* pszText)
    {
        // The first item with the text wins. That matters in the full SQL Server list, where
        // "VARCHAR(MAX)" stands at 4 and again at 32: this picks 4.
        const std::vector<std::string> items = Items(nId);
        for (size_t i = 0; i < items.size(); ++i)
        {
            if (items[i] == CString(pszText).ToUtf8())
            {
                m_pDialog->StoreCurSel(nId, static_cast<int>(i));
                m_pDialog->OnSelChange(nId);
                return;
            }
        }
        // A missing item is recorded as a failure and the test goes on, so a wrong list shows up
        // here as well as in the checks that follow.
        ADD_FAILURE() << "no item " << CString(pszText).ToUtf8();
    }
    // nCheck is the state after the click, stored before the command is raised, as with text and
    // selections.
    void Click(UINT nId, int nCheck)
    {
        m_pDialog->StoreCheck(nId, nCheck);
        m_pDialog->OnCommand(nId);
    }

    std::vector<std::string> Items(UINT nId) const
    {
        std::vector<std::string> items;
        for (const CPmxControlState::CItem& item : m_pDialog->GetControl(nId).m_items)
            items.push_back(item.strText.ToUtf8());
        return items;
    }
    std::string Text(UINT nId) const { return m_pDialog->GetDlgItemText(nId).ToUtf8(); }
    std::string Selected() const
    {
        // A negative index means no current row and gives an empty string, which no expected type
        // name equals.
        const int nIndex = m_pDialog->GetCurSel(FieldDialog::IDC_TYPE);
        return nIndex >= 0 ? Items(FieldDialog::IDC_TYPE)[static_cast<size_t>(nIndex)] : std::string();
    }
    // Zero stands for no focus change recorded. Tests that care clear the record first, so a focus
    // set while loading cannot pass for the one a refusal sets.
    UINT LastFocus() const { return m_pView->m_focus.empty() ? 0 : m_pView->m_focus.back(); }
    // The index's state, selection and left-out flag as "state/selected/off".
    static std::string IndexState(const CZxIndexInfo& index)
    {
        // The selected index starts as "1/1/0"; after the user agrees to leave it out it reads
        // "2/0/1", so all three values change together.
        return std::to_string(index.GetState()) + "/" + std::to_string(index.GetSelected()) + "/" +
               std::to_string(index.GetIndexOff());
    }

    // Members are destroyed in reverse order: view, dialog, message box and host, then the tree,
    // then the databases and last the settings. Keep this order when adding members, so that
    // nothing outlives what it points to.
    std::unique_ptr<CPmxSettings> m_pSettings;
    std::unique_ptr<CTestDatabaseInfo> m_pTarget;
    std::unique_ptr<CTestDatabaseInfo> m_pDestination;
    // This and the raw pointers after it lead into the objects under m_pTarget. They are replaced
    // by each MakeTable() call, so a pointer or reference taken earlier must not be used
    // afterwards.
    CZxTableInfo* m_pTable = nullptr;
    CTestFieldInfo* m_pCity = nullptr;
    CTestFieldInfo* m_pZip = nullptr;
    CTestFieldInfo* m_pPrice = nullptr;
    CTestFieldInfo* m_pAb = nullptr;
    CTestIndexInfo* m_pCityIndex = nullptr;
    CTestIndexInfo* m_pZipIndex = nullptr;
    std::unique_ptr<Element> m_pRoot;
    Element* m_pFieldsElement = nullptr;
    CFieldDialogHost m_host;
    // Answers the boxes the dialog opens and records them. A test with several cases declares a
    // box of its own inside the loop, so that its count starts at zero for each case.
    CScriptedMessageBox m_box;
    std::unique_ptr<FieldDialog> m_pDialog;
    std::unique_ptr<CFakeDialogView> m_pView;
};

// --- the type list

// The SQL Server table's rows of a text column: its own group, or every row with the families
// divided by lines under their last items; the separators are never items.
TEST_F(CPmxConfigDialogFieldTest, TheTypeListOffersTheSafeOrEveryMappingWithLinesThatTakeNoIndex)
{
    m_pSettings->SetShowSafeTypes(1);
    Open(DB_MSSQL);
    EXPECT_EQ((std::vector<std::string>{"UNIQUEIDENTIFIER", "CHAR", "NCHAR", "VARCHAR", "VARCHAR(MAX)", "NVARCHAR",
                                        "NVARCHAR(MAX)", "NTEXT", "TEXT"}),
              Items(FieldDialog::IDC_TYPE));
    EXPECT_EQ("VARCHAR", Selected());
    EXPECT_EQ(1, m_pDialog->GetCheck(FieldDialog::IDC_SAFE_TYPES));
    EXPECT_TRUE(m_pDialog->IsControlEnabled(FieldDialog::IDC_TYPE));
    // The group's own separator ends the list: no line under the last item.
    for (int i = 0; i < 9; ++i)
        EXPECT_FALSE(m_pDialog->GetTypeList().IsSeparatorDrawn(i)) << i;

    // Clearing the check refills the list at once: nine items become 33, with the nine safe ones
    // still in front and in the same order.
    Click(FieldDialog::IDC_SAFE_TYPES, 0);
    const std::vector<std::string> all = Items(FieldDialog::IDC_TYPE);
    ASSERT_EQ(33u, all.size());
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 10),
              (std::vector<std::string>{"UNIQUEIDENTIFIER", "CHAR", "NCHAR", "VARCHAR", "VARCHAR(MAX)", "NVARCHAR",
                                        "NVARCHAR(MAX)", "NTEXT", "TEXT", "TINYINT"}));
    EXPECT_EQ("FLOAT", all[14]);
    EXPECT_EQ("DECIMAL", all[16]);
    EXPECT_EQ("SMALLMONEY", all[18]);
    EXPECT_EQ("SMALLDATETIME", all[20]);
    EXPECT_EQ("BINARY", all[27]);
    // This name also stands at position 4, so a type's text alone does not identify a row of the
    // full list.
    EXPECT_EQ("VARCHAR(MAX)", all[32]);
    // A line belongs to the last item of a family, so the next family begins one further on: 8 is
    // followed by TINYINT at 9, 13 by FLOAT at 14, 15 by DECIMAL at 16, 26 by BINARY at 27. The
    // final item, 32, gets none.
    std::vector<int> lines;
    for (int i = 0; i < 33; ++i)
        if (m_pDialog->GetTypeList().IsSeparatorDrawn(i))
            lines.push_back(i);
    EXPECT_EQ((std::vector<int>{8, 13, 15, 17, 19, 26}), lines);
    // Refilling moves the rows, so the dialog has to select the field's type again; the stored
    // type is unchanged.
    EXPECT_EQ("VARCHAR", Selected());
}

// DB2's table has no separators: the list is the group's four text types.
TEST_F(CPmxConfigDialogFieldTest, ADB2ColumnIsOfferedDB2sTextTypes)
{
    m_pSettings->SetShowSafeTypes(1);
    Open(DB_DB2_DUMP);
    EXPECT_EQ((std::vector<std::string>{"CHAR", "VARCHAR", "GRAPHIC", "VARGRAPHIC"}), Items(FieldDialog::IDC_TYPE));
    EXPECT_EQ("VARCHAR", Selected());
    EXPECT_TRUE(m_pDialog->GetTypeList().GetSeparators().empty());
}

// The choice starts from the settings, and a click is the settings' new value, which the next
// dialog starts from and the settings file keeps.
TEST_F(CPmxConfigDialogFieldTest, OnlySafeMappingsStartsFromTheSettingsAndAClickReachesTheNextDialogAndTheFile)
{
    m_pSettings->SetShowSafeTypes(0);
    Open(DB_MSSQL);
    EXPECT_EQ(0, m_pDialog->GetCheck(FieldDialog::IDC_SAFE_TYPES));
    EXPECT_EQ(33u, Items(FieldDialog::IDC_TYPE).size());

    Click(FieldDialog::IDC_SAFE_TYPES, 1);
    EXPECT_EQ(1, m_pSettings->GetShowSafeTypes());
    EXPECT_EQ(9u, Items(FieldDialog::IDC_TYPE).size());

    Click(FieldDialog::IDC_SAFE_TYPES, 0);
    EXPECT_EQ(0, m_pSettings->GetShowSafeTypes());
    // The second dialog is made while the first is still open and shows another field. What it has
    // in common with the first is the settings object, so the cleared check must come from there.
    std::unique_ptr<FieldDialog> pNext = MakeDialog();
    CFakeDialogView nextView(*pNext);
    pNext->LoadElement(m_pFieldsElement->GetChild(1), nullptr, m_pDestination.get());
    EXPECT_EQ(0, pNext->GetCheck(FieldDialog::IDC_SAFE_TYPES));
    EXPECT_EQ(33u, pNext->GetControl(FieldDialog::IDC_TYPE).m_items.size());

    m_pSettings->Save();
    // A fresh object pointed at the same folders can know the value only through the saved file.
    CPmxSettings reread;
    reread.SetHomeFolder(HomeFolder());
    reread.SetDataFolder(HomeFolder());
    reread.Load();
    EXPECT_EQ(0, reread.GetShowSafeTypes());
}

// --- retyping

TEST_F(CPmxConfigDialogFieldTest, ARetypeToAnIndexableTypeAsksNothingAndKeepsTheLength)
{
    Open(DB_MSSQL);
    // Taken after opening. The number of refreshes a retype causes is left open, so the test asks
    // for more than before, unlike the nullable test, which demands exactly one.
    const int nRefreshes = m_host.m_nRefreshes;
    Choose(FieldDialog::IDC_TYPE, u"NVARCHAR");
    EXPECT_EQ(0u, m_box.GetCount());
    EXPECT_EQ(CString(u"NVARCHAR"), m_pCity->GetTypeMapped());
    EXPECT_EQ(50, m_pCity->GetLengthMapped());
    EXPECT_EQ("50", Text(FieldDialog::IDC_LENGTH));
    EXPECT_TRUE(m_pDialog->IsControlVisible(FieldDialog::IDC_LENGTH));
    EXPECT_EQ("1/1/0", IndexState(*m_pCityIndex));
    EXPECT_GT(m_host.m_nRefreshes, nRefreshes);
}

// A type that cannot be indexed asks first; Yes leaves the selected index out, No leaves type,
// length and index as they were.
TEST_F(CPmxConfigDialogFieldTest, ARetypeThatCannotBeIndexedAsksAndYesLeavesTheIndexOut)
{
    Open(DB_MSSQL);
    // The answer is queued beforehand because the box opens inside Choose(), while the selection
    // change is being handled.
    m_box.Answer(IDNO);
    Choose(FieldDialog::IDC_TYPE, u"VARCHAR(MAX)");
    ASSERT_EQ(1u, m_box.GetCount());
    CString strQuestion;
    // The arguments are the column, the affected index in quotes and the new type, in the order of
    // the message's placeholders.
    strQuestion.Format(FieldText(OrvaneMessages::IDS_FIELD_TYPE_BREAKS_INDEX), u"city", u"\"ix_city\"", u"VARCHAR(MAX)");
    EXPECT_EQ(strQuestion, m_box.GetBoxes()[0].strText);
    // The low four bits of a message box type hold its button set; the mask removes icon and
    // default-button flags. MB_YESNO is 4, so with MB_ICONQUESTION (0x20) the type is 0x24, and
    // 0x24 & 0x0F gives 4 again.
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), m_box.GetBoxes()[0].nType & 0x0F);
    EXPECT_EQ(CString(u"VARCHAR"), m_pCity->GetTypeMapped());
    EXPECT_EQ(50, m_pCity->GetLengthMapped());
    // Choose() had already stored the refused row as the current one, so after No the dialog must
    // move the list's selection back itself.
    EXPECT_EQ("VARCHAR", Selected());
    EXPECT_EQ("1/1/0", IndexState(*m_pCityIndex));

    m_box.Answer(IDYES);
    Choose(FieldDialog::IDC_TYPE, u"VARCHAR(MAX)");
    // The count covers the whole test: one box for the No above and one for this Yes.
    EXPECT_EQ(2u, m_box.GetCount());
    EXPECT_EQ(CString(u"VARCHAR(MAX)"), m_pCity->GetTypeMapped());
    EXPECT_EQ("2/0/1", IndexState(*m_pCityIndex));
    // No length for a MAX type.
    EXPECT_FALSE(m_pDialog->IsControlVisible(FieldDialog::IDC_LENGTH));
    EXPECT_FALSE(m_pDialog->IsControlVisible(FieldDialog::IDC_LENGTH_LABEL));
    EXPECT_EQ("VARCHAR(MAX)", Selected());
}

// An unselected index asks nothing: it is marked left out, and taken again with an indexable
// type; the length comes back as the type's proposal.
TEST_F(CPmxConfigDialogFieldTest, AnUnselectedIndexIsLeftOutQuietlyAndTakenAgainWithAnIndexableType)
{
    Open(DB_MSSQL, u"zip");
    Choose(FieldDialog::IDC_TYPE, u"NTEXT");
    EXPECT_EQ(0u, m_box.GetCount());
    EXPECT_EQ(CString(u"NTEXT"), m_pZip->GetTypeMapped());
    // The index stays in state 3 through both retypes; what moves is the selection and the
    // left-out flag. Going back to an indexable type also selects it, hence "3/1/0" below.
    EXPECT_EQ("3/0/1", IndexState(*m_pZipIndex));

    Choose(FieldDialog::IDC_TYPE, u"NCHAR");
    EXPECT_EQ(CString(u"NCHAR"), m_pZip->GetTypeMapped());
    EXPECT_EQ("3/1/0", IndexState(*m_pZipIndex));
    // NTEXT took the length away; NCHAR proposes 800.
    EXPECT_EQ(800, m_pZip->GetLengthMapped());
    EXPECT_EQ("800", Text(FieldDialog::IDC_LENGTH));
    EXPECT_TRUE(m_pDialog->IsControlVisible(FieldDialog::IDC_LENGTH));
}

// bEnabled is compared just for boxes that are shown, so its value in the REAL case has no effect.
struct CFieldLengthBoxCase
{
    const char16_t* pszType;
    bool bVisible;
    bool bEnabled;
};

// The length box follows the chosen DB2 type's row: hidden where it takes no length. No row of
// DB2's table has one fixed length (default, minimum and maximum equal), so every shown box can
// be edited.
TEST_F(CPmxConfigDialogFieldTest, TheLengthBoxFollowsTheChosenDB2TypesRow)
{
    const CFieldLengthBoxCase kCases[] = {
        {u"SMALLINT", true, true}, {u"REAL", false, true},     {u"DECFLOAT", true, true},
        {u"DECIMAL", true, true},  {u"INTEGER", true, true},   {u"DOUBLE", true, true},
    };
    m_pSettings->SetShowSafeTypes(1);
    // The price column is in the number group, so with safe mappings on, the list holds number
    // types. It is part of no index, which is why the last check expects no question.
    Open(DB_DB2_DUMP, u"price");
    // All cases run on one dialog, so their order counts: REAL hides the box and DECFLOAT right
    // after it has to bring it back.
    for (const CFieldLengthBoxCase& c : kCases)
    {
        Choose(FieldDialog::IDC_TYPE, c.pszType);
        // The dialog answers with a BOOL; comparing it with FALSE gives a plain bool that can be
        // compared with the expected one.
        EXPECT_EQ(c.bVisible, m_pDialog->IsControlVisible(FieldDialog::IDC_LENGTH) != FALSE) << CString(c.pszType).ToUtf8();
        EXPECT_EQ(c.bVisible, m_pDialog->IsControlVisible(FieldDialog::IDC_LENGTH_LABEL) != FALSE);
        if (c.bVisible)
        {
            EXPECT_EQ(c.bEnabled, m_pDialog->IsControlEnabled(FieldDialog::IDC_LENGTH) != FALSE);
        }
    }
    EXPECT_EQ(0u, m_box.GetCount());
}

// --- the length and the scale

struct CFieldLengthCase
{
    const char* pszName;
    DBTypes nKind;
    // The field, the type chosen first (none: its own), then the scale and the length typed.
    const char16_t* pszField;
    const char16_t* pszType;
    // Null here means no scale is typed and the column keeps its own. The length is never null: an
    // empty string is a case in itself.
    const char16_t* pszScale;
    const char16_t* pszLength;
    // The message (0: none) with its text's arguments, the length shown and kept afterwards.
    int nMessage;
    // For the scale message these are the scale and then the length; for the other two, the single
    // number is the limit that was missed and the type name goes in front of it.
    std::vector<int> arguments;
    // Text and number are checked separately: a refusal must restore the box as well as leave the
    // field alone, so after "8001" both are 50 again.
    const char* pszShown;
    int nKept;
};

TEST_F(CPmxConfigDialogFieldTest, ALengthIsCheckedWhenCommittedAgainstTheTypesRowAndTheScale)
{
    using M = OrvaneMessages;
    // Text that is no number and negative numbers are refused with the same message as zero, while
    // an empty or blank box is no error and brings the old length back. Limits are inclusive: 254
    // passes for DB2's CHAR and 255 does not. The scale must be strictly smaller: with scale 5,
    // length 5 is refused and 6 is kept.
    const CFieldLengthCase kCases[] = {
        {"zero", DB_MSSQL, u"city", nullptr, nullptr, u"0", M::IDS_FIELD_LENGTH_TOO_SMALL, {1}, "50", 50},
        {"not a number", DB_MSSQL, u"city", nullptr, nullptr, u"x1", M::IDS_FIELD_LENGTH_TOO_SMALL, {1}, "50", 50},
        {"negative", DB_MSSQL, u"city", nullptr, nullptr, u"-5", M::IDS_FIELD_LENGTH_TOO_SMALL, {1}, "50", 50},
        {"below GRAPHIC's minimum", DB_DB2_DUMP, u"city", u"GRAPHIC", nullptr, u"1", M::IDS_FIELD_LENGTH_TOO_SMALL,
         {2}, "50", 50},
        {"above VARCHAR's maximum", DB_MSSQL, u"city", nullptr, nullptr, u"8001", M::IDS_FIELD_LENGTH_TOO_LARGE, {8000},
         "50", 50},
        {"above CHAR's maximum", DB_DB2_DUMP, u"zip", nullptr, nullptr, u"255", M::IDS_FIELD_LENGTH_TOO_LARGE, {254},
         "10", 10},
        {"CHAR's maximum", DB_DB2_DUMP, u"zip", nullptr, nullptr, u"254", 0, {}, "254", 254},
        {"blanks around", DB_MSSQL, u"city", nullptr, nullptr, u" 80 ", 0, {}, "80", 80},
        {"empty", DB_MSSQL, u"city", nullptr, nullptr, u"", 0, {}, "50", 50},
        {"blanks", DB_MSSQL, u"city", nullptr, nullptr, u"   ", 0, {}, "50", 50},
        {"no upper bound", DB_MSSQL, u"price", nullptr, nullptr, u"38", 0, {}, "38", 38},
        {"scale 5, length 5", DB_MSSQL, u"price", nullptr, u"5", u"5", M::IDS_FIELD_SCALE_NOT_BELOW_LENGTH, {5, 5},
         "10", 10},
        {"scale 5, length 6", DB_MSSQL, u"price", nullptr, u"5", u"6", 0, {}, "6", 6},
        {"DB2 scale 5, length 5", DB_DB2_DUMP, u"price", nullptr, u"5", u"5", M::IDS_FIELD_SCALE_NOT_BELOW_LENGTH,
         {5, 5}, "10", 10},
    };
    for (const CFieldLengthCase& c : kCases)
    {
        SCOPED_TRACE(c.pszName);
        // Each case gets a new table, since an accepted length or scale would otherwise become the
        // starting point of the next one.
        MakeTable(c.nKind);
        CScriptedMessageBox box;
        m_pDialog = MakeDialog();
        m_pView = std::make_unique<CFakeDialogView>(*m_pDialog);
        // Looked up after MakeTable(), because the fields of the previous case are gone by now.
        CZxFieldInfo& field = *m_pTable->GetFieldInfoByName(c.pszField);
        Load(field);
        // The order matters: a new type brings its own limits, and the scale is checked as it is
        // typed. Scale 5 is accepted against the stored length of 10, and the length typed
        // afterwards is then judged against that 5.
        if (c.pszType != nullptr)
            Choose(FieldDialog::IDC_TYPE, c.pszType);
        if (c.pszScale != nullptr)
            Type(FieldDialog::IDC_SCALE, c.pszScale);
        // Typed, not yet committed: nothing is said or kept.
        Type(FieldDialog::IDC_LENGTH, c.pszLength);
        EXPECT_EQ(0u, box.GetCount());
        m_pView->m_focus.clear();
        Leave(FieldDialog::IDC_LENGTH);

        if (c.nMessage == 0)
            EXPECT_EQ(0u, box.GetCount());
        else
        {
            ASSERT_EQ(1u, box.GetCount());
            CString strExpected;
            const CString strFormat = FieldText(c.nMessage);
            if (c.nMessage == M::IDS_FIELD_SCALE_NOT_BELOW_LENGTH)
                strExpected.Format(strFormat, c.arguments[0], c.arguments[1]);
            else
                strExpected.Format(strFormat, field.GetSQLType().GetString(), c.arguments[0]);
            EXPECT_EQ(strExpected, box.GetBoxes()[0].strText);
            EXPECT_EQ(static_cast<UINT>(MB_ICONEXCLAMATION), box.GetBoxes()[0].nType & MB_ICONEXCLAMATION);
            EXPECT_EQ(FieldDialog::IDC_LENGTH, LastFocus());
        }
        EXPECT_EQ(c.pszShown, Text(FieldDialog::IDC_LENGTH));
        EXPECT_EQ(c.nKept, field.GetLengthMapped());
    }
}

// The scale is taken as it is typed; one not smaller than the length is refused with the scale
// accepted last shown again.
TEST_F(CPmxConfigDialogFieldTest, AScaleNotSmallerThanTheLengthIsRefused)
{
    Open(DB_MSSQL, u"price");
    ASSERT_TRUE(m_pDialog->IsControlVisible(FieldDialog::IDC_SCALE));
    // Length 5 is accepted because the column's scale is still 2. It sets the bound for what
    // follows: 4 is below it and is stored at once, 5 is not.
    Type(FieldDialog::IDC_LENGTH, u"5");
    Enter();
    EXPECT_EQ(5, m_pPrice->GetLengthMapped());

    Type(FieldDialog::IDC_SCALE, u"4");
    EXPECT_EQ(4, m_pPrice->GetScaleMapped());
    Type(FieldDialog::IDC_SCALE, u"5");
    ASSERT_EQ(1u, m_box.GetCount());
    CString strExpected;
    // The first argument is the scale and the second the length; both are 5 here.
    strExpected.Format(FieldText(OrvaneMessages::IDS_FIELD_SCALE_NOT_BELOW_LENGTH), 5, 5);
    EXPECT_EQ(strExpected, m_box.GetBoxes()[0].strText);
    // The box goes back to 4, the last accepted scale, and not to the 2 the column was loaded
    // with.
    EXPECT_EQ("4", Text(FieldDialog::IDC_SCALE));
    EXPECT_EQ(4, m_pPrice->GetScaleMapped());
    EXPECT_EQ(FieldDialog::IDC_SCALE, LastFocus());
}

// Enter commits the length as leaving does.
TEST_F(CPmxConfigDialogFieldTest, EnterCommitsAPendingLength)
{
    Open(DB_MSSQL);
    // Typing alone leaves the stored length at 50; "8" is just a step on the way to "80" and would
    // be a valid length by itself.
    Type(FieldDialog::IDC_LENGTH, u"8");
    EXPECT_EQ(50, m_pCity->GetLengthMapped());
    Type(FieldDialog::IDC_LENGTH, u"80");
    Enter();
    EXPECT_EQ(80, m_pCity->GetLengthMapped());
    EXPECT_EQ("80", Text(FieldDialog::IDC_LENGTH));
    // Zero means no complaint: 80 is not shorter than the source column's 50. The grade is worked
    // out anew at each commit, so 40 below is marked narrower and a second 80 clears the mark.
    EXPECT_EQ(0, m_pCity->GetCorrect());
    // Shorter than the source column: the type table grades it as narrower, no type chosen.
    Type(FieldDialog::IDC_LENGTH, u"40");
    Enter();
    EXPECT_EQ(40, m_pCity->GetLengthMapped());
    EXPECT_EQ(CZxCoreFieldTypeMapping::ZX_TYPE_NARROWER, m_pCity->GetCorrect());
    Type(FieldDialog::IDC_LENGTH, u"80");
    Enter();
    EXPECT_EQ(0, m_pCity->GetCorrect());
    Type(FieldDialog::IDC_LENGTH, u"0");
    Enter();
    EXPECT_EQ(1u, m_box.GetCount());
    // The refused zero falls back to the length committed last, 80, not to the original 50.
    EXPECT_EQ(80, m_pCity->GetLengthMapped());
    EXPECT_EQ(FieldDialog::IDC_LENGTH, LastFocus());
}

// --- the name

TEST_F(CPmxConfigDialogFieldTest, ANameIsCheckedOnlyWhenCommitted)
{
    Open(DB_MSSQL);
    // "ab" is a sibling's name on the way to "abc".
    Type(FieldDialog::IDC_NAME, u"a");
    // Checking on each keystroke would raise the taken-name message at this point.
    Type(FieldDialog::IDC_NAME, u"ab");
    EXPECT_EQ(0u, m_box.GetCount());
    EXPECT_EQ(CString(u"city"), m_pCity->GetName());
    // The surrounding blanks are cut before the name is stored, and the box is rewritten to match.
    Type(FieldDialog::IDC_NAME, u" abc ");
    // Read after the typing, so the increase checked below belongs to the commit itself.
    const int nRefreshes = m_host.m_nRefreshes;
    Enter();
    EXPECT_EQ(0u, m_box.GetCount());
    EXPECT_EQ(CString(u"abc"), m_pCity->GetName());
    EXPECT_EQ("abc", Text(FieldDialog::IDC_NAME));
    EXPECT_GT(m_host.m_nRefreshes, nRefreshes);
}

struct CFieldNameCase
{
    const char* pszName;
    const char16_t* pszTyped;
    int nMessage;
};

// A refused name says why, shows the stored name again and keeps the user at the name.
TEST_F(CPmxConfigDialogFieldTest, ATakenOrEmptyNameIsRefusedAndTheNameShownAgain)
{
    // Names are compared without regard to case and after trimming, so "AB" and " Ab " both
    // collide with the sibling "ab". Trimming also makes a name of blanks count as empty.
    const CFieldNameCase kCases[] = {
        {"sibling in other case", u"AB", OrvaneMessages::IDS_FIELD_NAME_TAKEN},
        {"sibling with blanks", u" Ab ", OrvaneMessages::IDS_FIELD_NAME_TAKEN},
        {"empty", u"", OrvaneMessages::IDS_TABLE_NAME_EMPTY},
        {"blanks", u"   ", OrvaneMessages::IDS_TABLE_NAME_EMPTY},
    };
    // One dialog serves all cases, because a refused name leaves the column as "city" for the next
    // one.
    Open(DB_MSSQL);
    for (const CFieldNameCase& c : kCases)
    {
        SCOPED_TRACE(c.pszName);
        CScriptedMessageBox box;
        m_pView->m_focus.clear();
        Type(FieldDialog::IDC_NAME, c.pszTyped);
        Leave(FieldDialog::IDC_NAME);
        ASSERT_EQ(1u, box.GetCount());
        CString strExpected = FieldText(c.nMessage);
        if (c.nMessage == OrvaneMessages::IDS_FIELD_NAME_TAKEN)
        {
            // The message quotes what the user typed, trimmed but in its own case: " Ab " is
            // reported as "Ab". The empty-name message takes no argument and is used as loaded.
            CString strTrimmed(c.pszTyped);
            strTrimmed.Trim();
            strExpected.Format(FieldText(c.nMessage), strTrimmed.GetString());
        }
        EXPECT_EQ(strExpected, box.GetBoxes()[0].strText);
        EXPECT_EQ("city", Text(FieldDialog::IDC_NAME));
        EXPECT_EQ(CString(u"city"), m_pCity->GetName());
        EXPECT_EQ(FieldDialog::IDC_NAME, LastFocus());
    }
}

// The list offers the destination table's fields; a pick is committed at once.
TEST_F(CPmxConfigDialogFieldTest, APickFromTheListIsCommitted)
{
    Open(DB_MSSQL);
    EXPECT_EQ((std::vector<std::string>{"id", "town", "city"}), Items(FieldDialog::IDC_NAME));
    // Neither Leave() nor Enter() follows: the selection change alone commits the name.
    Choose(FieldDialog::IDC_NAME, u"town");
    EXPECT_EQ(CString(u"town"), m_pCity->GetName());
    EXPECT_EQ("town", Text(FieldDialog::IDC_NAME));
    EXPECT_EQ(0u, m_box.GetCount());
}

// --- nullable

TEST_F(CPmxConfigDialogFieldTest, NullableIsStoredAndTheTreeRefreshed)
{
    Open(DB_MSSQL);
    EXPECT_EQ(1, m_pDialog->GetCheck(FieldDialog::IDC_NULLABLE));
    const int nRefreshes = m_host.m_nRefreshes;
    Click(FieldDialog::IDC_NULLABLE, 0);
    EXPECT_EQ(0, m_pCity->GetNULLable());
    // Exactly one refresh is expected for a click, so a second one would fail here.
    EXPECT_EQ(nRefreshes + 1, m_host.m_nRefreshes);
    Click(FieldDialog::IDC_NULLABLE, 1);
    EXPECT_EQ(1, m_pCity->GetNULLable());
}

// --- the step's selection

// The step asks the field dialog to take a pending length before it shows another field: a
// refusal keeps the field shown; a valid length lands on its own field.
class CPmxConfigDialogFieldStepTest : public CShellSessionFixture
{
protected:
    // The settings are filled in memory and Load() is not called. They hold both connections and
    // all three structures: source, destination and target.
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        m_pSettings = std::make_unique<CPmxSettings>();
        m_pSettings->SetHomeFolder(HomeFolder());
        m_pSettings->SetDataFolder(HomeFolder());
        auto pSourceInfo = std::make_unique<CZxMSSQLDatabaseConnectionInfo>();
        pSourceInfo->SetDatabaseName(u"shop");
        m_pSettings->SetSourceConnection(std::move(pSourceInfo));
        auto pDestinationInfo = std::make_unique<CZxMSSQLAzureDatabaseConnectionInfo>();
        pDestinationInfo->SetDatabaseName(u"sales");
        m_pSettings->SetDestinationConnection(std::move(pDestinationInfo));
        auto pSource = std::make_unique<CTestDatabaseInfo>(DB_MSSQL);
        CTestTableBuilder::AddTable(*pSource, u"customers", {{u"city", DT_TEXT}, {u"zip", DT_TEXT}});
        m_pSettings->SetSourceStructure(std::move(pSource));
        // The destination has no tables yet, so the field dialog's element comes from the target
        // structure below.
        m_pSettings->SetDestinationStructure(std::make_unique<CTestDatabaseInfo>(DB_MSSQL_AZURE));
        auto pTarget = std::make_unique<CTestDatabaseInfo>(DB_MSSQL_AZURE);
        CZxTableInfo* pTable = CTestTableBuilder::AddTable(*pTarget, u"customers", {});
        // The two lengths differ, so a value written to the wrong field or left over in the box is
        // noticed.
        AddFieldDialogColumn(*pTable, u"city", u"VARCHAR", DT_TEXT, 50);
        AddFieldDialogColumn(*pTable, u"zip", u"CHAR", DT_TEXT, 10);
        pTable->SetSelected(TRUE);
        m_pSettings->SetTargetStructure(std::move(pTarget));
    }
    void TearDown() override
    {
        // The settings go before the base fixture whose home folder they were given is torn down.
        m_pSettings.reset();
        CShellSessionFixture::TearDown();
    }

    // Walks from the database through the tables group, its first table and that table's fields
    // group to the field. Nothing is checked for null, so the step must have been activated first.
    static Element& FieldElement(CPmxStepConfig& step, int nIndex)
    {
        Element& table = *step.GetDatabaseElement()->GetChild(0)->GetChild(0);
        return *table.GetChild(0)->GetChild(nIndex);
    }
    static CZxFieldInfo& TargetField(CPmxStepConfig& step, const char16_t* pszName)
    {
        // The fields are read from the step's target copy, not from the structure handed to the
        // settings.
        return *step.GetTargetCopy()->FindTable(u"customers")->GetFieldInfoByName(pszName);
    }

    std::unique_ptr<CPmxSettings> m_pSettings;
    CScriptedMessageBox m_box;
};

TEST_F(CPmxConfigDialogFieldStepTest, APendingLengthIsTakenForItsOwnFieldBeforeTheNextIsShown)
{
    CPmxStepConfig step(m_pSettings.get(), nullptr);
    CFakeDialogView view(step);
    // The step is initialised and then activated before the tree is used; the element references
    // below are taken after both.
    step.OnInitDialog();
    step.OnActivate();
    Element& city = FieldElement(step, 0);
    Element& zip = FieldElement(step, 1);
    step.SelectElement(&city);
    // The cast gives null if the step shows some other dialog, which stops the test before the
    // pointer is used.
    auto* pDialog = dynamic_cast<FieldDialog*>(step.GetShownDialog());
    ASSERT_NE(nullptr, pDialog);
    // The step reuses this one dialog for both fields, so the same pointer can be asked for zip's
    // length at the end.
    EXPECT_EQ(step.GetDialog(Element::TYPE_FIELD), pDialog);
    EXPECT_EQ(CString(u"50"), pDialog->GetDlgItemText(FieldDialog::IDC_LENGTH));

    pDialog->StoreText(FieldDialog::IDC_LENGTH, u"0");
    pDialog->OnEditChange(FieldDialog::IDC_LENGTH);
    // The pending 0 is judged during this call. The refusal stops the change of selection, so city
    // stays current and its box shows 50 again.
    step.SelectElement(&zip);
    EXPECT_EQ(&city, step.GetElement());
    ASSERT_EQ(1u, m_box.GetCount());
    EXPECT_EQ(50, TargetField(step, u"city").GetLengthMapped());
    EXPECT_EQ(CString(u"50"), pDialog->GetDlgItemText(FieldDialog::IDC_LENGTH));

    pDialog->StoreText(FieldDialog::IDC_LENGTH, u"80");
    pDialog->OnEditChange(FieldDialog::IDC_LENGTH);
    step.SelectElement(&zip);
    EXPECT_EQ(&zip, step.GetElement());
    EXPECT_EQ(80, TargetField(step, u"city").GetLengthMapped());
    // The 80 was still pending when zip was chosen, so this shows it was written before the dialog
    // moved on to its new field.
    EXPECT_EQ(10, TargetField(step, u"zip").GetLengthMapped());
    EXPECT_EQ(CString(u"10"), pDialog->GetDlgItemText(FieldDialog::IDC_LENGTH));
    // Still the one box from the refused 0: a valid pending length is taken without a word.
    EXPECT_EQ(1u, m_box.GetCount());
}
} // namespace
