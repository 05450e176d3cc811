/*
 * Takes the source's description from the connection pages to a database structure held by the
 * settings. OnNext drives it: it checks the pages, has SelectTables settle the tables, reads their
 * structure, adds earlier row filters and the server version, and stores the result. The selection
 * is written into the connection description that the read is given, so it must be settled before
 * the full read. Storing comes last, so a stage that returns FALSE leaves the structure stored
 * earlier in place.
 */
#include "CPmxStepSource.h"

#include "gui/pages/CPmxConnection.h"
#include "gui/pages/CPmxConnectionDB2.h"
#include "gui/pages/CPmxConnectionMSSQL.h"
#include "gui/pages/CPmxConnectionMSSQLAzure.h"
#include "gui/dialogs/CPmxDialogSelectedTables.h"
#include "settings/CPmxSettings.h"
#include "CPmxStructureWarnings.h"
#include "gui/dialogs/CWaitDlg.h"
#include "CZxCoreInfo.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "CZxTableInfo.h"
#include "OrvaneMessages.h"

namespace
{
// The selected-table map of a description holds no table.
BOOL SelectsNothing(CZxDatabaseConnectionInfo* pInfo)
{
    // A missing map counts the same as an empty one.
    const CMapStringToString* pSelected = pInfo->GetSelectedTables();
    return pSelected == nullptr || pSelected->GetCount() == 0;
}
} // namespace

CPmxStepSource::CPmxStepSource(CPmxSettings* pSettings, CPmxDialog* pParent)
    : CPmxConnectionStep(pSettings, IDD, pParent, IDC_KIND)
{
}

CString CPmxStepSource::GetCaption()
{
    return OrvaneMessages::LoadString(OrvaneMessages::IDS_STEP_SOURCE);
}

UINT CPmxStepSource::GetHeaderBitmapID()
{
    return IDB_HEADER;
}

void CPmxStepSource::GetHeaderText(UINT* pnTitleId, UINT* pnDescriptionId)
{
    *pnTitleId = OrvaneMessages::IDS_HEADER_SOURCE_TITLE;
    *pnDescriptionId = OrvaneMessages::IDS_HEADER_SOURCE;
}

UINT CPmxStepSource::GetHelpContextID()
{
    return 0x20003;
}

// Each page is told that it stands on the source side and has this step as its parent; the caller
// takes ownership of the pages with the vector.
std::vector<std::unique_ptr<CPmxConnection>> CPmxStepSource::CreatePages()
{
    std::vector<std::unique_ptr<CPmxConnection>> pages;
    pages.push_back(std::make_unique<CPmxConnectionDB2>(CPmxConnection::SIDE_SOURCE, this));
    pages.push_back(std::make_unique<CPmxConnectionMSSQL>(CPmxConnection::SIDE_SOURCE, this));
    pages.push_back(std::make_unique<CPmxConnectionMSSQLAzure>(CPmxConnection::SIDE_SOURCE, this));
    return pages;
}

CZxDatabaseConnectionInfo* CPmxStepSource::GetConnectionInfo() const
{
    return GetSettings()->GetSourceConnection();
}

void CPmxStepSource::StoreConnectionInfo(std::unique_ptr<CZxDatabaseConnectionInfo> pInfo)
{
    GetSettings()->SetSourceConnection(std::move(pInfo));
}

// Without a stored description the first kind of the list is shown, and the null description is
// passed on with it.
void CPmxStepSource::OnActivate()
{
    CZxDatabaseConnectionInfo* pInfo = GetConnectionInfo();
    ShowKind(pInfo != nullptr ? static_cast<int>(pInfo->GetDBType()) : GetKindAt(0), pInfo);
}

// FALSE refuses the step. A description whose type is still 0 is treated like a missing one,
// before the pages are checked or the source is read.
BOOL CPmxStepSource::OnNext(BOOL bInteractive)
{
    CZxDatabaseConnectionInfo* pInfo = GetConnectionInfo();
    if (pInfo == nullptr || pInfo->GetDBType() == 0)
    {
        MessageBox(OrvaneMessages::IDS_NO_SOURCE_KIND, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!CheckPages(pInfo, bInteractive))
        return FALSE;
    CZxCoreInfo info(GetWindowHandle(), OrvaneMessages::GetCaption());
    if (!SelectTables(info, pInfo, bInteractive))
        return FALSE;
    const CPmxStructureWarnings warnings;
    CWaitDlg wait(this, OrvaneMessages::LoadString(OrvaneMessages::IDS_WAIT_READING_SOURCE));
    // The last argument is FALSE for the full read, where SelectTables passes TRUE for its quick
    // listing. A null result ends the step before anything is stored.
    std::unique_ptr<CZxDatabaseInfo> pStructure = info.GetDatabaseStructure(pInfo, bInteractive, &wait, FALSE);
    if (!pStructure)
        return FALSE;
    // Must come before SetSourceStructure, because the filters are taken from the earlier
    // structure that this call replaces.
    CarryFilters(*pStructure);
    pStructure->RetrieveIDs();
    // Access is a file database with no server behind it, so no version is asked for.
    if (pStructure->GetDBType() != DB_ACCESS)
    {
        CWaitDlg versionWait(this, OrvaneMessages::LoadString(OrvaneMessages::IDS_WAIT_READING_VERSION));
        // A version that cannot be read leaves the type tables' defaults.
        pStructure->SetVersion(info.GetDBMSVersion(pInfo, FALSE, &versionWait));
    }
    // The settings own a clone made once filters, IDs and version are set; the structure read here
    // is freed on return.
    GetSettings()->SetSourceStructure(std::unique_ptr<CZxDatabaseInfo>(static_cast<CZxDatabaseInfo*>(pStructure->Clone(FALSE))));
    return TRUE;
}

// Takes the target's own selection only if a target exists, it handles selected objects only and
// this step is not the current one. In every other case the tables are listed and the dialog asks
// the user.
BOOL CPmxStepSource::SelectTables(CZxCoreInfo& info, CZxDatabaseConnectionInfo* pInfo, BOOL bInteractive)
{
    CZxDatabaseInfo* pTarget = GetSettings()->GetTargetStructure();
    // Leaving the step by Next, the user chooses; passing it on the way to the run, a session that
    // reads only its selected tables takes its own.
    if (pTarget != nullptr && pTarget->GetHandleSelectedObjects() && !IsCurrentStep())
    {
        // The target's selection goes into the description before the test, which looks at the map
        // the read will use.
        pInfo->SetSelectedTables(pTarget, TRUE);
        // An empty selection would read every table: the session must name at least one.
        if (!SelectsNothing(pInfo))
            return TRUE;
        MessageBox(OrvaneMessages::IDS_SESSION_SELECTS_NO_TABLE, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    CWaitDlg wait(this, OrvaneMessages::LoadString(OrvaneMessages::IDS_WAIT_LISTING_TABLES));
    std::unique_ptr<CZxDatabaseInfo> pQuick = info.GetDatabaseStructure(pInfo, bInteractive, &wait, TRUE);
    if (!pQuick)
        return FALSE;
    // The dialog works on pQuick through a plain pointer, so the listing must stay alive until the
    // choice has been taken from it below.
    CPmxDialogSelectedTables selection(pInfo, pQuick.get(), pTarget, this);
    if (selection.DoModal() != IDOK)
    {
        SetCheck(IDC_SELECTION_DONE, 0);
        return FALSE;
    }
    // Reached only after OK: on cancel this call is skipped and the step is refused.
    pInfo->SetSelectedTables(pQuick.get(), TRUE);
    return TRUE;
}

// If the earlier structure filters tables A and B and the new one holds B and C, B gets its filter
// back, A's is dropped and C is left as read.
void CPmxStepSource::CarryFilters(CZxDatabaseInfo& structure) const
{
    const CZxDatabaseInfo* pEarlier = GetSettings()->GetSourceStructure();
    if (pEarlier == nullptr)
        return;
    // By source name, whatever the number of tables on either side.
    for (const CZxTableInfo* pTable : pEarlier->GetTableInfos())
    {
        // A table without an earlier filter is skipped, so the new table keeps whatever the read
        // gave it.
        if (pTable->GetFilter() == nullptr)
            continue;
        if (CZxTableInfo* pNew = structure.FindTableBySrcName(pTable->GetSrcName()))
            pNew->SetFilter(pTable->GetFilter());
    }
}
