/*
 * Offers one combo entry per connection page and finds the page in use through the kind number
 * stored in the selected entry. OnInitDialog has to run first, since it makes both the pages and
 * the entries that the other methods search. ShowKind hands a connection to the pages and selects
 * a kind; on leaving the step, the shown page builds the connection info that is stored.
 */
#include "CPmxConnectionStep.h"

#include "gui/pages/CPmxConnection.h"
#include "CZxDatabaseConnectionInfo.h"
#include "DBTypes.h"
#include "OrvaneMessages.h"

namespace
{
// The combo's text of each kind.
int CaptionOf(int nKind)
{
    switch (nKind)
    {
    case DB_DB2:
        return OrvaneMessages::IDS_KIND_DB2;
    case DB_MSSQL:
        return OrvaneMessages::IDS_KIND_MSSQL;
    case DB_MSSQL_AZURE:
        return OrvaneMessages::IDS_KIND_MSSQL_AZURE;
    case DB_DB2_DUMP:
        return OrvaneMessages::IDS_KIND_DB2_DUMP;
    default:
        // Any kind not listed above gets this caption too, so a new kind needs a case of its own.
        return OrvaneMessages::IDS_KIND_MSSQL_DUMP;
    }
}
} // namespace

CPmxConnectionStep::CPmxConnectionStep(CPmxSettings* pSettings, UINT nIDTemplate, CPmxDialog* pParent,
                                       UINT nKindComboId)
    : CPmxWizardStep(pSettings, nIDTemplate, pParent), m_nKindComboId(nKindComboId)
{
}

CPmxConnectionStep::~CPmxConnectionStep() = default;

BOOL CPmxConnectionStep::OnInitDialog()
{
    m_pages = CreatePages();
    ResetContent(m_nKindComboId);
    for (const auto& pPage : m_pages)
    {
        // A page without a form still answers for its kind.
        pPage->Create();
        // The kind is stored with the entry, so lookups depend on that number and not on the
        // entry's position or text.
        AddItem(m_nKindComboId, OrvaneMessages::LoadString(CaptionOf(pPage->GetDBType())), pPage->GetDBType());
    }
    return TRUE;
}

CPmxConnection* CPmxConnectionStep::GetShownPage() const
{
    const int nKind = GetKindAt(GetCurSel(m_nKindComboId));
    for (const auto& pPage : m_pages)
    {
        if (pPage->GetDBType() == nKind)
            return pPage.get();
    }
    // Reached when no page has the selected kind; callers must expect null.
    return nullptr;
}

int CPmxConnectionStep::FindKind(int nKind) const
{
    const CPmxControlState* pCombo = FindControl(m_nKindComboId);
    if (pCombo == nullptr)
        return -1;
    for (size_t i = 0; i < pCombo->m_items.size(); ++i)
    {
        if (pCombo->m_items[i].nData == nKind)
            return static_cast<int>(i);
    }
    return -1;
}

int CPmxConnectionStep::GetKindAt(int nIndex) const
{
    const CPmxControlState* pCombo = FindControl(m_nKindComboId);
    // No selection, as index -1, and an index past the end both give 0 instead of reading outside
    // the entries.
    if (pCombo == nullptr || nIndex < 0 || nIndex >= static_cast<int>(pCombo->m_items.size()))
        return 0;
    return static_cast<int>(pCombo->m_items[nIndex].nData);
}

void CPmxConnectionStep::ShowKind(int nKind, CZxDatabaseConnectionInfo* pInfo)
{
    // Every page gets the same info, not just the one of the kind about to be shown.
    for (const auto& pPage : m_pages)
        pPage->SetConnectionInfo(pInfo);
    // A kind without an entry gives -1 and falls back to the first entry, so the combo is not left
    // without a selection.
    const int nIndex = FindKind(nKind);
    // The view shows the page of the selected kind.
    SetCurSel(m_nKindComboId, nIndex < 0 ? 0 : nIndex);
}

void CPmxConnectionStep::OnSelChange(UINT nId)
{
    // The view shows the page of the kind just chosen.
    if (nId == m_nKindComboId)
        Changed(nId);
}

void CPmxConnectionStep::OnDeactivate()
{
    // The earlier info is replaced with null first, so that nothing from a former choice stays
    // when no page is shown.
    StoreConnectionInfo(nullptr);
    if (CPmxConnection* pPage = GetShownPage())
        StoreConnectionInfo(std::unique_ptr<CZxDatabaseConnectionInfo>(pPage->CreateConnectionInfo()));
}

BOOL CPmxConnectionStep::CheckPages(CZxDatabaseConnectionInfo* pInfo, BOOL bInteractive)
{
    for (const auto& pPage : m_pages)
    {
        // The kind is compared first, so a page of another kind is not asked to check this info.
        // pInfo must not be null. The first refusal ends the loop, and a kind that no page has
        // passes as TRUE.
        if (pPage->GetDBType() == static_cast<int>(pInfo->GetDBType()) && !pPage->CheckConnection(pInfo, bInteractive))
            return FALSE;
    }
    return TRUE;
}
