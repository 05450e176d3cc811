/*
 * Clicks and types in the filter editor's form while its dialog reads the preview from requests
 * the test controls. Refresh goes from the button through the dialog to Open(), which answers at
 * once with a row count and the first page, or with a message. Rows beyond that page come through
 * ReadPage(), whose threads hold back until Release(). The fixture keeps a plain pointer to the
 * requests after the dialog has taken them over, so a test can set the failure text or let the
 * pages go.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "CDialogViewChecks.h"
#include "CTestDatabaseInfo.h"
#include "CTestTableBuilder.h"
#include "CViewTestApp.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "CZxTableInfo.h"
#include "config/CPmxConfigDialogFilterView.h"
#include "gui/CScriptedMessageBox.h"
#include "gui/config/CPmxConfigDialogFilter.h"
#include "gui/config/IPmxPreviewRequests.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
using FilterView = CPmxConfigDialogFilterView;
using Filter = CPmxConfigDialogFilter;

// Preview requests whose page reads run on a thread of their own and deliver only when the
// test lets them, as a slow server does; opening answers at once (its message when set).
class CFilterViewSlowRequests : public IPmxPreviewRequests
{
public:
    CFilterViewSlowRequests() { m_source.SetSchema(u"dbo"); }
    ~CFilterViewSlowRequests() override
    {
        // Without the release first, join() would wait forever for a reader still held in
        // ReadPage(). A std::thread destroyed while joinable ends the program, so each one is
        // joined here.
        Release();
        for (std::thread& reader : m_readers)
            reader.join();
    }

    CZxDatabaseConnectionInfo* GetSource() const override { return const_cast<CZxMSSQLDatabaseConnectionInfo*>(&m_source); }
    BOOL Open(CPmxDialog&, const CZxFilterInfo&, const CString&, COpened& rOpened, CString& rstrError) override
    {
        if (!m_strFailure.IsEmpty())
        {
            rstrError = m_strFailure;
            return FALSE;
        }
        // Announces 1000 rows but brings only rows 0 to 99, so a view that scrolls further has to
        // ask ReadPage().
        rOpened.nRows = 1000;
        rOpened.titles = {u"id", u"name"};
        rOpened.firstPage = Page(0);
        return TRUE;
    }
    void ReadPage(long nStart, std::function<void(CZxCorePreviewPage page)> fnDeliver) override
    {
        // The call returns before the reader has done its work, so the start and the callback are
        // captured by value. fnDeliver runs on the reader's thread, not on the one that asked for
        // the page.
        m_readers.emplace_back([this, nStart, fnDeliver] {
            {
                std::unique_lock lock(m_lock);
                // The predicate lets a page requested after Release() through without waiting for
                // another notify. The lock ends with this block, so it is not held during
                // delivery.
                m_released.wait(lock, [&] { return m_bReleased; });
            }
            CZxCorePreviewPage page;
            page.nStart = nStart;
            page.rows = Page(nStart);
            fnDeliver(std::move(page));
        });
    }
    void Release()
    {
        // The flag changes under the lock so that no reader can test it and then miss the notify.
        // It is not set back: from here on pages come without a wait.
        const std::lock_guard lock(m_lock);
        m_bReleased = true;
        m_released.notify_all();
    }
    static std::vector<std::vector<CString>> Page(long nStart)
    {
        std::vector<std::vector<CString>> rows;
        for (long n = nStart; n < nStart + 100; ++n)
        {
            CString strId;
            // Ids count from 1 while rows count from 0: Page(500) gives the ids 501 to 600.
            strId.Format(u"%ld", n + 1);
            rows.push_back({strId, u"row " + strId});
        }
        return rows;
    }

    CString m_strFailure;

private:
    CZxMSSQLDatabaseConnectionInfo m_source;
    std::mutex m_lock;
    std::condition_variable m_released;
    bool m_bReleased = false;
    std::vector<std::thread> m_readers;
};

// The editor's form over a table with a number and a text column, shown offscreen.
class CPmxConfigDialogFilterViewTest : public ::testing::Test
{
protected:
    CPmxConfigDialogFilterViewTest()
    {
        CViewTestApp::Ensure();
        ZxCoreInit(CString());
        m_pTable = CTestTableBuilder::AddTable(m_database, u"Orders", {{u"total", DT_NUMBER}, {u"name", DT_TEXT}});
        auto pRequests = std::make_unique<CFilterViewSlowRequests>();
        m_pRequests = pRequests.get();
        m_pDialog = std::make_unique<Filter>(nullptr, m_pTable, DB_MSSQL, std::move(pRequests));
        m_pView = std::make_unique<FilterView>(*m_pDialog, nullptr);
        m_pView->Initialize();
    }
    ~CPmxConfigDialogFilterViewTest() override
    {
        // As the dialog's end does: pages still on their way find no view.
        m_pDialog->GetPreview().SetView(nullptr);
        // Readers let go here may still deliver while the view is destroyed, which is why the view
        // was detached first. The dialog goes after this body, and with it the requests, whose
        // destructor joins the threads.
        m_pRequests->Release();
        m_pView.reset();
    }

    template <class T>
    T* Control(UINT nId) const
    {
        return m_pView->findChild<T*>(CDialogViewChecks::Name(nId));
    }
    void ShowActive()
    {
        m_pView->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pView.get()));
    }

    CScriptedMessageBox m_boxes;
    CTestDatabaseInfo m_database{DB_MSSQL};
    CZxTableInfo* m_pTable = nullptr;
    CFilterViewSlowRequests* m_pRequests = nullptr;
    std::unique_ptr<Filter> m_pDialog;
    std::unique_ptr<FilterView> m_pView;
};

TEST_F(CPmxConfigDialogFilterViewTest, ShowsEachControlOfItsFormOnceWithItsOwnMnemonics)
{
    EXPECT_EQ(CDialogViewChecks::MissingIds(
                  *m_pView, {Filter::IDC_COLUMN, Filter::IDC_COMPARISON, Filter::IDC_VALUE, Filter::IDC_ADD,
                             Filter::IDC_CONDITIONS, Filter::IDC_DELETE, Filter::IDC_STATEMENT, Filter::IDC_REFRESH,
                             Filter::IDC_AUTO_REFRESH, Filter::IDC_PREVIEW, Filter::IDC_JOINER, Filter::IDC_ROW_COUNT,
                             IDOK, IDCANCEL}),
              QStringList());
    const QStringList mnemonics = CDialogViewChecks::Mnemonics(*m_pView);
    QStringList letters = mnemonics;
    // Controls without a letter give empty strings; two of them would look like a repeated letter
    // in the set.
    letters.removeAll(QString());
    EXPECT_EQ(letters.size(), QSet<QString>(letters.begin(), letters.end()).size()) << mnemonics.join(u' ').toStdString();
    EXPECT_EQ(Control<QPlainTextEdit>(Filter::IDC_STATEMENT)->toPlainText(), QStringLiteral("SELECT * FROM [dbo].[Orders]"));
    EXPECT_FALSE(Control<QPushButton>(IDOK)->isEnabled());
}

TEST_F(CPmxConfigDialogFilterViewTest, AnAddedConditionShowsItsCellsAndTheJoinerFromTheSecondRowOn)
{
    Control<QComboBox>(Filter::IDC_COMPARISON)->setCurrentIndex(6);
    // setCurrentIndex() is not a user's choice and sends no activated() signal, so the test hands
    // the index to the dialog itself. Index 6 is the ">" checked in the list below.
    m_pDialog->StoreCurSel(Filter::IDC_COMPARISON, 6);
    m_pDialog->OnSelChange(Filter::IDC_COMPARISON);
    QTest::keyClicks(Control<QLineEdit>(Filter::IDC_VALUE), QStringLiteral("10"));
    QTest::mouseClick(Control<QPushButton>(Filter::IDC_ADD), Qt::LeftButton);
    // The same inputs a second time: an equal condition is not refused, and with a row above it,
    // it shows the joiner AND.
    QTest::mouseClick(Control<QPushButton>(Filter::IDC_ADD), Qt::LeftButton);

    auto* pList = Control<QTreeWidget>(Filter::IDC_CONDITIONS);
    ASSERT_EQ(pList->topLevelItemCount(), 2);
    EXPECT_EQ(pList->topLevelItem(0)->text(0), QString());
    EXPECT_EQ(pList->topLevelItem(0)->text(1), QStringLiteral("total"));
    EXPECT_EQ(pList->topLevelItem(0)->text(2), QStringLiteral(">"));
    EXPECT_EQ(pList->topLevelItem(0)->text(3), QStringLiteral("10"));
    EXPECT_EQ(pList->topLevelItem(1)->text(0), QStringLiteral("AND"));
    EXPECT_TRUE(Control<QPushButton>(Filter::IDC_DELETE)->isEnabled());
    EXPECT_TRUE(Control<QPlainTextEdit>(Filter::IDC_STATEMENT)->toPlainText().contains(QStringLiteral(" WHERE ")));
}

TEST_F(CPmxConfigDialogFilterViewTest, RowsOfASlowPageShowBlankWhileTheGuiGoesOn)
{
    ShowActive();
    QTest::mouseClick(Control<QPushButton>(Filter::IDC_REFRESH), Qt::LeftButton);
    EXPECT_TRUE(Control<QPushButton>(IDOK)->isEnabled());
    auto* pPreview = Control<QTableView>(Filter::IDC_PREVIEW);
    QAbstractItemModel* pModel = pPreview->model();
    ASSERT_EQ(pModel->rowCount(), 1000);
    EXPECT_EQ(pModel->data(pModel->index(0, 1)).toString(), QStringLiteral("row 1"));

    // Row 500 lies outside the first page, so its text has to come from a reader, which is still
    // held.
    pPreview->scrollTo(pModel->index(500, 0), QAbstractItemView::PositionAtTop);
    int nTicks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++nTicks; });
    // A timer of 0 ms fires whenever the event loop comes round, so five ticks show that the loop
    // ran on with the page outstanding.
    ticker.start(0);
    QTRY_VERIFY(nTicks >= 5);
    EXPECT_EQ(pModel->data(pModel->index(500, 1)).toString(), QString());

    m_pRequests->Release();
    // The page arrives from another thread at some later time, so the check is repeated while
    // events run; row index 500 has the id 501.
    QTRY_COMPARE(pModel->data(pModel->index(500, 1)).toString(), QStringLiteral("row 501"));
}

TEST_F(CPmxConfigDialogFilterViewTest, TheFocusGoesBackToWhatEachMessageIsAbout)
{
    ShowActive();
    Control<QComboBox>(Filter::IDC_COMPARISON)->setCurrentIndex(2);
    m_pDialog->StoreCurSel(Filter::IDC_COMPARISON, 2);
    m_pDialog->OnSelChange(Filter::IDC_COMPARISON);
    QTest::keyClicks(Control<QLineEdit>(Filter::IDC_VALUE), QStringLiteral("1--"));
    QTest::mouseClick(Control<QPushButton>(Filter::IDC_ADD), Qt::LeftButton);
    EXPECT_EQ(m_boxes.GetCount(), 1u);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Control<QLineEdit>(Filter::IDC_VALUE)));

    m_pRequests->m_strFailure = u"Invalid object name 'Orders'.";
    QTest::mouseClick(Control<QPushButton>(Filter::IDC_REFRESH), Qt::LeftButton);
    EXPECT_EQ(m_boxes.GetTexts().back(), "Invalid object name 'Orders'.");
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Control<QPlainTextEdit>(Filter::IDC_STATEMENT)));
    EXPECT_FALSE(Control<QPushButton>(IDOK)->isEnabled());
    EXPECT_EQ(Control<QTableView>(Filter::IDC_PREVIEW)->model()->rowCount(), 0);

    // With the failure cleared Open() would succeed, so the third box comes from the dialog
    // turning down two statements in one text.
    m_pRequests->m_strFailure = CString();
    Control<QPlainTextEdit>(Filter::IDC_STATEMENT)->setPlainText(QStringLiteral("SELECT 1; DELETE FROM t"));
    QTest::mouseClick(Control<QPushButton>(Filter::IDC_REFRESH), Qt::LeftButton);
    EXPECT_EQ(m_boxes.GetCount(), 3u);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Control<QPlainTextEdit>(Filter::IDC_STATEMENT)));
}
} // namespace
