/*
 * Checks the version news dialog through its real Qt view. The first two tests put a
 * CPmxVersionNewsView straight over the logic object, initialise it and read the widgets; the last
 * one lets Create() open the view over a parent window's view. Widgets are looked up by the object
 * name made from their control id. In each test the logic is declared before the view over it, so
 * the view is destroyed first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "CDialogViewChecks.h"
#include "gui/services/CPmxDeployment.h"
#include "gui/base/CPmxDialog.h"
#include "base/CPmxDialogView.h"
#include "app/CPmxForms.h"
#include "gui/dialogs/CPmxVersionNews.h"
#include "dialogs/CPmxVersionNewsView.h"
#include "settings/CSettingsStore.h"
#include "CTempFolder.h"
#include "CViewTestApp.h"

namespace
{
CPmxDeployment WithProductPage(const CTempFolder& folder)
{
    // The address goes into the store before the deployment is built over it, and the file lies in
    // the test's own folder.
    CSettingsStore store(folder.PathText("settings.conf"));
    store.WriteProfileString(u"Deployment", u"ProductPage", u"https://example.org/orvane");
    return CPmxDeployment(store);
}

class CPmxVersionNewsViewTest : public ::testing::Test
{
protected:
    // Runs before each test body, as Qt cannot create a widget without an application object.
    CPmxVersionNewsViewTest() { CViewTestApp::Ensure(); }

    template <class T>
    static T* Control(QWidget& form, UINT nId)
    {
        // IDOK, which is 1, gives the name "c1". The result is null both when no child has that
        // name and when the child is not a T.
        return form.findChild<T*>(QStringLiteral("c%1").arg(nId));
    }

    CTempFolder m_folder;
};

TEST_F(CPmxVersionNewsViewTest, NewsLinesShowAsPlainTextNeverAsMarkup)
{
    CPmxVersionNews news(nullptr, WithProductPage(m_folder), u"2.2.0", u"2.1.5",
                         u" - See <a href=\"x\">y</a>\r\n - <img src=\"z.png\"> <b>bold</b>\r\n");
    CPmxVersionNewsView view(news, nullptr);
    view.Initialize();
    EXPECT_EQ(CDialogViewChecks::MissingIds(view, {CPmxVersionNews::IDC_LATEST_VERSION, CPmxVersionNews::IDC_CURRENT_VERSION,
                                                   CPmxVersionNews::IDC_NEWS, CPmxVersionNews::IDC_READ_MORE, IDOK}),
              QStringList());
    auto* pNews = Control<QPlainTextEdit>(view, CPmxVersionNews::IDC_NEWS);
    ASSERT_NE(nullptr, pNews);
    // Had the text been read as markup, toPlainText() would come back without the tags. Each CR LF
    // of the news counts as one line break, so it reads back as a single \n, the last one
    // included.
    EXPECT_EQ(pNews->toPlainText(), QStringLiteral(" - See <a href=\"x\">y</a>\n - <img src=\"z.png\"> <b>bold</b>\n"));
    EXPECT_TRUE(pNews->isReadOnly());
    EXPECT_EQ(Control<QLabel>(view, CPmxVersionNews::IDC_LATEST_VERSION)->text(), QStringLiteral("2.2.0"));
    EXPECT_EQ(Control<QLabel>(view, CPmxVersionNews::IDC_CURRENT_VERSION)->text(), QStringLiteral("2.1.5"));
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Morvale x86 for MSSQL & DB2 2.1.5"));
}

TEST_F(CPmxVersionNewsViewTest, TabsInReadingOrderWithAMnemonicOnClose)
{
    CPmxVersionNews news(nullptr, WithProductPage(m_folder), u"2.2.0", u"2.1.5", u" - a\r\n");
    CPmxVersionNewsView view(news, nullptr);
    view.Initialize();
    EXPECT_EQ(CDialogViewChecks::TabOrder(view), CDialogViewChecks::Names({CPmxVersionNews::IDC_NEWS, CPmxVersionNews::IDC_READ_MORE, IDOK}));
    // The whole list is compared, so a second control gaining a mnemonic fails here as well.
    EXPECT_EQ(CDialogViewChecks::Mnemonics(view), QStringList{"Alt+C"});
}

// The main window with an edit the user is typing in when the news arrives. The logic of the
// news outlives the views, as the main window's logic holds it.
TEST_F(CPmxVersionNewsViewTest, OpensAsAWindowOverItsParentShownWithoutActivation)
{
    // The tests above build their view themselves; here Create() is given none, so the forms have
    // to be registered before it.
    CPmxForms::RegisterAll();
    CPmxDialog mainLogic;
    CPmxVersionNews news(&mainLogic, CPmxDeployment(), u"2.2.0", u"2.1.5", u" - a\r\n");
    CPmxDialogView mainView(mainLogic, nullptr);
    mainView.Initialize();
    mainView.show();

    ASSERT_TRUE(news.Create());
    CPmxDialogView* pNewsView = mainView.FindChildView(news);
    ASSERT_NE(nullptr, pNewsView);
    EXPECT_TRUE(pNewsView->isWindow());
    EXPECT_TRUE(pNewsView->isVisible());
    // A modal window would block the edit in the parent.
    EXPECT_FALSE(pNewsView->isModal());
    EXPECT_EQ(pNewsView->parentWidget(), &mainView);
    // The desktop's window system leaves the focus where the user is typing (Qt's offscreen
    // platform activates every window it shows, so only the request can be seen here).
    EXPECT_TRUE(pNewsView->testAttribute(Qt::WA_ShowWithoutActivating));
    // The default deployment was given no product page, unlike the one WithProductPage() makes, so
    // the button that would lead there stays hidden.
    EXPECT_FALSE(Control<QWidget>(*pNewsView, CPmxVersionNews::IDC_READ_MORE)->isVisible());

    QTest::mouseClick(Control<QPushButton>(*pNewsView, IDOK), Qt::LeftButton);
    EXPECT_FALSE(pNewsView->isVisible());
    EXPECT_TRUE(mainView.isVisible());
}
} // namespace
