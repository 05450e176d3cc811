#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <memory>

#include "CDialogViewChecks.h"
#include "CTestTableBuilder.h"
#include "CViewTestApp.h"
#include "CZxTableInfo.h"
#include "OrvaneMessages.h"
#include "base/CPmxQtText.h"
#include "config/CPmxConfigDialogTableView.h"
#include "controls/CPmxSliderWidget.h"
#include "gui/CScriptedMessageBox.h"
#include "gui/CTableOptionsFixture.h"
#include "gui/config/CPmxConfigDialogTable.h"

namespace
{
// The width of the room beside the customization tree at the window's first size.
constexpr int kTableViewWidth = 305;

// Records the keys its page passes on, as the customization step receives them.
class CTableViewKeyWatcher : public QWidget
{
public:
    QList<int> m_keys;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override { m_keys << pEvent->key(); }
};

// The table dialog's page, offscreen, on "customers" of a database with "orders" beside it.
class CPmxConfigDialogTableViewTest : public ::testing::Test
{
protected:
    CPmxConfigDialogTableViewTest()
    {
        CViewTestApp::Ensure();
        m_pCustomers = &m_fixture.AddTable(u"customers");
        m_fixture.AddTable(u"orders");
        m_pCustomers->SetChunkSize(50000);
        m_dialog.SetHost(&m_host);
        m_dialog.SetOptionsHost(&m_host);
        m_pWatcher = std::make_unique<CTableViewKeyWatcher>();
        m_pView = std::make_unique<CPmxConfigDialogTableView>(m_dialog, m_pWatcher.get());
        m_pView->Initialize();
        m_dialog.LoadElement(&m_fixture.Element(*m_pCustomers), &m_fixture.m_source, &m_fixture.m_destination);
        m_pWatcher->resize(kTableViewWidth, 700);
        m_pView->resize(kTableViewWidth, 700);
    }

    void ShowActive()
    {
        m_pWatcher->show();
        m_pView->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pWatcher.get()));
    }

    template <class T>
    T* Control(UINT nId) const
    {
        return m_pView->findChild<T*>(CDialogViewChecks::Name(nId));
    }

    QComboBox* NameBox() const { return Control<QComboBox>(CPmxConfigDialogTable::IDC_NAME); }

    // The name typed over the shown one, the keys going where the application sends them.
    void TypeName(const QString& strName)
    {
        QComboBox* pName = NameBox();
        pName->setFocus();
        pName->lineEdit()->selectAll();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClicks(QApplication::focusWidget(), strName);
    }

    CTableOptionsFixture m_fixture;
    CFakeTableOptionsHost m_host;
    CPmxConfigDialogTable m_dialog{nullptr};
    CScriptedMessageBox m_boxes;
    CZxTableInfo* m_pCustomers = nullptr;
    std::unique_ptr<CTableViewKeyWatcher> m_pWatcher;
    std::unique_ptr<CPmxConfigDialogTableView> m_pView;
};

TEST_F(CPmxConfigDialogTableViewTest, ShowsEachControlOnceWithTheTablesNamesAndOptions)
{
    EXPECT_EQ(CDialogViewChecks::MissingIds(*m_pView, {1613, 1614, 1619, 1603, 1604, 1605, 1601, 2842, 1606, 1607,
                                                       1608, 1609, 2916, 2917, 2918, 2914, 2915}),
              QStringList());
    EXPECT_EQ(Control<QLineEdit>(1613)->text(), QStringLiteral("customers"));
    EXPECT_TRUE(Control<QLineEdit>(1613)->isReadOnly());
    EXPECT_EQ(NameBox()->currentText(), QStringLiteral("customers"));
    // The table's row filter opens from here.
    EXPECT_TRUE(Control<QPushButton>(1619)->isEnabled());
    for (UINT nId : {1603u, 1604u, 1605u, 1601u, 2842u, 1606u, 1607u, 1608u, 1609u})
    {
        auto* pBox = Control<QCheckBox>(nId);
        ASSERT_NE(nullptr, pBox) << nId;
        EXPECT_FALSE(pBox->isTristate()) << nId;
        EXPECT_EQ(pBox->isChecked(), m_dialog.GetCheck(nId) != 0) << nId;
    }
    // Options this system does not offer have no widget; the logic keeps their state.
    for (UINT nId : {1615u, 1616u, 1617u, 1618u, 1621u, 1622u})
    {
        EXPECT_EQ(nullptr, m_pView->findChild<QWidget*>(CDialogViewChecks::Name(nId))) << nId;
        EXPECT_FALSE(m_dialog.GetControl(nId).m_bVisible) << nId;
    }
    // The chunk shows grouped between the ends of its range.
    EXPECT_EQ(Control<QLabel>(2917)->text(), QStringLiteral("50 000"));
    EXPECT_EQ(Control<QLabel>(2914)->text(), QStringLiteral("40 000"));
    EXPECT_EQ(Control<QLabel>(2915)->text(), QStringLiteral("1 000 000"));
    EXPECT_EQ(Control<CPmxSliderWidget>(2916)->value(), 50000);
}

TEST_F(CPmxConfigDialogTableViewTest, TabsInReadingOrderAndEachLetterIsItsOwn)
{
    EXPECT_EQ(CDialogViewChecks::TabOrder(*m_pView),
              CDialogViewChecks::Names({1613, 1614, 1619, 1603, 1604, 1605, 1601, 2842, 1606, 1607, 1608, 1609, 2916}));
    const QStringList letters = CDialogViewChecks::AllMnemonics(*m_pView);
    // Each box and button, and the target name's label.
    EXPECT_EQ(letters.size(), 11) << letters.join(u' ').toStdString();
    EXPECT_EQ(letters.size(), QSet<QString>(letters.begin(), letters.end()).size()) << letters.join(u' ').toStdString();
    for (const QString& strLetter : CDialogViewChecks::WindowMnemonics())
        EXPECT_FALSE(letters.contains(strLetter)) << strLetter.toStdString();
}

TEST_F(CPmxConfigDialogTableViewTest, FitsTheRoomBesideTheTreeWithEveryTextWhole)
{
    // A long name among the destination's tables does not widen the page.
    CTestTableBuilder::AddTable(m_fixture.m_destination, u"customers_archived_before_the_migration_of_2019",
                                {{u"id", DT_NUMBER}});
    m_dialog.LoadElement(&m_fixture.Element(*m_pCustomers), &m_fixture.m_source, &m_fixture.m_destination);
    ASSERT_EQ(NameBox()->count(), 1);
    ShowActive();
    QApplication::processEvents();
    EXPECT_EQ(CDialogViewChecks::CutTexts(*m_pView), QStringList());
    EXPECT_FALSE(m_pView->findChild<QScrollArea*>()->horizontalScrollBar()->isVisible());
    // Lower than the form, the page scrolls instead of squeezing it.
    m_pView->resize(kTableViewWidth, 200);
    QApplication::processEvents();
    EXPECT_TRUE(m_pView->findChild<QScrollArea*>()->verticalScrollBar()->isVisible());
    EXPECT_EQ(CDialogViewChecks::CutTexts(*m_pView), QStringList());
}

struct CTableSliderKeyCase
{
    Qt::Key nKey;
    int nStored;
    const char* pszShown;
};

// A key moves the slider one step (or to an end) and stores at once what it shows.
TEST_F(CPmxConfigDialogTableViewTest, SliderKeysStoreTheChunkAndShowItGrouped)
{
    ShowActive();
    auto* pSlider = Control<CPmxSliderWidget>(2916);
    ASSERT_TRUE(pSlider->isEnabled());
    pSlider->setFocus();
    const CTableSliderKeyCase kCases[] = {
        {Qt::Key_Right, 60000, "60 000"},
        {Qt::Key_PageDown, 50000, "50 000"},
        {Qt::Key_Home, 40000, "40 000"},
        {Qt::Key_End, 1000000, "1 000 000"},
        {Qt::Key_Left, 990000, "990 000"},
    };
    for (const CTableSliderKeyCase& c : kCases)
    {
        QTest::keyClick(pSlider, c.nKey);
        EXPECT_EQ(m_pCustomers->GetChunkSize(), c.nStored) << c.pszShown;
        EXPECT_EQ(pSlider->value(), c.nStored) << c.pszShown;
        EXPECT_EQ(Control<QLabel>(2917)->text(), QString::fromUtf8(c.pszShown));
    }
}

TEST_F(CPmxConfigDialogTableViewTest, AClickWritesTheOptionIntoTheTable)
{
    ShowActive();
    ASSERT_EQ(m_pCustomers->GetCopyData(), 1);
    QTest::mouseClick(Control<QCheckBox>(1609), Qt::LeftButton, {}, QPoint(4, Control<QCheckBox>(1609)->height() / 2));
    EXPECT_EQ(m_pCustomers->GetCopyData(), 0);
    // Overwriting a table turns off the changes to it and its truncation.
    QTest::keyClick(Control<QCheckBox>(1601), Qt::Key_Space);
    EXPECT_EQ(m_pCustomers->GetOverwriteTable(), 1);
    EXPECT_FALSE(Control<QCheckBox>(1606)->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>(2842)->isEnabled());
}

TEST_F(CPmxConfigDialogTableViewTest, EnterInTheNameTakesIt)
{
    ShowActive();
    TypeName(QStringLiteral(" clients "));
    ASSERT_TRUE(NameBox()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(m_pCustomers->GetName(), CString(u"clients"));
    EXPECT_EQ(NameBox()->currentText(), QStringLiteral("clients"));
    EXPECT_EQ(m_boxes.GetCount(), 0u);
    EXPECT_EQ(m_host.m_nRefreshes, 1);
}

struct CTableRefusedNameCase
{
    const char* pszTyped;
    int nMessage;
};

// A name refused is told with its reason; the box shows the stored name again and the user is
// back at it, wherever Enter was pressed.
TEST_F(CPmxConfigDialogTableViewTest, ARefusedNameIsToldAndTheUserIsBackAtTheName)
{
    ShowActive();
    const CTableRefusedNameCase kCases[] = {
        {"ORDERS", OrvaneMessages::IDS_TABLE_NAME_TAKEN},
        {"   ", OrvaneMessages::IDS_TABLE_NAME_EMPTY},
    };
    size_t nBoxes = 0;
    for (const CTableRefusedNameCase& c : kCases)
    {
        for (bool bFromName : {true, false})
        {
            SCOPED_TRACE(std::string(c.pszTyped) + (bFromName ? " in the name" : " on a box"));
            TypeName(QString::fromUtf8(c.pszTyped));
            QWidget* pAt = QApplication::focusWidget();
            if (!bFromName)
            {
                pAt = Control<QCheckBox>(1609);
                pAt->setFocus();
            }
            QTest::keyClick(pAt, Qt::Key_Return);
            ASSERT_EQ(m_boxes.GetCount(), ++nBoxes);
            EXPECT_EQ(m_boxes.GetBoxes().back().strText, OrvaneMessages::LoadString(c.nMessage));
            EXPECT_EQ(m_pCustomers->GetName(), CString(u"customers"));
            EXPECT_EQ(NameBox()->currentText(), QStringLiteral("customers"));
            EXPECT_TRUE(NameBox()->hasFocus());
        }
    }
}

// The page keeps neither F1 nor Escape: the step shows its help and closes nothing.
TEST_F(CPmxConfigDialogTableViewTest, PassesF1AndEscapeToTheStep)
{
    ShowActive();
    for (QWidget* pAt : {static_cast<QWidget*>(Control<QCheckBox>(1603)), static_cast<QWidget*>(NameBox())})
    {
        m_pWatcher->m_keys.clear();
        pAt->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_TRUE(m_pView->isVisible());
        EXPECT_EQ(m_pWatcher->m_keys, QList<int>({Qt::Key_F1, Qt::Key_Escape})) << pAt->objectName().toStdString();
    }
}
} // namespace
