/*
 * Hands the message base four built-in texts: the version and connection formats given by the
 * library, and a fixed Yes and No shared by all.
 */
#include "CZxMSSQLMessages.h"

#include <array>

namespace
{
// The array size must match the number of entries listed.
std::array<CMessageCatalog::Entry, 4> MakeTexts(const char16_t* pszVersion, const char16_t* pszConnectionInfo)
{
    return {{{CZxMSSQLMessages::IDS_VERSION, pszVersion},
             {CZxMSSQLMessages::IDS_CONNECTION_INFO, pszConnectionInfo},
             {CZxMSSQLMessages::IDS_YES, u"Yes"},
             {CZxMSSQLMessages::IDS_NO, u"No"}}};
}
} // namespace

CZxMSSQLMessages::CZxMSSQLMessages(const CString& strCatalogName, const char16_t* pszVersion,
                                   const char16_t* pszConnectionInfo)
    : CMessageModule(strCatalogName, MakeTexts(pszVersion, pszConnectionInfo))
{
}
