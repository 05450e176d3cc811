/*
 * Checks how the table dialog hands a table's row filter to the filter editor and what it keeps
 * when the editor ends. Each test prepares the table's filter, then calls Script, which installs a
 * callback playing the user and presses the filter button. The callback runs inside that button
 * press, so the results can be compared as soon as Script returns. The fakes share the fixture's
 * members: the host records preview tables and tree refreshes, and m_statementShown keeps the
 * editor's first statement.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "CTestTableBuilder.h"
#include "CZxFilterInfo.h"
#include "CZxFilterItemInfo.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "CZxMSSQLFilterInfo.h"
#include "CZxMSSQLFilterItemInfo.h"
#include "CZxTableInfo.h"
#include "gui/CFakeDialogView.h"
#include "gui/CScriptedMessageBox.h"
#include "gui/CTableOptionsFixture.h"
#include "gui/config/CPmxConfigDialogFilter.h"
#include "gui/config/CPmxConfigDialogTable.h"
#include "gui/config/IPmxPreviewRequests.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
// Preview requests that answer every statement with no rows.
class CTableFilterRequests : public IPmxPreviewRequests
{
public:
    CTableFilterRequests() { m_source.SetSchema(u"dbo"); }
    CZxDatabaseConnectionInfo* GetSource() const override { return const_cast<CZxMSSQLDatabaseConnectionInfo*>(&m_source); }
    BOOL Open(CPmxDialog&, const CZxFilterInfo&, const CString&, COpened&, CString&) override { return TRUE; }
    // The callback is dropped without being called, so no preview page arrives in these tests.
    void ReadPage(long, std::function<void(CZxCorePreviewPage)>) override {}

private:
    CZxMSSQLDatabaseConnectionInfo m_source;
};

// The step as the table dialog asks it for the editor's preview.
class CTableFilterHost : public CFakeTableOptionsHost
{
public:
    std::unique_ptr<IPmxPreviewRequests> MakePreviewRequests(const CString& strTable) override
    {
        m_tables.push_back(strTable);
        return std::make_unique<CTableFilterRequests>();
    }
    std::vector<CString> m_tables;
};

// The table dialog of one table whose editor the user drives through the scripted view.
class CPmxConfigDialogTableFilterTest : public testing::Test
{
protected:
    CPmxConfigDialogTableFilterTest()
    {
        ZxCoreInit(CString());
        m_dialog.AttachView(&m_view);
        m_dialog.SetHost(&m_host);
        m_dialog.SetOptionsHost(&m_host);
        // The two names differ in letter case, which lets the first test tell that the preview and
        // the statement use the source name "Orders", not "orders".
        m_pTable = &m_fixture.AddTable(u"orders");
        m_pTable->SetSrcName(u"Orders");
        m_dialog.LoadElement(&m_fixture.Element(*m_pTable), &m_fixture.m_source, &m_fixture.m_destination);
    }

    // The user in the editor: adds "id > 10" (or removes every condition), refreshes and ends
    // with the button.
    void Script(bool bRemoveAll, UINT nButton)
    {
        // Copies the arguments because the callback stays stored in m_view after Script has
        // returned.
        m_view.m_fnModal = [=, this](CPmxDialog& dialog) {
            auto& editor = dynamic_cast<CPmxConfigDialogFilter&>(dialog);
            CFakeDialogView editorView(editor);
            editor.OnInitDialog();
            // Read before any edit, so it shows the filter the table came with and not the
            // scripted change.
            m_statementShown = editor.GetDlgItemText(CPmxConfigDialogFilter::IDC_STATEMENT);
            if (bRemoveAll)
            {
                // A single delete of entry 0 empties the list only if the filter holds exactly one
                // condition, as the removal test sets up.
                editor.StoreCurSel(CPmxConfigDialogFilter::IDC_CONDITIONS, 0);
                editor.OnCommand(CPmxConfigDialogFilter::IDC_DELETE);
            }
            else
            {
                // Entry 6 is the comparison the first test expects back as COND_GREATER. No field
                // is picked, so the condition falls on the one the editor starts with, expected to
                // be "id".
                editor.StoreCurSel(CPmxConfigDialogFilter::IDC_COMPARISON, 6);
                editor.OnSelChange(CPmxConfigDialogFilter::IDC_COMPARISON);
                editor.StoreText(CPmxConfigDialogFilter::IDC_VALUE, u"10");
                editor.OnCommand(CPmxConfigDialogFilter::IDC_ADD);
            }
            editor.OnCommand(CPmxConfigDialogFilter::IDC_REFRESH);
            editor.OnCommand(nButton);
            // Gives the table dialog the editor's last end result, or -1 if the button did not end
            // the editor.
            return editorView.m_endResults.empty() ? -1 : editorView.m_endResults.back();
        };
        m_dialog.OnCommand(CPmxConfigDialogTable::IDC_FILTER);
    }

    CScriptedMessageBox m_boxes;
    CTableOptionsFixture m_fixture;
    CTableFilterHost m_host;
    CPmxConfigDialogTable m_dialog{nullptr};
    // Built from m_dialog, so it must stay declared after it.
    CFakeDialogView m_view{m_dialog};
    CZxTableInfo* m_pTable = nullptr;
    CString m_statementShown;
};

TEST_F(CPmxConfigDialogTableFilterTest, OkReplacesTheTablesFilterWithTheOnePreviewedAndRefreshesTheTree)
{
    EXPECT_TRUE(m_dialog.IsControlEnabled(CPmxConfigDialogTable::IDC_FILTER));

    Script(false, IDOK);

    EXPECT_EQ(m_host.m_tables, std::vector<CString>{u"Orders"});
    EXPECT_EQ(m_statementShown, CString(u"SELECT * FROM [dbo].[Orders]"));
    ASSERT_NE(m_pTable->GetFilter(), nullptr);
    ASSERT_EQ(m_pTable->GetFilter()->GetConditions().GetCount(), 1);
    EXPECT_EQ(m_pTable->GetFilter()->GetConditions().GetHead()->GetFieldID(), CString(u"id"));
    EXPECT_EQ(m_pTable->GetFilter()->GetConditions().GetHead()->GetCondition(), CZxFilterItemInfo::COND_GREATER);
    EXPECT_EQ(m_host.m_nRefreshes, 1);
}

TEST_F(CPmxConfigDialogTableFilterTest, CancelLeavesTheTablesFilterUntouched)
{
    CZxMSSQLFilterInfo old;
    old.SetUseSQLQuery(1);
    old.SetSQLQuery(u"SELECT * FROM [dbo].[Orders] WHERE id < 3");
    m_pTable->SetFilter(&old);

    Script(false, IDCANCEL);

    ASSERT_NE(m_pTable->GetFilter(), nullptr);
    // The old filter holds only query text, so any condition here would be the cancelled "id >
    // 10".
    EXPECT_TRUE(m_pTable->GetFilter()->GetConditions().IsEmpty());
    EXPECT_EQ(m_pTable->GetFilter()->GetSQLQuery(), CString(u"SELECT * FROM [dbo].[Orders] WHERE id < 3"));
    EXPECT_EQ(m_statementShown, CString(u"SELECT * FROM [dbo].[Orders] WHERE id < 3"));
    EXPECT_EQ(m_host.m_nRefreshes, 0);
}

TEST_F(CPmxConfigDialogTableFilterTest, RemovingEveryConditionRemovesTheFilter)
{
    CZxMSSQLFilterInfo old;
    old.GetConditions().AddTail(
        new CZxMSSQLFilterItemInfo(u"id", CZxFilterItemInfo::COND_GREATER, CZxVariant(u"10", DT_NUMBER), 0));
    m_pTable->SetFilter(&old);

    Script(true, IDOK);

    // An emptied filter is expected to leave a null pointer, not a filter object without
    // conditions.
    EXPECT_EQ(m_pTable->GetFilter(), nullptr);
    EXPECT_EQ(m_host.m_nRefreshes, 1);
}
} // namespace
