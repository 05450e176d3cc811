#pragma once
#include <functional>
#include <vector>

#include "CString.h"
#include "PlatformTypes.h"

class CZxCoreMessages;

// The start and stop of the engine library: the backend libraries in their fixed order, then the
// engine's own texts. ZxCoreInit and ZxCoreDestroy use the one instance serving the real
// backends; tests build one over backends of their own to watch the order.
class CZxCoreLibrary
{
public:
    // One backend library: its start (nonzero on success) and its stop, which is empty for a
    // library that has nothing to stop.
    struct CBackend
    {
        std::function<int(const CString& strFolder)> fnInit;
        std::function<void()> fnDestroy;
    };

    CZxCoreLibrary(std::vector<CBackend> backends, CZxCoreMessages& messages);
    CZxCoreLibrary(const CZxCoreLibrary&) = delete;
    CZxCoreLibrary& operator=(const CZxCoreLibrary&) = delete;

    // Starts the backends in order, each with the folder; the first failure ends it with 0 at
    // once, leaving the later backends unstarted, the earlier ones started and the texts as they
    // were. Then loads the texts from the folder (an empty folder: the one given last).
    int Init(const CString& strFolder);
    // Stops every backend that has a stop, in order, then frees the texts.
    void Destroy();

    // DB2, DB2 script, MS SQL, MS SQL Azure, MS SQL script, with the engine's texts.
    static CZxCoreLibrary& Instance();

private:
    std::vector<CBackend> m_backends;
    CZxCoreMessages& m_messages;
};
