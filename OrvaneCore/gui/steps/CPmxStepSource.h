#pragma once
#include <memory>

#include "CPmxConnectionStep.h"

class CZxCoreInfo;
class CZxDatabaseInfo;

// The step where the user describes the source. Next checks the description, has the user
// choose the tables (a jump past the step takes a session's own selection), reads their structure, carries the row
// filters over by source name and records the server's version on the structure.
class CPmxStepSource : public CPmxConnectionStep
{
public:
    enum
    {
        IDD = 400,
        IDC_KIND = 401,
        // Cleared when the user cancels the table selection.
        IDC_SELECTION_DONE = 2842,
        IDB_HEADER = 6203,
    };

    CPmxStepSource(CPmxSettings* pSettings, CPmxDialog* pParent);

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
    // The table selection: from the session's target when it reads only its selected tables and
    // the step is passed on the way to another, otherwise from the user, the dialog starting from
    // the session's; FALSE when cancelled or when nothing is selected.
    virtual BOOL SelectTables(CZxCoreInfo& info, CZxDatabaseConnectionInfo* pInfo, BOOL bInteractive);

private:
    void CarryFilters(CZxDatabaseInfo& structure) const;
};
