#pragma once
#include <functional>
#include <vector>

#include "CString.h"
#include "CZxCorePreview.h"
#include "PlatformTypes.h"

class CPmxDialog;
class CZxDatabaseConnectionInfo;
class CZxFilterInfo;

// What the filter editor's preview asks of the engine: the program's answers are CZxCoreInfo's
// preview requests (CPmxPreviewRequests), a test's a fake that counts what was sent.
class IPmxPreviewRequests
{
public:
    // What opening a statement gives: its row count, one title per column and the first page.
    struct COpened
    {
        long nRows = 0;
        std::vector<CString> titles;
        std::vector<std::vector<CString>> firstPage;
    };

    virtual ~IPmxPreviewRequests() = default;

    // The session's source description, which names the schema.
    virtual CZxDatabaseConnectionInfo* GetSource() const = 0;
    // Opens a new preview of the statement behind a wait dialog over owner, the one before let
    // go; FALSE with the server's message.
    virtual BOOL Open(CPmxDialog& owner, const CZxFilterInfo& filter, const CString& strStatement, COpened& rOpened,
                      CString& rstrError) = 0;
    // Starts reading the page from nStart of the preview opened last and returns at once;
    // fnDeliver gets the page, on any thread, exactly once.
    virtual void ReadPage(long nStart, std::function<void(CZxCorePreviewPage page)> fnDeliver) = 0;
};
