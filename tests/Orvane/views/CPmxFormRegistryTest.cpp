#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "gui/base/CPmxDialog.h"
#include "base/CPmxDialogView.h"
#include "gui/dialogs/CPmxEditNameDlg.h"
#include "dialogs/CPmxEditNameDlgView.h"
#include "base/CPmxFormException.h"
#include "base/CPmxFormRegistry.h"
#include "gui/CScriptedMessageBox.h"
#include "CViewTestApp.h"

namespace
{
// Templates no form of the program uses.
constexpr UINT kOwnerTemplate = 32000;
constexpr UINT kUnregistered = 32001;
constexpr UINT kOtherClassForm = 32002;
constexpr UINT kOpen = 1000;

// A dialog whose button opens a dialog of the given template modally over it.
class COpeningDialog : public CPmxDialog
{
public:
    explicit COpeningDialog(UINT nOpened) : CPmxDialog(kOwnerTemplate, nullptr), m_opened(nOpened, this) {}

    void OnCommand(UINT nId) override
    {
        if (nId == kOpen)
            m_nResult = m_opened.DoModal();
    }

    CPmxDialog m_opened;
    int m_nResult = 0;
};

class COpeningView : public CPmxDialogView
{
public:
    explicit COpeningView(COpeningDialog& logic) : CPmxDialogView(logic, nullptr)
    {
        Bind(kOpen, new QPushButton(QStringLiteral("&Open"), this));
    }
};

// The form registry asked for a dialog it has no form for.
class CPmxFormRegistryTest : public ::testing::TestWithParam<UINT>
{
protected:
    CPmxFormRegistryTest()
    {
        CViewTestApp::Ensure();
        // A form of another logic class under a template of its own.
        CPmxFormRegistry::Get().Register<CPmxEditNameDlgView, CPmxEditNameDlg>(kOtherClassForm);
        m_pView = std::make_unique<COpeningView>(m_dialog);
        m_pView->Initialize();
    }

    CScriptedMessageBox m_boxes;
    COpeningDialog m_dialog{GetParam()};
    std::unique_ptr<COpeningView> m_pView;
};

TEST_P(CPmxFormRegistryTest, RefusesTheDialogNamingItsTemplate)
{
    const std::string strTemplate = std::to_string(GetParam());
    try
    {
        m_dialog.m_opened.DoModal();
        FAIL() << "a dialog without its form showed";
    }
    catch (const CPmxFormException& e)
    {
        EXPECT_EQ(e.GetTemplateID(), GetParam());
        EXPECT_NE(std::string(e.what()).find("template " + strTemplate), std::string::npos) << e.what();
    }
}

TEST_P(CPmxFormRegistryTest, TheUserWhoOpensItIsToldWhichTemplateHasNoForm)
{
    QTest::mouseClick(static_cast<QPushButton*>(m_pView->FindControl(kOpen)), Qt::LeftButton);

    ASSERT_EQ(m_boxes.GetCount(), 1u);
    EXPECT_NE(m_boxes.GetTexts()[0].find("template " + std::to_string(GetParam())), std::string::npos)
        << m_boxes.GetTexts()[0];
    // The handler stopped at the refusal: no result came back as if the user had answered.
    EXPECT_EQ(m_dialog.m_nResult, 0);
}

TEST_P(CPmxFormRegistryTest, APageWithoutAFormStaysEmptyButOneOfAnotherClassIsRefused)
{
    // Pages whose forms are not written yet (the customization step's dialogs) keep an empty
    // place; a registered form that cannot show its dialog is an error.
    if (GetParam() == kUnregistered)
        EXPECT_FALSE(m_dialog.m_opened.Create());
    else
        EXPECT_THROW(m_dialog.m_opened.Create(), CPmxFormException);
    EXPECT_EQ(m_pView->FindChildView(m_dialog.m_opened), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Templates, CPmxFormRegistryTest, ::testing::Values(kUnregistered, kOtherClassForm));
} // namespace
