#pragma once
#include <memory>
#include <vector>

#include "gui/wizard/CPmxWizardStep.h"

class CPmxConnection;
class CZxDatabaseConnectionInfo;

// What the Source and Destination steps share: a combo of database kinds (its item data the
// kind) and one connection page per kind, of which the chosen one shows. Leaving the step turns
// the shown page into the settings' description of its side.
class CPmxConnectionStep : public CPmxWizardStep
{
public:
    CPmxConnectionStep(CPmxSettings* pSettings, UINT nIDTemplate, CPmxDialog* pParent, UINT nKindComboId);
    ~CPmxConnectionStep() override;

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPmxConnection* GetPage(int nIndex) const { return m_pages[nIndex].get(); }
    // The page of the kind shown now; null when none is.
    CPmxConnection* GetShownPage() const;

    UINT GetKindComboID() const { return m_nKindComboId; }

    BOOL OnInitDialog() override;
    void OnSelChange(UINT nId) override;
    void OnDeactivate() override;

protected:
    // The pages of this side, in the order the combo lists them.
    virtual std::vector<std::unique_ptr<CPmxConnection>> CreatePages() = 0;
    // The settings' description of this side.
    virtual CZxDatabaseConnectionInfo* GetConnectionInfo() const = 0;
    // Keeps the description in the settings as this side's (a page's SetConnectionInfo shows one).
    virtual void StoreConnectionInfo(std::unique_ptr<CZxDatabaseConnectionInfo> pInfo) = 0;
    // Every page shows the description (its own kind fills it, others reset); the combo and the
    // shown page take the wanted kind.
    void ShowKind(int nKind, CZxDatabaseConnectionInfo* pInfo);
    // The index of the combo's item of the kind; -1 when none.
    int FindKind(int nKind) const;
    int GetKindAt(int nIndex) const;
    // Each page of the description's kind checks it; FALSE when one refuses (it has said why).
    BOOL CheckPages(CZxDatabaseConnectionInfo* pInfo, BOOL bInteractive);

private:
    UINT m_nKindComboId;
    std::vector<std::unique_ptr<CPmxConnection>> m_pages;
};
