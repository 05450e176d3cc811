/*
 * Drives the wizard step that customizes a conversion's target, first alone and then on a wizard's
 * road, and checks what reaches the settings, the tree, the option dialogs, the warning pane and
 * the message box. A fixture fills a settings object with connections and structures; the step
 * copies them when activated, takes edits through its tree and dialogs, and hands a target back
 * when it is left or told to store. Substitute dialogs note their loads and saves in one shared
 * journal, so tests can check order as well as outcome. What a test plants in the settings must be
 * there before the step is activated, and the step must be gone before the settings it points to.
 * The last fixture takes a saved session through the real Sessions step to the same decision.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gui/CFakeDialogView.h"
#include "gui/CIdleRunner.h"
#include "gui/services/CPmxDeployment.h"
#include "settings/CPmxSettings.h"
#include "gui/steps/CPmxStepConfig.h"
#include "gui/config/CPmxConfigDialogDatabase.h"
#include "gui/config/CPmxConfigDialogTable.h"
#include "gui/config/CPmxConfigDialogTables.h"
#include "gui/steps/CPmxStepExecution.h"
#include "gui/steps/CPmxStepSessions.h"
#include "gui/wizard/CPmxWizard.h"
#include "gui/CQuietWizardOwner.h"
#include "gui/CScriptedMessageBox.h"
#include "shell/CShellSessionFixture.h"
#include "CTestDatabaseConnectionInfo.h"
#include "CTestDatabaseInfo.h"
#include "CTestForeignKeyInfo.h"
#include "CTestIndexInfo.h"
#include "CTestTableBuilder.h"
#include "CTestTableInfo.h"
#include "kinds/CZxCoreClassFactory.h"
#include "CZxMSSQLAzureDatabaseConnectionInfo.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "runner/IPmxRunner.h"
#include "gui/config/IPmxStepConfigTreeView.h"
#include "gui/wizard/IPmxWizardOwner.h"
#include "OrvaneMessages.h"

namespace
{
using Element = CPmxStepConfigTreeElement;

// Shared by the dialog that shows the text and the tests that look for it in the message box, so
// both sides change together.
constexpr char16_t kRefusal[] = u"The name \"a b\" holds a blank.";

// What the configuration dialogs were asked, in order, across all of them.
struct CDialogJournal
{
    // One load, noted as plain addresses. Tests compare them but do not follow them, because a
    // target copy noted here may since have been replaced by another activation.
    struct CLoad
    {
        const CPmxDialog* pDialog;
        // Null when the step tells the dialog to let go of the element it was showing.
        const Element* pElement;
        // The step's target copy when the dialog was loaded.
        const CZxDatabaseInfo* pTarget;
    };
    // The first activation already adds entries, so tests that check particular loads clear this
    // after their setup.
    std::vector<CLoad> loads;
    // Holds the flag each save was asked with, so a journal equal to {TRUE} means exactly one
    // save, asked for on the user's behalf.
    std::vector<BOOL> saves;
};

// A configuration dialog as the step sees one: it records what it is asked, and refuses to
// save while told, saying why when the user asked for the save.
class CTestConfigDialog : public CPmxConfigDialog
{
public:
    // The journal is held by reference and must outlive the dialog; the fixture owns it for that
    // reason.
    CTestConfigDialog(UINT nTemplate, CPmxDialog* pParent, CDialogJournal& journal)
        : CPmxConfigDialog(nTemplate, pParent), m_journal(journal)
    {
    }

    // Reached through the test step's SaveDialogChanges, which casts to this type first. The
    // request is noted before the answer is chosen, so refused saves are counted as well.
    BOOL SaveChanges(BOOL bFromDialog)
    {
        m_journal.saves.push_back(bFromDialog);
        if (!m_bRefuses)
            return TRUE;
        // A refusal with bFromDialog false stays silent, so a box seen by a test also shows that
        // the save was asked for in the user's name.
        if (bFromDialog)
            MessageBox(kRefusal, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }

    // Open to the tests, which switch it on and off between two attempts to leave the same dialog.
    bool m_bRefuses = false;

private:
    CDialogJournal& m_journal;
};

// The step with the test's dialogs in the dialog area.
class CTestStepConfig : public CPmxStepConfig
{
public:
    CTestStepConfig(CPmxSettings* pSettings, CPmxDialog* pParent, CDialogJournal& journal)
        : CPmxStepConfig(pSettings, pParent), m_journal(journal)
    {
    }

    // The cast holds because CreateConfigDialog below makes nothing but CTestConfigDialog. The
    // type must have a dialog, 1 to 9, and the dialogs must have been made, since the pointer is
    // dereferenced unchecked.
    CTestConfigDialog& Dialog(int nType) { return static_cast<CTestConfigDialog&>(*GetDialog(nType)); }

protected:
    // Only the dialog class is replaced: the template still comes from the step's own
    // GetDialogTemplate, so the test of types and templates checks the real mapping.
    std::unique_ptr<CPmxConfigDialog> CreateConfigDialog(int nType) override
    {
        return std::make_unique<CTestConfigDialog>(GetDialogTemplate(nType), this, m_journal);
    }
    BOOL SaveDialogChanges(CPmxConfigDialog& dialog, BOOL bFromDialog) override
    {
        return static_cast<CTestConfigDialog&>(dialog).SaveChanges(bFromDialog);
    }
    // Fills no controls and just notes the call. The target copy is read at this very moment,
    // which is what lets a test tell a load made before the copies are replaced from one made
    // after.
    void LoadDialogElement(CPmxConfigDialog& dialog, Element* pElement) override
    {
        m_journal.loads.push_back({&dialog, pElement, GetTargetCopy()});
    }

private:
    CDialogJournal& m_journal;
};

// The tree's widget as the step's tree sees it: records which elements it is asked to draw and to
// open, and opens them, and counts the loads.
class CRecordingTreeView : public IPmxStepConfigTreeView
{
public:
    // Counting the loads lets a test prove that the tree was not rebuilt: the count stays 0 when
    // elements are only selected or redrawn.
    void BeginLoad() override { ++m_nLoads; }
    void EndLoad() override {}
    // Notes the parent and marks it open in the same step, so a parent that appears in the record
    // also answers true to GetChildrenInserted.
    void InsertChildren(Element& parent) override
    {
        m_inserted.push_back(&parent);
        parent.SetChildrenInserted(TRUE);
    }
    void DrawElement(Element& element) override { m_drawn.push_back(&element); }

    // Compares addresses, so it asks about this very element: one of the same name in a rebuilt
    // tree would not match. Repeated draws of one element make no difference.
    bool Drew(const Element& element) const
    {
        return std::find(m_drawn.begin(), m_drawn.end(), &element) != m_drawn.end();
    }

    // Kept in the order of the calls and compared as a whole, so an ancestor opened too late,
    // twice or without need makes the comparison fail.
    std::vector<const Element*> m_inserted;
    std::vector<const Element*> m_drawn;
    int m_nLoads = 0;
};

// A table with its key field: the tree checks a table through its parts.
CZxTableInfo* AddTable(CZxDatabaseInfo& database, const char16_t* pszName)
{
    // No delete follows: the database is handed the raw pointer by AddTable below, and the pointer
    // returned to the caller is for use only while that database exists.
    auto* pTable = new CTestTableInfo;
    pTable->SetName(pszName);
    // The source name is what FindTableBySrcName looks for. It stays "customers" even after a test
    // renames the table to "clients", so the table can still be found.
    pTable->SetSrcName(pszName);
    database.AddTable(pTable);
    CTestTableBuilder::AddField(*pTable, u"id");
    // Tables start selected, so one click on a table's check in a test unchecks it.
    pTable->SetSelected(TRUE);
    return pTable;
}

// A session as the Destination step leaves it: a SQL Server source, a target converted for an
// Azure destination whose structure carries the server's version and the characters its names
// cannot hold, and the synchronization history among the target's tables.
class CPmxStepConfigTest : public CShellSessionFixture
{
protected:
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        m_pSettings = std::make_unique<CPmxSettings>();
        m_pSettings->SetHomeFolder(HomeFolder());
        m_pSettings->SetDataFolder(HomeFolder());
        // The two sides are of different kinds, SQL Server and SQL Azure, so a value stored per
        // kind can concern one side without touching the other.
        auto pSourceInfo = std::make_unique<CZxMSSQLDatabaseConnectionInfo>();
        pSourceInfo->SetDatabaseName(u"shop");
        m_pSettings->SetSourceConnection(std::move(pSourceInfo));
        auto pDestinationInfo = std::make_unique<CZxMSSQLAzureDatabaseConnectionInfo>();
        pDestinationInfo->SetDatabaseName(u"sales");
        m_pSettings->SetDestinationConnection(std::move(pDestinationInfo));

        auto pSource = std::make_unique<CTestDatabaseInfo>(DB_MSSQL);
        AddTable(*pSource, u"customers");
        m_pSettings->SetSourceStructure(std::move(pSource));
        auto pDestination = std::make_unique<CTestDatabaseInfo>(DB_MSSQL_AZURE);
        // Version and name characters are given to the destination alone. The target below is
        // built without them, so finding them there later shows that the step carried them over.
        pDestination->SetVersion(u"12.0.2000");
        pDestination->SetGarbageSymbols(u"#$");
        pDestination->SetGarbageReplace(u"_");
        m_pSettings->SetDestinationStructure(std::move(pDestination));
        auto pTarget = std::make_unique<CTestDatabaseInfo>(DB_MSSQL_AZURE);
        AddTable(*pTarget, u"customers");
        // Starts out selected like the other two. That makes it visible when the step unselects it
        // in its copy while the settings' own target still has it selected.
        AddTable(*pTarget, u"history_store");
        AddTable(*pTarget, u"orders");
        // The starting run options. The tests change them to other values, such as 2 threads or
        // chunks of 7000 and 1000, so a stale value is told from a new one.
        pTarget->SetThreadsCount(4);
        pTarget->SetChunkSizeMax(50000);
        m_pSettings->SetTargetStructure(std::move(pTarget));
    }
    // Views go before the dialogs they were built on, and the wizard and step go before the
    // settings whose pointer they hold. Leaving this to the member destructors would put it after
    // the base TearDown. A test makes a lone step or a wizard, and resetting the pointers it left
    // empty does nothing.
    void TearDown() override
    {
        m_pStepView.reset();
        m_pView.reset();
        m_pWizard.reset();
        m_pStep.reset();
        m_pSettings.reset();
        CShellSessionFixture::TearDown();
    }

    // The entry's name is the kind's number written in decimal, so each kind has a triggers
    // version of its own. Call it before MakeStep, because the check takes place during the
    // activation done there.
    void WriteTriggers(DBTypes nKind, int nVersion)
    {
        CString strKind;
        strKind.Format(u"%d", static_cast<int>(nKind));
        m_pSettings->GetStore().WriteProfileInt(u"ModifiedTriggers", strKind, nVersion);
    }

    // The step alone, as its page shows it, activated.
    CTestStepConfig& MakeStep()
    {
        // Passes no parent, so the step works here without a wizard: leaving it means calling
        // OnDeactivate directly.
        m_pStep = std::make_unique<CTestStepConfig>(m_pSettings.get(), nullptr, m_journal);
        // The view is attached before OnInitDialog, and the step's nine dialogs are later found
        // among its children. Activation comes last and makes the copies and the tree, so neither
        // exists before this function has run.
        m_pStepView = std::make_unique<CFakeDialogView>(*m_pStep);
        m_pStep->OnInitDialog();
        m_pStep->OnActivate();
        return *m_pStep;
    }

    // The wizard's road with the step third: Source (0), Destination (1), the step (2), Execution
    // (3, where the run starts) and a last step (4).
    void MakeWizard()
    {
        // The runner, the deployment and the owner are the fixture's. It may be called again once
        // the view and the wizard have been reset, as the test that loops over several targets
        // does.
        m_pWizard = std::make_unique<CPmxWizard>(*m_pSettings, m_runner, m_deployment, nullptr, m_owner);
        m_pView = std::make_unique<CFakeDialogView>(*m_pWizard);
        m_pWizard->OnInitDialog();
        // A step's index is simply the order of the AddStep calls, and the tests count on it both
        // in GetStep and in the step button commands.
        for (int i = 0; i < 5; ++i)
        {
            if (i == 2)
                m_pWizard->AddStep(std::make_unique<CTestStepConfig>(m_pSettings.get(), m_pWizard.get(), m_journal));
            else
                m_pWizard->AddStep(std::make_unique<CPmxWizardStep>(m_pSettings.get(), 0, m_pWizard.get()));
        }
        // Comes after the loop so that the steps exist by then. No step is made active here; each
        // test picks its own starting point with SetActiveStep.
        m_pWizard->CreateStepButtons();
    }
    // Valid after MakeWizard only, which puts this type at index 2. The wizard owns the step, so
    // the reference ends with the wizard.
    CTestStepConfig& WizardStep() { return static_cast<CTestStepConfig&>(*m_pWizard->GetStep(2)); }

    // Relies on the tables group being the database element's first child, and on an activated
    // step, since the database element is dereferenced unchecked.
    static Element& Tables(CPmxStepConfig& step) { return *step.GetDatabaseElement()->GetChild(0); }
    static Element& Table(CPmxStepConfig& step, const char16_t* pszName)
    {
        // Matches the current name of the object and not its source name, so a table renamed to
        // "clients" is no longer found as "customers". Search again after an activation, which
        // builds the tree anew.
        Element& tables = Tables(step);
        for (int i = 0; i < tables.GetChildCount(); ++i)
        {
            if (tables.GetChild(i)->GetObject()->GetName() == pszName)
                return *tables.GetChild(i);
        }
        // A reference has no null to report a miss with; the exception makes the running test
        // fail. A table the tree leaves out, such as "history_store", would end here too.
        throw std::runtime_error("no element for the table");
    }
    static std::string TableNames(CPmxStepConfig& step)
    {
        // Joins the names with single blanks in tree order, giving for example "customers orders",
        // so one comparison checks the order, the count and what was left out.
        std::string strNames;
        Element& tables = Tables(step);
        for (int i = 0; i < tables.GetChildCount(); ++i)
            strNames += (strNames.empty() ? "" : " ") + tables.GetChild(i)->GetName().ToUtf8();
        return strNames;
    }
    CZxTableInfo* SettingsTable(const char16_t* pszName) const
    {
        // Looked up afresh on each call, because leaving the step puts another target object into
        // the settings and a table pointer taken earlier would belong to the old one.
        return m_pSettings->GetTargetStructure()->FindTableBySrcName(pszName);
    }

    // Made once the fixture's private settings folder is set.
    std::unique_ptr<CPmxSettings> m_pSettings;
    // The wizard takes the deployment, the runner and the owner by reference, so they are declared
    // ahead of it and outlive it.
    CPmxDeployment m_deployment;
    CIdleRunner m_runner;
    CQuietWizardOwner m_owner;
    // Boxes add up over a whole test, so a count of 1 after two attempts means the second attempt
    // raised none.
    CScriptedMessageBox m_box;
    CDialogJournal m_journal;
    std::unique_ptr<CTestStepConfig> m_pStep;
    std::unique_ptr<CFakeDialogView> m_pStepView;
    std::unique_ptr<CPmxWizard> m_pWizard;
    std::unique_ptr<CFakeDialogView> m_pView;
};

TEST_F(CPmxStepConfigTest, AnswersTheStepProtocol)
{
    // Neither initialized nor activated: the header, template, help and caption answers must not
    // depend on the copies made at activation.
    CPmxStepConfig step(m_pSettings.get(), nullptr);
    UINT nTitle = 0;
    UINT nDescription = 0;
    // Yields string ids instead of text, so each one is loaded through OrvaneMessages before its
    // wording is compared.
    step.GetHeaderText(&nTitle, &nDescription);
    EXPECT_EQ(500u, step.GetTemplateID());
    EXPECT_EQ(6205u, step.GetHeaderBitmapID());
    EXPECT_EQ(CString(u"Customization"), OrvaneMessages::LoadString(nTitle));
    EXPECT_EQ(CString(u"Customize conversion settings to be applied."), OrvaneMessages::LoadString(nDescription));
    EXPECT_EQ(0x20005u, step.GetHelpContextID());
    EXPECT_EQ(OrvaneMessages::LoadString(4750), step.GetCaption());
}

TEST_F(CPmxStepConfigTest, WorksOnCopiesAndHandsTheEditedTargetBackWhenLeft)
{
    CTestStepConfig& step = MakeStep();
    // Kept for its address: comparing it later tells whether the settings still hold the same
    // target object or were given another.
    CZxDatabaseInfo* pSettingsTarget = m_pSettings->GetTargetStructure();
    // Asserted first, because a null copy would also differ from the settings' target and pass the
    // next check.
    ASSERT_NE(nullptr, step.GetTargetCopy());
    EXPECT_NE(pSettingsTarget, step.GetTargetCopy());
    EXPECT_NE(m_pSettings->GetSourceStructure(), step.GetSourceCopy());
    EXPECT_NE(m_pSettings->GetDestinationStructure(), step.GetDestinationCopy());
    EXPECT_NE(m_pSettings->GetDestinationConnection(), step.GetDestinationInfoCopy());

    // The table starts checked, so the click unchecks it; a true answer means the click was
    // accepted.
    EXPECT_TRUE(step.ClickCheck(Table(step, u"orders")));
    step.SetChunkSizeMax(7000);
    // Until the step is left the settings keep what they had.
    EXPECT_EQ(pSettingsTarget, m_pSettings->GetTargetStructure());
    EXPECT_TRUE(SettingsTable(u"orders")->GetSelected());
    EXPECT_EQ(50000, pSettingsTarget->GetChunkSizeMax());

    step.OnDeactivate();
    const CZxDatabaseInfo* pHandedBack = m_pSettings->GetTargetStructure();
    // The settings get an object separate from the step's working copy, so later edits in the step
    // would not reach them without another hand-over.
    EXPECT_NE(step.GetTargetCopy(), pHandedBack);
    EXPECT_FALSE(SettingsTable(u"orders")->GetSelected());
    EXPECT_TRUE(SettingsTable(u"customers")->GetSelected());
    EXPECT_EQ(7000, pHandedBack->GetChunkSizeMax());

    // Coming back shows the edits.
    step.OnActivate();
    // The activation copies the settings' target again and builds new elements, so the table is
    // searched anew and its state can only have come through the settings.
    EXPECT_EQ(Element::CHECK_UNCHECKED, Table(step, u"orders").GetCheckState());
    EXPECT_EQ(Element::CHECK_CHECKED, Table(step, u"customers").GetCheckState());
}

TEST_F(CPmxStepConfigTest, TheTargetTakesTheDestinationsVersionAndNameCharacters)
{
    CTestStepConfig& step = MakeStep();
    EXPECT_EQ(CString(u"12.0.2000"), step.GetTargetCopy()->GetVersion());
    EXPECT_EQ(CString(u"#$"), step.GetTargetCopy()->GetGarbageSymbols());
    EXPECT_EQ(CString(u"_"), step.GetTargetCopy()->GetGarbageReplace());
    // The values are merged into the copy alone: the settings' target has none until the step is
    // left.
    EXPECT_TRUE(m_pSettings->GetTargetStructure()->GetVersion().IsEmpty());

    step.OnDeactivate();
    EXPECT_EQ(CString(u"12.0.2000"), m_pSettings->GetTargetStructure()->GetVersion());
    EXPECT_EQ(CString(u"#$"), m_pSettings->GetTargetStructure()->GetGarbageSymbols());
    EXPECT_EQ(CString(u"_"), m_pSettings->GetTargetStructure()->GetGarbageReplace());
}

TEST_F(CPmxStepConfigTest, TheTreeShowsTheTargetWithoutTheHistoryAndStartsOnTheDatabase)
{
    CTestStepConfig& step = MakeStep();
    ASSERT_NE(nullptr, step.GetDatabaseElement());
    // The fixture gives the target structure no name; "sales" is the database name of the
    // destination connection.
    EXPECT_EQ(CString(u"sales"), step.GetDatabaseElement()->GetName());
    EXPECT_EQ("customers orders", TableNames(step));
    // The history table is unselected in the copy as well as kept out of the tree, so it is still
    // among the structure's tables and can be found by its source name.
    EXPECT_FALSE(step.GetTargetCopy()->FindTableBySrcName(u"history_store")->GetSelected());
    // The settings' own target is only replaced when the step is left.
    EXPECT_TRUE(SettingsTable(u"history_store")->GetSelected());
    EXPECT_EQ(step.GetDatabaseElement(), step.GetElement());
    // Dialog 1 is the one for the database type, matching the element that activation puts in
    // hand.
    EXPECT_EQ(step.GetDialog(1), step.GetShownDialog());
    EXPECT_EQ(DB_MSSQL, step.GetSourceKind());
}

// The step's own dialogs: one instance per element type, loaded at each selection of a table or
// of the tables group, writing into the target copy and reading its run options.
TEST_F(CPmxStepConfigTest, ATableAndTheTablesGroupShowTheirOptionsInTheStepsOwnDialogs)
{
    // The plain step and not the test's subclass, because this test needs the real dialogs and
    // their controls.
    CPmxStepConfig step(m_pSettings.get(), nullptr);
    // Declared after the step, so it is destroyed before it.
    CFakeDialogView view(step);
    step.OnInitDialog();
    step.OnActivate();

    step.SelectElement(&Table(step, u"orders"));
    auto* pTableDialog = dynamic_cast<CPmxConfigDialogTable*>(step.GetShownDialog());
    ASSERT_NE(nullptr, pTableDialog);
    EXPECT_EQ(step.GetDialog(Element::TYPE_TABLE), pTableDialog);
    EXPECT_EQ(CString(u"orders"), pTableDialog->GetDlgItemText(CPmxConfigDialogTable::IDC_NAME));
    // Four threads from a SQL Server source into SQL Azure.
    EXPECT_TRUE(pTableDialog->IsControlEnabled(CPmxConfigDialogTable::IDC_CHUNK));

    step.SelectElement(&Table(step, u"customers"));
    // The same dialog object serves both tables, so the pointer stays good across selections and
    // the name field must be refilled at each one.
    EXPECT_EQ(pTableDialog, step.GetShownDialog());
    EXPECT_EQ(CString(u"customers"), pTableDialog->GetDlgItemText(CPmxConfigDialogTable::IDC_NAME));

    // A taken name keeps the user at the table.
    pTableDialog->StoreText(CPmxConfigDialogTable::IDC_NAME, u"ORDERS");
    pTableDialog->OnEditChange(CPmxConfigDialogTable::IDC_NAME);
    // Selecting another element first asks the shown dialog to save. It refuses the name, so the
    // selection does not move and the old table stays in hand.
    step.SelectElement(&Tables(step));
    EXPECT_EQ(&Table(step, u"customers"), step.GetElement());
    ASSERT_EQ(1u, m_box.GetCount());
    EXPECT_EQ(OrvaneMessages::LoadString(OrvaneMessages::IDS_TABLE_NAME_TAKEN), m_box.GetBoxes()[0].strText);

    // Stored without a change notice this time. Leaving the table still saves it, so the save has
    // to read the control itself.
    pTableDialog->StoreText(CPmxConfigDialogTable::IDC_NAME, u"clients");
    step.SelectElement(&Tables(step));
    EXPECT_EQ(CString(u"clients"), step.GetTargetCopy()->FindTableBySrcName(u"customers")->GetName());
    auto* pTablesDialog = dynamic_cast<CPmxConfigDialogTables*>(step.GetShownDialog());
    ASSERT_NE(nullptr, pTablesDialog);
    EXPECT_EQ(step.GetDialog(Element::TYPE_TABLES), pTablesDialog);
    // The history table the tree leaves out counts for nothing.
    EXPECT_EQ(1, pTablesDialog->GetCheck(1659));
    // SQL Azure is not offered the truncation.
    EXPECT_FALSE(pTablesDialog->IsControlVisible(CPmxConfigDialogTables::IDC_TRUNCATE_TABLE));

    // The box is changed first and the command sent after it, as a click would do. The command
    // then writes the flag into the group's tables.
    pTablesDialog->StoreCheck(1659, 0);
    pTablesDialog->OnCommand(1659);
    EXPECT_EQ(0, step.GetTargetCopy()->FindTableBySrcName(u"orders")->GetCopyData());
    EXPECT_EQ(0, step.GetTargetCopy()->FindTableBySrcName(u"customers")->GetCopyData());
    // Asserted because the last check on this table depends on it: when the box is ticked again,
    // "orders" goes to 1 while the history table must still be at 0.
    ASSERT_EQ(0, step.GetTargetCopy()->FindTableBySrcName(u"history_store")->GetCopyData());
    pTablesDialog->StoreCheck(1659, 1);
    pTablesDialog->OnCommand(1659);
    EXPECT_EQ(1, step.GetTargetCopy()->FindTableBySrcName(u"orders")->GetCopyData());
    EXPECT_EQ(0, step.GetTargetCopy()->FindTableBySrcName(u"history_store")->GetCopyData());

    pTablesDialog->StorePos(CPmxConfigDialogTables::IDC_CHUNK, 80000);
    pTablesDialog->OnCommand(CPmxConfigDialogTables::IDC_CHUNK);
    // One control feeds two values: the target copy's maximum and the chunk size of its tables
    // both become 80000, up from a maximum of 50000.
    EXPECT_EQ(80000, step.GetTargetCopy()->GetChunkSizeMax());
    EXPECT_EQ(80000, step.GetTargetCopy()->FindTableBySrcName(u"orders")->GetChunkSize());
}

// The database element shows its options in the step's database dialog, with the machine's
// processors and the program's rename prompt, so that its clean-up can be offered.
TEST_F(CPmxStepConfigTest, TheDatabaseShowsItsOptionsInTheStepsDatabaseDialog)
{
    CPmxStepConfig step(m_pSettings.get(), nullptr);
    CFakeDialogView view(step);
    step.OnInitDialog();
    step.OnActivate();

    // Activation already selects the database, so the test goes to a table first; coming back then
    // is a real change of selection that brings the database's dialog up again.
    step.SelectElement(&Table(step, u"orders"));
    step.SelectElement(step.GetDatabaseElement());
    auto* pDialog = dynamic_cast<CPmxConfigDialogDatabase*>(step.GetShownDialog());
    ASSERT_NE(nullptr, pDialog);
    EXPECT_EQ(step.GetDialog(Element::TYPE_DATABASE), pDialog);
    EXPECT_TRUE(pDialog->IsControlEnabled(CPmxConfigDialogDatabase::IDC_CLEAN_NAMES));
}

TEST_F(CPmxStepConfigTest, AnActivationLetsGoOfTheElementBeforeTheCopiesAreReplaced)
{
    CTestStepConfig& step = MakeStep();
    step.SelectElement(&Table(step, u"orders"));
    // Read before the second activation and used only for comparing, because that activation
    // replaces the copy behind it.
    const CZxDatabaseInfo* pOldTarget = step.GetTargetCopy();
    // Drops the loads made by the first activation and by the selection, leaving the two that the
    // next activation should make.
    m_journal.loads.clear();

    // No OnDeactivate comes before this, so the step still has a table in hand when it replaces
    // its copies.
    step.OnActivate();

    ASSERT_EQ(2u, m_journal.loads.size());
    // The table's dialog forgets the table while its copy still lives; then the database's
    // dialog shows the new copy's database.
    EXPECT_EQ(step.GetDialog(3), m_journal.loads[0].pDialog);
    EXPECT_EQ(nullptr, m_journal.loads[0].pElement);
    EXPECT_EQ(pOldTarget, m_journal.loads[0].pTarget);
    EXPECT_EQ(step.GetDialog(1), m_journal.loads[1].pDialog);
    EXPECT_EQ(step.GetDatabaseElement(), m_journal.loads[1].pElement);
    EXPECT_EQ(step.GetTargetCopy(), m_journal.loads[1].pTarget);
}

struct CTriggersCase
{
    const char* pszName;
    // Picks the side under test: true for the SQL Server source, false for the SQL Azure
    // destination.
    bool bSource;
    // The setting against this program's triggers version; no setting when absent.
    int nSettingOffset;
    // When true, nothing is written for the side and the offset is not read.
    bool bNoSetting;
    // The connection flag expected on the side under test; the other side is expected to keep 0.
    int nFlag;
};

class CPmxStepConfigTriggersTest : public CPmxStepConfigTest, public ::testing::WithParamInterface<CTriggersCase>
{
};

TEST_P(CPmxStepConfigTriggersTest, AnOlderTriggersVersionFlagsItsSide)
{
    const CTriggersCase& c = GetParam();
    const DBTypes nKind = c.bSource ? DB_MSSQL : DB_MSSQL_AZURE;
    // The other side's triggers are as new as this program writes them.
    WriteTriggers(c.bSource ? DB_MSSQL_AZURE : DB_MSSQL, CZxMSSQLDatabaseConnectionInfo::TRIGGERS_VERSION);
    if (!c.bNoSetting)
        WriteTriggers(nKind, CZxMSSQLDatabaseConnectionInfo::TRIGGERS_VERSION + c.nSettingOffset);

    MakeStep();

    // Read from the settings and not from the step's copies: the flag must land on the connections
    // the settings themselves hold, without the step being left.
    const CZxDatabaseConnectionInfo* pSide =
        c.bSource ? m_pSettings->GetSourceConnection() : m_pSettings->GetDestinationConnection();
    const CZxDatabaseConnectionInfo* pOther =
        c.bSource ? m_pSettings->GetDestinationConnection() : m_pSettings->GetSourceConnection();
    EXPECT_EQ(c.nFlag, pSide->GetConnectionFlag());
    EXPECT_EQ(0, pOther->GetConnectionFlag());
}

// Both sides go through the same four cases. One below the program's version, or no setting at
// all, counts as older and gives flag 1; an equal version or one above it gives 0.
INSTANTIATE_TEST_SUITE_P(Sides, CPmxStepConfigTriggersTest,
                         ::testing::Values(CTriggersCase{"SourceWithoutSetting", true, 0, true, 1},
                                           CTriggersCase{"SourceSettingLower", true, -1, false, 1},
                                           CTriggersCase{"SourceSettingEqual", true, 0, false, 0},
                                           CTriggersCase{"SourceSettingHigher", true, 1, false, 0},
                                           CTriggersCase{"DestinationWithoutSetting", false, 0, true, 1},
                                           CTriggersCase{"DestinationSettingLower", false, -1, false, 1},
                                           CTriggersCase{"DestinationSettingEqual", false, 0, false, 0},
                                           CTriggersCase{"DestinationSettingHigher", false, 1, false, 0}),
                         [](const ::testing::TestParamInfo<CTriggersCase>& testCase) { return std::string(testCase.param.pszName); });

TEST_F(CPmxStepConfigTest, TheRunOptionsAreTheTargetCopys)
{
    CTestStepConfig& step = MakeStep();
    EXPECT_EQ(4, step.GetThreadsCount());
    EXPECT_EQ(50000, step.GetChunkSizeMax());
    // Set directly on the copy and read through the step, which shows that the step keeps no
    // second value of its own.
    step.GetTargetCopy()->SetThreadsCount(2);
    EXPECT_EQ(2, step.GetThreadsCount());
    step.SetChunkSizeMax(1000);
    EXPECT_EQ(1000, step.GetTargetCopy()->GetChunkSizeMax());
    EXPECT_EQ(1000, step.GetChunkSizeMax());
    // The run options follow the same rule as the other edits: until the step is left, the
    // settings keep 50000.
    EXPECT_EQ(50000, m_pSettings->GetTargetStructure()->GetChunkSizeMax());
}

struct CDialogCase
{
    const char* pszName;
    int nType;
    UINT nTemplate;
};

// Each run gets a fresh fixture and therefore a step and tree of its own, so an element added by
// one case does not show up in the next.
class CPmxStepConfigDialogTest : public CPmxStepConfigTest, public ::testing::WithParamInterface<CDialogCase>
{
};

TEST_P(CPmxStepConfigDialogTest, EachTypeHasItsOwnDialog)
{
    const CDialogCase& c = GetParam();
    CTestStepConfig& step = MakeStep();
    // An element of the type under the first table.
    Element& element = Table(step, u"customers").AddChild(c.nType, nullptr);
    m_journal.loads.clear();

    step.ShowElement(&element);

    ASSERT_NE(nullptr, step.GetShownDialog());
    EXPECT_EQ(c.nTemplate, step.GetShownDialog()->GetTemplateID());
    EXPECT_EQ(&element, step.GetElement());
    // The last load is the one that counts: the dialog shown before may have been told to let go
    // of its element first, which also adds an entry.
    ASSERT_FALSE(m_journal.loads.empty());
    EXPECT_EQ(step.GetShownDialog(), m_journal.loads.back().pDialog);
    EXPECT_EQ(&element, m_journal.loads.back().pElement);
    EXPECT_EQ(step.GetShownDialog(), step.GetDialog(c.nType));
}

// Covers types 1 to 9. A group's template lies 50 above that of its single item: 1650 for the
// tables and 1600 for a table, 1850 for the fields and 1800 for a field.
INSTANTIATE_TEST_SUITE_P(Types, CPmxStepConfigDialogTest,
                         ::testing::Values(CDialogCase{"Database", 1, 1550}, CDialogCase{"Tables", 2, 1650},
                                           CDialogCase{"Table", 3, 1600}, CDialogCase{"Fields", 4, 1850},
                                           CDialogCase{"Field", 5, 1800}, CDialogCase{"Indexes", 6, 1950},
                                           CDialogCase{"Index", 7, 1900}, CDialogCase{"ForeignKeys", 8, 2050},
                                           CDialogCase{"ForeignKey", 9, 2000}),
                         [](const ::testing::TestParamInfo<CDialogCase>& testCase) { return std::string(testCase.param.pszName); });

TEST_F(CPmxStepConfigTest, EveryDialogIsMadeOnceAsAPageOfTheStep)
{
    CTestStepConfig& step = MakeStep();
    ASSERT_EQ(9u, m_pStepView->m_children.size());
    // The dialogs are made in type order, so type 1 is child 0 and type 9 is child 8.
    for (int nType = 1; nType <= 9; ++nType)
        EXPECT_EQ(step.GetDialog(nType), m_pStepView->m_children[nType - 1]);
    step.OnActivate();
    // A second activation replaces copies and tree but makes no new dialogs, so the count does not
    // grow to 18.
    EXPECT_EQ(9u, m_pStepView->m_children.size());
}

TEST_F(CPmxStepConfigTest, ARefusingDialogKeepsTheSelectionAndSaysWhy)
{
    CTestStepConfig& step = MakeStep();
    // Activation leaves the database in hand, so its dialog, type 1, is the one asked when the
    // selection is about to move.
    step.Dialog(1).m_bRefuses = true;

    step.SelectElement(&Table(step, u"orders"));

    EXPECT_EQ(step.GetDatabaseElement(), step.GetElement());
    EXPECT_EQ(step.GetDialog(1), step.GetShownDialog());
    // Exactly one entry also shows that activating the step asked no dialog to save.
    EXPECT_EQ(std::vector<BOOL>{TRUE}, m_journal.saves);
    ASSERT_EQ(1u, m_box.GetCount());
    EXPECT_EQ(CString(kRefusal), m_box.GetBoxes()[0].strText);

    step.Dialog(1).m_bRefuses = false;
    // The same selection goes through once the dialog agrees, so the earlier refusal left nothing
    // behind that blocks it.
    step.SelectElement(&Table(step, u"orders"));
    EXPECT_EQ(&Table(step, u"orders"), step.GetElement());
    EXPECT_EQ(step.GetDialog(3), step.GetShownDialog());
}

TEST_F(CPmxStepConfigTest, SelectingNoElementSelectsTheDatabase)
{
    CTestStepConfig& step = MakeStep();
    step.SelectElement(&Tables(step));
    EXPECT_EQ(&Tables(step), step.GetElement());
    // Emptied so that the tree control can only be in the list if the next selection reported it.
    m_pStepView->m_changed.clear();

    step.SelectElement(nullptr);

    EXPECT_EQ(step.GetDatabaseElement(), step.GetElement());
    EXPECT_EQ(step.GetDialog(1), step.GetShownDialog());
    // The view is told to select it.
    EXPECT_NE(std::find(m_pStepView->m_changed.begin(), m_pStepView->m_changed.end(), CPmxStepConfig::IDC_TREE),
              m_pStepView->m_changed.end());
}

TEST_F(CPmxStepConfigTest, RefreshTreeShowsTheStructuresChangeAndTheElementInHand)
{
    CTestStepConfig& step = MakeStep();
    m_pStepView->m_changed.clear();
    // A dialog unselects a table through the structure.
    Table(step, u"orders").GetObject()->SetSelected(FALSE);

    step.RefreshTree();

    EXPECT_EQ(Element::CHECK_UNCHECKED, Table(step, u"orders").GetCheckState());
    // "customers" is still checked and "orders" is not, so their group is partly checked.
    EXPECT_EQ(Element::CHECK_PARTLY, Tables(step).GetCheckState());
    // Compared whole: the tree and then the warning pane are reported, once each and nothing else.
    EXPECT_EQ((std::vector<UINT>{CPmxStepConfig::IDC_TREE, CPmxStepConfig::IDC_WARNING}), m_pStepView->m_changed);
}

// Before the window asks whether to save the session, the step hands its edits over without
// being left: the tree stays as it is; a dialog holding an edit it cannot take keeps them.
TEST_F(CPmxStepConfigTest, StoreEditsHandsTheEditedTargetOverAndKeepsTheTree)
{
    CTestStepConfig& step = MakeStep();
    // Kept to show at the end that the tree was not rebuilt, since new elements would have another
    // address.
    const Element* pDatabase = step.GetDatabaseElement();
    step.SelectElement(&Table(step, u"orders"));
    ASSERT_TRUE(step.ClickCheck(Table(step, u"orders")));
    const CZxDatabaseInfo* pBefore = m_pSettings->GetTargetStructure();

    // The table's dialog is the one shown, so its refusal alone stops the hand-over: the settings
    // keep the same object, and the click made just before stays in the step's copy.
    step.Dialog(Element::TYPE_TABLE).m_bRefuses = true;
    EXPECT_FALSE(step.StoreEdits());
    EXPECT_EQ(pBefore, m_pSettings->GetTargetStructure());
    EXPECT_TRUE(SettingsTable(u"orders")->GetSelected());

    step.Dialog(Element::TYPE_TABLE).m_bRefuses = false;
    EXPECT_TRUE(step.StoreEdits());
    EXPECT_FALSE(SettingsTable(u"orders")->GetSelected());
    EXPECT_EQ(pDatabase, step.GetDatabaseElement());
    // Storing leaves the table in hand, whereas an activation would have gone back to the
    // database.
    EXPECT_EQ(&Table(step, u"orders"), step.GetElement());
}

// --- the step on the wizard's road

struct CLeaveCase
{
    const char* pszName;
    UINT nCommand;
};

// One test body serves the different ways off the step, so the same refusal has to hold for each
// command.
class CPmxStepConfigLeaveTest : public CPmxStepConfigTest, public ::testing::WithParamInterface<CLeaveCase>
{
};

TEST_P(CPmxStepConfigLeaveTest, ARefusingDialogKeepsTheUserOnTheStep)
{
    MakeWizard();
    // Activates the step, which makes its copies and shows the database's dialog; the settings'
    // target is still the one noted below.
    m_pWizard->SetActiveStep(2, FALSE);
    CTestStepConfig& step = WizardStep();
    const CZxDatabaseInfo* pSettingsTarget = m_pSettings->GetTargetStructure();
    step.Dialog(1).m_bRefuses = true;

    m_pWizard->OnCommand(GetParam().nCommand);

    EXPECT_EQ(2, m_pWizard->GetCurrentIndex());
    EXPECT_EQ(std::vector<BOOL>{TRUE}, m_journal.saves);
    ASSERT_EQ(1u, m_box.GetCount());
    EXPECT_EQ(CString(kRefusal), m_box.GetBoxes()[0].strText);
    // Not left, so not handed back.
    EXPECT_EQ(pSettingsTarget, m_pSettings->GetTargetStructure());

    step.Dialog(1).m_bRefuses = false;
    m_pWizard->OnCommand(GetParam().nCommand);
    // Where the wizard lands depends on the command, one step on, one back or a jump, so only the
    // leaving itself is checked.
    EXPECT_NE(2, m_pWizard->GetCurrentIndex());
    EXPECT_NE(pSettingsTarget, m_pSettings->GetTargetStructure());
}

// A step button's command is IDC_FIRST_STEP plus the step's index, so + 4 asks for the last step.
INSTANTIATE_TEST_SUITE_P(Ways, CPmxStepConfigLeaveTest,
                         ::testing::Values(CLeaveCase{"Next", CPmxWizard::IDC_NEXT}, CLeaveCase{"Back", CPmxWizard::IDC_BACK},
                                           CLeaveCase{"StepButton", CPmxWizard::IDC_FIRST_STEP + 4}),
                         [](const ::testing::TestParamInfo<CLeaveCase>& testCase) { return std::string(testCase.param.pszName); });

TEST_F(CPmxStepConfigTest, NextOnTheStepPassesWithoutErrors)
{
    MakeWizard();
    m_pWizard->SetActiveStep(2, FALSE);
    m_pWizard->OnCommand(CPmxWizard::IDC_NEXT);
    EXPECT_EQ(3, m_pWizard->GetCurrentIndex());
}

TEST_F(CPmxStepConfigTest, AJumpOverTheStepJudgesACopyOfTheSettingsTarget)
{
    MakeWizard();
    // Starts one step before the customization, which is therefore not activated before the jump.
    m_pWizard->SetActiveStep(1, FALSE);
    const CZxDatabaseInfo* pSettingsTarget = m_pSettings->GetTargetStructure();

    // Goes from index 1 to index 3, where the run starts, so the step at index 2 has to judge a
    // target the user has not been shown.
    m_pWizard->OnCommand(CPmxWizard::IDC_FIRST_STEP + 3);

    EXPECT_EQ(3, m_pWizard->GetCurrentIndex());
    // Loading the copy as the tree loads it leaves the settings' target as it was.
    EXPECT_EQ(pSettingsTarget, m_pSettings->GetTargetStructure());
    // Loading a tree unselects the history table, as the activation test shows, so a table still
    // selected here means a copy was loaded.
    EXPECT_TRUE(SettingsTable(u"history_store")->GetSelected());
}
// --- the step's own tree, its errors and the pane

// A structure error on a table: the step's tree carries it up to the database.
constexpr int kTableError = 1;

TEST_F(CPmxStepConfigTest, NextRefusesWhileACheckedTableCarriesAnErrorAndPassesOnceItIsUnchecked)
{
    // Set before the step is activated, so the error is already in the copy from which the tree is
    // built.
    SettingsTable(u"orders")->SetCorrect(kTableError);
    MakeWizard();
    m_pWizard->SetActiveStep(2, FALSE);
    CTestStepConfig& step = WizardStep();
    // The error sits on the table, yet the database element answers for it, so one look at the
    // root is enough to know whether something checked is wrong.
    EXPECT_TRUE(Element::IsError(step.GetDatabaseElement()->GetCode()));

    m_pWizard->OnCommand(CPmxWizard::IDC_NEXT);
    EXPECT_EQ(2, m_pWizard->GetCurrentIndex());
    // The box names the table and says what is wrong with it; the tree has it in hand.
    ASSERT_EQ(1u, m_box.GetCount());
    EXPECT_EQ(CString(u"The checked table \"orders\" has an error:\nThis object cannot be converted as it is defined.\n\n"
                      u"Correct it or uncheck it to go on; it is selected in the tree."),
              m_box.GetBoxes()[0].strText);
    EXPECT_EQ(&Table(step, u"orders"), step.GetElement());

    // Unchecking takes the table out of the judgement: its error is still there, but the database
    // element no longer carries one.
    EXPECT_TRUE(step.ClickCheck(Table(step, u"orders")));
    EXPECT_FALSE(Element::IsError(step.GetDatabaseElement()->GetCode()));
    m_pWizard->OnCommand(CPmxWizard::IDC_NEXT);
    EXPECT_EQ(3, m_pWizard->GetCurrentIndex());
    EXPECT_FALSE(SettingsTable(u"orders")->GetSelected());
    // Still the one box from the first attempt, so the second Next passed without a message.
    EXPECT_EQ(1u, m_box.GetCount());
}

// The refusal names the first checked object in error, whichever level of the tree holds it,
// selects it, and keeps the tree as the user opened it: no element is made anew.
TEST_F(CPmxStepConfigTest, TheRefusalNamesAndSelectsTheFirstCheckedObjectInError)
{
    // Names the objects a case can put in error. NONE is only for cases with no second error.
    enum EObject
    {
        NONE,
        FIELD,
        KEY,
        FOREIGN_KEY,
        TABLE,
    };
    // What the index's backend says once a column of its key is unchecked.
    constexpr int kIndexColumnLeftOut = 4;
    // The cases follow the tree's order: "customers" before "orders", a table before its own
    // parts, and its indexes before its foreign keys. An error on "orders" is therefore named
    // ahead of one on its key, and an error on a field of "customers" ahead of both.
    const struct
    {
        const char* pszCase;
        EObject nErring;
        // The code decides the reason shown: 62 gives the unsupported data type on a field, while
        // 4 on an index and 5 on a foreign key speak of an unchecked column.
        int nCode;
        // A second object in error further down the tree, never the one named.
        EObject nLater;
        // The middle of the message, placed between "The checked " and " has an error:", so it
        // holds the kind, the name and, for a part, its table.
        const char16_t* pszNamed;
        const char16_t* pszWhy;
    } cases[] = {
        {"a field", FIELD, 62, KEY, u"field \"id\" of the table \"customers\"", u"Unsupported data type."},
        {"a primary key whose column is unchecked", KEY, kIndexColumnLeftOut, FOREIGN_KEY,
         u"index \"pk_orders\" of the table \"orders\"",
         u"A column of this index is unchecked, or cannot be part of the index in the destination."},
        {"a foreign key", FOREIGN_KEY, 5, NONE, u"foreign key \"fk_orders_customers\" of the table \"orders\"",
         u"A column of this foreign key, or the column it refers to, is unchecked."},
        {"a table", TABLE, kTableError, KEY, u"table \"orders\"", u"This object cannot be converted as it is defined."},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.pszCase);
        // Each case on a target of its own: leaving the step replaces the settings' target.
        auto pTarget = std::make_unique<CTestDatabaseInfo>(DB_MSSQL_AZURE);
        CZxTableInfo* pCustomers = AddTable(*pTarget, u"customers");
        CZxTableInfo* pOrders = AddTable(*pTarget, u"orders");
        std::map<EObject, CZxObjectInfo*> objects;
        // The "id" field that AddTable gives to each table, here the one of "customers", which
        // comes first in the tree.
        objects[FIELD] = pCustomers->GetFieldInfos().GetHead();
        objects[KEY] = CTestTableBuilder::AddIndex(*pOrders, u"pk_orders", {u"id"}, 1);
        objects[FOREIGN_KEY] = CTestTableBuilder::AddForeignKey(*pOrders, u"fk_orders_customers", *pCustomers, {u"id"});
        objects[TABLE] = pOrders;
        objects.at(test.nErring)->SetCorrect(test.nCode);
        if (test.nLater != NONE)
            objects.at(test.nLater)->SetCorrect(kTableError);
        // Copied while the target is still in hand; once it has been moved into the settings, the
        // pointers in the map are not used again.
        const CString strErring = objects.at(test.nErring)->GetName();
        m_pSettings->SetTargetStructure(std::move(pTarget));
        MakeWizard();
        m_pWizard->SetActiveStep(2, FALSE);
        CTestStepConfig& step = WizardStep();
        CRecordingTreeView view;
        // Attached after the activation, so its count of loads covers only what pressing Next
        // causes.
        step.GetTree().SetView(&view);
        // The boxes of earlier cases are still in the list, so each case counts from here and
        // reads the last one.
        const size_t nBoxes = m_box.GetCount();

        m_pWizard->OnCommand(CPmxWizard::IDC_NEXT);

        EXPECT_EQ(2, m_pWizard->GetCurrentIndex());
        ASSERT_EQ(nBoxes + 1, m_box.GetCount());
        EXPECT_EQ(u"The checked " + CString(test.pszNamed) + u" has an error:\n" + test.pszWhy +
                      u"\n\nCorrect it or uncheck it to go on; it is selected in the tree.",
                  m_box.GetBoxes().back().strText);
        EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), m_box.GetBoxes().back().nType);
        // The element in hand is the one named, its ancestors opened for it, in the same tree.
        ASSERT_NE(nullptr, step.GetElement());
        ASSERT_NE(nullptr, step.GetElement()->GetObject());
        EXPECT_EQ(strErring, step.GetElement()->GetObject()->GetName());
        // An element can only be shown selected when its parent is open, so the refusal must open
        // the way down to it first.
        EXPECT_TRUE(step.GetElement()->GetParent()->GetChildrenInserted());
        EXPECT_EQ(0, view.m_nLoads);
        // The view lives for one pass of the loop only, so the tree lets go of it before it ends.
        step.GetTree().SetView(nullptr);
        // The same order as in TearDown, view before wizard, so that the next case can build both
        // anew on its own target.
        m_pView.reset();
        m_pWizard.reset();
    }
}

struct CPassingCase
{
    const char* pszName;
    // The erring table is selected in the settings' target.
    bool bErringSelected;
    // Where the wizard lands.
    int nLanding;
};

class CPmxStepConfigPassingTest : public CPmxStepConfigTest, public ::testing::WithParamInterface<CPassingCase>
{
};

TEST_P(CPmxStepConfigPassingTest, AJumpOverTheStepStopsHereOnATargetWithAnError)
{
    const CPassingCase& c = GetParam();
    SettingsTable(u"orders")->SetCorrect(kTableError);
    // The error is present in both cases and only the selection differs, so the landing depends on
    // whether the erring table is checked.
    SettingsTable(u"orders")->SetSelected(c.bErringSelected);
    MakeWizard();
    m_pWizard->SetActiveStep(1, FALSE);

    m_pWizard->OnCommand(CPmxWizard::IDC_FIRST_STEP + 3);

    EXPECT_EQ(c.nLanding, m_pWizard->GetCurrentIndex());
    // In the other case the wizard has gone past the step, so there is no stop to look at.
    if (c.nLanding == 2)
    {
        // Stopped here, the tree shows the error, with the erring table in hand.
        CTestStepConfig& step = WizardStep();
        ASSERT_NE(nullptr, step.GetDatabaseElement());
        // A parent only reports that something below it is wrong, while the table keeps its own
        // code, 1.
        EXPECT_EQ(Element::CODE_CHILD_ERROR, step.GetDatabaseElement()->GetCode());
        EXPECT_EQ(kTableError, Table(step, u"orders").GetCode());
        EXPECT_EQ(&Table(step, u"orders"), step.GetElement());
    }
}

// With the erring table checked the jump from 1 to 3 ends at 2; unchecked, its error does not
// count and the jump reaches 3.
INSTANTIATE_TEST_SUITE_P(Targets, CPmxStepConfigPassingTest,
                         ::testing::Values(CPassingCase{"ErringTableChecked", true, 2},
                                           CPassingCase{"ErringTableUnchecked", false, 3}),
                         [](const ::testing::TestParamInfo<CPassingCase>& testCase) { return std::string(testCase.param.pszName); });

TEST_F(CPmxStepConfigTest, RefreshTreeAfterAnObjectChangeRedrawsTheChangedItemsAndThePane)
{
    CTestStepConfig& step = MakeStep();
    CRecordingTreeView view;
    step.GetTree().SetView(&view);
    Element& orders = Table(step, u"orders");
    step.SelectElement(&orders);
    EXPECT_EQ(CPmxWarning::SEVERITY_NONE, step.GetWarning().GetSeverity());
    // Drops what selecting the table drew, so the record holds the refresh alone.
    view.m_drawn.clear();

    // A dialog finds the table cannot be converted.
    orders.GetObject()->SetCorrect(kTableError);
    step.RefreshTree();

    EXPECT_TRUE(view.Drew(orders));
    EXPECT_TRUE(view.Drew(Tables(step)));
    EXPECT_TRUE(view.Drew(*step.GetDatabaseElement()));
    // The other table's state did not change, so it must not be redrawn: the refresh touches the
    // erring table and the ancestors that carry its error.
    EXPECT_FALSE(view.Drew(Table(step, u"customers")));
    EXPECT_EQ(CPmxWarning::SEVERITY_ERROR, step.GetWarning().GetSeverity());
    EXPECT_EQ(OrvaneMessages::LoadString(OrvaneMessages::IDS_ERR_NOT_CONVERTIBLE), step.GetWarning().GetText());
    // The view is a local of this test and ends before the step does, so the tree is detached from
    // it here.
    step.GetTree().SetView(nullptr);
}

TEST_F(CPmxStepConfigTest, SelectingAFieldOfANeverOpenedTableOpensItsAncestorsFirst)
{
    CTestStepConfig& step = MakeStep();
    CRecordingTreeView view;
    step.GetTree().SetView(&view);
    Element& orders = Table(step, u"orders");
    Element& fields = *orders.GetChild(0);
    // Guards the fixed child positions: if the first group were not the fields, the test would
    // select something else.
    ASSERT_EQ(Element::TYPE_FIELDS, fields.GetType());
    Element& field = *fields.GetChild(0);
    // The elements already exist although the widget was not given them, which is why a field can
    // be selected in a table that was never opened.
    EXPECT_FALSE(orders.GetChildrenInserted());

    step.SelectElement(&field);

    // The database and tables levels were open; the table and its fields group open now, in
    // that order, and the other table stays closed.
    EXPECT_EQ((std::vector<const Element*>{&orders, &fields}), view.m_inserted);
    EXPECT_FALSE(Table(step, u"customers").GetChildrenInserted());
    EXPECT_EQ(&field, step.GetElement());
    EXPECT_EQ(step.GetDialog(Element::TYPE_FIELD), step.GetShownDialog());
    step.GetTree().SetView(nullptr);
}

TEST_F(CPmxStepConfigTest, ACheckOfAnObjectThatCannotBeIndexedIsRefusedWithItsReason)
{
    CZxTableInfo* pOrders = SettingsTable(u"orders");
    // Added to the settings' target before MakeStep, so the step's copy includes it.
    CTestIndexInfo* pIndex = CTestTableBuilder::AddIndex(*pOrders, u"ix_id", {u"id"});
    pIndex->SetIndexOff(TRUE);
    // Starts unselected, so the click below is an attempt to check it.
    pIndex->SetSelected(FALSE);
    CTestStepConfig& step = MakeStep();
    // The indexes group is expected as the table's second child, after the fields; the assertion
    // below guards that position.
    Element& indexes = *Table(step, u"orders").GetChild(1);
    ASSERT_EQ(Element::TYPE_INDEXES, indexes.GetType());
    Element& index = *indexes.GetChild(0);
    ASSERT_EQ(Element::CHECK_UNCHECKED, index.GetCheckState());

    EXPECT_FALSE(step.ClickCheck(index));

    ASSERT_EQ(1u, m_box.GetCount());
    EXPECT_EQ(OrvaneMessages::LoadString(4161), m_box.GetBoxes()[0].strText);
    EXPECT_EQ(OrvaneMessages::GetCaption(), m_box.GetBoxes()[0].strCaption);
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION), m_box.GetBoxes()[0].nType);
    // A refused click must leave both sides alone, the element's check in the tree and the flag on
    // the object.
    EXPECT_EQ(Element::CHECK_UNCHECKED, index.GetCheckState());
    EXPECT_FALSE(index.GetObject()->GetSelected());
}

struct CPaneCase
{
    const char* pszName;
    // "database", "tables" or a table's name.
    const char16_t* pszElement;
    // The id of the message the pane should show; it is loaded when the test runs and not written
    // out in the case.
    int nTextId;
    UINT nSeverity;
};

class CPmxStepConfigPaneTest : public CPmxStepConfigTest, public ::testing::WithParamInterface<CPaneCase>
{
};

TEST_P(CPmxStepConfigPaneTest, ThePaneSpeaksForTheElementInHand)
{
    const CPaneCase& c = GetParam();
    SettingsTable(u"orders")->SetCorrect(kTableError);
    CTestStepConfig& step = MakeStep();
    const CString strElement(c.pszElement);
    // "database" and "tables" are reserved words here; other strings are taken as a table's name
    // and must exist in the tree.
    Element* pElement = strElement == u"database" ? step.GetDatabaseElement()
                        : strElement == u"tables" ? &Tables(step)
                                                  : &Table(step, c.pszElement);
    // Away first, so that the pane has spoken for another element before.
    step.SelectElement(pElement == &Tables(step) ? &Table(step, u"customers") : &Tables(step));

    step.SelectElement(pElement);

    EXPECT_EQ(OrvaneMessages::LoadString(c.nTextId), step.GetWarning().GetText());
    EXPECT_EQ(c.nSeverity, step.GetWarning().GetSeverity());
}

// One error on "orders" speaks differently at each level: the database and the tables group have
// messages of their own, the table gives the reason, and "customers" reports no problem.
INSTANTIATE_TEST_SUITE_P(
    Elements, CPmxStepConfigPaneTest,
    ::testing::Values(
        CPaneCase{"Database", u"database", OrvaneMessages::IDS_ERR_DATABASE, CPmxWarning::SEVERITY_ERROR},
        CPaneCase{"Tables", u"tables", OrvaneMessages::IDS_ERR_TABLES, CPmxWarning::SEVERITY_ERROR},
        CPaneCase{"ErringTable", u"orders", OrvaneMessages::IDS_ERR_NOT_CONVERTIBLE, CPmxWarning::SEVERITY_ERROR},
        CPaneCase{"SoundTable", u"customers", OrvaneMessages::IDS_WARN_NO_PROBLEM, CPmxWarning::SEVERITY_NONE}),
    [](const ::testing::TestParamInfo<CPaneCase>& testCase) { return std::string(testCase.param.pszName); });
// --- Load and run through the real Sessions step

class CPmxStepConfigLoadAndRunTest : public CShellSessionFixture, public ::testing::WithParamInterface<CPassingCase>
{
protected:
    // The place of the customization step in MakeWizard below, where six steps are added and
    // Execution follows it at 5.
    static constexpr int kConfigIndex = 4;

    // The wizard owns its steps, so m_pSessions points to nothing once it is reset; the settings
    // go after it because the steps hold their pointer.
    void TearDown() override
    {
        m_pView.reset();
        m_pWizard.reset();
        m_pSettings.reset();
        CShellSessionFixture::TearDown();
    }

    // A session of the test kind whose target holds the table "orders" with a structure error.
    void SaveErringSession(bool bErringSelected) const
    {
        // A settings object of its own that ends with this function, so what the wizard later
        // shows can only have come from the saved session.
        CPmxSettings settings;
        settings.SetHomeFolder(HomeFolder());
        settings.SetDataFolder(HomeFolder());
        settings.Load();
        std::unique_ptr<CZxDatabaseConnectionInfo> pSource(g_ClassFactory.CreateDatabaseConnectionInfo(DB_TEST_KIND));
        pSource->SetDatabaseName(u"shop");
        std::unique_ptr<CZxDatabaseConnectionInfo> pDestination(g_ClassFactory.CreateDatabaseConnectionInfo(DB_TEST_KIND));
        pDestination->SetDatabaseName(u"sales");
        settings.SetSourceConnection(std::move(pSource));
        settings.SetDestinationConnection(std::move(pDestination));
        std::unique_ptr<CZxDatabaseInfo> pTarget(g_ClassFactory.CreateDatabaseInfo(DB_TEST_KIND));
        AddTable(*pTarget, u"customers");
        CZxTableInfo* pOrders = AddTable(*pTarget, u"orders");
        pOrders->SetCorrect(kTableError);
        // The error is saved in both cases; only the selection differs.
        pOrders->SetSelected(bErringSelected);
        settings.SetTargetStructure(std::move(pTarget));
        ASSERT_TRUE(settings.SaveSession(u"Erring", FALSE));
    }

    // The wizard's steps where the main window puts them, the Sessions step current.
    void MakeWizard()
    {
        // A new settings object on the same home folder, loaded from there, so call this after
        // SaveErringSession.
        m_pSettings = std::make_unique<CPmxSettings>();
        m_pSettings->SetHomeFolder(HomeFolder());
        m_pSettings->SetDataFolder(HomeFolder());
        m_pSettings->Load();
        m_pWizard = std::make_unique<CPmxWizard>(*m_pSettings, m_runner, m_deployment, nullptr, m_owner);
        m_pView = std::make_unique<CFakeDialogView>(*m_pWizard);
        m_pWizard->OnInitDialog();
        CPmxWizard* pWizard = m_pWizard.get();
        m_pWizard->AddStep(std::make_unique<CPmxWizardStep>(m_pSettings.get(), 300, pWizard));
        auto pSessions = std::make_unique<CPmxStepSessions>(m_pSettings.get(), pWizard);
        // Taken before the move below, after which pSessions is empty. The wizard owns the step
        // from then on.
        m_pSessions = pSessions.get();
        m_pWizard->AddStep(std::move(pSessions));
        m_pWizard->AddStep(std::make_unique<CPmxWizardStep>(m_pSettings.get(), 400, pWizard));
        m_pWizard->AddStep(std::make_unique<CPmxWizardStep>(m_pSettings.get(), 450, pWizard));
        // The real step with its real dialogs; in this fixture nothing is replaced by the test's
        // subclasses.
        m_pWizard->AddStep(std::make_unique<CPmxStepConfig>(m_pSettings.get(), pWizard));
        m_pWizard->AddStep(std::make_unique<CPmxStepExecution>(m_pSettings.get(), pWizard));
        m_pWizard->CreateStepButtons();
        m_pWizard->SetActiveStep(1, FALSE);
    }

    void ChooseSession(const CString& strName)
    {
        // Reads the list as the step has filled it, so the Sessions step must be current by then,
        // which MakeWizard sees to.
        const auto& items = m_pSessions->GetControl(CPmxStepSessions::IDC_SESSIONS).m_items;
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
        {
            if (items[i].strText != strName)
                continue;
            // Storing the position only changes the control; the call after it tells the step, as
            // a user's choice would.
            m_pSessions->StoreCurSel(CPmxStepSessions::IDC_SESSIONS, i);
            m_pSessions->OnSelChange(CPmxStepSessions::IDC_SESSIONS);
            return;
        }
        // Reached when no item matched, so a session that was not saved or listed fails here by
        // name.
        FAIL() << "no session " << strName.ToUtf8();
    }

    std::unique_ptr<CPmxSettings> m_pSettings;
    CPmxDeployment m_deployment;
    CIdleRunner m_runner;
    CQuietWizardOwner m_owner;
    CScriptedMessageBox m_box;
    std::unique_ptr<CPmxWizard> m_pWizard;
    std::unique_ptr<CFakeDialogView> m_pView;
    CPmxStepSessions* m_pSessions = nullptr;
};

TEST_P(CPmxStepConfigLoadAndRunTest, StopsHereOnATargetWithAnError)
{
    const CPassingCase& c = GetParam();
    SaveErringSession(c.bErringSelected);
    MakeWizard();
    ChooseSession(u"Erring");

    // Needs a chosen session; loading and moving on both follow from this one command.
    m_pSessions->OnCommand(CPmxStepSessions::IDC_LOAD_AND_RUN);
    // Work the command has posted to the wizard's view waits until it is run by hand here, so the
    // landing is read only afterwards.
    m_pView->RunPosted();

    EXPECT_EQ(c.nLanding, m_pWizard->GetCurrentIndex());
    if (c.nLanding == kConfigIndex)
    {
        auto& step = static_cast<CPmxStepConfig&>(*m_pWizard->GetStep(kConfigIndex));
        ASSERT_NE(nullptr, step.GetDatabaseElement());
        EXPECT_EQ(Element::CODE_CHILD_ERROR, step.GetDatabaseElement()->GetCode());
    }
}

// The same pair of outcomes as for the jump by step button, on the longer road: 4 is the
// customization step, where a checked table in error stops the run, and 5 is Execution.
INSTANTIATE_TEST_SUITE_P(Targets, CPmxStepConfigLoadAndRunTest,
                         ::testing::Values(CPassingCase{"ErringTableChecked", true, 4},
                                           CPassingCase{"ErringTableUnchecked", false, 5}),
                         [](const ::testing::TestParamInfo<CPassingCase>& testCase) { return std::string(testCase.param.pszName); });
} // namespace
