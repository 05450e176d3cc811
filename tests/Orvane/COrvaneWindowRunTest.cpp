#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CDerbyRunner.h"
#include "CEnvGuard.h"
#include "CH2Runner.h"
#include "app/CPelmixApp.h"
#include "gui/window/CPelmixDlg.h"
#include "dialogs/CPelmixDlgView.h"
#include "gui/pages/CPmxConnection.h"
#include "gui/pages/CPmxConnectionDB2Dump.h"
#include "gui/pages/CPmxConnectionMSSQL.h"
#include "gui/pages/CPmxConnectionMSSQLDump.h"
#include "runner/CPmxRunnerEngineAdapter.h"
#include "gui/dialogs/CPelmixSettings.h"
#include "dialogs/CPelmixSettingsView.h"
#include "config/CPmxConfigDialogFilterView.h"
#include "gui/config/CPmxConfigDialogFilter.h"
#include "gui/dialogs/CPmxDialogSelectedTables.h"
#include "dialogs/CPmxDialogSelectedTablesView.h"
#include "app/CPmxQtFrontEnd.h"
#include "base/CPmxQtText.h"
#include "CZxObjectInfo.h"
#include "CZxTableInfo.h"
#include "gui/config/CPmxConfigDialogDatabase.h"
#include "gui/config/CPmxConfigDialogField.h"
#include "gui/config/CPmxConfigDialogTable.h"
#include "gui/config/CPmxTableOptions.h"
#include "gui/config/CPmxStepConfigTreeElement.h"
#include "gui/steps/CPmxStepConfig.h"
#include "gui/steps/CPmxStepDestination.h"
#include "gui/steps/CPmxStepExecution.h"
#include "gui/steps/CPmxStepSessions.h"
#include "gui/steps/CPmxStepSource.h"
#include "gui/wizard/CPmxWizard.h"
#include "process/CProcess.h"
#include "CSampleReadBack.h"
#include "CTempFolder.h"
#include "views/CViewTestApp.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "DBTypes.h"
#include "OrvaneMessages.h"

namespace
{
// The table the user leaves out in the selection dialog.
constexpr char kLeftOutTable[] = "order_lines";
// The sample's view reads that table, so reading the source without it leaves the view out.
constexpr char kViewLeftOut[] =
    "The view \"order_totals\" is left out: its source \"order_lines\" is not among the selected tables and views.";
// The field the user leaves out in the Customization step's tree.
constexpr char kLeftOutFieldTable[] = "customers";
constexpr char kLeftOutField[] = "note";

// In the table dialog this table is renamed and its rows are not copied.
constexpr char kRenamedTable[] = "products";
constexpr char kNewTableName[] = "articles";
// The index and the foreign key the user renames in their dialogs, and their new names.
constexpr char kKeyedTable[] = "orders";
constexpr char kRenamedIndex[] = "ix_orders_customer";
constexpr char kNewIndexName[] = "ix_orders_when";
constexpr char kNewKeyName[] = "fk_orders_buyer";
// The field the user renames and lengthens in its dialog beside the tree.
constexpr char kRenamedFieldTable[] = "customers";
constexpr char kRenamedField[] = "city";
constexpr char kNewFieldName[] = "town";
constexpr int kNewFieldLength = 80;
// The row filter the user builds in the editor of this table, and the same condition as the
// sample's own query reads it.
constexpr char kFilteredTable[] = "orders";
constexpr char kFilteredColumn[] = "total";
constexpr char kFilterValue[] = "10";
constexpr char kFilterCondition[] = "total > 10";
// The source page's schema: SQLite's name for the one it has, so that the editor's preview reads
// "[main].[orders]".
constexpr char kSourceSchema[] = "main";

// What the target leaves out, as the read-back names it: the field, and the renamed table, whose
// rows are not compared.
std::set<std::string> LeftOutColumns()
{
    return {std::string(kLeftOutFieldTable) + "." + kLeftOutField, kRenamedTable};
}

// The renamed field, as the read-back names it.
CSampleReadBack::CRenamed RenamedColumns()
{
    return {{std::string(kRenamedFieldTable) + "." + kRenamedField, kNewFieldName}};
}

// Plenty for the sample; the wait ends as soon as the run's end is shown.
constexpr int kRunCapMs = 300000;

// What sets one script road apart: the destination kind's entry, its page's ids, the file, the
// integer type the target holds for the sample's integers and the one every such field is
// re-typed to in the database dialog, as the kind's type table names them, how the engine that stands in for its product
// loads the script, the query of that engine's catalog giving each table's columns and types, and
// the one giving the renamed field's name and length with the length it answers (two columns: ij's
// one-column table as wide as its closing line would read that line as a row).
struct CScriptRoad
{
    const char* pszSession;
    const char* pszKindEntry;
    UINT nOutputFileId;
    UINT nDatabaseId;
    const char* pszFile;
    const char* pszIntegerType;
    const char* pszRetypedTo;
    // The integer type as the engine's catalog names it, once nothing should be of it.
    const char* pszCatalogIntegerType;
    std::function<CSampleReadBack::CLoaded(const std::string& strScript, const std::vector<std::string>& counted,
                                           const std::vector<std::string>& further)>
        fnLoad;
    std::string strColumnTypesQuery;
    // The count of the renamed table's rows.
    std::string strCountQuery;
    // The names of the indexes, then of the foreign keys, the engine made.
    std::string strIndexNamesQuery;
    std::string strKeyNamesQuery;
    std::string strRenamedFieldLengthQuery;
    const char* pszRenamedFieldLength;
    // The filtered table's keys, in order.
    std::string strFilteredKeysQuery;
};

// The user at the program's window, over the real engine and backends: the program starts as it
// does for a new user (no settings file, nothing in the data folder, the Qt front end, the window
// run modally), the test types and clicks through the wizard with QTest, and a watcher takes the
// modal dialogs as they open: the settings and the table selection are driven by the road, every
// message box is noted and closed. The source is the sample database, read through the SQL
// Server backend over the SQLite ODBC driver, which the user chooses in the Settings dialog.
class COrvaneWindowRunTest : public testing::Test
{
protected:
    void SetUp() override
    {
        const char* pszConfig = std::getenv("XDG_CONFIG_HOME");
        m_bHadConfig = pszConfig != nullptr;
        m_strSavedConfig = m_bHadConfig ? pszConfig : "";
        // The program and the console started below read the settings there: none at the start.
        ::setenv("XDG_CONFIG_HOME", m_folder.Path("config").c_str(), 1);
        m_strSavedDriver = CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver();
        CViewTestApp::Ensure();
    }
    void TearDown() override
    {
        // The program set the driver its settings name for the whole process.
        CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(m_strSavedDriver);
        if (m_bHadConfig)
            ::setenv("XDG_CONFIG_HOME", m_strSavedConfig.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

    // Runs the command line with its output kept; returns the exit code.
    int Run(const std::string& strCommand, std::string& rstrOutput) const
    {
        CProcess process;
        process.Start(u"/bin/sh",
                      {u"-c", CString("exec " + strCommand + " > '" + m_folder.Path("out").string() + "' 2>&1")}, CString());
        EXPECT_TRUE(process.Wait(180000)) << strCommand << " did not end";
        if (process.IsRunning())
            process.Kill();
        rstrOutput = m_folder.ReadBytes("out");
        return process.GetExitCode();
    }

    // Starts the program's window as the program does and runs fnUser in it once it shows; the
    // window is closed afterwards, whatever fnUser found.
    void RunWindow(const std::function<void()>& fnUser)
    {
        CPelmixApp app(std::make_unique<CPmxRunnerEngineAdapter>());
        CPmxQtFrontEnd frontEnd;
        app.SetFrontEnd(&frontEnd);
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [this] { TakeModalDialog(); });
        watcher.start(20);
        // The user's part starts once the window is on top; a box before it (a start-up failure)
        // is the watcher's.
        bool bShown = false;
        QTimer opener;
        QObject::connect(&opener, &QTimer::timeout, [&] {
            m_pWindow = qobject_cast<CPelmixDlgView*>(QApplication::activeModalWidget());
            if (m_pWindow == nullptr)
                return;
            opener.stop();
            bShown = true;
            m_pApp = &app;
            m_pDialog = dynamic_cast<CPelmixDlg*>(&m_pWindow->GetLogic());
            m_pWizardView = m_pWindow->findChild<CPmxDialogView*>(QString(), Qt::FindDirectChildrenOnly);
            fnUser();
            EXPECT_TRUE(QTest::qWaitFor([&] { return !app.GetRunner().IsRunning(); }, kRunCapMs));
            app.GetSettings().SetConfirmExit(0);
            m_pWindow->close();
        });
        opener.start(20);
        EXPECT_EQ(app.Run({}), 0);
        watcher.stop();
        m_pApp = nullptr;
        m_pDialog = nullptr;
        m_pWindow = nullptr;
        m_pWizardView = nullptr;
        ASSERT_TRUE(bShown) << "the window did not open; boxes: " << testing::PrintToString(m_boxes);
    }

    // The watcher: the modal dialog on top, once each, unless a handler is at work.
    void TakeModalDialog()
    {
        QWidget* pModal = QApplication::activeModalWidget();
        if (m_bTaking || pModal == nullptr || pModal == m_pLastTaken)
            return;
        m_bTaking = true;
        m_pLastTaken = pModal;
        if (auto* pBox = qobject_cast<QMessageBox*>(pModal))
        {
            m_boxes.push_back(pBox->text().toStdString());
            QAbstractButton* pButton = pBox->defaultButton() != nullptr ? pBox->defaultButton() : pBox->buttons().value(0);
            if (pButton != nullptr)
                pButton->click();
        }
        else if (auto* pSettings = dynamic_cast<CPelmixSettingsView*>(pModal))
            ChooseDriverInSettings(*pSettings);
        else if (auto* pFilter = dynamic_cast<CPmxConfigDialogFilterView*>(pModal))
        {
            ++m_nFilterDialogs;
            QPointer<CPmxDialogView> pOpen(pFilter);
            FilterInEditor(*pFilter);
            // An editor the road could not finish is cancelled, so that the test goes on.
            if (pOpen != nullptr && pOpen->isVisible())
                static_cast<QDialog*>(pOpen.data())->reject();
        }
        else if (auto* pSelection = dynamic_cast<CPmxDialogSelectedTablesView*>(pModal))
        {
            ++m_nSelectionDialogs;
            QPointer<CPmxDialogView> pOpen(pSelection);
            LeaveOutInSelection(*pSelection);
            // A selection the road could not finish is cancelled, so that the test goes on.
            if (pOpen != nullptr && pOpen->isVisible())
                static_cast<QDialog*>(pOpen.data())->reject();
        }
        m_bTaking = false;
    }

    // In the Settings dialog: the SQLite ODBC driver chosen with the keyboard in the list of the
    // SQL Server box, then OK.
    void ChooseDriverInSettings(CPmxDialogView& settings)
    {
        ++m_nSettingsDialogs;
        auto* pDriver = settings.findChild<QComboBox*>(QStringLiteral("c%1").arg(CPelmixSettings::IDC_MSSQL_DRIVER));
        auto* pOk = settings.findChild<QPushButton*>(QStringLiteral("c%1").arg(IDOK));
        ASSERT_NE(pOk, nullptr);
        Choose(pDriver, QStringLiteral("SQLite3"));
        EXPECT_EQ(pDriver->currentText(), QStringLiteral("SQLite3"));
        QTest::mouseClick(pOk, Qt::LeftButton);
    }

    // In the table selection: Space on the left-out table's item unchecks it, then OK.
    void LeaveOutInSelection(CPmxDialogView& selection)
    {
        auto* pTree = selection.findChild<QTreeView*>(QStringLiteral("c%1").arg(CPmxDialogSelectedTables::IDC_TREE));
        auto* pOk = selection.findChild<QPushButton*>(QStringLiteral("c%1").arg(IDOK));
        ASSERT_NE(pTree, nullptr);
        ASSERT_NE(pOk, nullptr);
        const QAbstractItemModel& model = *pTree->model();
        const QModelIndex database = model.index(0, 0);
        QModelIndex leftOut;
        std::vector<std::string> listed;
        for (int nGroup = 0; nGroup < model.rowCount(database); ++nGroup)
        {
            const QModelIndex group = model.index(nGroup, 0, database);
            for (int nRow = 0; nRow < model.rowCount(group); ++nRow)
            {
                const QModelIndex table = model.index(nRow, 0, group);
                listed.push_back(table.data().toString().toStdString());
                if (table.data().toString() == QLatin1String(kLeftOutTable))
                    leftOut = table;
            }
        }
        std::sort(listed.begin(), listed.end());
        m_listedTables = listed;
        ASSERT_TRUE(leftOut.isValid()) << testing::PrintToString(listed);
        pTree->setFocus();
        pTree->setCurrentIndex(leftOut);
        QTest::keyClick(pTree, Qt::Key_Space);
        EXPECT_EQ(model.data(leftOut, Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
        m_strCheckedCount = selection.findChild<QLabel*>(QStringLiteral("c%1").arg(CPmxDialogSelectedTables::IDC_CHECKED_COUNT))
                                ->text()
                                .toStdString();
        QTest::mouseClick(pOk, Qt::LeftButton);
    }

    // In the row-filter editor: the filtered column, "greater than" and the value make one
    // condition, Add takes it; Refresh shows the rows it keeps and their count, and OK takes the
    // filter previewed.
    void FilterInEditor(CPmxDialogView& editor)
    {
        const auto control = [&editor](UINT nId) {
            return editor.findChild<QWidget*>(QStringLiteral("c%1").arg(nId));
        };
        Choose(qobject_cast<QComboBox*>(control(CPmxConfigDialogFilter::IDC_COLUMN)), QString::fromLatin1(kFilteredColumn));
        Choose(qobject_cast<QComboBox*>(control(CPmxConfigDialogFilter::IDC_COMPARISON)),
               CPmxQtText::ToQt(OrvaneMessages::LoadString(OrvaneMessages::IDS_FILTER_GREATER)));
        Type(qobject_cast<QLineEdit*>(control(CPmxConfigDialogFilter::IDC_VALUE)), kFilterValue);
        QTest::mouseClick(qobject_cast<QPushButton*>(control(CPmxConfigDialogFilter::IDC_ADD)), Qt::LeftButton);
        auto* pOk = qobject_cast<QPushButton*>(control(IDOK));
        ASSERT_NE(pOk, nullptr);
        EXPECT_FALSE(pOk->isEnabled());
        // Refresh reads behind the wait dialog; the preview is there when the click returns.
        QTest::mouseClick(qobject_cast<QPushButton*>(control(CPmxConfigDialogFilter::IDC_REFRESH)), Qt::LeftButton);
        auto* pPreview = qobject_cast<QTableView*>(control(CPmxConfigDialogFilter::IDC_PREVIEW));
        ASSERT_NE(pPreview, nullptr);
        const std::string strKept = CSampleReadBack::SampleRows(std::string("SELECT COUNT(*) FROM ") + kFilteredTable +
                                                                " WHERE " + kFilterCondition)[0][0];
        EXPECT_EQ(strKept, "2");
        EXPECT_EQ(std::to_string(pPreview->model()->rowCount()), strKept) << testing::PrintToString(m_boxes);
        EXPECT_EQ(qobject_cast<QLabel*>(control(CPmxConfigDialogFilter::IDC_ROW_COUNT))->text().toStdString(), strKept);
        ASSERT_TRUE(pOk->isEnabled()) << testing::PrintToString(m_boxes);
        QTest::mouseClick(pOk, Qt::LeftButton);
    }

    // On the Customization step, with the keyboard in the tree: down to the chosen table, Right
    // opens it and its fields, and Space unchecks the left-out field.
    void LeaveOutInCustomization()
    {
        auto* pTree = Control<QTreeView>(*FindStep<CPmxStepConfig>(), CPmxStepConfig::IDC_TREE);
        ASSERT_NE(pTree, nullptr);
        pTree->setFocus();
        ASSERT_TRUE(pTree->currentIndex().isValid());
        // The database is the first item; its tables, the table and its fields open in turn (Right
        // on an item already open would move to its first child).
        OpenCurrent(*pTree);
        for (const QString& strItem : {CPmxQtText::ToQt(OrvaneMessages::LoadString(OrvaneMessages::IDS_TREE_TABLES)),
                                       QString::fromLatin1(kLeftOutFieldTable),
                                       CPmxQtText::ToQt(OrvaneMessages::LoadString(OrvaneMessages::IDS_TREE_FIELDS))})
        {
            ASSERT_TRUE(WalkDownTo(*pTree, [&](const QString& strText) { return strText == strItem; }))
                << strItem.toStdString();
            OpenCurrent(*pTree);
            ASSERT_TRUE(pTree->isExpanded(pTree->currentIndex())) << strItem.toStdString();
        }
        // A field shows its type after its name.
        const QString strField = QString::fromLatin1(kLeftOutField);
        ASSERT_TRUE(WalkDownTo(*pTree, [&](const QString& strText) {
            return strText == strField || strText.startsWith(strField + u' ');
        }));
        const QModelIndex field = pTree->currentIndex();
        ASSERT_EQ(field.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
        QTest::keyClick(pTree, Qt::Key_Space);
        EXPECT_EQ(field.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
        // The table keeps its other fields: partly checked.
        EXPECT_EQ(field.parent().parent().data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::PartiallyChecked);
        // No box beyond the Source step's warning.
        EXPECT_EQ(m_boxes, std::vector<std::string>{kViewLeftOut});
    }
    // In the database dialog beside the tree: every field of the kind's integer type re-typed at
    // once, the types chosen in the two lists as the user does, each list opened and its entry
    // taken with Enter.
    void RetypeInDatabaseDialog(const char* pszFromType, const char* pszToType)
    {
        CPmxStepConfig& step = *FindStep<CPmxStepConfig>();
        auto* pTree = Control<QTreeView>(step, CPmxStepConfig::IDC_TREE);
        pTree->setFocus();
        QTest::keyClick(pTree, Qt::Key_Home);
        ASSERT_NE(step.GetShownDialog(), nullptr);
        ASSERT_EQ(step.GetShownDialog()->GetTemplateID(), CPmxConfigDialogDatabase::IDD);
        const CPmxDialog& dialog = *step.GetShownDialog();
        ChooseFromList(Control<QComboBox>(dialog, CPmxConfigDialogDatabase::IDC_FROM_TYPE), QString::fromLatin1(pszFromType));
        auto* pTo = Control<QComboBox>(dialog, CPmxConfigDialogDatabase::IDC_TO_TYPE);
        ASSERT_TRUE(pTo->isEnabled()) << testing::PrintToString(m_boxes);
        ChooseFromList(pTo, QString::fromLatin1(pszToType));
        EXPECT_EQ(m_boxes, std::vector<std::string>{kViewLeftOut});
    }
    // In the table dialog of the renamed table: its new name typed and taken with Enter, and its
    // rows left behind with Space on the copy-data box.
    void RenameInTableDialog()
    {
        CPmxStepConfig& step = *FindStep<CPmxStepConfig>();
        auto* pTree = Control<QTreeView>(step, CPmxStepConfig::IDC_TREE);
        pTree->setFocus();
        QTest::keyClick(pTree, Qt::Key_Home);
        const QString strTable = QString::fromLatin1(kRenamedTable);
        ASSERT_TRUE(WalkDownTo(*pTree, [&](const QString& strText) { return strText == strTable; }));
        ASSERT_NE(step.GetShownDialog(), nullptr);
        ASSERT_EQ(step.GetShownDialog()->GetTemplateID(), CPmxConfigDialogTable::IDD);
        const CPmxDialog& dialog = *step.GetShownDialog();
        QLineEdit* pName = EditOf(Control<QWidget>(dialog, CPmxConfigDialogTable::IDC_NAME));
        Type(pName, kNewTableName);
        QTest::keyClick(pName, Qt::Key_Return);
        EXPECT_EQ(pTree->currentIndex().data().toString().toStdString(), kNewTableName);
        auto* pCopyData = Control<QCheckBox>(dialog, TableBoxId(CPmxTableOptions::COPY_DATA));
        ASSERT_NE(pCopyData, nullptr);
        ASSERT_TRUE(pCopyData->isChecked());
        pCopyData->setFocus();
        QTest::keyClick(pCopyData, Qt::Key_Space);
        EXPECT_FALSE(pCopyData->isChecked());
        EXPECT_EQ(m_boxes, std::vector<std::string>{kViewLeftOut});
    }
    // In the table dialog of the filtered table: the row-filter button opens the editor, which
    // the watcher drives; the table keeps the filter it accepted.
    void FilterInTableDialog()
    {
        CPmxStepConfig& step = *FindStep<CPmxStepConfig>();
        auto* pTree = Control<QTreeView>(step, CPmxStepConfig::IDC_TREE);
        pTree->setFocus();
        QTest::keyClick(pTree, Qt::Key_Home);
        const QString strTable = QString::fromLatin1(kFilteredTable);
        ASSERT_TRUE(WalkDownTo(*pTree, [&](const QString& strText) { return strText == strTable; }));
        ASSERT_NE(step.GetShownDialog(), nullptr);
        ASSERT_EQ(step.GetShownDialog()->GetTemplateID(), CPmxConfigDialogTable::IDD);
        QTest::mouseClick(Control<QPushButton>(*step.GetShownDialog(), CPmxConfigDialogTable::IDC_FILTER), Qt::LeftButton);
        EXPECT_EQ(m_nFilterDialogs, 1);
        CPmxStepConfigTreeElement* pElement = step.GetElement();
        ASSERT_NE(pElement, nullptr);
        auto* pTable = dynamic_cast<CZxTableInfo*>(pElement->GetObject());
        ASSERT_NE(pTable, nullptr);
        EXPECT_NE(pTable->GetFilter(), nullptr);
        EXPECT_EQ(m_boxes, std::vector<std::string>{kViewLeftOut});
    }
    static UINT TableBoxId(CPmxTableOptions::Option nOption)
    {
        for (const CPmxTableOptions::COption& option : CPmxTableOptions::All())
            if (option.nOption == nOption)
                return option.nTableId;
        return 0;
    }
    // Opens the list, moves to the entry (in any letter case) and takes it with Enter: the
    // dialog hears one choice.
    static void ChooseFromList(QComboBox* pCombo, const QString& strEntry)
    {
        ASSERT_NE(pCombo, nullptr);
        const int nIndex = pCombo->findText(strEntry, Qt::MatchFixedString);
        ASSERT_GE(nIndex, 0) << strEntry.toStdString();
        pCombo->setFocus();
        pCombo->showPopup();
        QAbstractItemView* pList = pCombo->view();
        pList->setCurrentIndex(pList->model()->index(nIndex, pCombo->modelColumn()));
        QTest::keyClick(pList, Qt::Key_Return);
        EXPECT_EQ(pCombo->currentIndex(), nIndex);
    }
    // On the Customization step, in the tree: down to the table's index, whose dialog takes its
    // new name and Enter; then down to the table's foreign key, whose dialog does the same.
    void RenameInCustomization()
    {
        CPmxStepConfig& step = *FindStep<CPmxStepConfig>();
        auto* pTree = Control<QTreeView>(step, CPmxStepConfig::IDC_TREE);
        ASSERT_NE(pTree, nullptr);
        pTree->setFocus();
        const QString strIndex = QString::fromLatin1(kRenamedIndex);
        for (const QString& strItem : {QString::fromLatin1(kKeyedTable),
                                       CPmxQtText::ToQt(OrvaneMessages::LoadString(OrvaneMessages::IDS_TREE_INDEXES)), strIndex})
        {
            ASSERT_TRUE(WalkDownTo(*pTree, [&](const QString& strText) { return strText == strItem; }))
                << strItem.toStdString();
            if (strItem != strIndex)
                OpenCurrent(*pTree);
        }
        CZxObjectInfo* pIndex = RenameElementInHand(CPmxStepConfigTreeElement::TYPE_INDEX, kNewIndexName);
        ASSERT_NE(pIndex, nullptr);
        EXPECT_EQ(pIndex->GetName().CompareNoCase(CString::FromUtf8(kNewIndexName)), 0) << pIndex->GetName().ToUtf8();

        pTree->setFocus();
        const QString strKeys = CPmxQtText::ToQt(OrvaneMessages::LoadString(OrvaneMessages::IDS_TREE_FOREIGN_KEYS));
        ASSERT_TRUE(WalkDownTo(*pTree, [&](const QString& strText) { return strText == strKeys; }));
        OpenCurrent(*pTree);
        // The table's one key, whatever the source named it.
        QTest::keyClick(pTree, Qt::Key_Down);
        CZxObjectInfo* pKey = RenameElementInHand(CPmxStepConfigTreeElement::TYPE_FOREIGN_KEY, kNewKeyName);
        ASSERT_NE(pKey, nullptr);
        EXPECT_EQ(pKey->GetName().CompareNoCase(CString::FromUtf8(kNewKeyName)), 0) << pKey->GetName().ToUtf8();
        EXPECT_EQ(m_boxes, std::vector<std::string>{kViewLeftOut});
    }
    // From the top of the tree down to the renamed field (its table and fields open since a field
    // was left out); its dialog takes the new name, then the new length, each with Enter.
    void RenameFieldInCustomization()
    {
        CPmxStepConfig& step = *FindStep<CPmxStepConfig>();
        auto* pTree = Control<QTreeView>(step, CPmxStepConfig::IDC_TREE);
        ASSERT_NE(pTree, nullptr);
        pTree->setFocus();
        QTest::keyClick(pTree, Qt::Key_Home);
        for (const QString& strItem : {QString::fromLatin1(kRenamedFieldTable),
                                       CPmxQtText::ToQt(OrvaneMessages::LoadString(OrvaneMessages::IDS_TREE_FIELDS))})
        {
            ASSERT_TRUE(WalkDownTo(*pTree, [&](const QString& strText) { return strText == strItem; }))
                << strItem.toStdString();
            OpenCurrent(*pTree);
        }
        // A field shows its type after its name.
        const QString strField = QString::fromLatin1(kRenamedField);
        ASSERT_TRUE(WalkDownTo(*pTree, [&](const QString& strText) { return strText.startsWith(strField + u' '); }));
        CPmxStepConfigTreeElement* pElement = step.GetElement();
        ASSERT_NE(pElement, nullptr);
        ASSERT_EQ(pElement->GetType(), CPmxStepConfigTreeElement::TYPE_FIELD);
        ASSERT_NE(step.GetShownDialog(), nullptr);
        ASSERT_EQ(step.GetShownDialog()->GetTemplateID(), CPmxConfigDialogField::IDD);
        const CPmxDialog& dialog = *step.GetShownDialog();
        CZxObjectInfo* pField = pElement->GetObject();
        QLineEdit* pName = EditOf(Control<QWidget>(dialog, CPmxConfigDialogField::IDC_NAME));
        Type(pName, kNewFieldName);
        QTest::keyClick(pName, Qt::Key_Return);
        EXPECT_EQ(pField->GetName().ToUtf8(), kNewFieldName);
        auto* pLength = Control<QLineEdit>(dialog, CPmxConfigDialogField::IDC_LENGTH);
        ASSERT_NE(pLength, nullptr);
        ASSERT_TRUE(pLength->isEnabled());
        Type(pLength, std::to_string(kNewFieldLength));
        QTest::keyClick(pLength, Qt::Key_Return);
        EXPECT_EQ(pField->GetLengthMapped(), kNewFieldLength);
        // The tree shows the new name.
        EXPECT_TRUE(pTree->currentIndex().data().toString().startsWith(QString::fromLatin1(kNewFieldName) + u' '))
            << pTree->currentIndex().data().toString().toStdString();
        EXPECT_EQ(m_boxes, std::vector<std::string>{kViewLeftOut});
    }
    // The name typed into the shown dialog of the element in hand, of the type, and Enter; the
    // element's object, or null when the step has another in hand.
    CZxObjectInfo* RenameElementInHand(int nType, const char* pszName)
    {
        CPmxStepConfig& step = *FindStep<CPmxStepConfig>();
        CPmxStepConfigTreeElement* pElement = step.GetElement();
        if (pElement == nullptr || pElement->GetType() != nType || step.GetShownDialog() == nullptr)
            return nullptr;
        const UINT nNameId = nType == CPmxStepConfigTreeElement::TYPE_INDEX ? 1901 : 2001;
        QLineEdit* pName = EditOf(Control<QWidget>(*step.GetShownDialog(), nNameId));
        Type(pName, pszName);
        QTest::keyClick(pName, Qt::Key_Return);
        return pElement->GetObject();
    }
    // The further answers, the index names then the foreign keys' names the engine made: a script
    // names each after its table and its own name, so the new names are there and the index's old
    // one is not.
    static void ExpectRenamed(const CSampleReadBack::CRows& indexes, const CSampleReadBack::CRows& keys)
    {
        const std::string strTable = std::string(kKeyedTable) + "_";
        const auto has = [](const CSampleReadBack::CRows& rows, const std::string& strName) {
            return std::find(rows.begin(), rows.end(), std::vector<std::string>{strName}) != rows.end();
        };
        EXPECT_TRUE(has(indexes, strTable + kNewIndexName)) << testing::PrintToString(indexes);
        EXPECT_FALSE(has(indexes, strTable + kRenamedIndex)) << testing::PrintToString(indexes);
        EXPECT_EQ(keys, CSampleReadBack::CRows{{strTable + kNewKeyName}});
    }
    static void OpenCurrent(QTreeView& tree)
    {
        if (!tree.isExpanded(tree.currentIndex()))
            QTest::keyClick(&tree, Qt::Key_Right);
    }
    // Down, item by item, until the item in hand is the one wanted; false at the tree's end.
    static bool WalkDownTo(QTreeView& tree, const std::function<bool(const QString&)>& fnWanted)
    {
        while (!fnWanted(tree.currentIndex().data().toString()))
        {
            const QModelIndex before = tree.currentIndex();
            QTest::keyClick(&tree, Qt::Key_Down);
            if (tree.currentIndex() == before)
                return false;
        }
        return true;
    }

    template <class TStep>
    TStep* FindStep() const
    {
        CPmxWizard& wizard = m_pDialog->GetWizard();
        for (int i = 0; i < wizard.GetStepCount(); ++i)
            if (auto* pStep = dynamic_cast<TStep*>(wizard.GetStep(i)))
                return pStep;
        return nullptr;
    }
    template <class TStep>
    bool IsCurrent() const
    {
        const CPmxWizard& wizard = m_pDialog->GetWizard();
        return dynamic_cast<TStep*>(wizard.GetStep(wizard.GetCurrentIndex())) != nullptr;
    }
    // The widget of the id on the form made for the dialog.
    template <class T>
    T* Control(const CPmxDialog& dialog, UINT nId) const
    {
        CPmxDialogView* pForm = FindForm(dialog);
        return pForm != nullptr ? qobject_cast<T*>(pForm->FindControl(nId)) : nullptr;
    }
    CPmxDialogView* FindForm(const CPmxDialog& dialog) const
    {
        if (&dialog == &m_pDialog->GetWizard())
            return m_pWizardView;
        // A page's form lies in its step's form.
        for (int i = 0; i < m_pDialog->GetWizard().GetStepCount(); ++i)
        {
            CPmxDialogView* pStepForm = m_pWizardView->FindChildView(*m_pDialog->GetWizard().GetStep(i));
            if (pStepForm == nullptr)
                continue;
            if (&pStepForm->GetLogic() == &dialog)
                return pStepForm;
            if (CPmxDialogView* pPageForm = pStepForm->FindChildView(dialog))
                return pPageForm;
        }
        return nullptr;
    }
    QPushButton* WizardButton(UINT nId) const
    {
        return Control<QPushButton>(m_pDialog->GetWizard(), nId);
    }
    // Next: the step's checks, reads and dialogs run within the click.
    void PressNext()
    {
        const int nBefore = m_pDialog->GetWizard().GetCurrentIndex();
        QTest::mouseClick(WizardButton(CPmxWizard::IDC_NEXT), Qt::LeftButton);
        EXPECT_NE(m_pDialog->GetWizard().GetCurrentIndex(), nBefore)
            << "Next stayed on step " << nBefore << "; boxes: " << testing::PrintToString(m_boxes);
    }
    // Chooses the entry with the keyboard, as the user does.
    static void Choose(QComboBox* pCombo, const QString& strEntry)
    {
        ASSERT_NE(pCombo, nullptr);
        const int nIndex = pCombo->findText(strEntry);
        ASSERT_GE(nIndex, 0) << strEntry.toStdString();
        pCombo->setFocus();
        while (pCombo->currentIndex() < nIndex)
            QTest::keyClick(pCombo, Qt::Key_Down);
        while (pCombo->currentIndex() > nIndex)
            QTest::keyClick(pCombo, Qt::Key_Up);
    }
    static void Type(QLineEdit* pEdit, const std::string& strText)
    {
        ASSERT_NE(pEdit, nullptr);
        pEdit->setFocus();
        pEdit->selectAll();
        QTest::keyClicks(pEdit, QString::fromStdString(strText));
        EXPECT_EQ(pEdit->text().toStdString(), strText);
    }
    static QLineEdit* EditOf(QWidget* pWidget)
    {
        if (auto* pCombo = qobject_cast<QComboBox*>(pWidget))
            return pCombo->lineEdit();
        return qobject_cast<QLineEdit*>(pWidget);
    }
    // A step's page of the kind.
    template <class TStep>
    CPmxConnection* PageOf(int nKind) const
    {
        TStep* pStep = FindStep<TStep>();
        for (int i = 0; pStep != nullptr && i < pStep->GetPageCount(); ++i)
            if (pStep->GetPage(i)->GetDBType() == nKind)
                return pStep->GetPage(i);
        return nullptr;
    }

    // Commit (Next on the Execution step), then the wait until the window shows the run's end:
    // the navigation and Save are back. The run succeeds and its log shows the end.
    void Commit()
    {
        CPmxStepExecution& execution = *FindStep<CPmxStepExecution>();
        QPushButton* pCommit = WizardButton(CPmxWizard::IDC_NEXT);
        EXPECT_EQ(CPmxQtText::FromQt(pCommit->text()), OrvaneMessages::LoadString(OrvaneMessages::IDS_WIZARD_COMMIT));
        QTest::mouseClick(pCommit, Qt::LeftButton);
        auto* pSave = Control<QPushButton>(execution, CPmxStepExecution::IDC_SAVE);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !m_pApp->GetRunner().IsRunning() && pSave->isEnabled() &&
                       WizardButton(CPmxWizard::IDC_BACK)->isEnabled();
            },
            kRunCapMs));
        EXPECT_EQ(m_pApp->GetRunner().GetResult(), 0);
        // The log ends with the run's last two lines.
        const QString strLog = Control<QPlainTextEdit>(execution, CPmxStepExecution::IDC_LOG)->toPlainText();
        const QStringList lines = strLog.trimmed().split(u'\n');
        ASSERT_GE(lines.size(), 2) << strLog.toStdString();
        EXPECT_EQ(lines[lines.size() - 2].toStdString(), "Process completed successfully.") << strLog.toStdString();
        EXPECT_TRUE(lines.back().startsWith(QStringLiteral("Total time elapsed - "))) << strLog.toStdString();
    }

    // The whole road in the window: a new session from the Sessions step, the sample read through
    // the SQL Server page with one table left out, the script destination, in the Customization
    // step one field left out, the integers re-typed, a table, an index, a key and a field renamed
    // (the field also lengthened), one table's rows filtered in the editor, the session saved
    // under its name and committed; returns the script's bytes once the run's end is shown.
    std::string ConvertInTheWindow(const CScriptRoad& road, int nScriptKind)
    {
        const std::string strScript = m_folder.Path(road.pszFile).string();
        std::string strBytes;
        RunWindow([&] {
            // A new user's first step: the driver, in the Settings dialog the wizard's button opens.
            QTest::mouseClick(WizardButton(CPmxWizard::IDC_SETTINGS), Qt::LeftButton);
            ASSERT_EQ(m_nSettingsDialogs, 1);
            EXPECT_EQ(m_pApp->GetSettings().GetOdbcDriverMSSQL(), u"SQLite3");
            EXPECT_EQ(CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver(), u"SQLite3");
            EXPECT_TRUE(m_boxes.empty()) << testing::PrintToString(m_boxes);
            // Welcome, then the Source step: there is no saved session yet.
            PressNext();
            ASSERT_TRUE(IsCurrent<CPmxStepSource>());

            CPmxStepSource& source = *FindStep<CPmxStepSource>();
            Choose(Control<QComboBox>(source, CPmxStepSource::IDC_KIND), QStringLiteral("Microsoft SQL Server"));
            CPmxConnection* pSourcePage = PageOf<CPmxStepSource>(DB_MSSQL);
            ASSERT_NE(pSourcePage, nullptr);
            ASSERT_EQ(source.GetShownPage(), pSourcePage);
            Type(EditOf(Control<QWidget>(*pSourcePage, CPmxConnectionMSSQL::IDC_DATABASE)), ORVANE_SAMPLE_DB_FILE);
            Type(EditOf(Control<QWidget>(*pSourcePage, CPmxConnectionMSSQL::IDC_SCHEMA)), kSourceSchema);
            PressNext();
            ASSERT_TRUE(IsCurrent<CPmxStepDestination>()) << testing::PrintToString(m_boxes);
            EXPECT_EQ(m_nSelectionDialogs, 1);
            EXPECT_EQ(m_listedTables, CSampleReadBack::SampleTables());
            EXPECT_EQ(m_strCheckedCount, "3");

            CPmxStepDestination& destination = *FindStep<CPmxStepDestination>();
            Choose(Control<QComboBox>(destination, CPmxStepDestination::IDC_KIND), QString::fromUtf8(road.pszKindEntry));
            CPmxConnection* pScriptPage = PageOf<CPmxStepDestination>(nScriptKind);
            ASSERT_NE(pScriptPage, nullptr);
            ASSERT_EQ(destination.GetShownPage(), pScriptPage);
            Type(EditOf(Control<QWidget>(*pScriptPage, road.nOutputFileId)), strScript);
            Type(EditOf(Control<QWidget>(*pScriptPage, road.nDatabaseId)), "SHOP");
            PressNext();
            ASSERT_TRUE(IsCurrent<CPmxStepConfig>()) << testing::PrintToString(m_boxes);
            LeaveOutInCustomization();
            RetypeInDatabaseDialog(road.pszIntegerType, road.pszRetypedTo);
            RenameInTableDialog();
            RenameInCustomization();
            RenameFieldInCustomization();
            FilterInTableDialog();
            PressNext();
            ASSERT_TRUE(IsCurrent<CPmxStepExecution>()) << testing::PrintToString(m_boxes);

            CPmxStepExecution& execution = *FindStep<CPmxStepExecution>();
            Type(EditOf(Control<QWidget>(execution, CPmxStepExecution::IDC_SESSION_NAME)), road.pszSession);
            QTest::mouseClick(Control<QPushButton>(execution, CPmxStepExecution::IDC_SAVE), Qt::LeftButton);
            // The view left out was told when the Source step read the sample.
            EXPECT_EQ(m_boxes, (std::vector<std::string>{
                                   kViewLeftOut, "The session \"" + std::string(road.pszSession) + "\" has been saved."}));
            Commit();
            ASSERT_TRUE(std::filesystem::exists(strScript));
            strBytes = m_folder.ReadBytes(road.pszFile);
        });
        return strBytes;
    }

    // The console on the saved session writes the window's script again, byte for byte.
    void ExpectConsoleWritesTheSame(const CScriptRoad& road, const std::string& strWindowScript)
    {
        std::filesystem::remove(m_folder.Path(road.pszFile));
        std::string strOutput;
        EXPECT_EQ(Run("'" ORVANE_PROGRAM_DIR "Orvane_Cons' '/Session:" + std::string(road.pszSession) + "'", strOutput), 0)
            << strOutput;
        // The session reads the source without the table the view needs: the view left out is
        // told on the console, and the run's last line counts it.
        EXPECT_NE(strOutput.find("\nWarning: " + std::string(kViewLeftOut)), std::string::npos) << strOutput;
        EXPECT_NE(strOutput.find("\nProcess completed with 1 warning; see the log.\n"), std::string::npos) << strOutput;
        EXPECT_EQ(strOutput.find("Process completed successfully."), std::string::npos) << strOutput;
        ASSERT_TRUE(std::filesystem::exists(m_folder.Path(road.pszFile))) << strOutput;
        EXPECT_TRUE(m_folder.ReadBytes(road.pszFile) == strWindowScript) << "the console's script differs";
    }

    // A new window: the Sessions step lists the saved session, and Load-and-run goes straight to
    // the Execution step, the session's own table and field selection taken without asking; its
    // commit writes the window's script again.
    void ExpectLoadAndRunReachesExecution(const CScriptRoad& road, const std::string& strWindowScript)
    {
        std::filesystem::remove(m_folder.Path(road.pszFile));
        m_nSelectionDialogs = 0;
        m_boxes.clear();
        RunWindow([&] {
            PressNext();
            ASSERT_TRUE(IsCurrent<CPmxStepSessions>());
            auto* pSessions = Control<QComboBox>(*FindStep<CPmxStepSessions>(), CPmxStepSessions::IDC_SESSIONS);
            Choose(pSessions, QString::fromUtf8(road.pszSession));
            EXPECT_EQ(FindStep<CPmxStepSessions>()->GetChosenName(), CString(road.pszSession));
            QTest::mouseClick(Control<QPushButton>(*FindStep<CPmxStepSessions>(), CPmxStepSessions::IDC_LOAD_AND_RUN),
                              Qt::LeftButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return IsCurrent<CPmxStepExecution>(); }, kRunCapMs))
                << testing::PrintToString(m_boxes);
            auto* pName = Control<QComboBox>(*FindStep<CPmxStepExecution>(), CPmxStepExecution::IDC_SESSION_NAME);
            EXPECT_EQ(pName->currentText().toStdString(), road.pszSession);
            Commit();
        });
        EXPECT_EQ(m_nSelectionDialogs, 0);
        EXPECT_EQ(m_boxes, std::vector<std::string>{kViewLeftOut});
        ASSERT_TRUE(std::filesystem::exists(m_folder.Path(road.pszFile)));
        EXPECT_TRUE(m_folder.ReadBytes(road.pszFile) == strWindowScript) << "the loaded session's script differs";
    }

    // The tables the window's run made: the sample's without the one left out, one renamed.
    static std::vector<std::string> ChosenTables()
    {
        std::vector<std::string> tables;
        for (const std::string& strTable : CSampleReadBack::SampleTables())
            if (strTable != kLeftOutTable)
                tables.push_back(strTable == kRenamedTable ? kNewTableName : strTable);
        std::sort(tables.begin(), tables.end());
        return tables;
    }
    // The columns the sample declares as an integer, named as the target names their tables:
    // after the re-typing, exactly these are of the new type.
    static std::set<std::string> IntegerColumns()
    {
        std::set<std::string> columns;
        for (const std::string& strTable : CSampleReadBack::SampleTables())
        {
            if (strTable == kLeftOutTable)
                continue;
            const std::string strTarget = strTable == kRenamedTable ? kNewTableName : strTable;
            for (const auto& row : CSampleReadBack::SampleRows("SELECT name, upper(type) FROM pragma_table_info('" +
                                                               strTable + "')"))
                if (row[1] == "INTEGER" || row[1] == "INT")
                    columns.insert(strTarget + "." + row[0]);
        }
        return columns;
    }
    // The catalog's columns of one type (its first word, as the engines print a type with its
    // nullability), as "table.column".
    static std::set<std::string> ColumnsOfType(const CSampleReadBack::CRows& catalog, const std::string& strType)
    {
        std::set<std::string> columns;
        for (const auto& row : catalog)
            if (row.at(2).substr(0, row.at(2).find(' ')) == strType)
                columns.insert(row.at(0) + "." + row.at(1));
        return columns;
    }

    void RunRoad(const CScriptRoad& road, int nScriptKind)
    {
        const std::string strScript = ConvertInTheWindow(road, nScriptKind);
        ASSERT_FALSE(HasFailure());
        // A session made on this system ends its statements with the line end the lines inside
        // them have.
        EXPECT_EQ(strScript.find('\r'), std::string::npos) << "a carriage return in the new session's script";
        const std::vector<std::string> tables = ChosenTables();
        ASSERT_EQ(tables.size(), 3u);
        // Every row of the tables kept whole; the renamed table is made, without rows.
        std::vector<std::string> counted;
        for (const std::string& strTable : tables)
            if (strTable != kNewTableName)
                counted.push_back(strTable);
        const CSampleReadBack::CLoaded loaded = road.fnLoad(
            strScript, counted,
            {road.strCountQuery, road.strColumnTypesQuery, road.strIndexNamesQuery, road.strKeyNamesQuery,
             road.strRenamedFieldLengthQuery, road.strFilteredKeysQuery});
        ASSERT_EQ(loaded.strErrors, "") << strScript;
        EXPECT_EQ(loaded.tables, tables);
        // The renamed field's values under its new name, and its old name gone from the catalog.
        CSampleReadBack::ExpectSampleRows(loaded, counted, LeftOutColumns(), RenamedColumns(),
                                          {{kFilteredTable, kFilterCondition}});
        ASSERT_EQ(loaded.further.size(), 6u);
        // The filtered table holds exactly the rows the sample's own query keeps.
        EXPECT_EQ(loaded.further[5], CSampleReadBack::SampleRows(std::string("SELECT order_id FROM ") + kFilteredTable +
                                                                 " WHERE " + kFilterCondition + " ORDER BY 1"));
        EXPECT_EQ(loaded.further[4], (CSampleReadBack::CRows{{kNewFieldName, road.pszRenamedFieldLength}}));
        EXPECT_EQ(loaded.further[0], (CSampleReadBack::CRows{{"0"}}));
        ExpectRenamed(loaded.further[2], loaded.further[3]);
        const std::set<std::string> integers = IntegerColumns();
        ASSERT_GE(integers.size(), 5u);
        EXPECT_EQ(ColumnsOfType(loaded.further[1], road.pszRetypedTo), integers);
        EXPECT_EQ(ColumnsOfType(loaded.further[1], road.pszCatalogIntegerType), std::set<std::string>{});

        ExpectConsoleWritesTheSame(road, strScript);
        ExpectLoadAndRunReachesExecution(road, strScript);
    }

    CTempFolder m_folder;
    // The working folder of settings that name none, and so the sessions and the logs.
    CEnvGuard m_data{"XDG_DATA_HOME", m_folder.Path("data").string()};
    CPelmixApp* m_pApp = nullptr;
    CPelmixDlg* m_pDialog = nullptr;
    QPointer<CPelmixDlgView> m_pWindow;
    CPmxDialogView* m_pWizardView = nullptr;
    // What the watcher saw.
    QPointer<QWidget> m_pLastTaken;
    bool m_bTaking = false;
    int m_nSelectionDialogs = 0;
    int m_nSettingsDialogs = 0;
    int m_nFilterDialogs = 0;
    std::vector<std::string> m_listedTables;
    std::string m_strCheckedCount;
    std::vector<std::string> m_boxes;

private:
    bool m_bHadConfig = false;
    std::string m_strSavedConfig;
    CString m_strSavedDriver;
};

TEST_F(COrvaneWindowRunTest, ASessionMadeInTheWindowWritesADb2ScriptThatDerbyLoads)
{
    CDerbyRunner derby;
    ORVANE_REQUIRE_TOOL(derby.GetMissing());
    const CScriptRoad road{
        "Window to DB2 script", "IBM DB2 script", CPmxConnectionDB2Dump::IDC_OUTPUT_FILE,
        // The conversion gives the sample's integers DB2's BIGINT: the road makes them INTEGER.
        CPmxConnectionDB2Dump::IDC_DATABASE, "window_db2.sql", "BIGINT", "INTEGER", "BIGINT",
        [&derby](const std::string& strScript, const std::vector<std::string>& counted,
                 const std::vector<std::string>& further) {
            return CSampleReadBack::LoadDb2Script(derby, strScript, "SHOP", counted, LeftOutColumns(), further,
                                                  RenamedColumns());
        },
        "SELECT t.TABLENAME, c.COLUMNNAME, c.COLUMNDATATYPE FROM SYS.SYSCOLUMNS c JOIN SYS.SYSTABLES t ON "
        "c.REFERENCEID = t.TABLEID JOIN SYS.SYSSCHEMAS s ON t.SCHEMAID = s.SCHEMAID WHERE s.SCHEMANAME = 'SHOP' AND "
        "t.TABLETYPE = 'T' ORDER BY 1, 2",
        std::string("SELECT COUNT(*) FROM \"SHOP\".\"") + kNewTableName + "\"",
        "SELECT c.CONGLOMERATENAME FROM SYS.SYSCONGLOMERATES c JOIN SYS.SYSSCHEMAS s ON c.SCHEMAID = s.SCHEMAID WHERE "
        "s.SCHEMANAME = 'SHOP' AND c.ISINDEX",
        "SELECT c.CONSTRAINTNAME FROM SYS.SYSCONSTRAINTS c JOIN SYS.SYSSCHEMAS s ON c.SCHEMAID = s.SCHEMAID WHERE "
        "s.SCHEMANAME = 'SHOP' AND c.TYPE = 'F'",
        std::string("SELECT c.COLUMNNAME, c.COLUMNDATATYPE FROM SYS.SYSCOLUMNS c JOIN SYS.SYSTABLES t ON c.REFERENCEID = t.TABLEID "
                    "JOIN SYS.SYSSCHEMAS s ON t.SCHEMAID = s.SCHEMAID WHERE s.SCHEMANAME = 'SHOP' AND t.TABLENAME = '") +
            kRenamedFieldTable + "' AND c.COLUMNNAME = '" + kNewFieldName + "'",
        "VARCHAR(80)",
        std::string("SELECT \"order_id\" FROM \"SHOP\".\"") + kFilteredTable + "\" ORDER BY 1"};
    RunRoad(road, DB_DB2_DUMP);
}

TEST_F(COrvaneWindowRunTest, ASessionMadeInTheWindowWritesASqlServerScriptThatH2Loads)
{
    CH2Runner h2;
    ORVANE_REQUIRE_TOOL(h2.GetMissing());
    const CScriptRoad road{
        "Window to SQL Server script", "Microsoft SQL Server script", CPmxConnectionMSSQLDump::IDC_OUTPUT_FILE,
        CPmxConnectionMSSQLDump::IDC_DATABASE, "window_mssql.sql", "INT", "BIGINT", "INTEGER",
        [&h2](const std::string& strScript, const std::vector<std::string>& counted,
              const std::vector<std::string>& further) {
            return CSampleReadBack::LoadSqlServerScript(h2, strScript, counted, LeftOutColumns(), further,
                                                        RenamedColumns());
        },
        "SELECT TABLE_NAME, COLUMN_NAME, DATA_TYPE FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA <> "
        "'INFORMATION_SCHEMA' ORDER BY 1, 2",
        std::string("SELECT COUNT(*) FROM [") + kNewTableName + "]", "SELECT INDEX_NAME FROM INFORMATION_SCHEMA.INDEXES",
        "SELECT CONSTRAINT_NAME FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS WHERE CONSTRAINT_TYPE = 'FOREIGN KEY'",
        std::string("SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = '") +
            kRenamedFieldTable + "' AND COLUMN_NAME = '" + kNewFieldName + "'",
        "80", std::string("SELECT [order_id] FROM [") + kFilteredTable + "] ORDER BY 1"};
    RunRoad(road, DB_MSSQL_DUMP);
}
} // namespace
