/*
 * Finds out what the machine offers by reading environment variables, probing for executable files
 * and asking the ODBC driver manager. The checks for a missing tool answer with a reason as text,
 * or with an empty string when nothing is lacking, which is the form ORVANE_REQUIRE_TOOL expects.
 */
#include "CTestTools.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "CAdoOdbcConnection.h"
#include "CAdoOdbcDrivers.h"

namespace
{
constexpr const char* REQUIRE_VARIABLE = "ORVANE_REQUIRE_TOOLS";
constexpr const char* POSTGRES_VARIABLE = "ORVANE_TEST_PG";

std::string Variable(const char* pszName)
{
    // getenv gives null for an unset variable, from which no std::string may be built; unset and
    // empty therefore look alike to the callers.
    const char* pszValue = std::getenv(pszName);
    return pszValue == nullptr ? std::string() : std::string(pszValue);
}
} // namespace

bool CTestTools::AreRequired()
{
    // Only the exact text "1" counts; "true" or "yes" leaves missing tools as skips.
    return Variable(REQUIRE_VARIABLE) == "1";
}

std::string CTestTools::RequiredMessage(const std::string& strMissing)
{
    return strMissing + " (" + REQUIRE_VARIABLE + "=1: every tool must be there, make deps installs them)";
}

std::string CTestTools::PostgresConnection()
{
    return Variable(POSTGRES_VARIABLE);
}

std::string CTestTools::PostgresMissing()
{
    if (!PostgresConnection().empty())
        return std::string();
    return std::string(POSTGRES_VARIABLE) + " is not set: no PostgreSQL server to test against "
           "(eval \"$(scripts/start-test-postgres start)\" starts one)";
}

std::string CTestTools::FindJava()
{
    namespace fs = std::filesystem;
    // A JAVA_HOME without an executable bin/java does not end the search; PATH is tried next.
    if (const std::string strHome = Variable("JAVA_HOME"); !strHome.empty())
    {
        const fs::path path = fs::path(strHome) / "bin" / "java";
        if (::access(path.c_str(), X_OK) == 0)
            return path.string();
    }
    const std::string strVariable = Variable("PATH");
    // The view points into strVariable, which must therefore outlive the loop.
    std::string_view strPath = strVariable;
    while (!strPath.empty())
    {
        // Without a further colon find returns npos, which min cuts to the remaining length.
        // "/a::/b" gives "/a", then an empty entry, then "/b", and the last remove_prefix empties
        // the view and ends the loop.
        const std::size_t nColon = std::min(strPath.find(':'), strPath.size());
        const fs::path path = fs::path(strPath.substr(0, nColon)) / "java";
        // An empty entry would yield the bare relative path "java", found in the current
        // directory, so it is passed over.
        if (nColon > 0 && ::access(path.c_str(), X_OK) == 0)
            return path.string();
        strPath.remove_prefix(std::min(nColon + 1, strPath.size()));
    }
    return {};
}

std::string CTestTools::SqliteOdbcMissing()
{
    // Asked by name first: the driver manager's answer to an unknown driver differs between
    // versions (IM002, or 01000 "Can't open lib").
    if (!CAdoOdbcDrivers::IsInstalled(u"SQLite3"))
        return "the SQLite3 ODBC driver is not installed (Debian package libsqliteodbc)";
    // A registered driver whose library cannot be loaded fails here with the driver manager's words.
    CAdoOdbcConnection connection;
    connection.Open(u"Driver=SQLite3;Database=:memory:;");
    connection.Close();
    return std::string();
}

CString CTestTools::ConnectionItem(const CString& strConnection, const CString& strKey)
{
    int nStart = 0;
    // Tokenize sets nStart to -1 once no item is left, so the test comes after each fetch and the
    // last item is still examined.
    for (CString strItem = strConnection.Tokenize(u";", nStart); nStart >= 0; strItem = strConnection.Tokenize(u";", nStart))
    {
        const int nEquals = strItem.Find(u'=');
        // Requiring more than 0 drops items without "=" (-1) and with an empty key (0). For
        // "Port=1" and the key "port", nEquals is 4 and Mid(5) gives "1"; the first match wins.
        if (nEquals > 0 && strItem.Left(nEquals).CompareNoCase(strKey) == 0)
            return strItem.Mid(nEquals + 1);
    }
    return CString();
}
