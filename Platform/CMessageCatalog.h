#pragma once
#include <shared_mutex>
#include <span>
#include <unordered_map>

#include "CString.h"
#include "PlatformTypes.h"

// The user-visible texts of one library, looked up by number. The library's own texts are
// compiled in; a language folder may hold "<name>.txt", a UTF-8 file of "<number><TAB><text>"
// lines (escapes \n, \t, \\; blank lines and lines starting with '#' skipped) whose texts
// override them. Lookups may run on any thread.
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
    // file, or a malformed line in it, gives FALSE and leaves the texts as they were.
    BOOL Load(const CString& strLanguageFolder);
    // The text, or an empty string for an unknown id.
    CString LoadString(int nId) const;
    const CString& GetName() const { return m_strName; }

private:
    using TextMap = std::unordered_map<int, CString>;

    static BOOL ReadCatalog(const CString& strPath, TextMap& rTexts);
    static BOOL ParseLine(const CString& strLine, TextMap& rTexts);
    static BOOL ParseId(std::u16string_view text, int& rnId);
    static BOOL Unescape(std::u16string_view text, CString& rText);

    const CString m_strName;
    TextMap m_defaultTexts;
    TextMap m_loadedTexts;
    mutable std::shared_mutex m_lock;
};
