#pragma once
#include <memory>

#include "CPmxConnectionStep.h"

// The step where the user describes the destination: a live database or a script. Next checks
// the description, reads the destination's structure (only its tables unless the settings ask
// for all), records its server's version on it, and converts the source structure into the
// target; an unchanged destination kind keeps the earlier customization.
class CPmxStepDestination : public CPmxConnectionStep
{
public:
    enum
    {
        IDD = 450,
        IDC_KIND = 451,
        IDB_HEADER = 6204,
    };

    CPmxStepDestination(CPmxSettings* pSettings, CPmxDialog* pParent);

    CString GetCaption() override;
    UINT GetHeaderBitmapID() override;
    void GetHeaderText(UINT* pnTitleId, UINT* pnDescriptionId) override;
    UINT GetHelpContextID() override;
    void OnActivate() override;
    BOOL OnNext(BOOL bInteractive) override;

protected:
    std::vector<std::unique_ptr<CPmxConnection>> CreatePages() override;
    CZxDatabaseConnectionInfo* GetConnectionInfo() const override;
    void StoreConnectionInfo(std::unique_ptr<CZxDatabaseConnectionInfo> pInfo) override;
};
