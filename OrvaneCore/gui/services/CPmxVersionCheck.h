#pragma once
#include <string_view>
#include <tinyxml2.h>

#include "CString.h"

class CPmxPageFetcher;

// Asks the maker's version-check page which version of this program is the latest and what is
// new in it. The reply is XML: a header element, then one entry per product, this program's the
// one whose first child says "Orvane"; in it "latestversion" names the version and each "li" is
// one news line. Versions are compared part by part, so 2.1.10 is newer than 2.1.5. Nothing in
// a reply that is missing, refused or malformed reaches the user: there is then nothing newer.
class CPmxVersionCheck
{
public:
    CPmxVersionCheck();
    CPmxVersionCheck(const CPmxVersionCheck&) = delete;
    CPmxVersionCheck& operator=(const CPmxVersionCheck&) = delete;

    // Fetches the page and reads its reply; FALSE when no reply came.
    BOOL Fetch(const CString& strAddress, CPmxPageFetcher& fetcher);
    // Reads a reply's bytes as they came (UTF-8).
    void Parse(std::string_view reply);

    const CString& GetCurrentVersion() const { return m_strCurrentVersion; }
    const CString& GetLatestVersion() const { return m_strLatestVersion; }
    // TRUE when the reply named a version later than this one.
    BOOL IsNewer() const;
    // The news lines, each " - text\r\n".
    const CString& GetNews() const { return m_strNews; }

    // Split at the dots, each part compared by its leading digits as a number (none: 0), then
    // by the rest as text; a missing part counts as 0. Negative, 0 or positive as a is older,
    // the same or newer than b.
    static int CompareVersions(const CString& strA, const CString& strB);

private:
    void ReadEntry(const tinyxml2::XMLElement& name);

    CString m_strCurrentVersion;
    CString m_strLatestVersion;
    CString m_strNews;
    tinyxml2::XMLDocument m_document;
};
