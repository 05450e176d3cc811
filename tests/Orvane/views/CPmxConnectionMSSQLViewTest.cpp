/*
 * Checks that two check boxes with the same number, one on the Source step and one on its SQL
 * Server page, stay independent. The test finds the page's dialog and both widgets, clicks the
 * page's box, and then expects the page's dialog to hold the new state while the step's dialog and
 * widget keep theirs.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <memory>

#include "CDialogViewChecks.h"

#include "gui/pages/CPmxConnectionMSSQL.h"
#include "app/CPmxForms.h"
#include "settings/CPmxSettings.h"
#include "gui/steps/CPmxStepSource.h"
#include "steps/CPmxStepSourceView.h"
#include "shell/CShellSessionFixture.h"
#include "CViewTestApp.h"
#include "DBTypes.h"

namespace
{
// The Source step's selection box and the SQL Server page's TLS box share their number: each
// is its own control, found within its own form and driving its own dialog.
class CPmxConnectionMSSQLViewTest : public CShellSessionFixture
{
protected:
    // The base class goes first because the settings take their folders from its HomeFolder, and
    // the forms are registered before the step and its view are built.
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        CViewTestApp::Ensure();
        CPmxForms::RegisterAll();
        m_pSettings = std::make_unique<CPmxSettings>();
        m_pSettings->SetHomeFolder(HomeFolder());
        m_pSettings->SetDataFolder(HomeFolder());
        m_pSettings->Load();
        m_pSource = std::make_unique<CPmxStepSource>(m_pSettings.get(), nullptr);
        m_pSourceView = std::make_unique<CPmxStepSourceView>(*m_pSource, nullptr);
        m_pSourceView->Initialize();
        m_pSourceView->show();
    }
    // Runs against the order of building: the view refers to the step, and the step was given a
    // plain pointer to the settings.
    void TearDown() override
    {
        m_pSourceView.reset();
        m_pSource.reset();
        m_pSettings.reset();
        CShellSessionFixture::TearDown();
    }

    std::unique_ptr<CPmxSettings> m_pSettings;
    std::unique_ptr<CPmxStepSource> m_pSource;
    std::unique_ptr<CPmxStepSourceView> m_pSourceView;
};

TEST_F(CPmxConnectionMSSQLViewTest, TheStepsSelectionBoxAndThePagesTLSBoxAreTwoControls)
{
    CPmxConnectionMSSQL* pPage = nullptr;
    // The class alone does not settle the choice, so the page's kind has to be DB_MSSQL as well.
    for (int i = 0; i < m_pSource->GetPageCount(); ++i)
    {
        if (auto* pMSSQL = dynamic_cast<CPmxConnectionMSSQL*>(m_pSource->GetPage(i));
            pMSSQL != nullptr && pMSSQL->GetDBType() == DB_MSSQL)
            pPage = pMSSQL;
    }
    ASSERT_NE(pPage, nullptr);
    auto* pStepBox = qobject_cast<QCheckBox*>(m_pSourceView->FindControl(CPmxStepSource::IDC_SELECTION_DONE));
    ASSERT_NE(pStepBox, nullptr);
    QCheckBox* pTLSBox = nullptr;
    // The search goes through all descendants by name and so can return the step's own box and
    // those of several pages. The wanted one has the integrated login box under the same parent
    // but no encryption box there.
    for (QCheckBox* pBox : m_pSourceView->findChildren<QCheckBox*>(CDialogViewChecks::Name(CPmxConnectionMSSQL::IDC_TLS_1_2)))
    {
        if (pBox != pStepBox && pBox->parentWidget() != nullptr &&
            pBox->parentWidget()->findChild<QCheckBox*>(CDialogViewChecks::Name(CPmxConnectionMSSQL::IDC_INTEGRATED_LOGIN)) != nullptr &&
            pBox->parentWidget()->findChild<QCheckBox*>(CDialogViewChecks::Name(CPmxConnectionMSSQL::IDC_ENCRYPT)) == nullptr)
            pTLSBox = pBox;
    }
    ASSERT_NE(pTLSBox, nullptr);

    // Starts from a known state, so that the one click below turns the box on.
    pTLSBox->setChecked(false);
    QTest::mouseClick(pTLSBox, Qt::LeftButton, {}, QPoint(4, pTLSBox->height() / 2));

    EXPECT_EQ(pPage->GetCheck(CPmxConnectionMSSQL::IDC_TLS_1_2), 1);
    EXPECT_EQ(m_pSource->GetCheck(CPmxStepSource::IDC_SELECTION_DONE), 0);
    EXPECT_FALSE(pStepBox->isChecked());
}
} // namespace
