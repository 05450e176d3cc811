/*
 * Tests the page that edits the options of one database element, placed in a small step widget as
 * it would be in the wizard. CTableOptionsFixture supplies the database info, LoadElement gives it
 * to the logic and the view shows it. A key or click goes the other way, from widget to logic and
 * into the info that Target() returns. Tests therefore change Target() first and then call Load,
 * and those that send keys or clicks call Show after that.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "CDialogViewChecks.h"
#include "CViewTestApp.h"
#include "OrvaneMessages.h"
#include "config/CPmxConfigDialogDatabaseView.h"
#include "controls/CPmxSliderWidget.h"
#include "gui/CScriptedMessageBox.h"
#include "gui/CTableOptionsFixture.h"
#include "gui/config/CPmxConfigDialogDatabase.h"
#include "gui/dialogs/CPmxEditNamePrompt.h"

namespace
{
using DbPage = CPmxConfigDialogDatabase;

// The step around the page: it records the keys the page passes on.
class CDbViewKeyCatcher : public QWidget
{
public:
    // Holds the keys in the order they arrived. Qt hands a key event to the parent when the child
    // ignores it, so a key that the page accepts doesn't appear here.
    QList<int> m_keys;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override { m_keys << pEvent->key(); }
};

// The database dialog's page inside a stand-in step, over a SQL Server source and a DB2
// destination (the sample's road), loaded as the step loads the database element.
class CPmxConfigDialogDatabaseViewTest : public ::testing::Test
{
protected:
    CPmxConfigDialogDatabaseViewTest()
    {
        CViewTestApp::Ensure();
        m_pStep = std::make_unique<CDbViewKeyCatcher>();
        m_fixture.AddTable(u"orders");
        m_dialog.SetHost(&m_host);
        m_dialog.SetRenamePrompt(&m_prompt);
        auto* pLayout = new QVBoxLayout(m_pStep.get());
        // The step is the parent and so owns the page: destroying m_pStep deletes the view, which
        // is why m_pView is a raw pointer that is not deleted here.
        m_pView = new CPmxConfigDialogDatabaseView(m_dialog, m_pStep.get());
        pLayout->addWidget(m_pView);
        m_pView->Initialize();
    }

    CZxDatabaseInfo& Target() { return m_fixture.m_target; }

    // Can be called again after Target() has changed to bring the new values onto the page, as the
    // Tab order test does.
    void Load() { m_dialog.LoadElement(m_fixture.m_pDatabaseElement, &m_fixture.m_source, &m_fixture.m_destination); }

    void Show()
    {
        m_pStep->resize(305, 700);
        m_pStep->show();
        // In a helper, a failed assertion leaves just the helper. The test is marked as failed but
        // goes on with the lines after Show().
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pStep.get()));
    }

    template <class W = QWidget>
    W* Control(UINT nId) const
    {
        return m_pView->findChild<W*>(CDialogViewChecks::Name(nId));
    }

    // Tab's stops among the controls the page shows, as "c<id>" names.
    QStringList ShownTabOrder() const
    {
        QStringList order;
        for (const QString& strName : CDialogViewChecks::TabOrder(*m_pView))
        {
            // isVisibleTo leaves out what the page itself hides and doesn't need the step to be on
            // screen, so the order can be read without Show().
            if (m_pView->findChild<QWidget*>(strName)->isVisibleTo(m_pView))
                order << strName;
        }
        return order;
    }

    // The letter Alt reaches of every button, box and label with a buddy of the page.
    QStringList PageMnemonics() const
    {
        // The list may hold empty strings, since a control or label without a letter gives one. A
        // caller that compares letters has to remove them first.
        QStringList letters = CDialogViewChecks::Mnemonics(*m_pView);
        for (QLabel* pLabel : m_pView->findChildren<QLabel*>())
        {
            if (pLabel->buddy() != nullptr)
                letters << QKeySequence::mnemonic(pLabel->text()).toString(QKeySequence::PortableText);
        }
        return letters;
    }

    CScriptedMessageBox m_boxes;
    CTableOptionsFixture m_fixture{DB_MSSQL, DB_DB2};
    CFakeTableOptionsHost m_host;
    CPmxEditNamePrompt m_prompt;
    DbPage m_dialog{nullptr, &m_host};
    // Declared below m_dialog, so that the step and the page in it are destroyed before the logic
    // the page refers to.
    std::unique_ptr<CDbViewKeyCatcher> m_pStep;
    CPmxConfigDialogDatabaseView* m_pView;
};

TEST_F(CPmxConfigDialogDatabaseViewTest, ShowsEveryControlOfTheDialogOnce)
{
    Load();
    EXPECT_EQ(CDialogViewChecks::MissingIds(
                  *m_pView, {DbPage::IDC_OVERWRITE_DATABASE, DbPage::IDC_LOWER_CASE, DbPage::IDC_GARBAGE_SYMBOLS,
                             DbPage::IDC_GARBAGE_REPLACE, DbPage::IDC_CLEAN_NAMES, DbPage::IDC_UPPER_CASE,
                             DbPage::IDC_CREATE_DIFF, DbPage::IDC_CREATE_LOGS, DbPage::IDC_CREATE_UNDIFF,
                             DbPage::IDC_LOGS_GROUP, DbPage::IDC_BULK_INSERT, DbPage::IDC_FROM_TYPE,
                             DbPage::IDC_TO_TYPE, DbPage::IDC_RETYPE_LABEL_1, DbPage::IDC_RETYPE_LABEL_2,
                             DbPage::IDC_RETYPE_LABEL_3, DbPage::IDC_QUANT, DbPage::IDC_THREADS_LABEL_2,
                             DbPage::IDC_THREADS_MAX_TEXT, DbPage::IDC_THREADS_TEXT, DbPage::IDC_THREADS_SLIDER,
                             DbPage::IDC_CASE_LABEL, DbPage::IDC_QUANT_SLIDER, DbPage::IDC_QUANT_TEXT,
                             DbPage::IDC_UNUSED_TEXT, DbPage::IDC_CLOSE_CONNECTIONS, DbPage::IDC_SNAKE_CASE,
                             DbPage::IDC_TRIGGERS_ONLY_MASTER, DbPage::IDC_TRIGGERS_LABEL, DbPage::IDC_BIDIRECTIONAL,
                             DbPage::IDC_TRIGGER_SYNC, DbPage::IDC_THREADS_LABEL_1, DbPage::IDC_UNUSED_SLIDER}),
              QStringList());
    // The lookup asks for the slider class itself, so a plain widget under the right name would
    // give null.
    for (const UINT nId : {DbPage::IDC_THREADS_SLIDER, DbPage::IDC_QUANT_SLIDER, DbPage::IDC_UNUSED_SLIDER})
        EXPECT_NE(Control<CPmxSliderWidget>(nId), nullptr) << nId;
    // What the logic shows: one thread per processor on the host's four.
    EXPECT_EQ(Control<CPmxSliderWidget>(DbPage::IDC_THREADS_SLIDER)->value(), 4);
    EXPECT_EQ(Control<QLabel>(DbPage::IDC_THREADS_TEXT)->text(), QStringLiteral("4"));
    EXPECT_EQ(Control<QLabel>(DbPage::IDC_THREADS_MAX_TEXT)->text(), QStringLiteral("16"));
    // The unused slider and its text are among the ids found above, so they exist and are merely
    // kept off the page.
    EXPECT_FALSE(Control(DbPage::IDC_UNUSED_SLIDER)->isVisibleTo(m_pView));
    EXPECT_FALSE(Control(DbPage::IDC_UNUSED_TEXT)->isVisibleTo(m_pView));
}

TEST_F(CPmxConfigDialogDatabaseViewTest, TabRunsThroughTheControlsInReadingOrder)
{
    Target().SetOverwriteDatabase(1);
    Target().SetCreateLogsEnabled(1);
    // A single thread, because with several the IDC_QUANT box is disabled, and this order expects
    // it, its slider and the thread slider together.
    Target().SetThreadsCount(1);
    Target().SetQuant(1);
    Load();
    // Joined into one string, so that a failure prints both orders whole and readable.
    EXPECT_EQ(ShownTabOrder().join(u' ').toStdString(),
              CDialogViewChecks::Names({DbPage::IDC_OVERWRITE_DATABASE, DbPage::IDC_CLOSE_CONNECTIONS,
                                        DbPage::IDC_BULK_INSERT, DbPage::IDC_CREATE_LOGS, DbPage::IDC_CREATE_DIFF,
                                        DbPage::IDC_CREATE_UNDIFF, DbPage::IDC_QUANT, DbPage::IDC_QUANT_SLIDER,
                                        DbPage::IDC_THREADS_SLIDER, DbPage::IDC_GARBAGE_SYMBOLS,
                                        DbPage::IDC_GARBAGE_REPLACE, DbPage::IDC_CLEAN_NAMES, DbPage::IDC_UPPER_CASE,
                                        DbPage::IDC_LOWER_CASE, DbPage::IDC_SNAKE_CASE, DbPage::IDC_FROM_TYPE})
                  .join(u' ')
                  .toStdString());

    // With trigger synchronization the thread slider is fixed; its group comes before the re-typing.
    Target().SetWithTriggers(1);
    Target().SetWithBidirectional(1);
    Target().SetCleanHistoryAfterUse(1);
    // Loads the same element a second time, with the options of the first half still set, so the
    // page has to rearrange itself and not just start out right.
    Load();
    const QStringList order = ShownTabOrder();
    const qsizetype nSnake = order.indexOf(CDialogViewChecks::Name(DbPage::IDC_SNAKE_CASE));
    // indexOf gives -1 for a missing name, and mid would then no longer cut the list at the snake
    // case box.
    ASSERT_GE(nSnake, 0);
    EXPECT_EQ(order.mid(nSnake).join(u' ').toStdString(),
              CDialogViewChecks::Names({DbPage::IDC_SNAKE_CASE, DbPage::IDC_TRIGGER_SYNC, DbPage::IDC_BIDIRECTIONAL,
                                        DbPage::IDC_TRIGGERS_ONLY_MASTER, DbPage::IDC_FROM_TYPE})
                  .join(u' ')
                  .toStdString());
    EXPECT_FALSE(order.contains(CDialogViewChecks::Name(DbPage::IDC_THREADS_SLIDER)));
}

TEST_F(CPmxConfigDialogDatabaseViewTest, EachMnemonicIsTheOnlyOneInThePageAndBesideTheWizardsOwn)
{
    Load();
    QStringList letters = PageMnemonics();
    // Two controls without a letter would otherwise count as a repeat: A, empty, empty has size 3,
    // but its set has size 2.
    letters.removeAll(QString());
    // The controls used most have a letter: the wizard's steps and buttons hold many others.
    EXPECT_GE(letters.size(), 12) << letters.join(u' ').toStdString();
    EXPECT_EQ(letters.size(), QSet<QString>(letters.begin(), letters.end()).size()) << letters.join(u' ').toStdString();
    for (const int nText : {OrvaneMessages::IDS_WIZARD_BACK, OrvaneMessages::IDS_WIZARD_NEXT,
                            OrvaneMessages::IDS_WIZARD_CANCEL, OrvaneMessages::IDS_WIZARD_HELP,
                            OrvaneMessages::IDS_WIZARD_ABOUT, OrvaneMessages::IDS_WIZARD_SETTINGS,
                            OrvaneMessages::IDS_STEP_WELCOME, OrvaneMessages::IDS_STEP_SESSIONS,
                            OrvaneMessages::IDS_STEP_SOURCE, OrvaneMessages::IDS_STEP_DESTINATION,
                            OrvaneMessages::IDS_STEP_CONFIG, OrvaneMessages::IDS_STEP_EXECUTION})
    {
        const QString strText = QString::fromStdString(OrvaneMessages::LoadString(nText).ToUtf8());
        const QString strLetter = QKeySequence::mnemonic(strText).toString(QKeySequence::PortableText);
        // The empty strings were removed from the page's letters, so an empty one here would never
        // be found among them and the next check would pass without comparing anything.
        ASSERT_FALSE(strLetter.isEmpty()) << strText.toStdString();
        EXPECT_FALSE(letters.contains(strLetter)) << strText.toStdString();
    }
}

TEST_F(CPmxConfigDialogDatabaseViewTest, ThreadSliderKeyMovesAreStoredAsTheyGo)
{
    Load();
    Show();
    auto* pSlider = Control<CPmxSliderWidget>(DbPage::IDC_THREADS_SLIDER);
    pSlider->setFocus();
    // The slider stands at 4 for the host's four processors while the target still holds -1, so
    // loading and showing the page write nothing back. Right then stores 4 + 1 = 5, Page Up moves
    // by one too and stores 6, and End goes to the maximum of 16.
    ASSERT_EQ(Target().GetThreadsCount(), -1);
    QTest::keyClick(pSlider, Qt::Key_Right);
    EXPECT_EQ(Target().GetThreadsCount(), 5);
    QTest::keyClick(pSlider, Qt::Key_PageUp);
    EXPECT_EQ(Target().GetThreadsCount(), 6);
    EXPECT_EQ(Control<QLabel>(DbPage::IDC_THREADS_TEXT)->text(), QStringLiteral("6"));
    QTest::keyClick(pSlider, Qt::Key_End);
    EXPECT_EQ(Target().GetThreadsCount(), 16);
    EXPECT_EQ(pSlider->value(), 16);
    // Several threads and reading in portions exclude each other.
    EXPECT_FALSE(Control(DbPage::IDC_QUANT)->isEnabled());
}

TEST_F(CPmxConfigDialogDatabaseViewTest, ClearingTheLogsDisablesAndClearsBothScripts)
{
    Target().SetCreateLogsEnabled(1);
    Target().SetCreateDiff(1);
    Target().SetCreateUndiff(1);
    Load();
    Show();
    auto* pLogs = Control<QCheckBox>(DbPage::IDC_CREATE_LOGS);
    ASSERT_TRUE(pLogs->isChecked());
    ASSERT_TRUE(Control(DbPage::IDC_CREATE_DIFF)->isEnabled());
    // A check box reacts to clicks on its mark and its text. A click without a position lands in
    // the widget's middle, which can lie beyond both in a wide box, so this one aims four pixels
    // in from the left at half height.
    QTest::mouseClick(pLogs, Qt::LeftButton, {}, QPoint(4, pLogs->height() / 2));
    EXPECT_FALSE(pLogs->isChecked());
    for (const UINT nId : {DbPage::IDC_CREATE_DIFF, DbPage::IDC_CREATE_UNDIFF})
    {
        EXPECT_FALSE(Control(nId)->isEnabled()) << nId;
        EXPECT_FALSE(Control<QCheckBox>(nId)->isChecked()) << nId;
    }
    // The target is checked besides the widgets: boxes cleared on screen alone would leave the old
    // ones in the database info.
    EXPECT_EQ(Target().GetCreateLogsEnabled(), 0);
    EXPECT_EQ(Target().GetCreateDiff(), 0);
    EXPECT_EQ(Target().GetCreateUndiff(), 0);
    // Clearing the logs must not switch off the group as well, since Qt disables a widget's
    // children along with it.
    EXPECT_TRUE(Control(DbPage::IDC_LOGS_GROUP)->isEnabled());
}

TEST_F(CPmxConfigDialogDatabaseViewTest, AFromTypeWithoutChoicesIsToldAndTheFocusStaysOnIt)
{
    Load();
    Show();
    auto* pFrom = Control<QComboBox>(DbPage::IDC_FROM_TYPE);
    pFrom->setFocus();
    // The focus must be on the box beforehand, or the later check couldn't show that it stayed
    // there.
    ASSERT_TRUE(QTest::qWaitFor([pFrom] { return pFrom->hasFocus(); }));
    // The first type under D is DATE, which DB2 takes only as it is.
    QTest::keyClick(pFrom, Qt::Key_D);
    // Asserted, because the message below belongs to DATE; another type might have choices to
    // offer.
    ASSERT_EQ(pFrom->currentText(), QStringLiteral("DATE"));
    // Comparing the whole list also catches a message that is shown twice for one choice.
    EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{"No mapping options for the selected type"});
    EXPECT_EQ(QApplication::focusWidget(), pFrom);
    EXPECT_FALSE(Control(DbPage::IDC_TO_TYPE)->isEnabled());
}

TEST_F(CPmxConfigDialogDatabaseViewTest, EnterKeepsTheCleanUpTextsAndClosesNothing)
{
    Target().SetGarbageSymbols(u"#");
    Load();
    Show();
    auto* pSymbols = Control<QLineEdit>(DbPage::IDC_GARBAGE_SYMBOLS);
    pSymbols->setFocus();
    // With everything selected, the typed text replaces the "#" and isn't added to it.
    pSymbols->selectAll();
    QTest::keyClicks(pSymbols, QStringLiteral(" -"));
    EXPECT_EQ(Target().GetGarbageSymbols(), CString(u"#")) << "typing alone stores nothing";
    QTest::keyClick(pSymbols, Qt::Key_Return);
    // The leading space is part of the value and has to be stored as typed, not trimmed away.
    EXPECT_EQ(Target().GetGarbageSymbols(), CString(u" -"));
    EXPECT_TRUE(m_pView->isVisible());
    // Enter, Escape and F1 go on to the step, which opens its help on F1.
    QTest::keyClick(pSymbols, Qt::Key_Escape);
    QTest::keyClick(pSymbols, Qt::Key_F1);
    // Return comes first in the list, so storing the text didn't use the key up. The typed space
    // and hyphen are missing because the line edit accepted them. The catcher does nothing but
    // record, so the page is still visible after Escape.
    EXPECT_EQ(m_pStep->m_keys, (QList<int>{Qt::Key_Return, Qt::Key_Escape, Qt::Key_F1}));
    EXPECT_TRUE(m_pView->isVisible());
}
} // namespace
