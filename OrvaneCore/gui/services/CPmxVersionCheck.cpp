/*
 * Reads the latest version and the news from a version page's XML and decides whether that version
 * is later than the running one. Fetch gets the bytes and passes them to Parse, which finds the
 * program's entries and lets ReadEntry fill the two result strings. IsNewer then compares the
 * result with the built-in version through CompareVersions, which cuts both strings at the dots
 * and compares them one pair of parts at a time. The cutting works on views into the caller's
 * strings, which must stay alive and unchanged meanwhile.
 */
#include "CPmxVersionCheck.h"

#include <optional>
#include <string>

#include "CPmxPageFetcher.h"
#include "OrvaneVersion.h"

namespace
{
// The program's entry is known by this first child, compared exactly.
constexpr char kProgramName[] = "Orvane";

// One part of a version between dots: its leading digits as a number (written without leading
// zeros, so that numbers of any length compare by length, then digit by digit), then the rest.
struct CVersionPart
{
    std::u16string_view digits;
    std::u16string_view rest;
};

CVersionPart SplitPart(std::u16string_view part)
{
    size_t nDigits = 0;
    while (nDigits < part.size() && part[nDigits] >= u'0' && part[nDigits] <= u'9')
        ++nDigits;
    std::u16string_view digits = part.substr(0, nDigits);
    // Without its zeros "07" equals "7", and "0" becomes empty, the same as a part with no digits.
    while (!digits.empty() && digits.front() == u'0')
        digits.remove_prefix(1);
    return {digits, part.substr(nDigits)};
}

// The next part of a version, removed from its front; empty when none is left (a missing part
// is 0).
std::u16string_view NextPart(std::u16string_view& version)
{
    // With no dot left nDot is npos, and substr then takes the whole remainder as the last part.
    const size_t nDot = version.find(u'.');
    const std::u16string_view part = version.substr(0, nDot);
    version = nDot == std::u16string_view::npos ? std::u16string_view() : version.substr(nDot + 1);
    return part;
}

int Sign(int n)
{
    // compare may return any positive or negative number; this brings it down to 1, 0 or -1.
    return (n > 0) - (n < 0);
}

int ComparePart(std::u16string_view a, std::u16string_view b)
{
    const CVersionPart partA = SplitPart(a);
    const CVersionPart partB = SplitPart(b);
    // With leading zeros gone, more digits mean a larger number: "10" beats "5" by length alone,
    // with no conversion that could overflow.
    if (partA.digits.size() != partB.digits.size())
        return partA.digits.size() < partB.digits.size() ? -1 : 1;
    if (const int n = partA.digits.compare(partB.digits); n != 0)
        return Sign(n);
    // Equal numbers leave the rest to decide by character code, and an empty rest comes first, so
    // "0b" is newer than "0".
    return Sign(partA.rest.compare(partB.rest));
}

CString TextOf(const tinyxml2::XMLElement& element)
{
    const char* pszText = element.GetText();
    return pszText != nullptr ? CString::FromUtf8(pszText) : CString();
}

bool IsNamed(const tinyxml2::XMLElement& element, const char16_t* pszName)
{
    return CString::FromUtf8(element.Name()).CompareNoCase(pszName) == 0;
}
} // namespace

CPmxVersionCheck::CPmxVersionCheck() : m_strCurrentVersion(kOrvaneVersion)
{
}

BOOL CPmxVersionCheck::Fetch(const CString& strAddress, CPmxPageFetcher& fetcher)
{
    const std::optional<std::string> reply = fetcher.Fetch(strAddress);
    if (!reply)
        return FALSE;
    // TRUE says only that a reply came; one that is not valid XML leaves the latest version empty.
    Parse(*reply);
    return TRUE;
}

void CPmxVersionCheck::Parse(std::string_view reply)
{
    // Cleared before parsing, so a malformed reply cannot leave the version or news of an earlier
    // one behind.
    m_strLatestVersion.Empty();
    m_strNews.Empty();
    if (m_document.Parse(reply.data(), reply.size()) != tinyxml2::XML_SUCCESS)
        return;
    const tinyxml2::XMLElement* pRoot = m_document.RootElement();
    const tinyxml2::XMLElement* pHeader = pRoot != nullptr ? pRoot->FirstChildElement() : nullptr;
    if (pHeader == nullptr)
        return;
    // Starts at the header's next sibling, so the header itself is never taken for an entry. The
    // loop goes on after a match: a second matching entry adds its news and may replace the
    // version.
    for (const tinyxml2::XMLElement* pEntry = pHeader->NextSiblingElement(); pEntry != nullptr;
         pEntry = pEntry->NextSiblingElement())
    {
        const tinyxml2::XMLElement* pName = pEntry->FirstChildElement();
        const char* pszName = pName != nullptr ? pName->GetText() : nullptr;
        if (pszName != nullptr && std::string_view(pszName) == kProgramName)
            ReadEntry(*pName);
    }
}

void CPmxVersionCheck::ReadEntry(const tinyxml2::XMLElement& name)
{
    // Only the siblings after the name are read, in any order; a repeated "latestversion" replaces
    // the earlier one, while "li" lines add up in document order.
    for (const tinyxml2::XMLElement* pItem = name.NextSiblingElement(); pItem != nullptr;
         pItem = pItem->NextSiblingElement())
    {
        if (IsNamed(*pItem, u"latestversion"))
            m_strLatestVersion = TextOf(*pItem);
        else if (IsNamed(*pItem, u"li"))
            m_strNews.AppendFormat(u" - %s\r\n", TextOf(*pItem));
    }
}

BOOL CPmxVersionCheck::IsNewer() const
{
    return !m_strLatestVersion.IsEmpty() && CompareVersions(m_strLatestVersion, m_strCurrentVersion) > 0;
}

int CPmxVersionCheck::CompareVersions(const CString& strA, const CString& strB)
{
    std::u16string_view a = strA.View();
    std::u16string_view b = strB.View();
    // Runs until both are used up, so the shorter version is filled with empty parts: "2.1" equals
    // "2.1.0", and "2.1.1" is newer than "2.1".
    while (!a.empty() || !b.empty())
    {
        const std::u16string_view partA = NextPart(a);
        const std::u16string_view partB = NextPart(b);
        if (const int n = ComparePart(partA, partB); n != 0)
            return n;
    }
    return 0;
}
