/*
 * Turns one view corpus file into checked data: its header settings, the tables with their
 * statements and row counts, and a single CREATE VIEW statement. The constructor does all the
 * work. It cuts the text at the two mark lines, passes header lines to ReadHeader and the middle
 * section to ReadTables, and then checks that the settings agree with each other. SplitOutside,
 * ReadName and EndOfQuoted form the small scanner under this, so quotes, brackets and line
 * comments are treated alike in both SQL sections. Later calls, such as QuotedTableStatements,
 * rebuild their text from the stored members and rely on the checks made while reading.
 */
#include "CViewCorpusFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace
{
namespace fs = std::filesystem;

constexpr const char* TABLES_MARK = "-- tables";
constexpr const char* VIEW_MARK = "-- view";

std::string Trimmed(const std::string& str)
{
    // A text of blanks alone must return here: nFirst would be npos, and substr throws for a start
    // beyond the end.
    const std::size_t nFirst = str.find_first_not_of(" \t\r\n");
    if (nFirst == std::string::npos)
        return {};
    // For "  ab " the first kept position is 2 and the last is 3, so the length is 3 + 1 - 2 = 2.
    return str.substr(nFirst, str.find_last_not_of(" \t\r\n") + 1 - nFirst);
}

std::string Upper(std::string str)
{
    // The cast matters where char is signed: toupper is undefined for a negative value other than
    // EOF, which a UTF-8 byte above 127 would give.
    for (char& ch : str)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return str;
}

// Compares without regard to case, but strWord itself must be given in upper case. The character
// after it must not be a letter or digit, so "CREATE VIEWS" does not match "CREATE VIEW". A blank
// inside strWord stands for exactly one blank in the text.
bool StartsWithWord(const std::string& str, std::size_t nPos, const std::string& strWord)
{
    return Upper(str.substr(nPos, strWord.size())) == strWord &&
           (nPos + strWord.size() >= str.size() || !std::isalnum(static_cast<unsigned char>(str[nPos + strWord.size()])));
}

// Returns str.size() when nothing but blanks is left, so a caller checks the bound before it reads
// the character there.
std::size_t SkipBlanks(const std::string& str, std::size_t nPos)
{
    while (nPos < str.size() && std::isspace(static_cast<unsigned char>(str[nPos])))
        ++nPos;
    return nPos;
}

// The position after the quoted text that opens at nPos ('…', "…" or […]), its closing
// character doubled inside.
std::size_t EndOfQuoted(const std::string& str, std::size_t nPos)
{
    // A bracket closes with its counterpart, while either kind of quote closes with itself.
    const char chClose = str[nPos] == '[' ? ']' : str[nPos];
    for (++nPos; nPos < str.size(); ++nPos)
    {
        if (str[nPos] != chClose)
            continue;
        // A doubled closing character belongs to the text and both halves are stepped over. In
        // 'it''s' the pair at 3 and 4 is skipped, the quote at 6 closes, and 7 is returned.
        if (nPos + 1 < str.size() && str[nPos + 1] == chClose)
            ++nPos;
        else
            return nPos + 1;
    }
    throw std::runtime_error("a quoted text does not end: " + str);
}

// A name at nPos, bare or quoted; nPos moves past it.
std::string ReadName(const std::string& str, std::size_t& nPos, bool& bQuoted)
{
    nPos = SkipBlanks(str, nPos);
    bQuoted = nPos < str.size() && (str[nPos] == '"' || str[nPos] == '[');
    if (bQuoted)
    {
        // nEnd lies one past the closing quote, so taking 2 off the length drops both quotes: "a
        // b" at position 0 gives nEnd 5 and a name of 3 characters. A closing character doubled
        // inside the name stays doubled.
        const std::size_t nEnd = EndOfQuoted(str, nPos);
        const std::string strName = str.substr(nPos + 1, nEnd - nPos - 2);
        nPos = nEnd;
        return strName;
    }
    // A bare name ends at the first character that is no letter, digit or underscore. The result
    // is empty when there is no such character at nPos.
    const std::size_t nStart = nPos;
    while (nPos < str.size() && (std::isalnum(static_cast<unsigned char>(str[nPos])) || str[nPos] == '_'))
        ++nPos;
    return str.substr(nStart, nPos - nStart);
}

// The pieces of a text split at each separator outside quotes and parentheses.
std::vector<std::string> SplitOutside(const std::string& str, char chSeparator)
{
    // Starting with one empty piece keeps pieces.back() valid from the first character on.
    std::vector<std::string> pieces(1);
    int nDepth = 0;
    for (std::size_t nPos = 0; nPos < str.size(); ++nPos)
    {
        const char ch = str[nPos];
        if (ch == '\'' || ch == '"' || ch == '[')
        {
            // Quoted text is copied whole, so a separator, parenthesis or "--" inside it has no
            // effect. nPos stops on the closing quote because the loop's own step moves past it.
            const std::size_t nEnd = EndOfQuoted(str, nPos);
            pieces.back() += str.substr(nPos, nEnd - nPos);
            nPos = nEnd - 1;
            continue;
        }
        if (ch == '-' && nPos + 1 < str.size() && str[nPos + 1] == '-')
        {
            // A line comment is dropped up to its line end, with any quote or separator in it. The
            // line break put in its place keeps the words on either side apart. Without a further
            // line feed find gives npos, which min turns into the end of the text.
            nPos = std::min(str.find('\n', nPos), str.size());
            pieces.back() += '\n';
            continue;
        }
        // The depth keeps the comma of DECIMAL(10,2) from splitting a column list.
        nDepth += ch == '(' ? 1 : ch == ')' ? -1 : 0;
        if (ch == chSeparator && nDepth == 0)
            pieces.emplace_back();
        else
            pieces.back() += ch;
    }
    // Blank pieces are dropped, so the separator after the last statement adds nothing: "a; b;"
    // gives "a" and "b".
    std::vector<std::string> trimmed;
    for (const std::string& strPiece : pieces)
        if (!Trimmed(strPiece).empty())
            trimmed.push_back(Trimmed(strPiece));
    return trimmed;
}

// The rows of VALUES (…), (…): the parenthesised groups at the outer level.
std::size_t CountRows(const std::string& strValues)
{
    // A group counts when its parenthesis opens at depth zero, and deeper ones just change the
    // depth: (1, ABS(2)), (3, 4) gives 2. Constants are skipped first, as they may hold
    // parentheses.
    std::size_t nRows = 0;
    int nDepth = 0;
    for (std::size_t nPos = 0; nPos < strValues.size(); ++nPos)
    {
        if (strValues[nPos] == '\'')
            nPos = EndOfQuoted(strValues, nPos) - 1;
        else if (strValues[nPos] == '(' && nDepth++ == 0)
            ++nRows;
        else if (strValues[nPos] == ')')
            --nDepth;
    }
    return nRows;
}
} // namespace

CViewCorpusFile::CViewCorpusFile(const fs::path& pathFile)
    : m_strName(pathFile.stem().string())
{
    // Binary mode leaves line ends untranslated. The marks are searched for between two line
    // feeds, so each must fill its line exactly and cannot stand on the first line of the file.
    std::ifstream file(pathFile, std::ios::binary);
    if (!file)
        Fail("cannot be read");
    const std::string strText((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t nTables = strText.find(std::string("\n") + TABLES_MARK + "\n");
    const std::size_t nView = strText.find(std::string("\n") + VIEW_MARK + "\n");
    if (nTables == std::string::npos || nView == std::string::npos || nView < nTables)
        Fail("needs a \"-- tables\" line and after it a \"-- view\" line");
    std::istringstream header(strText.substr(0, nTables));
    for (std::string strLine; std::getline(header, strLine);)
        ReadHeader(Trimmed(strLine));
    // The 2 covers the line feeds before and after the mark. With nTables at 100 and nView at 300,
    // the 9 characters of the mark put the section's start at 111 and its length at 189.
    ReadTables(strText.substr(nTables + std::string(TABLES_MARK).size() + 2,
                              nView - nTables - std::string(TABLES_MARK).size() - 2));
    // Splitting also removes line comments and the closing ';', so the stored definition holds
    // neither. An empty section gives no piece and fails the same check as two statements do.
    const std::vector<std::string> view = SplitOutside(strText.substr(nView + std::string(VIEW_MARK).size() + 2), ';');
    if (view.size() != 1 || !StartsWithWord(view[0], 0, "CREATE VIEW"))
        Fail("the view section must hold one CREATE VIEW statement");
    m_strViewDefinition = view[0];
    std::size_t nPos = std::string("CREATE VIEW").size();
    bool bQuoted = false;
    m_strViewName = ReadName(m_strViewDefinition, nPos, bQuoted);

    // These checks wait until everything is read, because header lines may come in any order.
    if (!m_bProductGiven)
        Fail("has no \"-- reads as:\" line");
    bool bListedRowsNeeded = false;
    for (EDestination nDestination : {EDestination::MSSQL, EDestination::DB2})
    {
        // An entry in m_expectations does not prove an expect line, since a "derby lacks" or "db2
        // text" line creates one too. That is why the destinations named are kept in a set of
        // their own.
        if (!m_expected.contains(nDestination))
            Fail("has no expectation for each destination");
        const CExpectation& expectation = m_expectations.at(nDestination);
        // The two differ in emptiness exactly when one of the pair is given without the other.
        if (expectation.strEngineLacks.empty() != expectation.strText.empty())
            Fail("an engine's lack and the text it is compared with come together");
        if (!expectation.bRows && !expectation.strText.empty())
            Fail("a view left out has no text");
        // Rows are needed for comparison as soon as one destination's text is really run. If the
        // original cannot run either, the header is the one place they can come from.
        bListedRowsNeeded |= expectation.bRows && expectation.strEngineLacks.empty();
    }
    if (!m_strOriginalLacks.empty() && bListedRowsNeeded && m_listedRows.empty())
        Fail("an original that cannot run lists its rows");
    if (m_strOriginalLacks.empty() && !m_listedRows.empty())
        Fail("rows are listed only for an original that cannot run");
}

// The order in which a directory is iterated is unspecified, so sorting gives the same sequence on
// each machine. Subfolders are not entered.
std::vector<fs::path> CViewCorpusFile::List(const fs::path& pathFolder)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(pathFolder))
        if (entry.path().extension() == ".sql")
            files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}

// Expects a trimmed line and stores its value in the member its key stands for. Blank lines and
// notes are accepted and leave no trace, while an unknown key fails, so a misspelt key cannot pass
// unnoticed.
void CViewCorpusFile::ReadHeader(const std::string& strLine)
{
    if (strLine.empty())
        return;
    // The first colon ends the key, so the value may hold more of them: "-- expect: left out:
    // PIVOT" gives the key "expect" and the value "left out: PIVOT".
    const std::size_t nColon = strLine.find(':');
    if (!strLine.starts_with("-- ") || nColon == std::string::npos)
        Fail("a header line reads \"-- key: value\": " + strLine);
    const std::string strKey = strLine.substr(3, nColon - 3);
    const std::string strValue = Trimmed(strLine.substr(nColon + 1));
    const auto expect = [&](EDestination nDestination) {
        // Looking up the entry with [] keeps a lack or text that an earlier line has already
        // stored there.
        CExpectation& expectation = m_expectations[nDestination];
        m_expected.insert(nDestination);
        if (strValue == "rows")
            expectation.bRows = true;
        else if (strValue.starts_with("left out: "))
        {
            // The value is trimmed, so "left out:" with nothing after it lacks the blank of the
            // prefix and is refused.
            expectation.bRows = false;
            expectation.strConstruct = strValue.substr(std::string("left out: ").size());
        }
        else
            Fail("an expectation is \"rows\" or \"left out: <construct>\": " + strLine);
    };
    if (strKey == "reads as")
    {
        static const std::map<std::string, EProduct> PRODUCTS = {
            {"mssql", EProduct::MSSQL}, {"db2", EProduct::DB2}, {"sqlite", EProduct::SQLITE}};
        if (!PRODUCTS.contains(strValue))
            Fail("reads as mssql, db2 or sqlite: " + strLine);
        m_nProduct = PRODUCTS.at(strValue);
        m_bProductGiven = true;
    }
    else if (strKey == "expect")
    {
        // Both destinations; a later line for one of them overrides it.
        expect(EDestination::MSSQL);
        expect(EDestination::DB2);
    }
    else if (strKey == "expect mssql")
        expect(EDestination::MSSQL);
    else if (strKey == "expect db2")
        expect(EDestination::DB2);
    else if (strKey == "derby lacks")
        m_expectations[EDestination::DB2].strEngineLacks = strValue;
    else if (strKey == "db2 text")
        m_expectations[EDestination::DB2].strText = strValue;
    else if (strKey == "h2 lacks")
        m_expectations[EDestination::MSSQL].strEngineLacks = strValue;
    else if (strKey == "mssql text")
        m_expectations[EDestination::MSSQL].strText = strValue;
    else if (strKey == "original lacks")
        m_strOriginalLacks = strValue;
    else if (strKey == "row")
    {
        std::vector<std::string> row;
        std::istringstream values(strValue);
        for (std::string strItem; std::getline(values, strItem, '|');)
            row.push_back(strItem);
        // getline gives no last empty item after a closing '|', so it is added here: "a|b|"
        // becomes three values, the third empty.
        if (strValue.ends_with('|'))
            row.emplace_back();
        m_listedRows.push_back(std::move(row));
    }
    else if (strKey != "note")
        Fail("an unknown header line: " + strLine);
}

// Statements are handled in file order, and an INSERT must follow the CREATE TABLE of its table.
void CViewCorpusFile::ReadTables(const std::string& strSection)
{
    for (const std::string& strStatement : SplitOutside(strSection, ';'))
    {
        m_tableStatements.push_back(strStatement);
        if (StartsWithWord(strStatement, 0, "CREATE TABLE"))
        {
            std::size_t nPos = std::string("CREATE TABLE").size();
            bool bQuoted = false;
            CTable table{ReadName(strStatement, nPos, bQuoted), {}, 0};
            nPos = SkipBlanks(strStatement, nPos);
            // Nothing may follow the closing parenthesis, because the column list is cut out by
            // leaving off the statement's last character.
            if (nPos >= strStatement.size() || strStatement[nPos] != '(' || !strStatement.ends_with(')'))
                Fail("a CREATE TABLE lists its columns in parentheses: " + strStatement);
            for (const std::string& strColumn :
                 SplitOutside(strStatement.substr(nPos + 1, strStatement.size() - nPos - 2), ','))
            {
                std::size_t nName = 0;
                CColumn column;
                column.strName = ReadName(strColumn, nName, column.bQuoted);
                // All that follows the name counts as the type. It is put in upper case, which
                // lets later code compare type names directly.
                column.strType = Upper(Trimmed(strColumn.substr(nName)));
                table.columns.push_back(column);
            }
            m_tables.push_back(std::move(table));
        }
        else if (StartsWithWord(strStatement, 0, "INSERT INTO"))
        {
            std::size_t nPos = std::string("INSERT INTO").size();
            bool bQuoted = false;
            const std::string strTable = ReadName(strStatement, nPos, bQuoted);
            // The name is matched exactly as spelled, so an INSERT must use the same case as the
            // CREATE TABLE.
            const auto table = std::ranges::find(m_tables, strTable, &CTable::strName);
            if (table == m_tables.end())
                Fail("rows for a table not made before: " + strStatement);
            table->nRows += CountRows(strStatement.substr(nPos));
        }
        else
            Fail("the tables section holds CREATE TABLE and INSERT INTO statements only: " + strStatement);
    }
}

// For DB2 the unquoted name Orders becomes ORDERS and a quoted one keeps its case. For the other
// products both come back as given.
std::string CViewCorpusFile::CatalogName(const std::string& strName, bool bQuoted) const
{
    return m_nProduct == EProduct::DB2 && !bQuoted ? Upper(strName) : strName;
}

std::vector<std::string> CViewCorpusFile::QuotedTableStatements() const
{
    std::vector<std::string> statements;
    for (const std::string& strStatement : m_tableStatements)
    {
        if (StartsWithWord(strStatement, 0, "INSERT INTO"))
        {
            std::size_t nPos = std::string("INSERT INTO").size();
            bool bQuoted = false;
            const std::string strTable = ReadName(strStatement, nPos, bQuoted);
            // Just the table name is replaced; the text after it, with any column list, is taken
            // over as written.
            statements.push_back("INSERT INTO \"" + CatalogName(strTable, bQuoted) + "\"" + strStatement.substr(nPos));
            continue;
        }
        std::size_t nPos = std::string("CREATE TABLE").size();
        bool bQuoted = false;
        const std::string strTable = ReadName(strStatement, nPos, bQuoted);
        // The search finds an entry because ReadTables recorded one for each CREATE TABLE it kept,
        // and it keeps no other kind of statement besides INSERT INTO.
        const CTable& table = *std::ranges::find(m_tables, strTable, &CTable::strName);
        // The statement is built anew from the parsed columns. A DB2 file's t (a INTEGER, "b"
        // DATE) becomes "T" ("A" INTEGER, "b" DATE).
        std::string strCreate = "CREATE TABLE \"" + CatalogName(strTable, bQuoted) + "\" (";
        for (const CColumn& column : table.columns)
            strCreate += (&column == &table.columns.front() ? "\"" : ", \"") + CatalogName(column.strName, column.bQuoted) +
                         "\" " + column.strType;
        statements.push_back(strCreate + ")");
    }
    return statements;
}

// The constructor sets m_strName before its body starts, so a failure at any step of the reading
// can name the file.
void CViewCorpusFile::Fail(const std::string& strWhy) const
{
    throw std::runtime_error("the view corpus file " + m_strName + ".sql " + strWhy);
}
