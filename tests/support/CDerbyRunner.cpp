/*
 * Runs an SQL script and some queries through Derby's ij tool in a new process and turns its
 * printed output back into messages, columns and rows. The text is split into fragments the way ij
 * splits it, run from a temporary folder, and the output is then cut at the echo of each fragment.
 * The splitter must therefore agree with ij exactly, or the echoes are not found. SQL errors end
 * up in the result, while a missing tool, a failed process or unreadable output throws. The
 * constructor only looks for Java and the jars; RunText reports what it missed.
 */
#include "CDerbyRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "CCodePage.h"
#include "CTempFolder.h"

// posix_spawn takes the environment as an argument; passing this one gives the child the variables
// of the test process.
extern char** environ;

namespace
{
namespace fs = std::filesystem;

// Used both to skip the gaps between statements and to tell blanks from code inside them.
constexpr std::string_view WHITESPACE = " \t\r\n\f";
constexpr std::string_view PROMPT = "ij> ";
// Wide enough for every VARCHAR and for a large object past 32 KB (a BLOB shows two digits per
// byte), so that ij cuts no value a test reads.
constexpr std::string_view MAXIMUM_DISPLAY_WIDTH = "100000";
// ij cuts the header and rule of a result at this width, though not its rows.
constexpr std::size_t HEADER_LIMIT = 1024;

// ----- statements as ij's statement finder splits them

// One statement as ij reads it: from its first non-blank character up to and including ';'.
struct CFragment
{
    // Includes comments and the ';', because FindEcho has to match ij's echo character for
    // character.
    std::string strEcho;        // what ij prints after its prompt
    std::string strCode;        // from the first to the last code character, without ';'
    // Only the last fragment of a text can be unterminated, since any earlier one ended at its
    // ';'.
    bool bTerminated = false;
};

// One step of the scan: nEnd is the position just past the token, and bCode is false for blanks
// and comments.
struct CToken
{
    std::size_t nEnd;
    bool bCode;
};

std::size_t EndOfLine(const std::string& str, std::size_t nPos)
{
    // The line feed belongs to the comment; a comment on the last line without one ends with the
    // text.
    const std::size_t nEnd = str.find('\n', nPos);
    return nEnd == std::string::npos ? str.size() : nEnd + 1;
}

// Derby's bracketed comments nest.
std::size_t EndOfBlockComment(const std::string& str, std::size_t nPos)
{
    int nDepth = 0;
    do
    {
        if (nPos + 1 >= str.size())
            throw std::runtime_error("the script ends inside a /* comment");
        if (str.compare(nPos, 2, "/*") == 0)
            ++nDepth;
        else if (str.compare(nPos, 2, "*/") == 0)
            --nDepth;
        else
        {
            ++nPos;
            continue;
        }
        nPos += 2;
    } while (nDepth > 0);
    return nPos;
}

// A doubled quote inside is part of the text.
std::size_t EndOfQuoted(const std::string& str, std::size_t nPos)
{
    const char chQuote = str[nPos];
    for (;;)
    {
        nPos = str.find(chQuote, nPos + 1);
        if (nPos == std::string::npos)
            throw std::runtime_error(std::string("the script ends inside a text quoted with ") + chQuote);
        // For 'it''s' the quote at 3 is followed by another at 4, so the search resumes after the
        // pair, finds the quote at 6 and returns 7.
        if (nPos + 1 >= str.size() || str[nPos + 1] != chQuote)
            return nPos + 1;
        ++nPos;
    }
}

CToken ReadToken(const std::string& str, std::size_t nPos)
{
    // Comments and quoted texts are taken whole, so a ';' or quote inside them is not seen by
    // ReadFragment. compare clips at the end of the text, so a single last character is no
    // problem.
    if (str.compare(nPos, 2, "--") == 0)
        return {EndOfLine(str, nPos), false};
    if (str.compare(nPos, 2, "/*") == 0)
        return {EndOfBlockComment(str, nPos), false};
    if (str[nPos] == '\'' || str[nPos] == '"')
        return {EndOfQuoted(str, nPos), true};
    return {nPos + 1, WHITESPACE.find(str[nPos]) == std::string_view::npos};
}

// Reads from nPos up to and including the next ';' outside quotes and comments, and leaves nPos
// behind it for the next call.
CFragment ReadFragment(const std::string& str, std::size_t& nPos)
{
    const std::size_t nStart = nPos;
    std::size_t nCodeStart = std::string::npos;
    std::size_t nCodeEnd = nStart;
    while (nPos < str.size() && str[nPos] != ';')
    {
        const CToken token = ReadToken(str, nPos);
        if (token.bCode)
        {
            if (nCodeStart == std::string::npos)
                nCodeStart = nPos;
            // Moves on code tokens only, so comments before and after the statement are left out
            // of strCode while those in the middle stay. A fragment holding nothing but comments
            // or a lone ';' gets an empty strCode.
            nCodeEnd = token.nEnd;
        }
        nPos = token.nEnd;
    }
    CFragment fragment;
    fragment.bTerminated = nPos < str.size();
    if (fragment.bTerminated)
        ++nPos;
    fragment.strEcho = str.substr(nStart, nPos - nStart);
    if (nCodeStart != std::string::npos)
        fragment.strCode = str.substr(nCodeStart, nCodeEnd - nCodeStart);
    return fragment;
}

std::vector<CFragment> SplitStatements(const std::string& str)
{
    std::vector<CFragment> fragments;
    // Each fragment starts on a non-blank character, so ReadFragment consumes at least one and the
    // loop ends. Blanks after the last ';' yield no fragment.
    for (std::size_t nPos = str.find_first_not_of(WHITESPACE); nPos != std::string::npos;
         nPos = str.find_first_not_of(WHITESPACE, nPos))
        fragments.push_back(ReadFragment(str, nPos));
    return fragments;
}

// The script, closed the way ij closes it at its end, then each query as a statement of its own.
std::string AppendQueries(const std::string& strScript, const std::vector<CFragment>& scriptFragments,
                          const std::vector<std::string>& queries)
{
    std::string strText = strScript;
    // Without this the first query would run on into the script's last statement. The line feed
    // keeps a closing -- comment from swallowing the ';'.
    if (!scriptFragments.empty() && !scriptFragments.back().bTerminated)
        strText += "\n;";
    strText += '\n';
    for (const std::string& strQuery : queries)
    {
        const std::vector<CFragment> fragments = SplitStatements(strQuery);
        // Each query has to give exactly one fragment, since RunText pairs outputs with queries by
        // position. An inner ';' or a query of only comments would shift or empty that pairing.
        if (fragments.size() != 1 || fragments.front().bTerminated || fragments.front().strCode.empty())
            throw std::invalid_argument("not one statement without ';': " + strQuery);
        strText += strQuery + "\n;\n";
    }
    return strText;
}

// ----- running ij

fs::path FindDerbyFolder()
{
    // An unset and an empty DERBY_HOME count the same; with DERBY_HOME=/opt/derby the jars are
    // looked for in /opt/derby/lib.
    const char* pszHome = std::getenv("DERBY_HOME");
    return pszHome != nullptr && *pszHome != '\0' ? fs::path(pszHome) / "lib" : fs::path("/usr/share/java");
}

// Owns the spawn actions so that they are released also when RunProcess throws. Copying is barred
// because both copies would destroy the same actions.
class CSpawnActions
{
public:
    CSpawnActions() { ::posix_spawn_file_actions_init(&m_actions); }
    CSpawnActions(const CSpawnActions&) = delete;
    CSpawnActions& operator=(const CSpawnActions&) = delete;
    ~CSpawnActions() { ::posix_spawn_file_actions_destroy(&m_actions); }
    posix_spawn_file_actions_t* Get() { return &m_actions; }

private:
    posix_spawn_file_actions_t m_actions;
};

// Runs the program in the folder with no input, standard output and error to files there;
// returns its exit code.
int RunProcess(const std::vector<std::string>& arguments, const fs::path& pathFolder)
{
    // The child carries out the actions in the order they are added: the files are opened before
    // the change of folder, so a relative pathFolder still resolves from the caller's working
    // folder.
    CSpawnActions actions;
    ::posix_spawn_file_actions_addopen(actions.Get(), 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(actions.Get(), 1, (pathFolder / "ij.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::posix_spawn_file_actions_addopen(actions.Get(), 2, (pathFolder / "ij.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::posix_spawn_file_actions_addchdir_np(actions.Get(), pathFolder.c_str());
    // The pointers lead into the strings of arguments, which outlive the call; the cast only
    // serves the signature of posix_spawn. The list must end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& strArgument : arguments)
        argv.push_back(const_cast<char*>(strArgument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns the error number rather than setting errno, and it does not search PATH,
    // so the first argument has to be a path to the program.
    if (const int nError = ::posix_spawn(&pid, argv[0], actions.Get(), nullptr, argv.data(), environ); nError != 0)
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(nError));
    int nStatus = 0;
    // A signal can interrupt the wait, which is then simply repeated; any other failure throws.
    while (::waitpid(pid, &nStatus, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
    // A child killed by a signal gives 128 plus its number, as shells do, so signal 9 returns 137
    // and cannot be taken for success.
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
}

// ----- reading ij's output

// Where ij echoes a statement after its prompt at the start of a line, from nFrom on.
std::size_t FindEcho(const std::string& strOutput, const CFragment& fragment, std::size_t nFrom)
{
    const std::string strEcho = std::string(PROMPT) + fragment.strEcho + '\n';
    // A match in the middle of a line is skipped, since a printed value may itself contain the
    // prompt and the statement.
    for (std::size_t nPos = strOutput.find(strEcho, nFrom); nPos != std::string::npos; nPos = strOutput.find(strEcho, nPos + 1))
        if (nPos == nFrom || strOutput[nPos - 1] == '\n')
            return nPos;
    throw std::runtime_error("ij's output does not show the statement\n" + fragment.strEcho + "\nafter:\n" + strOutput.substr(nFrom));
}

// ij's output for each statement, cut at the prompts that echo the next one.
std::vector<std::string> SplitOutput(const std::string& strOutput, const std::vector<CFragment>& fragments)
{
    std::vector<std::string> outputs;
    // The text before the first prompt comes from ij's start and its connection to the database,
    // so an error there belongs to no statement and stops the run. Without fragments nothing is
    // searched or checked.
    std::size_t nPos = fragments.empty() ? 0 : FindEcho(strOutput, fragments.front(), 0);
    if (strOutput.substr(0, nPos).find("ERROR") != std::string::npos)
        throw std::runtime_error("ij could not open the database:\n" + strOutput.substr(0, nPos));
    for (std::size_t nIndex = 0; nIndex < fragments.size(); ++nIndex)
    {
        // Steps over the prompt, the echo and its line feed: 4 + 9 + 1 = 14 characters for VALUES
        // 1;.
        nPos += PROMPT.size() + fragments[nIndex].strEcho.size() + 1;
        std::size_t nEnd = strOutput.size();
        // Searching from nPos on keeps the order, so a statement that occurs twice in the script
        // is matched with its own echo each time.
        if (nIndex + 1 < fragments.size())
            nEnd = FindEcho(strOutput, fragments[nIndex + 1], nPos);
        else if (strOutput.ends_with(PROMPT) && nEnd - PROMPT.size() >= nPos)
            nEnd -= PROMPT.size();
        outputs.push_back(strOutput.substr(nPos, nEnd - nPos));
        nPos = nEnd;
    }
    return outputs;
}

// The lines are views into strText and live no longer than it does. A closing line feed adds no
// empty line, while blank lines in between are kept.
std::vector<std::string_view> SplitLines(std::string_view strText)
{
    std::vector<std::string_view> lines;
    while (!strText.empty())
    {
        const std::size_t nEnd = std::min(strText.find('\n'), strText.size());
        lines.push_back(strText.substr(0, nEnd));
        strText.remove_prefix(std::min(nEnd + 1, strText.size()));
    }
    return lines;
}

// "ERROR 42X01: text" or "IJ ERROR: text" for the kind "ERROR"; the same for "WARNING".
std::optional<CDerbyRunner::CMessage> ReadMessage(std::string_view strLine, const std::string& strKind)
{
    const std::string strIjPrefix = "IJ " + strKind + ": ";
    if (strLine.starts_with(strIjPrefix))
        return CDerbyRunner::CMessage{"IJ", std::string(strLine.substr(strIjPrefix.size()))};
    // For ERROR the five-character state starts at 6, the colon and blank stand at 11, and the
    // text starts at 13. The length is tested before substr, which throws when it starts past the
    // end.
    const std::size_t nState = strKind.size() + 1;
    if (!strLine.starts_with(strKind + ' ') || strLine.size() < nState + 7 || strLine.substr(nState + 5, 2) != ": ")
        return std::nullopt;
    return CDerbyRunner::CMessage{std::string(strLine.substr(nState, 5)), std::string(strLine.substr(nState + 7))};
}

// Goes line by line, so a message that runs over several lines keeps only its first.
void ReadMessages(std::string_view strOutput, CDerbyRunner::CStatement& statement)
{
    for (const std::string_view strLine : SplitLines(strOutput))
    {
        if (auto error = ReadMessage(strLine, "ERROR"))
            statement.errors.push_back(*error);
        else if (auto warning = ReadMessage(strLine, "WARNING"))
            statement.warnings.push_back(*warning);
    }
}

// The cells of one line of the table at nPos, cut at the column widths; the padding is dropped.
std::vector<std::string> ReadCells(const std::u16string& str, std::size_t nPos, const std::vector<std::size_t>& widths)
{
    std::vector<std::string> cells;
    for (const std::size_t nWidth : widths)
    {
        // The caller must have made sure that the whole line lies inside str. With the widths 3
        // and 5 the cells start at nPos and nPos + 4, one character being left for the '|'.
        std::u16string_view cell(str.data() + nPos, nWidth);
        // For a cell of blanks only the search gives npos, and npos + 1 wraps to 0, so the cell
        // becomes empty.
        cell = cell.substr(0, cell.find_last_not_of(u' ') + 1);
        cells.push_back(CCodePage::Utf16ToUtf8(cell));
        nPos += nWidth + 1;
    }
    return cells;
}

// A row is exactly as wide as the header, with '|' between the cells; a value may hold line
// feeds, so rows are cut by width, never by line.
bool IsRow(const std::u16string& str, std::size_t nPos, const std::vector<std::size_t>& widths, std::size_t nLineWidth)
{
    // Tested first because everything below reads up to this position without further checks.
    if (nPos + nLineWidth >= str.size() || str[nPos + nLineWidth] != u'\n')
        return false;
    // ij's blank line and its count close the table; with one column as wide as they are
    // together, they would pass for a row.
    const std::u16string_view line(str.data() + nPos, nLineWidth);
    // A blank line followed by 1 row selected takes 15 characters, so it would fit a single column
    // 15 wide. It is recognised by having only digits between the line feed and the first blank.
    if (line.starts_with(u'\n') && (line.ends_with(u" rows selected") || line.ends_with(u" row selected")) &&
        line.find_first_not_of(u"0123456789", 1) == line.find(u' '))
        return false;
    // The last column has no '|' after it; its end was checked by the line feed above.
    for (std::size_t nIndex = 0; nIndex + 1 < widths.size(); ++nIndex)
    {
        nPos += widths[nIndex];
        if (str[nPos++] != u'|')
            return false;
    }
    return true;
}

// Reads ij's result table (header, rule of '-', rows cut by the header's widths, which count
// UTF-16 units as Java does) into the query; returns where the text after the rows starts.
std::size_t ReadTable(const std::u16string& str, CDerbyRunner::CQuery& query)
{
    // The header and the rule are equally long, so for a header of 11 characters the rule spans 12
    // to 22 and its line feed stands at 23. Anything else is no table, and returning 0 leaves the
    // whole output to be searched for messages.
    const std::size_t nLineWidth = str.find(u'\n');
    const std::size_t nRuleEnd = 2 * nLineWidth + 1;
    if (nLineWidth == 0 || nLineWidth == std::u16string::npos || nRuleEnd >= str.size() || str[nRuleEnd] != u'\n'
        || str.find_first_not_of(u'-', nLineWidth + 1) != nRuleEnd)
        return 0;
    // A header that reaches the limit may have been cut, and its widths would then misread the
    // rows.
    if (nLineWidth >= HEADER_LIMIT)
        throw std::runtime_error("ij cuts result headers at " + std::to_string(HEADER_LIMIT)
                                 + " characters; select fewer columns or CAST wide ones to shorter types: " + query.strText);
    std::vector<std::size_t> widths;
    // The header 'ID |NAME ' is 9 long: the '|' at 3 gives the width 3, the next start is 4 and
    // the width 5, and the start after that, 10, ends the loop.
    for (std::size_t nStart = 0; nStart <= nLineWidth; nStart += widths.back() + 1)
        widths.push_back(std::min(str.find(u'|', nStart), nLineWidth) - nStart);
    query.columns = ReadCells(str, 0, widths);
    std::size_t nPos = nRuleEnd + 1;
    for (; IsRow(str, nPos, widths, nLineWidth); nPos += nLineWidth + 1)
        query.rows.push_back(ReadCells(str, nPos, widths));
    return nPos;
}

// ij closes a table with "N rows selected"; a different count means the rows were misread.
void CheckRowCount(std::string_view strOutput, const CDerbyRunner::CQuery& query)
{
    for (const std::string_view strLine : SplitLines(strOutput))
    {
        if (!strLine.ends_with(" rows selected") && !strLine.ends_with(" row selected"))
            continue;
        std::size_t nCount = 0;
        // Only a line that begins with a number is compared: 3 rows selected after two rows were
        // read throws. Output without such a line passes unchecked.
        const auto [pEnd, error] = std::from_chars(strLine.data(), strLine.data() + strLine.size(), nCount);
        if (error == std::errc() && *pEnd == ' ' && nCount != query.rows.size())
            throw std::runtime_error("ij reports " + std::string(strLine) + " but " + std::to_string(query.rows.size())
                                     + " were read for: " + query.strText);
    }
}

CDerbyRunner::CStatement ReadStatement(const CFragment& fragment, const std::string& strOutput)
{
    CDerbyRunner::CStatement statement;
    statement.strText = fragment.strCode;
    ReadMessages(strOutput, statement);
    return statement;
}

CDerbyRunner::CQuery ReadQuery(const CFragment& fragment, const std::string& strOutput)
{
    CDerbyRunner::CQuery query;
    query.strText = fragment.strCode;
    // The widths count UTF-16 units, so the table is cut in that form; cutting UTF-8 bytes would
    // misplace every cell after a non-ASCII character.
    const std::u16string str = CCodePage::Utf8ToUtf16(strOutput);
    // Only the text after the rows is searched for messages, so a cell that reads like an error
    // line is not taken for one.
    const std::string strRest = CCodePage::Utf16ToUtf8(std::u16string_view(str).substr(ReadTable(str, query)));
    ReadMessages(strRest, query);
    CheckRowCount(strRest, query);
    return query;
}

void AppendErrors(const CDerbyRunner::CStatement& statement, const char* pszWhere, std::vector<std::string>& lines)
{
    // Warnings are left out. A line reads like ERROR 42X05: text in query: SELECT ..., and
    // pszWhere tells script statements from queries.
    for (const CDerbyRunner::CMessage& error : statement.errors)
        lines.push_back("ERROR " + error.strState + ": " + error.strText + " in " + pszWhere + ": " + statement.strText);
}
}

std::vector<std::string> CDerbyRunner::CResult::DescribeErrors() const
{
    // Script statements come first, then queries, each in the order they ran; an empty list means
    // that no error was read.
    std::vector<std::string> lines;
    for (const CStatement& statement : statements)
        AppendErrors(statement, "statement", lines);
    for (const CQuery& query : queries)
        AppendErrors(query, "query", lines);
    return lines;
}

CDerbyRunner::CDerbyRunner()
{
    m_strJava = CTestTools::FindJava();
    // A missing tool is noted rather than thrown, so a runner can be constructed on a machine
    // without Java or Derby.
    if (m_strJava.empty())
    {
        m_strMissing = "Java not found in $JAVA_HOME/bin or on PATH";
        return;
    }
    // Derby 10.15 and later also need derbyshared.jar; earlier versions have none.
    const std::pair<const char*, bool> jars[] = {{"derbytools.jar", true}, {"derby.jar", true}, {"derbyshared.jar", false}};
    const fs::path pathFolder = FindDerbyFolder();
    for (const auto& [pszJar, bRequired] : jars)
    {
        const fs::path pathJar = pathFolder / pszJar;
        // The jars are joined with ':', and the first gets no separator in front.
        if (fs::is_regular_file(pathJar))
            m_strClassPath += (m_strClassPath.empty() ? "" : ":") + pathJar.string();
        else if (bRequired)
        {
            // The class path may be incomplete here, but RunText refuses to run once m_strMissing
            // is set.
            m_strMissing = "Derby not found: no " + pathJar.string();
            return;
        }
    }
}

CDerbyRunner::CResult CDerbyRunner::RunFile(const fs::path& pathScript, const std::vector<std::string>& queries) const
{
    std::ifstream file(pathScript, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + pathScript.string());
    // The file is read whole, so the queries are appended to a copy and the script on disk stays
    // unchanged.
    return RunText(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), queries);
}

CDerbyRunner::CResult CDerbyRunner::RunText(const std::string& strScript, const std::vector<std::string>& queries) const
{
    if (!m_strMissing.empty())
        throw std::runtime_error(m_strMissing);
    const std::vector<CFragment> scriptFragments = SplitStatements(strScript);
    const std::string strText = AppendQueries(strScript, scriptFragments, queries);
    // The closed text is split again because AppendQueries may have added a ';' to the last script
    // fragment and so changed its echo. The number of script fragments stays the same, so the
    // queries start at index scriptFragments.size().
    const std::vector<CFragment> fragments = SplitStatements(strText);

    CTempFolder folder;
    folder.WriteBytes("script.sql", strText);
    const int nExitCode = RunProcess(BuildArguments(folder.GetPath()), folder.GetPath());
    CResult result;
    result.strOutput = folder.ReadBytes("ij.out");
    if (nExitCode != 0)
        throw std::runtime_error("ij ended with exit code " + std::to_string(nExitCode) + ":\n"
                                 + folder.ReadBytes("ij.err"));

    const std::vector<std::string> outputs = SplitOutput(result.strOutput, fragments);
    // Fragments without code give no statement, so positions in result.statements can differ from
    // those of the fragments.
    for (std::size_t nIndex = 0; nIndex < scriptFragments.size(); ++nIndex)
        if (!fragments[nIndex].strCode.empty())
            result.statements.push_back(ReadStatement(fragments[nIndex], outputs[nIndex]));
    // AppendQueries refused queries without code, so result.queries has one entry per query, in
    // the caller's order.
    for (std::size_t nIndex = scriptFragments.size(); nIndex < fragments.size(); ++nIndex)
        result.queries.push_back(ReadQuery(fragments[nIndex], outputs[nIndex]));
    return result;
}

// Returns a query without ';', as AppendQueries demands. The names are compared as Derby stores
// them: a table created as an unquoted t1 must be asked for as T1.
std::string CDerbyRunner::SelectColumns(const std::string& strSchema, const std::string& strTable)
{
    const auto quote = [](std::string str)
    {
        // Each quote is doubled and the search goes on behind the pair, or it would find the
        // inserted quote again without end.
        for (std::size_t nPos = str.find('\''); nPos != std::string::npos; nPos = str.find('\'', nPos + 2))
            str.insert(nPos, 1, '\'');
        return "'" + str + "'";
    };
    // The casts bound two wide columns to 100 and 500 characters, which helps keep the header
    // below HEADER_LIMIT, where ReadTable gives up.
    return "SELECT c.COLUMNNAME, CAST(c.COLUMNDATATYPE AS VARCHAR(100)) AS COLUMNTYPE,"
           " CAST(c.COLUMNDEFAULT AS VARCHAR(500)) AS COLUMNDEFAULT,"
           " c.AUTOINCREMENTSTART AS IDENTITYSTART, c.AUTOINCREMENTINC AS IDENTITYINCREMENT"
           " FROM SYS.SYSCOLUMNS c JOIN SYS.SYSTABLES t ON c.REFERENCEID = t.TABLEID"
           " JOIN SYS.SYSSCHEMAS s ON t.SCHEMAID = s.SCHEMAID"
           " WHERE s.SCHEMANAME = " + quote(strSchema) + " AND t.TABLENAME = " + quote(strTable)
           + " ORDER BY c.COLUMNNUMBER";
}

std::vector<std::string> CDerbyRunner::BuildArguments(const fs::path& pathFolder) const
{
    const std::string strFolder = pathFolder.string();
    // The first entry is the program that RunProcess starts. The language is fixed because the
    // parser looks for English words such as ERROR and rows selected, and the codeset because
    // ReadQuery decodes UTF-8. The database is created in pathFolder, so runs in different folders
    // share no tables.
    return {m_strJava,
            // A short-lived JVM: the quick compiler and the simple collector start fastest.
            "-XX:TieredStopAtLevel=1", "-XX:+UseSerialGC",
            "-Duser.language=en", "-Duser.country=US",
            "-Dderby.system.home=" + strFolder,
            "-Dderby.stream.error.file=" + strFolder + "/derby.log",
            "-Dderby.ui.codeset=UTF-8",
            "-Dij.showNoConnectionsAtStart=true",
            "-Dij.maximumDisplayWidth=" + std::string(MAXIMUM_DISPLAY_WIDTH),
            "-Dij.database=jdbc:derby:" + strFolder + "/db;create=true",
            "-cp", m_strClassPath,
            "org.apache.derby.tools.ij", strFolder + "/script.sql"};
}

// Defines CHR at the top and again after the first switch to each schema, because an unqualified
// function name is looked up in the current schema. SET SCHEMA is matched as exact text, in upper
// case with single blanks.
std::string CDerbyRunner::WithChrFunction(const std::string& strScript)
{
    static const std::string CHR_FUNCTION =
        "CREATE FUNCTION CHR(C INTEGER) RETURNS VARCHAR(2) PARAMETER STYLE JAVA NO SQL LANGUAGE JAVA "
        "EXTERNAL NAME 'java.lang.Character.toString';\n";
    static const std::string SET_SCHEMA = "SET SCHEMA ";
    std::string strResult = CHR_FUNCTION;
    std::vector<std::string> schemas;
    std::size_t nStart = 0;
    for (std::size_t nSet = strScript.find(SET_SCHEMA); nSet != std::string::npos;
         nSet = strScript.find(SET_SCHEMA, nStart))
    {
        const std::size_t nEnd = strScript.find(';', nSet);
        // A SET SCHEMA without ';' ends the search, and the final return copies it unchanged.
        if (nEnd == std::string::npos)
            break;
        strResult += strScript.substr(nStart, nEnd + 1 - nStart) + "\n";
        const std::string strSchema = strScript.substr(nSet + SET_SCHEMA.size(), nEnd - nSet - SET_SCHEMA.size());
        // With SET SCHEMA A; SET SCHEMA B; SET SCHEMA A; the function is added after the first two
        // only, as creating it twice in one schema would be an error.
        if (std::find(schemas.begin(), schemas.end(), strSchema) == schemas.end())
        {
            schemas.push_back(strSchema);
            strResult += CHR_FUNCTION;
        }
        nStart = nEnd + 1;
    }
    // Adds what follows the last SET SCHEMA; if there was none, nStart is still 0 and the whole
    // script follows the one definition.
    return strResult + strScript.substr(nStart);
}
