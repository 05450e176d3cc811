/*
 * Turns the user's description of the destination into the two structures kept for the rest of the
 * session: the destination as it was read and the target converted from the source. The base step
 * shows the pages; OnActivate picks the kind they open on. OnNext checks the description, reads
 * the structure through it, converts the settings' source structure for it and carries over what
 * the user had customized in an earlier target. The source side therefore has to be in the
 * settings before Next runs here.
 */
#include "CPmxStepDestination.h"

#include "gui/pages/CPmxConnection.h"
#include "gui/pages/CPmxConnectionDB2.h"
#include "gui/pages/CPmxConnectionMSSQL.h"
#include "gui/pages/CPmxConnectionMSSQLAzure.h"
#include "gui/pages/CPmxConnectionDB2Dump.h"
#include "gui/pages/CPmxConnectionMSSQLDump.h"
#include "settings/CPmxSettings.h"
#include "CPmxStructureWarnings.h"
#include "gui/dialogs/CWaitDlg.h"
#include "convert/CZxCoreConvertDatabase.h"
#include "CZxCoreInfo.h"
#include "CZxDatabaseConnectionInfo.h"
#include "CZxDatabaseInfo.h"
#include "OrvaneMessages.h"

CPmxStepDestination::CPmxStepDestination(CPmxSettings* pSettings, CPmxDialog* pParent)
    : CPmxConnectionStep(pSettings, IDD, pParent, IDC_KIND)
{
}

CString CPmxStepDestination::GetCaption()
{
    return OrvaneMessages::LoadString(OrvaneMessages::IDS_STEP_DESTINATION);
}

UINT CPmxStepDestination::GetHeaderBitmapID()
{
    return IDB_HEADER;
}

void CPmxStepDestination::GetHeaderText(UINT* pnTitleId, UINT* pnDescriptionId)
{
    *pnTitleId = OrvaneMessages::IDS_HEADER_DESTINATION_TITLE;
    *pnDescriptionId = OrvaneMessages::IDS_HEADER_DESTINATION;
}

UINT CPmxStepDestination::GetHelpContextID()
{
    return 0x20004;
}

// The order counts beyond the look of the list: OnActivate opens on the first kind and falls back
// to the second when the source is of the first, so these two must differ in kind.
std::vector<std::unique_ptr<CPmxConnection>> CPmxStepDestination::CreatePages()
{
    std::vector<std::unique_ptr<CPmxConnection>> pages;
    pages.push_back(std::make_unique<CPmxConnectionDB2>(CPmxConnection::SIDE_DESTINATION, this));
    pages.push_back(std::make_unique<CPmxConnectionMSSQL>(CPmxConnection::SIDE_DESTINATION, this));
    pages.push_back(std::make_unique<CPmxConnectionMSSQLAzure>(CPmxConnection::SIDE_DESTINATION, this));
    pages.push_back(std::make_unique<CPmxConnectionDB2Dump>(CPmxConnection::SIDE_DESTINATION, this));
    pages.push_back(std::make_unique<CPmxConnectionMSSQLDump>(CPmxConnection::SIDE_DESTINATION, this));
    return pages;
}

CZxDatabaseConnectionInfo* CPmxStepDestination::GetConnectionInfo() const
{
    return GetSettings()->GetDestinationConnection();
}

void CPmxStepDestination::StoreConnectionInfo(std::unique_ptr<CZxDatabaseConnectionInfo> pInfo)
{
    GetSettings()->SetDestinationConnection(std::move(pInfo));
}

void CPmxStepDestination::OnActivate()
{
    // The default kind is never the source's own.
    int nKind = GetKindAt(0);
    const CZxDatabaseConnectionInfo* pSource = GetSettings()->GetSourceConnection();
    if (pSource != nullptr && nKind == static_cast<int>(pSource->GetDBType()))
        nKind = GetKindAt(1);
    CZxDatabaseConnectionInfo* pInfo = GetConnectionInfo();
    // A description already in the settings decides the kind, even one equal to the source's; the
    // defaults above serve only a session without one.
    if (pInfo != nullptr)
        nKind = static_cast<int>(pInfo->GetDBType());
    ShowKind(nKind, pInfo);
}

// Each refusal returns before the first structure is stored, so a failed Next leaves the earlier
// target and destination structures in the settings as they were.
BOOL CPmxStepDestination::OnNext(BOOL bInteractive)
{
    CPmxSettings& settings = *GetSettings();
    CZxDatabaseConnectionInfo* pInfo = GetConnectionInfo();
    if (pInfo == nullptr || pInfo->GetDBType() == 0)
    {
        MessageBox(OrvaneMessages::IDS_NO_DESTINATION_KIND, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (!CheckPages(pInfo, bInteractive))
        return FALSE;
    CZxCoreInfo info(GetWindowHandle(), OrvaneMessages::GetCaption());
    // The settings own this target and SetTargetStructure below replaces it, so the pointer must
    // not be used after that call.
    CZxDatabaseInfo* pEarlierTarget = settings.GetTargetStructure();
    // The earlier choice of tables goes into the description before the read, which is handed that
    // description.
    if (pEarlierTarget != nullptr && pEarlierTarget->GetHandleSelectedObjects())
        pInfo->SetSelectedTables(pEarlierTarget, FALSE);
    // Not referred to again, so only its lifetime counts: it spans the read, the version query and
    // the conversion, and must stay declared ahead of them.
    const CPmxStructureWarnings warnings;
    std::unique_ptr<CZxDatabaseInfo> pStructure;
    {
        // The block closes this wait dialog once the read returns, before the one for the version
        // can open.
        CWaitDlg wait(this, OrvaneMessages::LoadString(OrvaneMessages::IDS_WAIT_READING_DESTINATION));
        pStructure = info.GetDatabaseStructure(pInfo, bInteractive, &wait, settings.GetSkipReadDestStructure() != 0);
    }
    if (!pStructure)
        return FALSE;
    pStructure->RetrieveIDs();
    // The server is asked only when the read left the version empty, and before Convert, which is
    // handed this structure.
    if (pStructure->GetVersion().IsEmpty() && pStructure->GetDBType() != DB_ACCESS)
    {
        CWaitDlg wait(this, OrvaneMessages::LoadString(OrvaneMessages::IDS_WAIT_READING_VERSION));
        // A version that cannot be read leaves the type tables' defaults.
        pStructure->SetVersion(info.GetDBMSVersion(pInfo, FALSE, &wait));
    }
    std::unique_ptr<CZxDatabaseInfo> pTarget(CZxCoreConvertDatabase::Convert(settings.GetSourceStructure(), pStructure.get()));
    if (!pTarget)
        return FALSE;
    // The same destination kind keeps the earlier customization; another kind starts afresh.
    const CZxDatabaseConnectionInfo* pSource = settings.GetSourceConnection();
    // Without a source description this branch is skipped even for an equal kind, as the name map
    // needs the source's kind. The other branch carries over just the selected-tables option.
    if (pEarlierTarget != nullptr && pEarlierTarget->GetDBType() == pTarget->GetDBType() && pSource != nullptr)
        pTarget->BuildNameMap(pEarlierTarget, pSource->GetDBType());
    else
        // "Read only the selected tables" as the user left it; a new session reads the tables
        // chosen in the Source step, as its run in the window does.
        pTarget->SetHandleSelectedObjects(pEarlierTarget != nullptr ? pEarlierTarget->GetHandleSelectedObjects() : TRUE);
    // Last change through pTarget: the move in the next statement leaves it empty.
    pTarget->SetLogsFolder(settings.GetDiffDirectory());
    settings.SetTargetStructure(std::move(pTarget));
    settings.SetDestinationStructure(std::unique_ptr<CZxDatabaseInfo>(static_cast<CZxDatabaseInfo*>(pStructure->Clone(FALSE))));
    return TRUE;
}
