/*
 * Runs the customization tree, its Qt item model and a real tree view together on a generated
 * database. The tree holds an element for every part of the structure, while the model holds rows
 * only under nodes that have been opened, and the tests watch that difference through row counts.
 * Clicks and keys go to the view, pass through the model to the tree's check rules, and are
 * checked both in the model's states and in the field objects. Each test calls Open first, since
 * model and view do not exist before it.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <memory>

#include "gui/config/CPmxStepConfigTree.h"
#include "controls/CPmxStepConfigTreeModel.h"
#include "gui/CScriptedMessageBox.h"
#include "CTestDatabaseConnectionInfo.h"
#include "CTestDatabaseInfo.h"
#include "CTestFieldInfo.h"
#include "CTestTableBuilder.h"
#include "CTestTableInfo.h"
#include "CViewTestApp.h"

namespace
{
using Element = CPmxStepConfigTreeElement;

// The customization tree in a tree view: a target whose tables each hold the given number of
// fields, an index on the first field and a foreign key.
class CPmxStepConfigTreeModelTest : public ::testing::Test
{
protected:
    CPmxStepConfigTreeModelTest() { CViewTestApp::Ensure(); }

    // Needs at least one field for each table, because the index and the foreign key both use f0.
    // A failed wait at the end leaves only this helper and not the test that called it.
    void Open(int nTables, int nFields)
    {
        m_connection.SetDatabaseName(u"sales");
        for (int t = 0; t < nTables; ++t)
        {
            CString strTable;
            strTable.Format(u"t%d", t);
            auto* pTable = new CTestTableInfo;
            pTable->SetName(strTable);
            pTable->SetSrcName(strTable);
            m_database.AddTable(pTable);
            for (int f = 0; f < nFields; ++f)
            {
                CString strField;
                strField.Format(u"f%d", f);
                CTestTableBuilder::AddField(*pTable, strField.GetString())->SetSQLTypeString(u"INTEGER");
            }
            CTestTableBuilder::AddIndex(*pTable, u"ix_first", {u"f0"});
            // The key points back to its own table, so a single table is enough to have one.
            CTestTableBuilder::AddForeignKey(*pTable, u"fk_self", *pTable, {u"f0"});
        }
        // A click on a check box ends in the tree's ClickCheck, so the tree's rules decide what
        // changes and not the model.
        m_pModel = std::make_unique<CPmxStepConfigTreeModel>(
            m_tree, [this](Element& element) { m_tree.ClickCheck(element, nullptr); }, nullptr);
        m_tree.SetSrcKind(DB_DB2);
        m_tree.Load(&m_database, &m_connection);
        m_pView = std::make_unique<QTreeView>();
        m_pView->setHeaderHidden(true);
        // Lets the view measure one row for all, which matters with thousands of tables.
        m_pView->setUniformRowHeights(true);
        m_pView->setModel(m_pModel.get());
        m_pView->resize(400, 600);
        m_pView->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pView.get()));
        // The tree names the nodes it has opened, and the view is expanded to match.
        for (const QModelIndex& index : m_pModel->OpenedIndexes())
            Expand(index);
    }

    // Opens the item as the user does; the view lays its items out before it asks for more.
    void Expand(const QModelIndex& index)
    {
        m_pView->expand(index);
        // Lets the view's delayed layout run, so that the opened node's rows are there when this
        // returns.
        QCoreApplication::processEvents();
    }

    QModelIndex Database() const { return m_pModel->index(0, 0); }
    QModelIndex Tables() const { return m_pModel->index(0, 0, Database()); }
    QModelIndex Table(int nRow) const { return m_pModel->index(nRow, 0, Tables()); }
    // The table's fields (0), indexes (1) or foreign-keys (2) group, opened in the view.
    QModelIndex Group(int nTable, int nGroup)
    {
        // The groups have no rows until their table is opened, and an index asked for earlier
        // would be invalid.
        Expand(Table(nTable));
        const QModelIndex group = m_pModel->index(nGroup, 0, Table(nTable));
        Expand(group);
        return group;
    }
    Qt::CheckState State(const QModelIndex& index) const
    {
        return m_pModel->data(index, Qt::CheckStateRole).value<Qt::CheckState>();
    }

    // The middle of the item's check box, where the style draws it.
    QPoint CheckBoxOf(const QModelIndex& index) const
    {
        // A click aimed at a point outside the viewport would not reach the item.
        m_pView->scrollTo(index);
        QStyleOptionViewItem option;
        option.initFrom(m_pView->viewport());
        option.rect = m_pView->visualRect(index);
        // The style places check box, icon and text together, so the option has to name all the
        // parts the item draws for the box to come out in the right spot.
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay |
                          QStyleOptionViewItem::HasDecoration;
        // A view whose icon size was not set reports an invalid one, and 16 by 16 is used instead.
        option.decorationSize = m_pView->iconSize().isValid() ? m_pView->iconSize() : QSize(16, 16);
        return m_pView->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, m_pView.get()).center();
    }

    // Every row the model holds now, counted through rowCount alone.
    int CountRows(const QModelIndex& parent = QModelIndex()) const
    {
        // A closed node reports no rows and adds just itself, so the sum shows how much the model
        // has really taken in. Nothing is opened by counting.
        int nRows = 0;
        for (int i = 0; i < m_pModel->rowCount(parent); ++i)
            nRows += 1 + CountRows(m_pModel->index(i, 0, parent));
        return nRows;
    }

    CScriptedMessageBox m_boxes;
    CTestDatabaseConnectionInfo m_connection;
    CTestDatabaseInfo m_database;
    // Destruction runs upwards from the last member: the view goes before its model, and the model
    // before the tree and the database it shows.
    CPmxStepConfigTree m_tree;
    std::unique_ptr<CPmxStepConfigTreeModel> m_pModel;
    std::unique_ptr<QTreeView> m_pView;
};

TEST_F(CPmxStepConfigTreeModelTest, ShowsNamesImagesAndChecksOfTheOpenedNodes)
{
    Open(2, 2);
    EXPECT_EQ(Database().data().toString(), QStringLiteral("sales"));
    EXPECT_EQ(Tables().data().toString(), QStringLiteral("Tables"));
    EXPECT_EQ(m_pModel->OpenedIndexes(), (QModelIndexList{Database(), Tables()}));
    EXPECT_TRUE(m_pView->isExpanded(Tables()));
    EXPECT_EQ(m_pModel->rowCount(Tables()), 2);
    EXPECT_EQ(Table(1).data().toString(), QStringLiteral("t1"));
    // A table not opened yet has children to open, but none in the model.
    EXPECT_TRUE(m_pModel->hasChildren(Table(0)));
    // The view can offer to open the table because hasChildren answers apart from the row count.
    EXPECT_EQ(m_pModel->rowCount(Table(0)), 0);

    const QModelIndex fields = Group(0, 0);
    EXPECT_EQ(m_pModel->rowCount(Table(0)), 3);
    EXPECT_EQ(fields.data().toString(), QStringLiteral("Fields"));
    EXPECT_EQ(m_pModel->index(1, 0, fields).data().toString(), QStringLiteral("f1 (INTEGER)"));
    EXPECT_EQ(State(m_pModel->index(1, 0, fields)), Qt::Checked);

    // Each image is one of our pictures, and they differ by type and severity.
    const QIcon field = m_pModel->data(m_pModel->index(1, 0, fields), Qt::DecorationRole).value<QIcon>();
    ASSERT_FALSE(field.isNull());
    EXPECT_FALSE(field.pixmap(16, 16).isNull());
    // Each image is compared only with those before it, which covers every pair once.
    for (int nImage = 0; nImage < Element::IMAGE_COUNT; ++nImage)
    {
        const QImage image = CPmxStepConfigTreeModel::ImageIcon(nImage).pixmap(16, 16).toImage();
        ASSERT_FALSE(image.isNull()) << nImage;
        for (int nOther = 0; nOther < nImage; ++nOther)
            EXPECT_NE(image, CPmxStepConfigTreeModel::ImageIcon(nOther).pixmap(16, 16).toImage())
                << nImage << " " << nOther;
    }
}

TEST_F(CPmxStepConfigTreeModelTest, TheMouseOnACheckBoxRunsTheClickRulesAndRedrawsTheLevelsAbove)
{
    Open(2, 3);
    const QModelIndex fields = Group(0, 0);
    const QModelIndex field = m_pModel->index(1, 0, fields);
    // An item view takes its mouse events on the viewport, and the point is in the viewport's
    // coordinates.
    QTest::mouseClick(m_pView->viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxOf(field));
    EXPECT_EQ(State(field), Qt::Unchecked);
    // The first table in the list is the one in row 0, so this is the object behind the clicked
    // item.
    EXPECT_FALSE(m_database.GetTableInfos().GetHead()->GetFieldInfoByName(u"f1")->GetSelected());
    // One of three fields is off, which makes the group partly checked, and the levels above it
    // likewise.
    EXPECT_EQ(State(fields), Qt::PartiallyChecked);
    EXPECT_EQ(State(Table(0)), Qt::PartiallyChecked);
    EXPECT_EQ(State(Database()), Qt::PartiallyChecked);

    // A click on the name only selects the item.
    QTest::mouseClick(m_pView->viewport(), Qt::LeftButton, Qt::NoModifier, m_pView->visualRect(field).center());
    EXPECT_EQ(State(field), Qt::Unchecked);
    EXPECT_EQ(m_pView->currentIndex(), field);

    // The table's box: partly checked, so it unchecks the table with every part.
    QTest::mouseClick(m_pView->viewport(), Qt::LeftButton, Qt::NoModifier, CheckBoxOf(Table(0)));
    EXPECT_EQ(State(Table(0)), Qt::Unchecked);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(State(m_pModel->index(i, 0, fields)), Qt::Unchecked) << i;
    // The index goes with its table although its own box was not clicked.
    EXPECT_EQ(State(Group(0, 1)), Qt::Unchecked);
    EXPECT_EQ(m_boxes.GetCount(), 0u);
}

TEST_F(CPmxStepConfigTreeModelTest, SpaceTogglesTheCurrentItemAndARefusedCheckSaysWhy)
{
    Open(1, 2);
    CZxFieldInfo* pField = m_database.GetTableInfos().GetHead()->GetFieldInfoByName(u"f1");
    const QModelIndex fields = Group(0, 0);
    m_pView->setFocus();
    const QModelIndex field = m_pModel->index(1, 0, fields);
    m_pView->setCurrentIndex(field);
    QTest::keyClick(m_pView.get(), Qt::Key_Space);
    EXPECT_EQ(State(field), Qt::Unchecked);
    EXPECT_FALSE(pField->GetSelected());

    QTest::keyClick(m_pView.get(), Qt::Key_Space);
    EXPECT_EQ(State(field), Qt::Checked);
    EXPECT_TRUE(pField->GetSelected());

    // The destination cannot index it: unchecked, it stays so.
    QTest::keyClick(m_pView.get(), Qt::Key_Space);
    // Set while the field is unchecked, because the refusal concerns checking it and not leaving
    // it checked.
    pField->SetIndexOff(TRUE);
    QTest::keyClick(m_pView.get(), Qt::Key_Space);
    EXPECT_EQ(State(field), Qt::Unchecked);
    EXPECT_FALSE(pField->GetSelected());
    // The count covers the whole test: the three toggles before the refused one showed nothing.
    ASSERT_EQ(m_boxes.GetCount(), 1u);

    // Space on a group toggles its members.
    m_pView->setCurrentIndex(fields);
    // With f0 checked and f1 not, the group is partly checked, so Space unchecks it and does not
    // try f1 again.
    QTest::keyClick(m_pView.get(), Qt::Key_Space);
    EXPECT_EQ(State(fields), Qt::Unchecked);
    EXPECT_EQ(State(m_pModel->index(0, 0, fields)), Qt::Unchecked);
}

TEST_F(CPmxStepConfigTreeModelTest, AFieldOfATableNeverOpenedGetsItsRowsWhenTheTreeOpensItsAncestors)
{
    Open(3, 4);
    // Walks the tree's elements and not the model's rows: the database, its tables group, then t2.
    // The field below is f3 in that table's fields group. These elements exist although the table
    // was never opened.
    Element& table = *m_tree.GetFirstElement()->GetChild(0)->GetChild(2);
    Element& field = *table.GetChild(0)->GetChild(3);
    ASSERT_EQ(m_pModel->rowCount(Table(2)), 0);
    m_tree.InsertAncestors(field);
    // Opening the ancestors gives t2 its three groups and its fields group four fields. With the
    // database, the tables group and three tables that makes 12 rows in all.
    EXPECT_EQ(m_pModel->rowCount(Table(2)), 3);
    const QModelIndex index = m_pModel->IndexOf(field);
    EXPECT_EQ(index, m_pModel->index(3, 0, m_pModel->index(0, 0, Table(2))));
    m_pView->setCurrentIndex(index);
    EXPECT_EQ(m_pView->currentIndex().data().toString(), QStringLiteral("f3 (INTEGER)"));
    // The other tables stay closed.
    EXPECT_EQ(CountRows(), 2 + 3 + 3 + 4);
}

TEST_F(CPmxStepConfigTreeModelTest, ALargeStructureLoadsWithOnlyTheOpenedNodesChildrenInTheModel)
{
    // The tree gets 250000 fields here, of which the model has no row yet.
    Open(5000, 50);
    EXPECT_EQ(m_pModel->rowCount(Tables()), 5000);
    // The database, the tables group and the tables.
    EXPECT_EQ(CountRows(), 2 + 5000);

    Group(4321, 0);
    // Opening one table and its fields adds 3 groups and 50 fields, 5055 rows in all.
    EXPECT_EQ(CountRows(), 2 + 5000 + 3 + 50);
    EXPECT_EQ(m_pModel->index(49, 0, m_pModel->index(0, 0, Table(4321))).data().toString(),
              QStringLiteral("f49 (INTEGER)"));

    // Every element exists behind the view: a change deep in a closed table rolls up at once.
    m_database.GetTableInfos().GetTail()->GetFieldInfoByName(u"f7")->SetCorrect(5);
    m_tree.RefreshTree();
    // The mark has risen from the field to the root, and the refresh adds no rows on the way.
    EXPECT_EQ(m_tree.GetFirstElement()->GetCode(), Element::CODE_CHILD_ERROR);
    EXPECT_EQ(CountRows(), 2 + 5000 + 3 + 50);
}
} // namespace
