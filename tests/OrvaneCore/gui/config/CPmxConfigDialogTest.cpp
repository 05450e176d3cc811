#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/CFakeDialogView.h"
#include "gui/config/CPmxConfigDialog.h"
#include "gui/dialogs/CPmxDialogSelectedTables.h"
#include "gui/config/CPmxStepConfigTreeElement.h"
#include "CTestDatabaseInfo.h"
#include "CTestObjectInfo.h"
#include "CTestTableInfo.h"
#include "gui/config/IPmxConfigHost.h"

namespace
{
using Element = CPmxStepConfigTreeElement;

// A configuration dialog that records which of its parts were reached. Its save refuses and it
// takes every key, so that the base's own answers show where the dialog was not asked.
class CRecordingConfigDialog : public CPmxConfigDialog
{
public:
    CRecordingConfigDialog() : CPmxConfigDialog(1600, nullptr) {}

    std::vector<std::string> m_calls;

    // What an edit control does.
    void MarkModified() { SetModified(1); }
    // What a dialog does after writing its controls into the object.
    void AskHost(Element* pElement)
    {
        RefreshTree();
        SelectElement(pElement);
    }

protected:
    BOOL OnSaveChanges(BOOL bFromDialog) override
    {
        m_calls.push_back(bFromDialog ? "save from dialog" : "save");
        return FALSE;
    }
    void OnLoadElement() override { m_calls.push_back("load"); }
    void OnApplyChanges() override { m_calls.push_back("apply"); }
    void OnElementCommand(UINT nId) override { m_calls.push_back("command " + std::to_string(nId)); }
    void OnElementSelChange(UINT nId) override { m_calls.push_back("selchange " + std::to_string(nId)); }
    void OnElementEditChange(UINT nId) override { m_calls.push_back("editchange " + std::to_string(nId)); }
    void OnElementTimer(UINT nEvent) override { m_calls.push_back("timer " + std::to_string(nEvent)); }
    BOOL PreTranslateElementKey(int nKey) override
    {
        m_calls.push_back("key " + std::to_string(nKey));
        return TRUE;
    }
};

// The structure the step hands over: a database, one table, and the tree's elements over them
// (the database element, the tables group without an object, the table).
class CConfigFixture
{
public:
    CConfigFixture()
    {
        m_pTable = new CTestTableInfo;
        m_pTable->SetName(u"customers");
        m_target.AddTable(m_pTable);
        m_pDatabaseElement = &m_root.AddChild(Element::TYPE_DATABASE, &m_target, u"sales");
        m_pTablesElement = &m_pDatabaseElement->AddChild(Element::TYPE_TABLES, nullptr);
        m_pTableElement = &m_pTablesElement->AddChild(Element::TYPE_TABLE, m_pTable);
        m_pUnknownKindElement = &m_root.AddChild(Element::TYPE_TABLE, &m_unknownKind);
    }

    CTestDatabaseInfo m_source{DB_TEST_KIND};
    CTestDatabaseInfo m_target{DB_TEST_KIND};
    CTestTableInfo* m_pTable;
    // An object of no known kind.
    CTestObjectInfo m_unknownKind;
    Element m_root{0};
    Element* m_pDatabaseElement;
    Element* m_pTablesElement;
    Element* m_pTableElement;
    Element* m_pUnknownKindElement;
};

// What the dialog holds before an operation is tried.
struct CState
{
    const char* pszName;
    std::function<void(CRecordingConfigDialog&, CConfigFixture&)> fnLoad;
    bool bEditable;
};

// One operation of the protocol or one handler, what the dialog's part records when reached,
// and the base's answer where it returns one (-1: none).
struct COperation
{
    const char* pszName;
    std::function<int(CRecordingConfigDialog&)> fnRun;
    const char* pszReached;
    int nBaseAnswer;
    int nReachedAnswer;
};

TEST(CPmxConfigDialogTest, NothingToEditReachesNoOperationAndNoHandler)
{
    const CState kStates[] = {
        {"nothing loaded", [](CRecordingConfigDialog&, CConfigFixture&) {}, false},
        {"element taken away again",
         [](CRecordingConfigDialog& dialog, CConfigFixture& fixture) {
             dialog.LoadElement(fixture.m_pTableElement, &fixture.m_source, &fixture.m_target);
             dialog.m_calls.clear();
             dialog.LoadElement(nullptr, nullptr, nullptr);
         },
         false},
        {"group element without an object",
         [](CRecordingConfigDialog& dialog, CConfigFixture& fixture) {
             dialog.LoadElement(fixture.m_pTablesElement, &fixture.m_source, &fixture.m_target);
         },
         false},
        {"object of kind 0",
         [](CRecordingConfigDialog& dialog, CConfigFixture& fixture) {
             dialog.LoadElement(fixture.m_pUnknownKindElement, &fixture.m_source, &fixture.m_target);
         },
         false},
        {"table of a known kind",
         [](CRecordingConfigDialog& dialog, CConfigFixture& fixture) {
             dialog.LoadElement(fixture.m_pTableElement, &fixture.m_source, &fixture.m_target);
         },
         true},
        {"database of a known kind",
         [](CRecordingConfigDialog& dialog, CConfigFixture& fixture) {
             dialog.LoadElement(fixture.m_pDatabaseElement, &fixture.m_source, &fixture.m_target);
         },
         true},
    };
    const COperation kOperations[] = {
        {"SaveChanges(FALSE)", [](CRecordingConfigDialog& d) { return d.SaveChanges(FALSE); }, "save", TRUE, FALSE},
        {"SaveChanges(TRUE)", [](CRecordingConfigDialog& d) { return d.SaveChanges(TRUE); }, "save from dialog", TRUE,
         FALSE},
        {"ApplyChanges", [](CRecordingConfigDialog& d) { d.ApplyChanges(); return -1; }, "apply", -1, -1},
        {"OnCommand", [](CRecordingConfigDialog& d) { d.OnCommand(1601); return -1; }, "command 1601", -1, -1},
        {"OnSelChange", [](CRecordingConfigDialog& d) { d.OnSelChange(1602); return -1; }, "selchange 1602", -1, -1},
        {"OnEditChange", [](CRecordingConfigDialog& d) { d.OnEditChange(1603); return -1; }, "editchange 1603", -1, -1},
        {"OnTimer", [](CRecordingConfigDialog& d) { d.OnTimer(7); return -1; }, "timer 7", -1, -1},
        {"PreTranslateKey", [](CRecordingConfigDialog& d) { return d.PreTranslateKey(CPmxDialog::VK_RETURN); },
         "key 13", FALSE, TRUE},
    };
    for (const CState& state : kStates)
    {
        CConfigFixture fixture;
        CRecordingConfigDialog dialog;
        state.fnLoad(dialog, fixture);
        EXPECT_EQ(state.bEditable ? std::vector<std::string>{"load"} : std::vector<std::string>{}, dialog.m_calls)
            << state.pszName;
        for (const COperation& operation : kOperations)
        {
            dialog.m_calls.clear();
            const int nAnswer = operation.fnRun(dialog);
            if (state.bEditable)
            {
                EXPECT_EQ(std::vector<std::string>{operation.pszReached}, dialog.m_calls)
                    << state.pszName << ", " << operation.pszName;
                EXPECT_EQ(operation.nReachedAnswer, nAnswer) << state.pszName << ", " << operation.pszName;
            }
            else
            {
                EXPECT_TRUE(dialog.m_calls.empty()) << state.pszName << ", " << operation.pszName;
                EXPECT_EQ(operation.nBaseAnswer, nAnswer) << state.pszName << ", " << operation.pszName;
            }
        }
    }
}

// Every load takes the three pointers and forgets the edits of the element before, whatever it
// loads.
TEST(CPmxConfigDialogTest, LoadingTakesThePointersAndClearsTheModifiedFlag)
{
    CConfigFixture fixture;
    CRecordingConfigDialog dialog;
    EXPECT_EQ(nullptr, dialog.GetElement());
    EXPECT_EQ(0, dialog.GetModified());

    for (Element* pElement : {fixture.m_pTableElement, fixture.m_pTablesElement, static_cast<Element*>(nullptr)})
    {
        dialog.MarkModified();
        EXPECT_EQ(1, dialog.GetModified());
        dialog.LoadElement(pElement, &fixture.m_source, &fixture.m_target);
        EXPECT_EQ(pElement, dialog.GetElement());
        EXPECT_EQ(&fixture.m_source, dialog.GetSourceStructure());
        EXPECT_EQ(&fixture.m_target, dialog.GetDestinationStructure());
        EXPECT_EQ(0, dialog.GetModified());
    }
}

// OK and Cancel end the dialog whatever is loaded: they are its way out, not an edit.
TEST(CPmxConfigDialogTest, OkAndCancelEndTheDialogWithNothingLoaded)
{
    CRecordingConfigDialog dialog;
    CFakeDialogView view(dialog);
    dialog.AttachView(&view);
    dialog.OnCommand(IDOK);
    dialog.OnCommand(IDCANCEL);
    EXPECT_EQ((std::vector<int>{IDOK, IDCANCEL}), view.m_endResults);
    EXPECT_TRUE(dialog.m_calls.empty());
}

class CRecordingHost : public IPmxConfigHost
{
public:
    void RefreshTree() override { m_calls.push_back(nullptr); }
    void SelectElement(Element* pElement) override { m_calls.push_back(pElement); }

    // A refresh is recorded as null first, then the element selected.
    std::vector<Element*> m_calls;
};

// A dialog reaches the step through its host, and does nothing where it has none.
TEST(CPmxConfigDialogTest, AsksItsHostToRefreshAndSelect)
{
    CConfigFixture fixture;
    CRecordingConfigDialog dialog;
    dialog.AskHost(fixture.m_pTableElement);

    CRecordingHost host;
    dialog.SetHost(&host);
    dialog.AskHost(fixture.m_pTableElement);
    dialog.AskHost(nullptr);
    EXPECT_EQ((std::vector<Element*>{nullptr, fixture.m_pTableElement, nullptr, nullptr}), host.m_calls);
}

// The table selection takes the same base; nothing in it is ever pending.
TEST(CPmxConfigDialogTest, TheTableSelectionAlwaysLetsTheUserLeave)
{
    CTestDatabaseInfo quick(DB_TEST_KIND);
    CPmxDialogSelectedTables dialog(nullptr, &quick, nullptr, nullptr);
    EXPECT_TRUE(dialog.SaveChanges(TRUE));
    EXPECT_TRUE(dialog.SaveChanges(FALSE));
}
} // namespace
