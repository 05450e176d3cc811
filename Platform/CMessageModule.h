#pragma once
#include <atomic>
#include <mutex>
#include <span>

#include "CMessageCatalog.h"
#include "CString.h"
#include "PlatformTypes.h"

// The message module of one library: its catalogue, which the library's initialisation loads
// and its destruction unloads. Until the library is initialised, and after it is destroyed or a
// catalogue failed to load, every lookup gives an empty text, as a missing resource module did.
// Lookups may run on any thread.
class CMessageModule
{
public:
    // strName names the language folder's file ("<name>.txt").
    CMessageModule(const CString& strName, std::span<const CMessageCatalog::Entry> defaultTexts);
    CMessageModule(const CMessageModule&) = delete;
    CMessageModule& operator=(const CMessageModule&) = delete;

    // Loads the catalogue of the folder in place of the texts loaded before; an empty folder
    // keeps the folder given last (at first none: the compiled-in texts alone). TRUE when loaded;
    // otherwise the reason, with the file and line, goes to standard error and GetLoadError.
    BOOL Init(const CString& strFolder);
    CString GetLoadError() const { return m_catalog.GetLoadError(); }
    void Destroy();
    // The text, or an empty text when nothing is loaded or the id is unknown.
    CString LoadString(int nId) const;
    // Message nId used as a format with the arguments; empty when the message is.
    template <typename... Args>
    CString Format(int nId, const Args&... args) const
    {
        const CString strFormat = LoadString(nId);
        CString strText;
        if (!strFormat.IsEmpty())
            strText.Format(strFormat, args...);
        return strText;
    }

private:
    CMessageCatalog m_catalog;
    std::mutex m_initLock;
    CString m_strFolder;            // under m_initLock
    std::atomic<bool> m_bLoaded{false};
};
