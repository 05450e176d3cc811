/*
 * Builds the about box's logic and its Qt window over a settings file in a temporary folder, then
 * drives the window with synthetic keys and clicks and reads back what the user would see.
 * Addresses travel from the settings through CPmxDeployment into CPelmixAbout and on to the view,
 * and a key or click hands them to an opener whose calls CFakeXdgOpen records. Opening finishes
 * apart from the key or click that starts it, so a test that opens something constructs the fake
 * first, acts, calls FinishOpeners and then checks the record.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "gui/CFakeXdgOpen.h"
#include "gui/dialogs/CPelmixAbout.h"
#include "dialogs/CPelmixAboutView.h"
#include "gui/services/CPmxAddressOpener.h"
#include "gui/controls/CPmxHyperLink.h"
#include "controls/CPmxHyperLinkWidget.h"
#include "gui/CScriptedMessageBox.h"
#include "settings/CSettingsStore.h"
#include "CTempFolder.h"
#include "CViewTestApp.h"

namespace
{
// The about box's window over a deployment that names every address.
class CPelmixAboutViewTest : public ::testing::Test
{
protected:
    CPelmixAboutViewTest()
    {
        // Qt can't build a QWidget without an application object, so this comes before the view is
        // made.
        CViewTestApp::Ensure();
        CSettingsStore store(m_folder.PathText("settings.conf"));
        store.WriteProfileString(u"Deployment", u"HomePage", u"https://example.org/");
        store.WriteProfileString(u"Deployment", u"ProductPage", u"https://example.org/morvale");
        store.WriteProfileString(u"Deployment", u"SupportMail", u"support@example.org");
        m_pAbout = std::make_unique<CPelmixAbout>(nullptr, CPmxDeployment(store), m_folder.PathText("help/"));
        m_pView = std::make_unique<CPelmixAboutView>(*m_pAbout, nullptr);
        m_pView->Initialize();
    }

    // Looks a child up by object name, the letter c followed by the decimal id, so id 12 becomes
    // "c12". The result is null when no child has that name or when it isn't a W, so asking for a
    // QLabel checks the type as well.
    template <class W = QWidget>
    W* Control(UINT nId) const
    {
        return m_pView->findChild<W*>(QStringLiteral("c%1").arg(nId));
    }

    // Lets the opener finish and the view run what it posted back.
    static void FinishOpeners()
    {
        // Waiting comes first so that what the opener posts is already queued when the events are
        // run; the other way round, a late post would still be undelivered when the test checks.
        CPmxAddressOpener::WaitAll();
        QCoreApplication::processEvents();
    }

    CScriptedMessageBox m_boxes;
    CTempFolder m_folder;
    // The view is built over *m_pAbout. Members are destroyed in reverse order, so the view has to
    // stay declared below the logic it refers to.
    std::unique_ptr<CPelmixAbout> m_pAbout;
    std::unique_ptr<CPelmixAboutView> m_pView;
};
} // namespace

TEST_F(CPelmixAboutViewTest, EachControlIsFoundByItsIdWithinTheBox)
{
    const UINT ids[] = {CPelmixAbout::IDC_PRODUCT_NAME,     CPelmixAbout::IDC_VERSION,
                        CPelmixAbout::IDC_VERSION_CAPTION,  CPelmixAbout::IDC_DESCRIPTION,
                        CPelmixAbout::IDC_SUPPORT_CAPTION,  CPelmixAbout::IDC_PRODUCT_PAGE_CAPTION,
                        CPelmixAbout::IDC_PRODUCT_PAGE,     CPelmixAbout::IDC_SUPPORT,
                        CPelmixAbout::IDC_SKIN,             CPelmixAbout::IDC_HOME_PAGE,
                        CPelmixAbout::IDC_LEGAL_NOTICE,     IDOK};
    for (const UINT nId : ids)
    {
        // findChildren is used because findChild stops at the first match and would hide a second
        // control with the same id.
        const QList<QWidget*> found = m_pView->findChildren<QWidget*>(QStringLiteral("c%1").arg(nId));
        // Asserted, because found[0] below can't be read from an empty list.
        ASSERT_EQ(1, found.size()) << nId;
        EXPECT_EQ(m_pView->FindControl(nId), found[0]) << nId;
    }
    EXPECT_EQ(QSize(650, 380), m_pView->size());
}

TEST_F(CPelmixAboutViewTest, ShowsTheLogicsTextsOverTheBackground)
{
    EXPECT_EQ(QStringLiteral("Morvale x86 for MSSQL & DB2 2.1.5"), m_pView->windowTitle());
    EXPECT_EQ(QStringLiteral("Morvale for MSSQL & DB2"), Control<QLabel>(CPelmixAbout::IDC_PRODUCT_NAME)->text());
    EXPECT_EQ(QStringLiteral("2.1.5"), Control<QLabel>(CPelmixAbout::IDC_VERSION)->text());
    EXPECT_EQ(QStringLiteral("support@example.org"), Control<QLabel>(CPelmixAbout::IDC_SUPPORT)->text());
    EXPECT_EQ(QStringLiteral("https://example.org/morvale"), Control<QLabel>(CPelmixAbout::IDC_PRODUCT_PAGE)->text());
    EXPECT_EQ(26, Control(CPelmixAbout::IDC_PRODUCT_NAME)->font().pixelSize());
    EXPECT_EQ(QFont::Bold, Control(CPelmixAbout::IDC_PRODUCT_NAME)->font().weight());
    EXPECT_EQ(QColor(9, 18, 51), Control(CPelmixAbout::IDC_PRODUCT_NAME)->palette().color(QPalette::WindowText));
    // isVisibleTo tells whether the control would show if the box were shown. This test doesn't
    // call show(), so isVisible would be false for both controls.
    EXPECT_FALSE(Control(CPelmixAbout::IDC_SKIN)->isVisibleTo(m_pView.get()));
    EXPECT_TRUE(Control(CPelmixAbout::IDC_HOME_PAGE)->isVisibleTo(m_pView.get()));
    EXPECT_EQ(QSize(CPelmixAbout::kHomePageWidth, CPelmixAbout::kHomePageHeight), Control(CPelmixAbout::IDC_HOME_PAGE)->size());

    // The picture is drawn where no control covers it: the corners.
    const QImage background(QStringLiteral(":/6150.png"));
    // A picture that fails to load gives a null image with no pixels to compare.
    ASSERT_FALSE(background.isNull());
    const QImage shown = m_pView->grab().toImage();
    // The box is 650 by 380, so its last pixel is (649, 379) and (646, 376) lies three pixels in
    // from the lower right corner, just as (3, 3) does from the upper left one.
    for (const QPoint point : {QPoint(3, 3), QPoint(646, 376)})
        EXPECT_EQ(background.pixelColor(point), shown.pixelColor(point)) << point.x() << "," << point.y();
}

TEST_F(CPelmixAboutViewTest, SpaceOnTheFocusedLinkOpensItsAddress)
{
    CFakeXdgOpen opener(0);
    auto* pLink = Control<CPmxHyperLinkWidget>(CPelmixAbout::IDC_SUPPORT);
    ASSERT_NE(nullptr, pLink);
    EXPECT_TRUE(pLink->focusPolicy() & Qt::TabFocus);
    m_pView->show();
    // setFocus takes effect at once only in the active window, so the window is activated before
    // it.
    QApplication::setActiveWindow(m_pView.get());
    pLink->setFocus();
    QTest::keyClick(pLink, Qt::Key_Space);
    FinishOpeners();
    // The label shows the bare mail address; the mailto: scheme is added on the way to the opener.
    EXPECT_EQ(std::vector<std::string>{"mailto:support@example.org"}, opener.GetOpened());
    EXPECT_TRUE(m_pAbout->GetSupportLink().IsVisited());
    EXPECT_EQ(QColor(128, 0, 128), pLink->palette().color(QPalette::WindowText));
    EXPECT_EQ(0u, m_boxes.GetCount());
}

TEST_F(CPelmixAboutViewTest, AClickOnALinkOpensItAndOKCloses)
{
    CFakeXdgOpen opener(0);
    m_pView->show();
    auto* pLink = Control<CPmxHyperLinkWidget>(CPelmixAbout::IDC_PRODUCT_PAGE);
    QTest::mouseClick(pLink, Qt::LeftButton);
    FinishOpeners();
    EXPECT_EQ(std::vector<std::string>{"https://example.org/morvale"}, opener.GetOpened());
    EXPECT_EQ(Qt::PointingHandCursor, pLink->cursor().shape());

    QTest::mouseClick(Control<QPushButton>(IDOK), Qt::LeftButton);
    // IDOK serves both as the button's control id and as the dialog's result, which stays readable
    // after the window has closed.
    EXPECT_EQ(IDOK, m_pView->result());
    EXPECT_FALSE(m_pView->isVisible());
}

TEST_F(CPelmixAboutViewTest, F1OnALinkReachesTheBoxAndOpensItsHelpPage)
{
    CFakeXdgOpen opener(0);
    std::filesystem::create_directories(m_folder.Path("help"));
    // The page goes below the same "help/" folder that the constructor gave to CPelmixAbout, and
    // is in place before F1 asks for it.
    m_folder.WriteBytes("help/20022.html", "<html></html>");
    // The key is sent to the link and not to the box. The link must let it pass, so the help page
    // is what opens and the link doesn't become visited.
    QTest::keyClick(Control(CPelmixAbout::IDC_SUPPORT), Qt::Key_F1);
    FinishOpeners();
    EXPECT_EQ(std::vector<std::string>{m_folder.Path("help/20022.html").string()}, opener.GetOpened());
    EXPECT_FALSE(m_pAbout->GetSupportLink().IsVisited());
    EXPECT_EQ(0u, m_boxes.GetCount());
}

TEST_F(CPelmixAboutViewTest, ThePictureButtonStaysAButtonWithItsMnemonic)
{
    CFakeXdgOpen opener(0);
    auto* pHome = Control<QAbstractButton>(CPelmixAbout::IDC_HOME_PAGE);
    EXPECT_EQ(QKeySequence(Qt::ALT | Qt::Key_H), pHome->shortcut());
    EXPECT_TRUE(pHome->focusPolicy() & Qt::TabFocus);
    // A Qt button pressed with Space clicks when the key is released; keyClick sends both the
    // press and the release.
    QTest::keyClick(pHome, Qt::Key_Space);
    FinishOpeners();
    EXPECT_EQ(std::vector<std::string>{"https://example.org/"}, opener.GetOpened());
}
