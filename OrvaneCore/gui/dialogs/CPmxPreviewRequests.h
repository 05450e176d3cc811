#pragma once
#include <memory>

#include "gui/config/IPmxPreviewRequests.h"

class CZxDatabaseConnectionInfo;

// The filter editor's preview requests as the engine serves them: each Refresh opens a new
// CZxCorePreview on CZxCoreInfo's worker, and each page is read on a worker of its own. A
// preview let go while a page of it is being read is released by that worker, so neither a new
// Refresh nor the editor's end ever waits for a read.
class CPmxPreviewRequests : public IPmxPreviewRequests
{
public:
    // The session's source description (borrowed) and the source name of the table.
    CPmxPreviewRequests(CZxDatabaseConnectionInfo* pSource, const CString& strTable);

    CZxDatabaseConnectionInfo* GetSource() const override { return m_pSource; }
    BOOL Open(CPmxDialog& owner, const CZxFilterInfo& filter, const CString& strStatement, COpened& rOpened,
              CString& rstrError) override;
    void ReadPage(long nStart, std::function<void(CZxCorePreviewPage page)> fnDeliver) override;

private:
    CZxDatabaseConnectionInfo* m_pSource;
    CString m_strTable;
    std::shared_ptr<CZxCorePreview> m_pPreview;
};
