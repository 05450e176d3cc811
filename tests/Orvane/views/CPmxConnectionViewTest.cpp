/*
 * Runs the connection pages through their Qt views, each view embedded in a host dialog the way a
 * wizard step holds it. A table of cases supplies the factories, control ids and tab order for
 * each page, and the fixture's Embed turns one case into a live page and view. Two tests walk the
 * whole table for ids, tab order, mnemonics and key handling; the others pick a row by its
 * position and check text passing both ways, the save picker and the schema listing. Input goes in
 * as simulated keys and clicks, and results are read from the widgets and from the page logic.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <unistd.h>

#include "CDialogViewChecks.h"
#include "CEnvGuard.h"
#include "gui/pages/CPmxConnectionDB2.h"
#include "gui/pages/CPmxConnectionDB2Dump.h"
#include "pages/CPmxConnectionDB2View.h"
#include "pages/CPmxConnectionDumpView.h"
#include "gui/pages/CPmxConnectionMSSQLAzure.h"
#include "pages/CPmxConnectionMSSQLAzureView.h"
#include "gui/pages/CPmxConnectionMSSQLDump.h"
#include "pages/CPmxConnectionMSSQLView.h"
#include "base/CPmxDialogView.h"
#include "app/CPmxForms.h"
#include "corekind/CTestCoreKind.h"
#include "CViewTestApp.h"
#include "kinds/CZxCoreClassFactory.h"
#include "CZxDB2DatabaseConnectionInfo.h"
#include "kinds/ZxCoreOrvane.h"
#include "OrvaneMessages.h"

namespace
{
// The step a page is embedded in: records the keys that reach it.
class CHostStep : public QDialog
{
public:
    std::vector<int> m_keys;

protected:
    // The key is recorded before the base class sees it, because QDialog itself acts on Escape and
    // Enter. A key that got this far is therefore on record even if it went on to close the
    // dialog.
    void keyPressEvent(QKeyEvent* pEvent) override
    {
        m_keys.push_back(pEvent->key());
        QDialog::keyPressEvent(pEvent);
    }
};

// One row of the table the tests loop over. Page and view come from factories rather than ready
// objects, so that each test gets fresh ones, and no widget exists until Embed asks for it.
struct CPageCase
{
    const char* pszName;
    std::function<std::unique_ptr<CPmxConnection>()> fnPage;
    // The view is built over a reference to the page, so the page has to outlive it.
    std::function<std::unique_ptr<CPmxDialogView>(CPmxConnection& page, QWidget* pParent)> fnView;
    // The first id must belong to a line edit: the key test looks up ids.front() as a QLineEdit
    // and types into it. The order of the rest does not matter.
    std::vector<UINT> ids;
    // The controls Tab visits, in order.
    QStringList tabOrder;
};

// Builds the object name a view's control is looked up by, for example id 1001 gives "c1001". It
// has to match the names the views set, since findChild would otherwise return null.
QString ControlName(UINT nId)
{
    return QStringLiteral("c%1").arg(nId);
}

// The order of the rows matters: other tests take the DB2 page with front() and the DB2 script
// page with index 1. Add new pages at the end.
std::vector<CPageCase> Pages()
{
    // Both script pages share this view. The cast is to a reference, so a row that pairs it with
    // the wrong page throws std::bad_cast instead of going on with a null.
    auto fnDumpView = [](CPmxConnection& page, QWidget* pParent) -> std::unique_ptr<CPmxDialogView> {
        return std::make_unique<CPmxConnectionDumpView>(dynamic_cast<CPmxConnectionDump&>(page), pParent);
    };
    using DB2 = CPmxConnectionDB2;
    using DB2Dump = CPmxConnectionDB2Dump;
    using MSDump = CPmxConnectionMSSQLDump;
    using MS = CPmxConnectionMSSQL;
    // Host comes first here, although Tab starts at the connection type, because the first id has
    // to be a line edit.
    const std::vector<UINT> msIds = {MS::IDC_HOST, MS::IDC_CONNECTION_TYPE, MS::IDC_PORT, MS::IDC_INTEGRATED_LOGIN,
                                     MS::IDC_USER, MS::IDC_PASSWORD, MS::IDC_TLS_1_2, MS::IDC_DATABASE,
                                     MS::IDC_LIST_DATABASES, MS::IDC_SCHEMA, MS::IDC_TEST};
    std::vector<UINT> azureIds = msIds;
    // The place in the id list is free, so the extra control is simply appended; its place in the
    // tab order is fixed separately below.
    azureIds.push_back(MS::IDC_ENCRYPT);
    const QStringList msTabs = {ControlName(MS::IDC_CONNECTION_TYPE), ControlName(MS::IDC_HOST), ControlName(MS::IDC_PORT),
                                ControlName(MS::IDC_INTEGRATED_LOGIN), ControlName(MS::IDC_USER), ControlName(MS::IDC_PASSWORD),
                                ControlName(MS::IDC_TLS_1_2), ControlName(MS::IDC_DATABASE), ControlName(MS::IDC_LIST_DATABASES),
                                ControlName(MS::IDC_SCHEMA), ControlName(MS::IDC_TEST)};
    QStringList azureTabs = msTabs;
    // Inserts before the TLS 1.2 box: that name is at index 6 in the shared order, so the encrypt
    // box takes 6 and TLS 1.2 moves to 7.
    azureTabs.insert(azureTabs.indexOf(ControlName(MS::IDC_TLS_1_2)), ControlName(MS::IDC_ENCRYPT));
    return {
        {"DB2",
         [] { return std::make_unique<DB2>(1, nullptr); },
         [](CPmxConnection& page, QWidget* pParent) -> std::unique_ptr<CPmxDialogView> {
             return std::make_unique<CPmxConnectionDB2View>(dynamic_cast<DB2&>(page), pParent);
         },
         {DB2::IDC_HOST, DB2::IDC_PORT, DB2::IDC_USER, DB2::IDC_PASSWORD, DB2::IDC_DATABASE, DB2::IDC_TEST,
          DB2::IDC_SCHEMA, DB2::IDC_LIST_SCHEMAS, DB2::IDC_SCHEMA_LABEL},
         {ControlName(DB2::IDC_HOST), ControlName(DB2::IDC_PORT), ControlName(DB2::IDC_USER), ControlName(DB2::IDC_PASSWORD),
          ControlName(DB2::IDC_DATABASE), ControlName(DB2::IDC_SCHEMA), ControlName(DB2::IDC_LIST_SCHEMAS), ControlName(DB2::IDC_TEST)}},
        {"DB2 script",
         [] { return std::make_unique<DB2Dump>(1, nullptr); },
         fnDumpView,
         {DB2Dump::IDC_OUTPUT_FILE, DB2Dump::IDC_DATABASE, DB2Dump::IDC_INSERT_COMMENTS, DB2Dump::IDC_BROWSE},
         {ControlName(DB2Dump::IDC_OUTPUT_FILE), ControlName(DB2Dump::IDC_BROWSE), ControlName(DB2Dump::IDC_DATABASE),
          ControlName(DB2Dump::IDC_INSERT_COMMENTS)}},
        {"SQL Server script",
         [] { return std::make_unique<MSDump>(1, nullptr); },
         fnDumpView,
         {MSDump::IDC_OUTPUT_FILE, MSDump::IDC_DATABASE, MSDump::IDC_INSERT_COMMENTS, MSDump::IDC_BROWSE},
         {ControlName(MSDump::IDC_OUTPUT_FILE), ControlName(MSDump::IDC_BROWSE), ControlName(MSDump::IDC_DATABASE),
          ControlName(MSDump::IDC_INSERT_COMMENTS)}},
        {"SQL Server",
         [] { return std::make_unique<MS>(0, nullptr); },
         [](CPmxConnection& page, QWidget* pParent) -> std::unique_ptr<CPmxDialogView> {
             return std::make_unique<CPmxConnectionMSSQLView>(dynamic_cast<MS&>(page), pParent);
         },
         msIds,
         msTabs},
        {"SQL Azure",
         [] { return std::make_unique<CPmxConnectionMSSQLAzure>(1, nullptr); },
         [](CPmxConnection& page, QWidget* pParent) -> std::unique_ptr<CPmxDialogView> {
             return std::make_unique<CPmxConnectionMSSQLAzureView>(dynamic_cast<CPmxConnectionMSSQLAzure&>(page),
                                                                   pParent);
         },
         azureIds,
         azureTabs},
    };
}

// Each page embedded in a shown step, as the source and destination steps hold them.
class CPmxConnectionViewTest : public ::testing::Test
{
protected:

    // Replaces the current page and view with those of the given case and shows them in the host.
    // The returned reference holds only until the next call.
    CPmxDialogView& Embed(const CPageCase& test)
    {
        // The old view goes before its page is replaced, as it still refers to that page.
        m_pView.reset();
        m_pPage = test.fnPage();
        m_pView = test.fnView(*m_pPage, &m_host);
        m_pView->Initialize();
        m_host.show();
        m_pView->show();
        return *m_pView;
    }

    // The application comes before any widget.
    bool m_bApplication = (CViewTestApp::Ensure(), true);
    // Declared ahead of the view so that it is destroyed after it. The view is a child of the host
    // yet owned by a unique_ptr; were the host to go first, it would delete the view and the
    // pointer would delete it again.
    CHostStep m_host;
    // Also ahead of the view, which must be destroyed while its page still exists.
    std::unique_ptr<CPmxConnection> m_pPage;
    std::unique_ptr<CPmxDialogView> m_pView;
};

TEST_F(CPmxConnectionViewTest, EveryIdOfEachPageIsFoundWithinItInTabOrder)
{
    for (const CPageCase& test : Pages())
    {
        SCOPED_TRACE(test.pszName);
        CPmxDialogView& view = Embed(test);
        QStringList missing;
        for (UINT nId : test.ids)
            missing += CDialogViewChecks::MissingIds(view, {nId});
        EXPECT_EQ(missing, QStringList());
        // The DB2 page's schema controls wait for a database name.
        if (m_pPage->GetDBType() == DB_DB2)
            QTest::keyClicks(view.findChild<QLineEdit*>(ControlName(CPmxConnectionDB2::IDC_DATABASE)), QStringLiteral("SAMPLE"));
        // An editable combo's own edit follows it in the chain and hands the focus to the combo.
        QStringList order = CDialogViewChecks::TabOrder(view);
        // Takes those inner edits out of the chain, so that a combo counts as one stop. Only an
        // edit whose focus proxy is the combo itself is dropped.
        for (QComboBox* pCombo : view.findChildren<QComboBox*>())
        {
            if (pCombo->lineEdit() != nullptr && pCombo->lineEdit()->focusProxy() == pCombo)
                order.removeOne(pCombo->lineEdit()->objectName());
        }
        EXPECT_EQ(order, test.tabOrder);
        // Every button has its mnemonic, and no two controls of a page share one.
        QStringList mnemonics = CDialogViewChecks::Mnemonics(view);
        for (const QString& strMnemonic : mnemonics)
            EXPECT_FALSE(strMnemonic.isEmpty());
        // Labels carry mnemonics for the fields beside them, so they join the buttons' list: a
        // text like "&Host" yields "Alt+H", and a label without an ampersand yields an empty
        // string.
        for (QLabel* pLabel : view.findChildren<QLabel*>())
            mnemonics << QKeySequence::mnemonic(pLabel->text()).toString(QKeySequence::PortableText);
        // Two plain labels would otherwise count as a duplicate of each other. removeDuplicates
        // then returns how many entries it removed, so 0 means that every mnemonic is unique.
        mnemonics.removeAll(QString());
        EXPECT_EQ(mnemonics.removeDuplicates(), 0) << mnemonics.join(u' ').toStdString();
    }
}

TEST_F(CPmxConnectionViewTest, EscapeAndEnterCloseNothingAndF1ReachesTheStep)
{
    for (const CPageCase& test : Pages())
    {
        SCOPED_TRACE(test.pszName);
        CPmxDialogView& view = Embed(test);
        // The host is shared by all the cases, so the F1 recorded for the previous page must be
        // cleared first.
        m_host.m_keys.clear();
        auto* pEdit = view.findChild<QLineEdit*>(ControlName(test.ids.front()));
        ASSERT_NE(pEdit, nullptr);
        pEdit->setFocus();
        for (int nKey : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(pEdit, static_cast<Qt::Key>(nKey));
        EXPECT_TRUE(view.isVisible());
        EXPECT_TRUE(m_host.isVisible());
        // An accept would set 1 here. A reject leaves 0, the same as an untouched dialog, so it is
        // the visibility checks above that catch a close by Escape.
        EXPECT_EQ(m_host.result(), 0);
        // The view has to keep these keys to itself; passed on, they would reach the host's own
        // QDialog handling.
        EXPECT_TRUE(m_host.m_keys.empty());

        QTest::keyClick(pEdit, Qt::Key_F1);
        // Compares the whole list, so F1 must arrive exactly once and with no other key.
        EXPECT_EQ(m_host.m_keys, std::vector<int>{Qt::Key_F1});
    }
}

TEST_F(CPmxConnectionViewTest, TheSchemaComboCarriesTheTypedTextBothWays)
{
    CPmxDialogView& view = Embed(Pages().front());
    // The schema combo takes no input until a database is named.
    QTest::keyClicks(view.findChild<QLineEdit*>(ControlName(CPmxConnectionDB2::IDC_DATABASE)), QStringLiteral("SAMPLE"));
    auto* pSchema = view.findChild<QComboBox*>(ControlName(CPmxConnectionDB2::IDC_SCHEMA));
    ASSERT_NE(pSchema, nullptr);
    ASSERT_TRUE(pSchema->isEditable());

    // First direction: keys typed into the combo's inner edit must show up in the page's text for
    // the combo's id.
    QTest::keyClicks(pSchema->lineEdit(), QStringLiteral("Sales"));
    EXPECT_EQ(m_pPage->GetDlgItemText(CPmxConnectionDB2::IDC_SCHEMA), u"Sales");

    // Second direction: the page adds an entry and sets a text that is not in the list.
    m_pPage->AddItem(CPmxConnectionDB2::IDC_SCHEMA, u"ADMIN");
    m_pPage->SetDlgItemText(CPmxConnectionDB2::IDC_SCHEMA, u"STOCK");
    EXPECT_EQ(pSchema->currentText(), QStringLiteral("STOCK"));
    // Only "ADMIN" is an entry; neither the typed "Sales" nor the set "STOCK" may be added to the
    // list.
    EXPECT_EQ(pSchema->count(), 1);
    // The password never shows in clear.
    EXPECT_EQ(view.findChild<QLineEdit*>(ControlName(CPmxConnectionDB2::IDC_PASSWORD))->echoMode(), QLineEdit::Password);
}

// The save picker the script pages open: their filter in Qt's form, "sql" added to a new name,
// an existing file replaced only when the user confirms.
TEST_F(CPmxConnectionViewTest, TheSavePickerTakesTheFilterAddsTheSuffixAndConfirmsAnExistingFile)
{
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path folder = fs::temp_directory_path() / ("orvane-picker-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Qt's picker keeps its history in the settings folder: never the user's own.
    const CEnvGuard config("XDG_CONFIG_HOME", (folder / "config").string());
    // The temporary stream closes at the end of the statement, so the file is complete before any
    // picker opens.
    std::ofstream(folder / "old.sql") << "-- old\n";
    struct CCase
    {
        const char* pszTyped;
        // The answer to the replace question; 0 when none may come.
        QMessageBox::StandardButton nAnswer;
        std::string strPicked;
    };
    // Names are typed without a suffix: "sales" becomes sales.sql, which does not exist and raises
    // no question, while "old" becomes old.sql, which does and must raise one.
    const CCase cases[] = {
        {"sales", QMessageBox::NoButton, (folder / "sales.sql").string()},
        {"old", QMessageBox::Yes, (folder / "old.sql").string()},
        // Not replaced: the picker stays, and is cancelled.
        {"old", QMessageBox::No, ""},
    };
    // Row 1 is the DB2 script page.
    CPmxDialogView& view = Embed(Pages()[1]);
    for (const CCase& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.pszTyped << " " << test.nAnswer);
        QStringList filters;
        QString strSuffix;
        QStringList questions;
        // Queued before PickFile is called, because that call blocks in the picker's own event
        // loop, and this lambda runs inside that loop.
        QTimer::singleShot(0, [&] {
            auto* pPicker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // If some other dialog came up instead, it is closed so that PickFile can return. The
            // filters then stay empty and the checks below fail, where the test would otherwise
            // hang.
            if (pPicker == nullptr)
            {
                if (auto* pModal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    pModal->reject();
                return;
            }
            filters = pPicker->nameFilters();
            strSuffix = pPicker->defaultSuffix();
            pPicker->selectFile(QString::fromStdString((folder / test.pszTyped).string()));
            // The question, when one comes, shows inside accept.
            QTimer::singleShot(0, [&, pPicker] {
                // Writes to locals of this loop pass by reference, so it has to run before the
                // pass ends; the processEvents after the pick sees to that.
                if (auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                {
                    questions << pBox->text();
                    // A question that was not expected is answered No, so that the run goes on and
                    // the count of questions reports the failure.
                    pBox->button(test.nAnswer != QMessageBox::NoButton ? test.nAnswer : QMessageBox::No)->click();
                }
            });
            // Called by name because accept is protected in QFileDialog. The direct connection
            // runs it at once, so the next line already sees whether the picker closed.
            QMetaObject::invokeMethod(pPicker, "accept", Qt::DirectConnection);
            // After a No the picker is still open; rejecting it ends the modal loop, and the pick
            // comes back empty.
            if (pPicker->isVisible())
                pPicker->reject();
        });

        const CString strPicked = view.PickFile(u"Script file", OrvaneMessages::LoadString(OrvaneMessages::IDS_FILTER_DB2_SCRIPT),
                                                CString::FromUtf8(folder.string()), TRUE);
        // The answering call left for a question that did not come runs now, with nothing to answer.
        QCoreApplication::processEvents();

        EXPECT_EQ(filters, (QStringList{QStringLiteral("SQL scripts (*.sql)"), QStringLiteral("All files (*)")}));
        EXPECT_EQ(strSuffix, QStringLiteral("sql"));
        EXPECT_EQ(strPicked.ToUtf8(), test.strPicked);
        EXPECT_EQ(questions.size(), test.nAnswer != QMessageBox::NoButton ? 1 : 0) << questions.join(u' ').toStdString();
        // Picking writes nothing.
        EXPECT_FALSE(fs::exists(folder / "sales.sql"));
    }
    fs::remove_all(folder);
}

// The list button in the window: the engine lists on its worker behind the wait dialog, then
// the list drops down with the typed schema kept.
TEST_F(CPmxConnectionViewTest, ListingSchemasFillsTheComboAndDropsItDown)
{
    ZxCoreInit(CString());
    CPmxForms::RegisterAll();
    CPmxDialogView& view = Embed(Pages().front());
    CZxDB2DatabaseConnectionInfo description(u"quiltra");
    description.SetDatabaseName(u"SAMPLE");
    description.SetHostName(u"db2host");
    m_pPage->SetConnectionInfo(&description);
    auto pState = std::make_shared<CTestCoreKindState>();
    pState->names = {u"ADMIN", u"SALES"};
    // Puts a test kind in place of the DB2 one, so that the listing yields the two names set above
    // with no server involved.
    g_ClassFactory.RegisterKind(std::make_shared<CTestCoreKind>(DB_DB2, pState));
    auto* pSchema = view.findChild<QComboBox*>(ControlName(CPmxConnectionDB2::IDC_SCHEMA));
    QTest::keyClicks(pSchema->lineEdit(), QStringLiteral("typed"));

    QTest::mouseClick(view.findChild<QPushButton*>(ControlName(CPmxConnectionDB2::IDC_LIST_SCHEMAS)), Qt::LeftButton);
    // Undone before the first ASSERT, which leaves the test on failure and would otherwise leave
    // the test kind in the global factory for later tests.
    g_ClassFactory.RestoreDefaultKinds();

    ASSERT_EQ(pSchema->count(), 2);
    EXPECT_EQ(pSchema->itemText(0), QStringLiteral("ADMIN"));
    EXPECT_EQ(pSchema->itemText(1), QStringLiteral("SALES"));
    // "typed" is not among the listed names, so it can only be here if filling the list left the
    // text alone.
    EXPECT_EQ(pSchema->currentText(), QStringLiteral("typed"));
    EXPECT_TRUE(pSchema->view()->isVisible());
    pSchema->hidePopup();
}
} // namespace
