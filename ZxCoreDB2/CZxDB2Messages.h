#pragma once
#include <atomic>
#include <mutex>

#include "CMessageCatalog.h"
#include "CString.h"

// The texts of the DB2 library the user sees besides its error messages: the version text, the
// connection description format and the Yes/No of the password line. They are compiled in; a
// language folder's "ZxCoreDB2_Res.txt" may override them. Until the library is initialised,
// and after it is destroyed or a catalogue failed to load, every text is empty, as without its
// resource module. Lookups may run on any thread.
class CZxDB2Messages
{
public:
    enum Id
    {
        IDS_VERSION = 101,
        IDS_CONNECTION_INFO = 104,
        IDS_YES = 200,
        IDS_NO = 201
    };

    CZxDB2Messages();
    CZxDB2Messages(const CZxDB2Messages&) = delete;
    CZxDB2Messages& operator=(const CZxDB2Messages&) = delete;

    // Loads the catalogue of the folder; an empty folder keeps the folder given last (at first
    // none: the compiled-in texts alone). TRUE when the texts are loaded.
    BOOL Init(const CString& strFolder);
    void Destroy();
    // The text, or an empty text when nothing is loaded or the id is unknown.
    CString LoadString(int nId) const;

    // The library's one instance.
    static CZxDB2Messages& Instance();

private:
    CMessageCatalog m_catalog;
    std::mutex m_initLock;
    CString m_strFolder;            // under m_initLock
    std::atomic<bool> m_bLoaded{false};
};
