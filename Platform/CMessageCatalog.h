#pragma once
#include <shared_mutex>
#include <span>
#include <unordered_map>

#include "CString.h"
#include "PlatformTypes.h"

// The user-visible texts of one library, looked up by number. The library's own texts are
// compiled in; a language folder may hold "<name>.txt", a UTF-8 file of "<number><TAB><text>"
// lines (escapes \n, \t, \\; blank lines and lines starting with '#' skipped) whose texts
// override them. Texts are format strings, so a loaded text must ask for the same arguments as
// the compiled-in one (see CStringFormatter::DescribeArguments). Lookups may run on any thread.
class CMessageCatalog
{
public:
    struct Entry
    {
        int nId;
        const char16_t* pszText;
    };

    CMessageCatalog(const CString& strName, std::span<const Entry> defaultTexts);

    // An empty folder selects the compiled-in texts alone. A missing or unreadable catalogue
    // file, a malformed line in it or a text whose format differs from the compiled-in one gives
    // FALSE, says why in GetLoadError, and leaves the texts as they were.
    BOOL Load(const CString& strLanguageFolder);
    // Why the last Load failed, with the file and line; empty after a successful one.
    CString GetLoadError() const;
    // The text, or an empty string for an unknown id.
    CString LoadString(int nId) const;
    const CString& GetName() const { return m_strName; }

private:
    using TextMap = std::unordered_map<int, CString>;

    // Each gives an empty text on success, else the reason.
    CString ReadCatalog(const CString& strPath, TextMap& rTexts) const;
    CString ParseLine(const CString& strLine, TextMap& rTexts) const;
    CString CheckArguments(int nId, const CString& strText) const;
    static BOOL ParseId(std::u16string_view text, int& rnId);
    static BOOL Unescape(std::u16string_view text, CString& rText);

    const CString m_strName;
    TextMap m_defaultTexts;
    TextMap m_loadedTexts;
    CString m_strLoadError;
    mutable std::shared_mutex m_lock;
};
