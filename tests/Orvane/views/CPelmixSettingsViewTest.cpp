/*
 * Runs the settings dialog's window over a CPmxSettings that lives in a temporary folder. The
 * fixture loads the settings, changes three of them and then builds the view, so the tests know
 * which values to expect in it. Accepting the dialog carries the widgets' values through
 * CPelmixSettings into CPmxSettings and its store, where the tests read them back. The tests that
 * press mnemonics wait for an active window first and then for each change of focus, because these
 * don't take effect at once.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <memory>
#include <vector>

#include "CDialogViewChecks.h"
#include "CEnvGuard.h"
#include "gui/dialogs/CPelmixSettings.h"
#include "dialogs/CPelmixSettingsView.h"
#include "settings/CPmxSettings.h"
#include "gui/CScriptedMessageBox.h"
#include "CTempFolder.h"
#include "CViewTestApp.h"

namespace
{
// The settings dialog's window over settings in a private folder, with a long working folder and
// two installed drivers, neither of them the SQL Server driver the settings name.
class CPelmixSettingsViewTest : public ::testing::Test
{
protected:
    CPelmixSettingsViewTest()
    {
        CViewTestApp::Ensure();
        m_settings.SetHomeFolder(m_folder.PathText("home"));
        m_settings.SetDataFolder(m_folder.PathText("home"));
        // Both folders are set before Load, so that it reads in the private folder. The three
        // setters come after it, because a later Load could replace their values with stored or
        // default ones.
        m_settings.Load();
        m_settings.SetWorkingFolder(m_folder.PathText("Shared data of the nightly conversions/SQL Server to DB2/"));
        m_settings.SetHideCommandLineWindow(1);
        m_settings.SetOdbcDriverMSSQL(u"ODBC Driver 17 for SQL Server");
        m_pView = std::make_unique<CPelmixSettingsView>(m_dialog, nullptr);
        m_pView->Initialize();
    }

    // Finds a child by the name "c" plus its id. A missing control and one of another type both
    // give null.
    template <class W = QWidget>
    W* Control(UINT nId) const
    {
        return m_pView->findChild<W*>(QStringLiteral("c%1").arg(nId));
    }

    CTempFolder m_folder;
    // Initialized from m_folder, so it has to stay below it. It also stands above m_settings, so
    // the configuration folder already points into the temporary one when the settings object is
    // constructed.
    CEnvGuard m_config{"XDG_CONFIG_HOME", m_folder.Path("config").string()};
    CScriptedMessageBox m_boxes;
    CPmxSettings m_settings;
    // The function returns a fixed list of drivers, so the tests don't depend on what the machine
    // has installed. The dialog is built over m_settings, which must therefore be declared above
    // it.
    CPelmixSettings m_dialog{nullptr, m_settings, [] { return std::vector<CString>{u"SQLite3", u"PostgreSQL Unicode"}; }};
    std::unique_ptr<CPelmixSettingsView> m_pView;
};

TEST_F(CPelmixSettingsViewTest, ShowsTheSettingsWithTheApplicationInTheTitle)
{
    EXPECT_EQ(CDialogViewChecks::MissingIds(*m_pView, {CPelmixSettings::IDC_SKIN, CPelmixSettings::IDC_LANGUAGE,
                                                          CPelmixSettings::IDC_CONFIRM_EXIT, CPelmixSettings::IDC_AUTO_LOAD,
                                                          CPelmixSettings::IDC_WORKING_FOLDER, CPelmixSettings::IDC_BROWSE,
                                                          CPelmixSettings::IDC_HIDE_COMMAND_LINE_WINDOW,
                                                          CPelmixSettings::IDC_SKIP_READ_DEST_STRUCTURE,
                                                          CPelmixSettings::IDC_LOG_SAVED_EACH_COMMIT,
                                                          CPelmixSettings::IDC_MSSQL_DRIVER, CPelmixSettings::IDC_DB2_DRIVER,
                                                          IDOK, IDCANCEL}),
              QStringList());
    EXPECT_EQ(m_pView->windowTitle(), QStringLiteral("Morvale x86 for MSSQL & DB2 - Settings"));
    EXPECT_EQ(Control<QComboBox>(CPelmixSettings::IDC_SKIN)->currentText(), QStringLiteral("<None>"));
    EXPECT_EQ(Control<QComboBox>(CPelmixSettings::IDC_LANGUAGE)->currentText(), QStringLiteral("English"));
    // Skin and language are shown but can't be changed here, and neither is among the Tab stops
    // the next test expects.
    EXPECT_FALSE(Control(CPelmixSettings::IDC_SKIN)->isEnabled());
    EXPECT_FALSE(Control(CPelmixSettings::IDC_LANGUAGE)->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>(CPelmixSettings::IDC_HIDE_COMMAND_LINE_WINDOW)->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(CPelmixSettings::IDC_AUTO_LOAD)->isChecked());
    // Compared as plain text, so the spaces and the closing slash of the folder have to come
    // through unchanged.
    EXPECT_EQ(Control<QLineEdit>(CPelmixSettings::IDC_WORKING_FOLDER)->text().toStdString(),
              m_folder.Path("Shared data of the nightly conversions/SQL Server to DB2/").string());
}

TEST_F(CPelmixSettingsViewTest, TabsInReadingOrderAndEachControlHasItsOwnMnemonic)
{
    // The driver test further down relies on part of this order: it tabs from the SQL Server box
    // to the DB2 box and from there to the working folder.
    EXPECT_EQ(CDialogViewChecks::TabOrder(*m_pView),
              CDialogViewChecks::Names({CPelmixSettings::IDC_CONFIRM_EXIT, CPelmixSettings::IDC_AUTO_LOAD,
                                        CPelmixSettings::IDC_LOG_SAVED_EACH_COMMIT,
                                        CPelmixSettings::IDC_HIDE_COMMAND_LINE_WINDOW,
                                        CPelmixSettings::IDC_SKIP_READ_DEST_STRUCTURE, CPelmixSettings::IDC_MSSQL_DRIVER,
                                        CPelmixSettings::IDC_DB2_DRIVER, CPelmixSettings::IDC_WORKING_FOLDER,
                                        CPelmixSettings::IDC_BROWSE, IDOK, IDCANCEL}));
    QStringList mnemonics = CDialogViewChecks::Mnemonics(*m_pView);
    // Combo boxes and line edits have no caption of their own to carry a letter. Their label has
    // it, and Alt with that letter moves the focus to the label's buddy. In a label without a
    // buddy an ampersand is no mnemonic, so those are passed over.
    for (QLabel* pLabel : m_pView->findChildren<QLabel*>())
    {
        if (pLabel->buddy() != nullptr)
            mnemonics << QKeySequence::mnemonic(pLabel->text()).toString(QKeySequence::PortableText);
    }
    // Thirteen is also the number of ids the first test looks for, among them the disabled skin
    // and language boxes.
    EXPECT_EQ(mnemonics.size(), 13);
    EXPECT_FALSE(mnemonics.contains(QString())) << mnemonics.join(u' ').toStdString();
    // A set drops duplicates, so the sizes differ as soon as two controls share a letter.
    EXPECT_EQ(mnemonics.size(), QSet<QString>(mnemonics.begin(), mnemonics.end()).size()) << mnemonics.join(u' ').toStdString();
}

// Every box's sentence and the long folder are read whole at the size the dialog opens with.
TEST_F(CPelmixSettingsViewTest, TextsAndTheLongFolderShowWhole)
{
    m_pView->show();
    // Being exposed is enough here: the layout has then given the widgets their sizes, and no key
    // is sent that would need an active window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pView.get()));
    // The size hint covers the tick mark and the whole sentence; a box narrower than that would
    // cut its text off.
    for (QCheckBox* pBox : m_pView->findChildren<QCheckBox*>())
        EXPECT_GE(pBox->width(), pBox->sizeHint().width()) << pBox->text().toStdString();
    auto* pFolder = Control<QLineEdit>(CPelmixSettings::IDC_WORKING_FOLDER);
    // horizontalAdvance is the width in pixels of the whole folder in the edit's own font. In a
    // narrower edit part of the path would be scrolled out of view.
    EXPECT_GE(pFolder->contentsRect().width(), pFolder->fontMetrics().horizontalAdvance(pFolder->text()));
}

TEST_F(CPelmixSettingsViewTest, AltWGoesToTheFolderAndEnterTakesTheSettings)
{
    m_pView->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pView.get()));
    auto* pFolder = Control<QLineEdit>(CPelmixSettings::IDC_WORKING_FOLDER);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([pFolder] { return pFolder->hasFocus(); }));
    // Sent straight to the check box, which toggles it without taking the focus from the folder.
    QTest::keyClick(Control(CPelmixSettings::IDC_AUTO_LOAD), Qt::Key_Space);
    // A line edit doesn't keep Return to itself; the key goes on to the dialog, which accepts.
    QTest::keyClick(pFolder, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_pView->isVisible(); }));
    EXPECT_EQ(m_pView->result(), IDOK);
    EXPECT_EQ(m_settings.GetAutoLoad(), 1);
    // Read from the store as well as through the getter, so a change that had stayed in the
    // settings object alone would be noticed.
    EXPECT_EQ(m_settings.GetStore().GetProfileInt(u"SessionManager", u"AutoLoad", 0), 1);
    EXPECT_EQ(m_boxes.GetCount(), 0u);
}

// The group "ODBC drivers" holds one editable box for SQL Server and SQL Azure and one for DB2,
// each listing the installed drivers; a stored driver that is not installed is shown as stored.
TEST_F(CPelmixSettingsViewTest, DriverGroupListsTheInstalledDriversAndShowsTheSetting)
{
    auto* pMSSQL = Control<QComboBox>(CPelmixSettings::IDC_MSSQL_DRIVER);
    auto* pDB2 = Control<QComboBox>(CPelmixSettings::IDC_DB2_DRIVER);
    ASSERT_NE(pMSSQL, nullptr);
    ASSERT_NE(pDB2, nullptr);
    // A null cast would mean that the box's direct parent is something other than a group.
    auto* pGroup = qobject_cast<QGroupBox*>(pMSSQL->parentWidget());
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->title(), QStringLiteral("ODBC drivers"));
    EXPECT_EQ(pDB2->parentWidget(), pGroup);
    for (QComboBox* pBox : {pMSSQL, pDB2})
    {
        EXPECT_TRUE(pBox->isEditable());
        ASSERT_EQ(pBox->count(), 2);
        EXPECT_EQ(pBox->itemText(0), QStringLiteral("SQLite3"));
        EXPECT_EQ(pBox->itemText(1), QStringLiteral("PostgreSQL Unicode"));
    }
    EXPECT_EQ(pMSSQL->currentText(), QStringLiteral("ODBC Driver 17 for SQL Server"));
    // The fixture sets no DB2 driver, so this is the value the settings hold after Load.
    EXPECT_EQ(pDB2->currentText(), QStringLiteral("IBM DB2 ODBC DRIVER"));
}

// The user reaches the box by its mnemonic, picks a driver from the list with the keyboard, types
// the other, and Enter takes both into the settings file.
TEST_F(CPelmixSettingsViewTest, DriverPickedAndTypedThroughTheFormIsSaved)
{
    m_pView->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pView.get()));
    auto* pMSSQL = Control<QComboBox>(CPelmixSettings::IDC_MSSQL_DRIVER);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    // The focus moves some time after the shortcut, and the next key goes to whatever has the
    // focus then, so it has to wait.
    ASSERT_TRUE(QTest::qWaitFor([pMSSQL] { return pMSSQL->hasFocus(); }));
    // Down from a text that is no entry goes to the first entry.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(pMSSQL->currentText(), QStringLiteral("SQLite3"));
    // Tab goes on to the DB2 box, as the Tab order says.
    auto* pDB2 = Control<QComboBox>(CPelmixSettings::IDC_DB2_DRIVER);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([pDB2] { return pDB2->hasFocus(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Control(CPelmixSettings::IDC_WORKING_FOLDER)->hasFocus(); }));
    // Tab has just left the DB2 box for the working folder. Coming back with Alt+B tries the
    // mnemonic as a second way into the box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([pDB2] { return pDB2->hasFocus(); }));
    // Typing replaces a selection. Without it, "DB2 CLI" would be inserted into the stored "IBM
    // DB2 ODBC DRIVER".
    pDB2->lineEdit()->selectAll();
    QTest::keyClicks(pDB2->lineEdit(), QStringLiteral("DB2 CLI"));
    QTest::keyClick(pDB2->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_pView->isVisible(); }));
    EXPECT_EQ(m_pView->result(), IDOK);
    // Section and key are read directly from the store. The fallback passed here isn't the
    // expected name, so a key that was never written fails the check.
    EXPECT_EQ(m_settings.GetStore().GetProfileString(u"ODBC", u"MSSQLDriver", CString()), u"SQLite3");
    EXPECT_EQ(m_settings.GetStore().GetProfileString(u"ODBC", u"DB2Driver", CString()), u"DB2 CLI");
}
} // namespace
