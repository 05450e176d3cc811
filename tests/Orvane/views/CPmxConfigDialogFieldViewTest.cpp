/*
 * Drives the field dialog's form with simulated keys and checks both ends of an edit: what the
 * widgets show and what the field infos hold. The fixture builds a fresh table, element tree,
 * settings, dialog and view for each test. All but the registration test then call Load() to hand
 * one field to the dialog and Show() to make the window active. Edits run from the view through
 * the dialog to the field info; a refused one raises a box counted by m_box, and the control shows
 * the stored value again.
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
#include <memory>

#include "CDialogViewChecks.h"
#include "CTestDatabaseInfo.h"
#include "CTestFieldInfo.h"
#include "CTestTableBuilder.h"
#include "CViewTestApp.h"
#include "CZxTableInfo.h"
#include "OrvaneMessages.h"
#include "app/CPmxForms.h"
#include "base/CPmxFormRegistry.h"
#include "config/CPmxConfigDialogFieldView.h"
#include "controls/CSeparatorComboDelegate.h"
#include "gui/CScriptedMessageBox.h"
#include "gui/config/CPmxConfigDialogField.h"
#include "gui/config/CPmxStepConfigTreeElement.h"
#include "settings/CPmxSettings.h"
#include "shell/CShellSessionFixture.h"

namespace
{
using FieldDialog = CPmxConfigDialogField;
using Element = CPmxStepConfigTreeElement;

// A SQL Server destination's "customers" with city VARCHAR(50) and price DECIMAL(10,2), the
// field dialog's page on the screen showing one of them, the user at its message boxes.
class CPmxConfigDialogFieldViewTest : public CShellSessionFixture
{
protected:
    // The order follows who uses whom: the dialog takes a plain pointer to the settings and the
    // view a reference to the dialog, so each comes after what it needs. The table must exist
    // before AddColumn(), which adds to m_pTable.
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        CViewTestApp::Ensure();
        m_pSettings = std::make_unique<CPmxSettings>();
        m_pSettings->SetHomeFolder(HomeFolder());
        m_pSettings->SetDataFolder(HomeFolder());
        m_pSettings->Load();
        m_pTable = CTestTableBuilder::AddTable(m_target, u"customers", {});
        m_pCity = AddColumn(u"city", u"VARCHAR", DT_TEXT, 50, 0);
        m_pPrice = AddColumn(u"price", u"DECIMAL", DT_NUMBER, 10, 2);
        Element& database = m_root.AddChild(Element::TYPE_DATABASE, &m_target, u"sales");
        Element& table = database.AddChild(Element::TYPE_TABLES, nullptr).AddChild(Element::TYPE_TABLE, m_pTable);
        m_pFields = &table.AddChild(Element::TYPE_FIELDS, nullptr);
        // Load() counts on the order of these two children: 0 is city, 1 is price.
        m_pFields->AddChild(Element::TYPE_FIELD, m_pCity);
        m_pFields->AddChild(Element::TYPE_FIELD, m_pPrice);
        m_pDialog = std::make_unique<FieldDialog>(nullptr, m_pSettings.get());
        m_pView = std::make_unique<CPmxConfigDialogFieldView>(*m_pDialog, nullptr);
        m_pView->Initialize();
    }
    // Takes down in the reverse order, so that no view outlives its dialog and no dialog its
    // settings. The resets are explicit because members are destroyed only after TearDown(), when
    // the base fixture has already done its own.
    void TearDown() override
    {
        m_pView.reset();
        m_pDialog.reset();
        m_pSettings.reset();
        CShellSessionFixture::TearDown();
    }

    CTestFieldInfo* AddColumn(const char16_t* pszName, const char16_t* pszType, DataTypes nGroup, int nLength, int nScale)
    {
        CTestFieldInfo* pField = CTestTableBuilder::AddField(*m_pTable, pszName);
        pField->SetTypeName(pszType);
        pField->SetDataType(nGroup);
        pField->SetSQLType(pszType);
        pField->SetLengthMapped(nLength);
        pField->SetScaleMapped(nScale);
        return pField;
    }
    void Load(int nField) { m_pDialog->LoadElement(m_pFields->GetChild(nField), nullptr, &m_target); }
    // The tests read QApplication::focusWidget(), which is of use only once the window is active,
    // hence the wait. The function returns void because ASSERT_TRUE leaves it with a plain return.
    void Show()
    {
        m_pView->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pView.get()));
    }
    template <class T>
    T* Control(UINT nId) const
    {
        return qobject_cast<T*>(m_pView->FindControl(nId));
    }
    QLineEdit* NameEdit() const { return Control<QComboBox>(FieldDialog::IDC_NAME)->lineEdit(); }
    // Types over the text of the control and leaves it with Tab; the leaving reaches the logic
    // once the focus has moved.
    void TypeAndTab(QLineEdit* pEdit, const QString& strText)
    {
        pEdit->setFocus();
        pEdit->selectAll();
        // Backspace is what empties the control when strText is empty, as keyClicks() then sends
        // nothing.
        QTest::keyClick(pEdit, Qt::Key_Backspace);
        QTest::keyClicks(pEdit, strText);
        // Goes to the widget that has the focus instead of pEdit, because the edit of the name box
        // passes its focus on to the box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }

    std::unique_ptr<CPmxSettings> m_pSettings;
    CTestDatabaseInfo m_target{DB_MSSQL};
    CZxTableInfo* m_pTable = nullptr;
    CTestFieldInfo* m_pCity = nullptr;
    CTestFieldInfo* m_pPrice = nullptr;
    Element m_root{0};
    Element* m_pFields = nullptr;
    CScriptedMessageBox m_box;
    std::unique_ptr<FieldDialog> m_pDialog;
    std::unique_ptr<CPmxConfigDialogFieldView> m_pView;
};

TEST_F(CPmxConfigDialogFieldViewTest, TheFormIsRegisteredAndShowsEveryIdOnce)
{
    CPmxForms::RegisterAll();
    EXPECT_TRUE(CPmxFormRegistry::Get().HasForm(FieldDialog::IDD));
    EXPECT_NE(nullptr, dynamic_cast<CPmxConfigDialogFieldView*>(CPmxFormRegistry::Get().Create(*m_pDialog, nullptr).get()));
    EXPECT_EQ(CDialogViewChecks::MissingIds(
                  *m_pView, {FieldDialog::IDC_SOURCE_NAME, FieldDialog::IDC_NAME, FieldDialog::IDC_SOURCE_TYPE,
                             FieldDialog::IDC_MAPPED_TYPE, FieldDialog::IDC_DEFAULT, FieldDialog::IDC_TYPE,
                             FieldDialog::IDC_LENGTH, FieldDialog::IDC_SCALE, FieldDialog::IDC_LENGTH_LABEL,
                             FieldDialog::IDC_SCALE_LABEL, FieldDialog::IDC_SAFE_TYPES, FieldDialog::IDC_NULLABLE,
                             FieldDialog::IDC_AUTO_INCREMENT}),
              QStringList());
}

// Tab runs down the destination column's controls; every mnemonic reaches its control and no
// letter stands twice.
TEST_F(CPmxConfigDialogFieldViewTest, TabsDownTheColumnAndEachMnemonicIsItsOwn)
{
    // The test takes price because a DECIMAL has both a length and a scale, so both edits take
    // part in the Tab order.
    Load(1);
    Show();
    EXPECT_EQ(CDialogViewChecks::TabOrder(*m_pView),
              CDialogViewChecks::Names({FieldDialog::IDC_NAME, FieldDialog::IDC_TYPE, FieldDialog::IDC_LENGTH,
                                        FieldDialog::IDC_SCALE, FieldDialog::IDC_NULLABLE, FieldDialog::IDC_SAFE_TYPES}));
    QStringList letters = CDialogViewChecks::Mnemonics(*m_pView);
    for (QLabel* pLabel : m_pView->findChildren<QLabel*>())
    {
        const QString strLetter = QKeySequence::mnemonic(pLabel->text()).toString(QKeySequence::PortableText);
        if (strLetter.isEmpty())
            continue;
        EXPECT_NE(nullptr, pLabel->buddy()) << pLabel->text().toStdString();
        letters << strLetter;
    }
    EXPECT_EQ(letters.size(), 6) << letters.join(u' ').toStdString();
    EXPECT_FALSE(letters.contains(QString()));
    // A set drops repeats: if one letter stood twice, the six entries would make a set of five.
    EXPECT_EQ(letters.size(), QSet<QString>(letters.begin(), letters.end()).size()) << letters.join(u' ').toStdString();
}

// The type list draws its lines with the separator delegate and keeps one row per type: the row
// the user picks is the type the logic applies.
TEST_F(CPmxConfigDialogFieldViewTest, TheTypeListKeepsItsIndicesWithSeparators)
{
    // Set before Load(), so that the dialog, which shares these settings, finds it in place; the
    // 33 rows and the indices below belong to this value.
    m_pSettings->SetShowSafeTypes(0);
    Load(0);
    auto* pTypes = Control<QComboBox>(FieldDialog::IDC_TYPE);
    ASSERT_NE(nullptr, qobject_cast<CSeparatorComboDelegate*>(pTypes->itemDelegate()));
    ASSERT_EQ(33, pTypes->count());
    EXPECT_EQ(QStringLiteral("VARCHAR"), pTypes->currentText());
    EXPECT_EQ(QStringLiteral("TINYINT"), pTypes->itemText(9));
    // A separator that took a row of its own above FLOAT would move it from 14 to 15, and the
    // index of a picked row would no longer match its type.
    EXPECT_EQ(QStringLiteral("FLOAT"), pTypes->itemText(14));
    EXPECT_TRUE(m_pDialog->GetTypeList().IsSeparatorDrawn(13));

    Show();
    pTypes->setFocus();
    // Down from VARCHAR to NVARCHAR(MAX): three rows, no separator among them counted.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(pTypes, Qt::Key_Down);
    EXPECT_EQ(CString(u"NVARCHAR(MAX)"), m_pCity->GetTypeMapped());
    EXPECT_EQ(QStringLiteral("NVARCHAR(MAX)"), pTypes->currentText());
    // A child of a hidden window is never visible, so this check says something about the length
    // only because Show() came first.
    EXPECT_FALSE(Control<QLineEdit>(FieldDialog::IDC_LENGTH)->isVisible());
}

// Enter takes the name and the length typed; neither is taken while typing.
TEST_F(CPmxConfigDialogFieldViewTest, EnterCommitsTheNameAndTheLength)
{
    Load(0);
    Show();
    QLineEdit* pName = NameEdit();
    pName->setFocus();
    // The first key replaces the selected text; without the selection the keys would add to "city"
    // instead of leaving "town".
    pName->selectAll();
    QTest::keyClicks(pName, QStringLiteral("town"));
    EXPECT_EQ(CString(u"city"), m_pCity->GetName());
    QTest::keyClick(pName, Qt::Key_Return);
    EXPECT_EQ(CString(u"town"), m_pCity->GetName());

    auto* pLength = Control<QLineEdit>(FieldDialog::IDC_LENGTH);
    pLength->setFocus();
    pLength->selectAll();
    QTest::keyClicks(pLength, QStringLiteral("80"));
    EXPECT_EQ(50, m_pCity->GetLengthMapped());
    QTest::keyClick(pLength, Qt::Key_Return);
    EXPECT_EQ(80, m_pCity->GetLengthMapped());
    EXPECT_EQ(0u, m_box.GetCount());
}

// After each refusal the focus is back on the control to mend, its stored value selected.
TEST_F(CPmxConfigDialogFieldViewTest, TheFocusReturnsToTheRefusedControlWithItsValueSelected)
{
    Load(1);
    Show();
    auto* pLength = Control<QLineEdit>(FieldDialog::IDC_LENGTH);
    TypeAndTab(pLength, QStringLiteral("0"));
    ASSERT_EQ(1u, m_box.GetCount());
    EXPECT_EQ(pLength, QApplication::focusWidget());
    EXPECT_EQ(QStringLiteral("10"), pLength->text());
    EXPECT_EQ(QStringLiteral("10"), pLength->selectedText());

    auto* pScale = Control<QLineEdit>(FieldDialog::IDC_SCALE);
    pScale->setFocus();
    pScale->selectAll();
    // The scale is applied at each key, unlike the name and the length, so no Tab or Enter
    // follows. The 1 is accepted and stored; the 2 makes it 12, which does not fit a length of 10,
    // so the second box comes up and the control falls back to 1, not to the 2 it started with.
    QTest::keyClicks(pScale, QStringLiteral("12"));
    ASSERT_EQ(2u, m_box.GetCount());
    EXPECT_EQ(pScale, QApplication::focusWidget());
    EXPECT_EQ(QStringLiteral("1"), pScale->text());
    EXPECT_EQ(1, m_pPrice->GetScaleMapped());

    QLineEdit* pName = NameEdit();
    // Names are compared without regard to case: CITY clashes with the other column, city, so
    // price keeps its name.
    TypeAndTab(pName, QStringLiteral("CITY"));
    ASSERT_EQ(3u, m_box.GetCount());
    // The edit of the name box gives its focus to the box.
    auto* pNameBox = Control<QComboBox>(FieldDialog::IDC_NAME);
    EXPECT_EQ(pNameBox, QApplication::focusWidget());
    EXPECT_EQ(QStringLiteral("price"), pName->text());
    EXPECT_EQ(QStringLiteral("price"), pName->selectedText());

    TypeAndTab(pName, QString());
    ASSERT_EQ(4u, m_box.GetCount());
    EXPECT_EQ(OrvaneMessages::LoadString(OrvaneMessages::IDS_TABLE_NAME_EMPTY), m_box.GetBoxes()[3].strText);
    EXPECT_EQ(pNameBox, QApplication::focusWidget());
    EXPECT_EQ(CString(u"price"), m_pPrice->GetName());
}
} // namespace
