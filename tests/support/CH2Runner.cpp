#include "CH2Runner.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <stdexcept>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "CTempFolder.h"

namespace
{
namespace fs = std::filesystem;

constexpr const char* NULL_MARK = "#NULL#";
// A script runs once and briefly: the quick compiler alone and one garbage collector thread
// spend less of the machine than the JVM's defaults, which many tests at once share.
constexpr const char* JVM_OPTIONS = " -XX:TieredStopAtLevel=1 -XX:+UseSerialGC";
constexpr const char* NCHAR_FUNCTION = "CREATE ALIAS NCHAR FOR 'java.lang.Character.toString(int)'";
// SQL Server's moment with every digit of its clock, which H2 lacks.
constexpr const char* SYSDATETIME_FUNCTION = "CREATE ALIAS SYSDATETIME FOR 'java.time.LocalDateTime.now()'";

std::string Trimmed(const std::string& str)
{
    const std::size_t nFirst = str.find_first_not_of(" \t\r\n");
    if (nFirst == std::string::npos)
        return {};
    return str.substr(nFirst, str.find_last_not_of(" \t\r\n") + 1 - nFirst);
}

// Every occurrence of strWord replaced by one blank (built anew: an in-place replace loop trips an
// optimiser warning of GCC 12).
std::string WithBlankFor(const std::string& str, const std::string& strWord)
{
    std::string strOut;
    std::size_t nFrom = 0;
    for (std::size_t nPos = str.find(strWord); nPos != std::string::npos; nPos = str.find(strWord, nFrom))
    {
        strOut.append(str, nFrom, nPos - nFrom);
        strOut += ' ';
        nFrom = nPos + strWord.size();
    }
    strOut.append(str, nFrom);
    return strOut;
}

// DATETIME2 and TIME without a precision keep seven digits of a second in SQL Server, but six
// and none in H2: the precision is written out for H2.
std::string WithSqlServerPrecisions(const std::string& str)
{
    std::string strOut;
    std::size_t nFrom = 0;
    while (nFrom < str.size())
    {
        std::size_t nNext = std::string::npos;
        std::size_t nLength = 0;
        for (const std::string strType : {" DATETIME2", " TIME"})
        {
            for (std::size_t nPos = str.find(strType, nFrom); nPos != std::string::npos; nPos = str.find(strType, nPos + 1))
            {
                const std::size_t nEnd = nPos + strType.size();
                if (nEnd < str.size() && std::string_view(" ,)").find(str[nEnd]) == std::string_view::npos)
                    continue;
                if (nPos < nNext)
                {
                    nNext = nPos;
                    nLength = strType.size();
                }
                break;
            }
        }
        if (nNext == std::string::npos)
            break;
        strOut.append(str, nFrom, nNext + nLength - nFrom);
        strOut += "(7)";
        nFrom = nNext + nLength;
    }
    strOut.append(str, nFrom);
    return strOut;
}

std::string QuoteLiteral(const std::string& str)
{
    std::string strQuoted = "'";
    for (const char ch : str)
    {
        strQuoted += ch;
        if (ch == '\'')
            strQuoted += ch;
    }
    return strQuoted + "'";
}

// A line sqlcmd takes as the end of a batch: GO alone, blanks around it, in any case.
bool IsBatchEnd(const std::string& strLine)
{
    const std::string strWord = Trimmed(strLine);
    return strWord.size() == 2 && (strWord[0] == 'G' || strWord[0] == 'g') && (strWord[1] == 'O' || strWord[1] == 'o');
}

// Copies the quoted text that opens at nPos ('…', […] or "…", the closing character doubled
// inside) to strOut; returns the position of its closing character.
std::size_t CopyQuoted(const std::string& strText, std::size_t nPos, std::string& strOut)
{
    const char chClose = strText[nPos] == '[' ? ']' : strText[nPos];
    strOut += strText[nPos];
    for (++nPos; nPos < strText.size(); ++nPos)
    {
        strOut += strText[nPos];
        if (strText[nPos] != chClose)
            continue;
        if (nPos + 1 < strText.size() && strText[nPos + 1] == chClose)
            strOut += strText[++nPos];
        else
            return nPos;
    }
    return nPos;
}

// The position of the last character of the block comment that opens at nPos; T-SQL nests them.
std::size_t SkipBlockComment(const std::string& strText, std::size_t nPos)
{
    int nDepth = 0;
    for (; nPos + 1 < strText.size(); ++nPos)
    {
        const bool bOpens = strText.compare(nPos, 2, "/*") == 0;
        const bool bCloses = strText.compare(nPos, 2, "*/") == 0;
        if (!bOpens && !bCloses)
            continue;
        nDepth += bOpens ? 1 : -1;
        ++nPos;
        if (nDepth == 0)
            return nPos;
    }
    return strText.size();
}

// Whether the statement being read opens its batch with a statement the server takes only alone.
bool IsAloneInBatch(const std::vector<std::string>& before, const std::string& strStatement)
{
    const std::string strText = Trimmed(strStatement);
    static const std::initializer_list<const char*> ALONE = {"CREATE VIEW ", "CREATE FUNCTION ", "CREATE PROCEDURE ",
                                                             "CREATE TRIGGER "};
    return before.empty() &&
           std::ranges::any_of(ALONE, [&](const char* pszForm) { return strText.starts_with(pszForm); });
}

// RFC 4180 as H2 writes it: every field quoted, quotes doubled, line breaks kept inside.
std::vector<std::vector<std::string>> ReadCsv(const std::string& strText)
{
    std::vector<std::vector<std::string>> rows(1);
    std::string strField;
    bool bQuoted = false;
    bool bInQuotes = false;
    for (std::size_t nPos = 0; nPos < strText.size(); ++nPos)
    {
        const char ch = strText[nPos];
        if (bInQuotes)
        {
            if (ch == '"' && nPos + 1 < strText.size() && strText[nPos + 1] == '"')
                strField += strText[++nPos];
            else if (ch == '"')
                bInQuotes = false;
            else
                strField += ch;
            continue;
        }
        if (ch == '"')
            bInQuotes = bQuoted = true;
        else if (ch == ',' || ch == '\n')
        {
            rows.back().push_back(!bQuoted && strField == NULL_MARK ? std::string("NULL") : strField);
            strField.clear();
            bQuoted = false;
            if (ch == '\n')
                rows.emplace_back();
        }
        else
            strField += ch;
    }
    rows.pop_back();
    return rows;
}
} // namespace

CH2Runner::CH2Runner(ENames nNames)
    : m_nNames(nNames)
{
    const char* pszJar = std::getenv("H2_JAR");
    m_strJar = pszJar != nullptr && *pszJar != '\0' ? pszJar : "/usr/share/java/h2.jar";
    if (!fs::exists(m_strJar))
        m_strMissing = "H2 is not installed (" + m_strJar + "; Debian package libh2-java)";
    else if (m_strJava = CTestTools::FindJava(); m_strJava.empty())
        m_strMissing = "no java on the PATH";
}

CH2Runner::CResult CH2Runner::Run(const std::vector<std::string>& statements, const std::vector<std::string>& queries,
                                  EOnError nOnError) const
{
    const CTempFolder folder;
    std::string strScript = std::string(NCHAR_FUNCTION) + ";\n" + SYSDATETIME_FUNCTION + ";\n";
    for (const std::string& strStatement : statements)
        strScript += strStatement + ";\n";
    for (std::size_t nQuery = 0; nQuery < queries.size(); ++nQuery)
        strScript += "CALL CSVWRITE(" + QuoteLiteral(folder.Path("q" + std::to_string(nQuery) + ".csv").string()) +
                     ", " + QuoteLiteral(queries[nQuery]) + ", 'charset=UTF-8 null=" + NULL_MARK + "');\n";
    folder.WriteBytes("script.sql", strScript);
    // A long text with many line breaks is one long chain of joins, which H2 parses recursively.
    const std::string strCommand = "'" + m_strJava + "' -Xss256m" + JVM_OPTIONS + " -cp '" + m_strJar +
                                   "' org.h2.tools.RunScript -url 'jdbc:h2:mem:script;MODE=MSSQLServer" +
                                   (m_nNames == ENames::CaseInsensitive ? ";CASE_INSENSITIVE_IDENTIFIERS=TRUE" : "") +
                                   "' -script '" +
                                   folder.Path("script.sql").string() + "'" +
                                   (nOnError == EOnError::Continue ? " -continueOnError" : "") + " >'" +
                                   folder.Path("out.txt").string() + "' 2>&1";
    CResult result;
    if (nOnError == EOnError::Continue)
    {
        if (std::system(strCommand.c_str()) == -1)
            throw std::runtime_error("java could not be started");
        // Each complaint without the Java stack after it, which says nothing more.
        std::istringstream lines(folder.ReadBytes("out.txt"));
        for (std::string strLine; std::getline(lines, strLine);)
            if (!strLine.starts_with("\tat ") && !strLine.starts_with("\t... "))
                result.strErrors += strLine + "\n";
        for (std::size_t nQuery = 0; nQuery < queries.size(); ++nQuery)
        {
            const std::string strFile = "q" + std::to_string(nQuery) + ".csv";
            result.queries.push_back(fs::exists(folder.Path(strFile)) ? ReadCsv(folder.ReadBytes(strFile))
                                                                     : std::vector<std::vector<std::string>>());
        }
        return result;
    }
    if (std::system(strCommand.c_str()) != 0)
    {
        result.strErrors = folder.ReadBytes("out.txt");
        // The first lines name the statement; the Java stack after them says nothing more.
        result.strErrors = result.strErrors.substr(0, result.strErrors.find("\n\tat "));
        return result;
    }
    for (std::size_t nQuery = 0; nQuery < queries.size(); ++nQuery)
        result.queries.push_back(ReadCsv(folder.ReadBytes("q" + std::to_string(nQuery) + ".csv")));
    return result;
}

std::vector<std::string> CH2Runner::MssqlForm(const std::string& strScript, const std::vector<std::string>& lacking,
                                              int& nLeftOut)
{
    std::vector<std::string> statements;
    nLeftOut = 0;
    for (const std::string& strBatch : Batches(strScript))
    {
        bool bUnended = false;
        std::vector<std::string> batch = Statements(strBatch, bUnended);
        if (bUnended)
            throw std::invalid_argument("a statement without its ';': " + batch.back().substr(0, 200));
        for (std::string& strStatement : batch)
        {
            if (std::ranges::any_of(lacking,
                                    [&](const std::string& strForm) { return strStatement.starts_with(strForm); }))
            {
                ++nLeftOut;
                continue;
            }
            // H2 has no clustered indexes; only structure statements carry the words.
            if (strStatement.starts_with("CREATE ") || strStatement.starts_with("ALTER TABLE "))
            {
                for (const std::string strWord : {" NONCLUSTERED ", " CLUSTERED "})
                    strStatement = WithBlankFor(strStatement, strWord);
                strStatement = WithSqlServerPrecisions(strStatement);
            }
            statements.push_back(std::move(strStatement));
        }
    }
    return statements;
}

std::vector<std::string> CH2Runner::Batches(const std::string& strScript)
{
    std::vector<std::string> batches;
    std::string strBatch;
    std::istringstream lines(strScript);
    for (std::string strLine; std::getline(lines, strLine);)
    {
        if (!IsBatchEnd(strLine))
        {
            strBatch += strLine + "\n";
            continue;
        }
        bool bUnended = false;
        if (!Statements(strBatch, bUnended).empty())
            batches.push_back(strBatch);
        strBatch.clear();
    }
    bool bUnended = false;
    if (!Statements(strBatch, bUnended).empty())
        batches.push_back(strBatch);
    return batches;
}

std::vector<std::string> CH2Runner::Statements(const std::string& strBatch, bool& bUnended)
{
    std::vector<std::string> statements;
    std::string strStatement;
    auto finish = [&]() {
        std::string strText = Trimmed(strStatement);
        // A statement alone in its batch keeps its ';' up to here.
        if (strText.ends_with(';'))
            strText = Trimmed(strText.substr(0, strText.size() - 1));
        if (!strText.empty())
            statements.push_back(std::move(strText));
        strStatement.clear();
    };
    for (std::size_t nPos = 0; nPos < strBatch.size(); ++nPos)
    {
        const char ch = strBatch[nPos];
        if (ch == '\'' || ch == '[' || ch == '"')
            nPos = CopyQuoted(strBatch, nPos, strStatement);
        else if (strBatch.compare(nPos, 2, "--") == 0)
            // Up to the line's end, which stays.
            nPos = std::min(strBatch.find('\n', nPos), strBatch.size()) - 1;
        else if (strBatch.compare(nPos, 2, "/*") == 0)
            nPos = SkipBlockComment(strBatch, nPos);
        else if (ch == ';' && !IsAloneInBatch(statements, strStatement))
            finish();
        else
            strStatement += ch;
    }
    bUnended = !Trimmed(strStatement).empty() && !IsAloneInBatch(statements, strStatement);
    finish();
    return statements;
}
