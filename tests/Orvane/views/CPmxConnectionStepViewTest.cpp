/*
 * Checks how the Source and Destination steps work with the connection pages nested in them: ids
 * are looked up within the right form, and closing keys pressed in a page close nothing. SetUp
 * builds each step as a dialog object, a view on it and a host window, and Steps hands both out in
 * one shape, so that each test runs the same checks on either. PageIds says which controls to
 * expect for the kind of page at hand.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <vector>

#include "gui/pages/CPmxConnection.h"
#include "gui/pages/CPmxConnectionDB2.h"
#include "gui/pages/CPmxConnectionDB2Dump.h"
#include "gui/pages/CPmxConnectionMSSQL.h"
#include "gui/pages/CPmxConnectionMSSQLDump.h"
#include "base/CPmxDialogView.h"
#include "app/CPmxForms.h"
#include "settings/CPmxSettings.h"
#include "gui/steps/CPmxStepDestination.h"
#include "steps/CPmxStepDestinationView.h"
#include "gui/steps/CPmxStepSource.h"
#include "steps/CPmxStepSourceView.h"
#include "shell/CShellSessionFixture.h"
#include "CViewTestApp.h"
#include "DBTypes.h"

namespace
{
// Control names are "c" and the number, so 2842 is looked up as "c2842".
QString Name(UINT nId)
{
    return QStringLiteral("c%1").arg(nId);
}

// The ids each kind's page shows.
std::vector<UINT> PageIds(int nKind)
{
    using MS = CPmxConnectionMSSQL;
    // The order matters at the front: EscapeInEveryPageClosesNothing sends its keys to the first
    // id of a page's list and needs a QLineEdit there. The same holds for the other lists.
    const std::vector<UINT> msIds = {MS::IDC_HOST,     MS::IDC_CONNECTION_TYPE, MS::IDC_PORT,
                                     MS::IDC_INTEGRATED_LOGIN, MS::IDC_USER,  MS::IDC_PASSWORD,
                                     MS::IDC_TLS_1_2,  MS::IDC_DATABASE,      MS::IDC_LIST_DATABASES,
                                     MS::IDC_SCHEMA,   MS::IDC_TEST};
    switch (nKind)
    {
    case DB_DB2:
        return {CPmxConnectionDB2::IDC_HOST,     CPmxConnectionDB2::IDC_PORT,   CPmxConnectionDB2::IDC_USER,
                CPmxConnectionDB2::IDC_PASSWORD, CPmxConnectionDB2::IDC_DATABASE, CPmxConnectionDB2::IDC_TEST,
                CPmxConnectionDB2::IDC_SCHEMA,   CPmxConnectionDB2::IDC_LIST_SCHEMAS,
                CPmxConnectionDB2::IDC_SCHEMA_LABEL};
    case DB_MSSQL:
        return msIds;
    case DB_MSSQL_AZURE:
    {
        // The Azure page is expected to show the SQL Server controls and the encryption box
        // besides.
        std::vector<UINT> azureIds = msIds;
        azureIds.push_back(MS::IDC_ENCRYPT);
        return azureIds;
    }
    case DB_DB2_DUMP:
        return {CPmxConnectionDB2Dump::IDC_OUTPUT_FILE, CPmxConnectionDB2Dump::IDC_DATABASE,
                CPmxConnectionDB2Dump::IDC_INSERT_COMMENTS, CPmxConnectionDB2Dump::IDC_BROWSE};
    // Any kind not named above is checked against the SQL Server dump's ids, so a new kind of page
    // needs a case of its own.
    default:
        return {CPmxConnectionMSSQLDump::IDC_OUTPUT_FILE, CPmxConnectionMSSQLDump::IDC_DATABASE,
                CPmxConnectionMSSQLDump::IDC_INSERT_COMMENTS, CPmxConnectionMSSQLDump::IDC_BROWSE};
    }
}

// The Source and Destination steps' real forms with their pages, offscreen, each inside a host
// dialog standing for the wizard, so that a key the step lets through would close it.
class CPmxConnectionStepViewTest : public CShellSessionFixture
{
protected:
    // Each view gets its host as parent, so the hosts are made first. The steps are activated once
    // their views are initialized, and the hosts are shown last, with the forms already in them.
    void SetUp() override
    {
        CShellSessionFixture::SetUp();
        CViewTestApp::Ensure();
        CPmxForms::RegisterAll();
        m_pSettings = std::make_unique<CPmxSettings>();
        m_pSettings->SetHomeFolder(HomeFolder());
        m_pSettings->SetDataFolder(HomeFolder());
        m_pSettings->Load();
        m_pSourceHost = std::make_unique<QDialog>();
        m_pDestinationHost = std::make_unique<QDialog>();
        m_pSource = std::make_unique<CPmxStepSource>(m_pSettings.get(), nullptr);
        m_pDestination = std::make_unique<CPmxStepDestination>(m_pSettings.get(), nullptr);
        m_pSourceView = std::make_unique<CPmxStepSourceView>(*m_pSource, m_pSourceHost.get());
        m_pDestinationView = std::make_unique<CPmxStepDestinationView>(*m_pDestination, m_pDestinationHost.get());
        m_pSourceView->Initialize();
        m_pDestinationView->Initialize();
        m_pSource->OnActivate();
        m_pDestination->OnActivate();
        m_pSourceHost->show();
        m_pDestinationHost->show();
    }
    // The views have to go before their hosts: a QDialog deletes its children, so a view still
    // inside would be deleted a second time by its unique_ptr. The steps outlive the views that
    // refer to them, and the settings outlive the steps.
    void TearDown() override
    {
        m_pDestinationView.reset();
        m_pSourceView.reset();
        m_pDestination.reset();
        m_pSource.reset();
        m_pDestinationHost.reset();
        m_pSourceHost.reset();
        m_pSettings.reset();
        CShellSessionFixture::TearDown();
    }

    // Borrows its pointers from the fixture, so it is usable only until TearDown. The ids are
    // those of the step's own form, without its pages.
    struct CStep
    {
        const char* pszName;
        CPmxConnectionStep* pStep;
        CPmxDialogView* pView;
        QDialog* pHost;
        std::vector<UINT> ownIds;
    };
    std::vector<CStep> Steps()
    {
        return {{"Source", m_pSource.get(), m_pSourceView.get(), m_pSourceHost.get(),
                 {CPmxStepSource::IDC_KIND, CPmxStepSource::IDC_SELECTION_DONE}},
                {"Destination", m_pDestination.get(), m_pDestinationView.get(), m_pDestinationHost.get(),
                 {CPmxStepDestination::IDC_KIND}}};
    }

    std::unique_ptr<CPmxSettings> m_pSettings;
    std::unique_ptr<QDialog> m_pSourceHost;
    std::unique_ptr<QDialog> m_pDestinationHost;
    std::unique_ptr<CPmxStepSource> m_pSource;
    std::unique_ptr<CPmxStepDestination> m_pDestination;
    std::unique_ptr<CPmxStepSourceView> m_pSourceView;
    std::unique_ptr<CPmxStepDestinationView> m_pDestinationView;
};

// A step's ids are its own, each page's ids are found within that page once, and the step never
// answers with a page's control: the Source step's 2842 and its SQL Server pages' 2842 are
// different boxes.
TEST_F(CPmxConnectionStepViewTest, EveryFormsIdsAreFoundWithinItsOwnForm)
{
    for (const CStep& step : Steps())
    {
        SCOPED_TRACE(step.pszName);
        // Kept in page order, so that pageViews[i] belongs to GetPage(i) in the second loop.
        std::vector<CPmxDialogView*> pageViews;
        for (int i = 0; i < step.pStep->GetPageCount(); ++i)
        {
            CPmxDialogView* pPageView = step.pView->FindChildView(*step.pStep->GetPage(i));
            ASSERT_NE(pPageView, nullptr) << i;
            pageViews.push_back(pPageView);
        }
        for (UINT nId : step.ownIds)
        {
            QWidget* pOwn = step.pView->FindControl(nId);
            // The step has to answer with a control lying outside every page, even where a page
            // uses the same number.
            ASSERT_NE(pOwn, nullptr) << nId;
            for (CPmxDialogView* pPageView : pageViews)
                EXPECT_FALSE(pPageView->isAncestorOf(pOwn)) << nId;
        }
        for (int i = 0; i < step.pStep->GetPageCount(); ++i)
        {
            const int nKind = step.pStep->GetPage(i)->GetDBType();
            SCOPED_TRACE(nKind);
            CPmxDialogView* pPageView = pageViews[i];
            for (UINT nId : PageIds(nKind))
            {
                QWidget* pControl = pPageView->FindControl(nId);
                ASSERT_NE(pControl, nullptr) << nId;
                // The count catches a number used twice within one page, which a plain findChild
                // would hide by returning just the first match.
                EXPECT_EQ(pPageView->findChildren<QWidget*>(Name(nId)).size(), 1) << nId;
                EXPECT_EQ(pPageView->findChild<QWidget*>(Name(nId)), pControl) << nId;
                // The step may answer with its own control or with null, but not with the page's.
                // On the Source step 2842 gives the selection box here.
                EXPECT_NE(step.pView->FindControl(nId), pControl) << nId;
            }
        }
    }
    // The two boxes numbered 2842 on the Source step.
    QWidget* pStepBox = m_pSourceView->FindControl(CPmxStepSource::IDC_SELECTION_DONE);
    // Relies on the SQL Server page being second in the step's list, which the next line confirms.
    QWidget* pPageBox = m_pSourceView->FindChildView(*m_pSource->GetPage(1))->FindControl(CPmxConnectionMSSQL::IDC_TLS_1_2);
    ASSERT_EQ(m_pSource->GetPage(1)->GetDBType(), DB_MSSQL);
    // A cast of null is null, so these two lines also check that both boxes were found.
    EXPECT_NE(qobject_cast<QCheckBox*>(pStepBox), nullptr);
    EXPECT_NE(qobject_cast<QCheckBox*>(pPageBox), nullptr);
    EXPECT_NE(pStepBox, pPageBox);
}

// Every page of either step, chosen in the step's combo, takes Escape and Enter: neither the
// page, nor the step, nor the dialog holding the step closes.
TEST_F(CPmxConnectionStepViewTest, EscapeInEveryPageClosesNothing)
{
    for (const CStep& step : Steps())
    {
        SCOPED_TRACE(step.pszName);
        auto* pKinds = qobject_cast<QComboBox*>(step.pView->FindControl(step.pStep->GetKindComboID()));
        ASSERT_NE(pKinds, nullptr);
        // The loop below walks the combo's entries, so equal counts make sure that it reaches as
        // many entries as there are pages.
        ASSERT_EQ(pKinds->count(), step.pStep->GetPageCount());
        for (int i = 0; i < pKinds->count(); ++i)
        {
            // Choosing the entry is what makes the step switch pages, so the page is asked for
            // only afterwards.
            pKinds->setCurrentIndex(i);
            CPmxConnection* pPage = step.pStep->GetShownPage();
            ASSERT_NE(pPage, nullptr) << i;
            SCOPED_TRACE(pPage->GetDBType());
            CPmxDialogView* pPageView = step.pView->FindChildView(*pPage);
            ASSERT_NE(pPageView, nullptr);
            EXPECT_TRUE(pPageView->isVisible());
            auto* pEdit = pPageView->findChild<QLineEdit*>(Name(PageIds(pPage->GetDBType()).front()));
            ASSERT_NE(pEdit, nullptr);
            pEdit->setFocus();
            // In a QDialog Escape rejects, and Return or Enter presses the default button if there
            // is one; a key that got through to the host could therefore close it.
            for (Qt::Key nKey : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
                QTest::keyClick(pEdit, nKey);

            EXPECT_TRUE(pPageView->isVisible());
            EXPECT_TRUE(step.pView->isVisible());
            EXPECT_TRUE(step.pHost->isVisible());
            // Accepting the host would leave 1 here. Rejecting it leaves 0 as well, so that case
            // is caught by the visibility check above.
            EXPECT_EQ(step.pHost->result(), 0);
            // The keys must not change the chosen kind or swap the page either.
            EXPECT_EQ(pKinds->currentIndex(), i);
            EXPECT_EQ(step.pStep->GetShownPage(), pPage);
        }
    }
}
} // namespace
