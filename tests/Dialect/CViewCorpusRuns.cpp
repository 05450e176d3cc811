#include "CViewCorpusRuns.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "CDerbyRunner.h"
#include "CH2Runner.h"
#include "CSqliteDatabase.h"
#include "CTestDatabaseInfo.h"
#include "CTestFieldInfo.h"
#include "CTestQueryInfo.h"
#include "CTestTableBuilder.h"
#include "CZxDB2ViewDialect.h"
#include "CZxMSSQLViewDialect.h"
#include "query/CZxQueryInfo.h"
#include "CZxTableInfo.h"
#include "CZxViewDefinitions.h"
#include "CZxViewReadError.h"
#include "CZxViewRenderer.h"
#include "CZxViewSyntax.h"

namespace
{
using EProduct = CViewCorpusFile::EProduct;
using EDestination = CViewCorpusFile::EDestination;

constexpr EDestination DESTINATIONS[] = {EDestination::MSSQL, EDestination::DB2};

// The construct a structure warning names when the view was left out for one, as the live
// backends word it: The view "<v>" is left out: it holds <construct>, which cannot be converted.
// Empty for another warning.
std::string RefusedConstruct(const std::string& strWarning)
{
    // The wording must match the warning to the letter, or a refusal looks like any other warning.
    // For a view v that holds PIVOT, the text between MIDDLE and CLOSING is "PIVOT".
    static const std::string OPENING = "The view \"";
    static const std::string MIDDLE = "\" is left out: it holds ";
    static const std::string CLOSING = ", which cannot be converted.";
    const std::size_t nMiddle = strWarning.find(MIDDLE);
    if (!strWarning.starts_with(OPENING) || nMiddle == std::string::npos || !strWarning.ends_with(CLOSING))
        return {};
    const std::size_t nStart = nMiddle + MIDDLE.size();
    return strWarning.substr(nStart, strWarning.size() - CLOSING.size() - nStart);
}

// Tests the half-open range from nFrom to nTo. A search that finds no foreign character gives
// npos, which also counts as beyond nTo. An empty range passes, so a caller that needs at least
// one character has to check for it.
bool AllOf(const std::string& str, std::size_t nFrom, std::size_t nTo, const char* pszCharacters)
{
    return nFrom <= nTo && nTo <= str.size() &&
           str.find_first_not_of(pszCharacters, nFrom) >= nTo;
}

constexpr const char* DIGITS = "0123456789";

// 2024-01-05 10:30:00, with a fraction or without; 'T' between date and time taken as a blank.
bool IsTimestamp(const std::string& str)
{
    // The length is tested first, which keeps the fixed positions up to 18 inside the string. A
    // point with no digits after it passes as well, since the range behind it is empty.
    return str.size() >= 19 && AllOf(str, 0, 4, DIGITS) && str[4] == '-' && AllOf(str, 5, 7, DIGITS) && str[7] == '-' &&
           AllOf(str, 8, 10, DIGITS) && (str[10] == ' ' || str[10] == 'T') && AllOf(str, 11, 13, DIGITS) &&
           str[13] == ':' && AllOf(str, 14, 16, DIGITS) && str[16] == ':' && AllOf(str, 17, 19, DIGITS) &&
           (str.size() == 19 || (str[19] == '.' && AllOf(str, 20, str.size(), DIGITS)));
}

// -12.50: digits on both sides of the point.
bool IsDecimal(const std::string& str)
{
    // For "-12.50" the digits start at 1 and the point is at 3. "-.5", ".5" and "5." fail the
    // position tests, and "1.2.3" fails because its second point is no digit.
    const std::size_t nStart = str.starts_with('-') ? 1 : 0;
    const std::size_t nPoint = str.find('.');
    return nPoint != std::string::npos && nPoint > nStart && nPoint + 1 < str.size() && AllOf(str, nStart, nPoint, DIGITS) &&
           AllOf(str, nPoint + 1, str.size(), DIGITS);
}

// 1.0E20, 1.5e-3: a double in an exponent form.
bool IsExponentForm(const std::string& str)
{
    // The character filter comes before strtod, which would also accept "inf", "nan" and
    // hexadecimal forms.
    if (str.empty() || str.find_first_of("eE") == std::string::npos || !AllOf(str, 0, str.size(), "0123456789+-.eE"))
        return false;
    char* pszEnd = nullptr;
    std::strtod(str.c_str(), &pszEnd);
    // The number must use up the whole string. A lone "e" passes the filter, but strtod reads
    // nothing from it, so it is refused here.
    return pszEnd == str.c_str() + str.size();
}

std::string UpperCase(std::string str)
{
    for (char& ch : str)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return str;
}

const CZxViewSyntax& SyntaxOf(EProduct nProduct)
{
    switch (nProduct)
    {
    case EProduct::DB2:
        return CZxViewSyntax::DB2;
    case EProduct::SQLITE:
        return CZxViewSyntax::SQLITE;
    // Leaves the switch for the return below, so the function returns a syntax on every path.
    case EProduct::MSSQL:
        break;
    }
    return CZxViewSyntax::MSSQL;
}

// Matches by prefix, so VARCHAR(40) is text whatever its length. The names are in upper case here
// because ReadTables stores types that way. A type that matches none of the prefixes counts as a
// number.
DataTypes KindOf(const std::string& strType)
{
    for (const char* pszText : {"VARCHAR", "CHAR"})
        if (strType.starts_with(pszText))
            return DT_TEXT;
    for (const char* pszTime : {"DATE", "TIMESTAMP"})
        if (strType.starts_with(pszTime))
            return DT_DATETIME;
    return DT_NUMBER;
}

// The declared type as the source product's catalog names it: SQL Server's TIMESTAMP is a row
// version, so its date and time is DATETIME, and its DOUBLE is FLOAT.
std::string SourceType(EProduct nProduct, const std::string& strType)
{
    // The renamings apply to SQL Server files; DB2 and SQLite keep the type as declared.
    if (nProduct != EProduct::MSSQL)
        return strType;
    if (strType == "TIMESTAMP")
        return "DATETIME";
    if (strType == "DOUBLE")
        return "FLOAT";
    return strType;
}

// The tables of a file as a live backend of its product reads them from the catalog.
void AddTables(const CViewCorpusFile& file, CTestDatabaseInfo& database)
{
    for (const CViewCorpusFile::CTable& table : file.GetTables())
    {
        CZxTableInfo* pTable =
            CTestTableBuilder::AddTable(database, CString::FromUtf8(file.CatalogName(table.strName, false)).GetString(), {});
        for (const CViewCorpusFile::CColumn& column : table.columns)
        {
            const std::string strType = SourceType(file.GetProduct(), column.strType);
            CTestFieldInfo* pField =
                CTestTableBuilder::AddField(*pTable, CString::FromUtf8(file.CatalogName(column.strName, column.bQuoted)).GetString());
            // The kind comes from the type as declared in the file, while the two type strings
            // below use the product's own name for it.
            pField->SetDataType(KindOf(column.strType));
            pField->SetSrcTypeString(CString::FromUtf8(strType));
            // The name ends at the parenthesis: DECIMAL(10,2) gives DECIMAL. Without one, find
            // returns npos and the whole string is kept.
            pField->SetSQLType(CString::FromUtf8(strType.substr(0, strType.find('('))));
            int nLength = 0;
            int nScale = 0;
            // Scanning starts at the parenthesis, or at the string's end when there is none, where
            // sscanf finds nothing and length and scale stay unset. "(10,2)" fills both numbers.
            // "(40)" fills just the first and still passes, with scale 0.
            if (std::sscanf(strType.c_str() + std::min(strType.find('('), strType.size()), "(%d,%d)", &nLength, &nScale) >= 1)
            {
                pField->SetSQLLength(nLength);
                pField->SetSQLScale(nScale);
            }
        }
    }
}

// DB2's double-byte types as Derby's character types, which hold the same values.
std::string InDerbyTypes(std::string strText)
{
    static const std::pair<const char*, const char*> FORMS[] = {
        {"VARGRAPHIC(", "VARCHAR("}, {"GRAPHIC(", "CHAR("}, {"DBCLOB", "CLOB"}};
    for (const auto& [pszFrom, pszTo] : FORMS)
    {
        const std::string strFrom = pszFrom;
        // The search goes on behind the start of the replacement, so a text with several such
        // types has each one changed: VARGRAPHIC(10) becomes VARCHAR(10) and DBCLOB(1M) becomes
        // CLOB(1M).
        for (std::size_t nPos = strText.find(strFrom); nPos != std::string::npos; nPos = strText.find(strFrom, nPos + 1))
            strText.replace(nPos, strFrom.size(), pszTo);
    }
    return strText;
}

std::string Lower(std::string str)
{
    for (char& ch : str)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return str;
}

// H2's complaints of a run, each with the statement it names, that mention one of the words.
std::string ComplaintsAbout(const std::string& strErrors, const std::vector<std::string>& words)
{
    std::vector<std::string> complaints;
    std::istringstream lines(strErrors);
    for (std::string strLine; std::getline(lines, strLine);)
    {
        // A line that begins with the exception's class name opens a new complaint, and the lines
        // after it belong to that one. The test for an empty list gives leading lines of another
        // kind a place to go.
        if (strLine.starts_with("org.h2.") || complaints.empty())
            complaints.emplace_back();
        complaints.back() += strLine + "\n";
    }
    std::string strAbout;
    // The words are found anywhere in the complaint and in any case, so one that names the view in
    // upper case is still kept.
    for (const std::string& strComplaint : complaints)
        if (std::ranges::any_of(words, [&](const std::string& strWord) {
                return Lower(strComplaint).find(Lower(strWord)) != std::string::npos;
            }))
            strAbout += strComplaint;
    return strAbout;
}

// A schema for each file keeps tables of the same name in different files apart. The "f_" name is
// also what RunH2 searches H2's complaints for.
std::string H2Schema(const CViewCorpusFile& file)
{
    return "[f_" + file.GetName() + "]";
}

// The role separates a file's original from its copy, as both live in the same Derby run. A file
// named totals gets "O_TOTALS" for the original and "C_TOTALS" for the copy.
std::string DerbySchema(const char* pszRole, const CViewCorpusFile& file)
{
    return "\"" + std::string(pszRole) + "_" + UpperCase(file.GetName()) + "\"";
}

// The tokens of a SELECT text: quoted names and constants whole, words in upper case, each other
// character alone; blanks and line breaks separate.
std::vector<std::string> Tokens(const std::string& str)
{
    // For example, select [a b]+'x' gives SELECT, [a b], + and 'x'. Operators fall into single
    // characters, so "<=" and "< =" give the same tokens.
    std::vector<std::string> tokens;
    for (std::size_t nPos = 0; nPos < str.size();)
    {
        const char ch = str[nPos];
        if (std::isspace(static_cast<unsigned char>(ch)))
        {
            ++nPos;
            continue;
        }
        std::size_t nEnd = nPos + 1;
        if (ch == '\'' || ch == '"' || ch == '[')
        {
            const char chClose = ch == '[' ? ']' : ch;
            for (; nEnd < str.size(); ++nEnd)
            {
                if (str[nEnd] != chClose)
                    continue;
                // A doubled closing character stays part of the token; a single one ends it.
                if (nEnd + 1 < str.size() && str[nEnd + 1] == chClose)
                    ++nEnd;
                else
                    break;
            }
            // The increment takes in the closing quote. If the quote never closes, nEnd ends up
            // one past the text, where substr cuts the length and the outer loop stops.
            tokens.push_back(str.substr(nPos, ++nEnd - nPos));
        }
        else if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_')
        {
            while (nEnd < str.size() && (std::isalnum(static_cast<unsigned char>(str[nEnd])) || str[nEnd] == '_'))
                ++nEnd;
            tokens.push_back(UpperCase(str.substr(nPos, nEnd - nPos)));
        }
        else
            tokens.push_back(std::string(1, ch));
        nPos = nEnd;
    }
    return tokens;
}
} // namespace

// Rendering comes first because RunsCopy decides from the rendered text which copies an engine is
// given.
CViewCorpusRuns::CViewCorpusRuns(const std::vector<CViewCorpusFile>& files)
    : m_files(files)
{
    for (const CViewCorpusFile& file : m_files)
        Render(file);
}

// Each file gets a database of its own, filled with its tables before the view is added. A failure
// is recorded in the result instead of thrown, so a test can report each destination on its own.
void CViewCorpusRuns::Render(const CViewCorpusFile& file)
{
    CResult& result = m_results[file.GetName()];
    CTestDatabaseInfo database;
    AddTables(file, database);
    const std::string strView = file.CatalogName(file.GetViewName(), false);
    // The first function supplies the query object to be filled. The second copies the warnings
    // into the result, where a refusal is recognised further down.
    CZxViewDefinitions definitions(SyntaxOf(file.GetProduct()), [] { return std::make_unique<CTestQueryInfo>(); },
                                   [&](const std::vector<CString>& warnings) {
                                       for (const CString& strWarning : warnings)
                                           result.warnings.push_back(strWarning.ToUtf8());
                                   });
    definitions.Add(CString::FromUtf8(strView), CString::FromUtf8(file.GetViewDefinition()));
    definitions.AddTo(database);
    // The lookup uses the same catalog name the view was added under; for DB2 that is the name in
    // upper case. A null result means the view did not reach the database.
    CZxQueryInfo* pRead = database.FindQueryBySrcName(CString::FromUtf8(strView));
    for (const EDestination nDestination : DESTINATIONS)
    {
        CRendered& rendered = result.rendered[nDestination];
        if (pRead == nullptr)
        {
            rendered.bLeftOut = true;
            // Leaving the view out counts as a refusal if there is exactly one warning and it
            // names a construct. No warning, several, or one with other wording is recorded as a
            // fault. The outcome is the same for both destinations, since reading comes before
            // rendering.
            if (result.warnings.size() == 1 && !RefusedConstruct(result.warnings.front()).empty())
                rendered.strConstruct = RefusedConstruct(result.warnings.front());
            else
                rendered.strFault = "the view was not read and was not refused for a construct";
            continue;
        }
        // Each destination renders from its own copy, so the second rendering does not start from
        // the object handed to the first.
        CZxQueryInfo copy(*pRead, 0);
        try
        {
            // The casts give both branches one common type, which the conditional operator needs
            // to yield a reference.
            const CZxViewDialect& dialect = nDestination == EDestination::MSSQL
                                                ? static_cast<const CZxViewDialect&>(CZxMSSQLViewDialect::Get())
                                                : static_cast<const CZxViewDialect&>(CZxDB2ViewDialect::Get());
            rendered.strText = CZxViewRenderer(dialect).RenderQuery(copy).ToUtf8();
        }
        catch (const CZxViewReadError& error)
        {
            // A construct refused at rendering is a possible expected result for this destination,
            // so it is stored apart from faults. This handler stands before the general one
            // because handlers are tried in order.
            rendered.bLeftOut = true;
            rendered.strConstruct = error.GetConstruct().ToUtf8();
        }
        catch (const std::exception& error)
        {
            rendered.strFault = std::string("the renderer threw: ") + error.what();
        }
    }
}

// A copy is run when the file expects rows, the engine lacks nothing for it, and rendering gave a
// text without a fault. In the other cases there is nothing to run, or the text itself is
// compared.
bool CViewCorpusRuns::RunsCopy(const CViewCorpusFile& file, EDestination nDestination) const
{
    const CRendered& rendered = m_results.at(file.GetName()).rendered.at(nDestination);
    const CViewCorpusFile::CExpectation& expectation = file.GetExpectation(nDestination);
    if (!expectation.bRows || !expectation.strEngineLacks.empty() || rendered.bLeftOut || !rendered.strFault.empty())
        return false;
    // A text that is not one statement is never run: it could reach beyond its view.
    bool bUnended = false;
    return CH2Runner::Statements(rendered.strText, bUnended).size() == 1;
}

void CViewCorpusRuns::RunH2(const CH2Runner& h2)
{
    const bool bMssqlOriginals = std::ranges::any_of(
        m_files, [](const CViewCorpusFile& file) { return file.GetProduct() == EProduct::MSSQL; });
    // Originals and copies use the same schema names for a file, so they go to H2 in two separate
    // runs. The pass for originals is skipped when no file is in SQL Server's syntax.
    for (const bool bOriginals : {true, false})
    {
        if (bOriginals && !bMssqlOriginals)
            continue;
        std::vector<std::string> statements;
        std::vector<std::string> queries;
        // What each query answers: a file's view, or a count of one of its tables.
        std::vector<std::pair<const CViewCorpusFile*, std::string>> answers;
        for (const CViewCorpusFile& file : m_files)
        {
            const bool bMssql = file.GetProduct() == EProduct::MSSQL;
            if (bOriginals && !bMssql)
                continue;
            // Schema and tables are made even when the view itself is not run, so the row counts
            // can still be checked.
            statements.push_back("CREATE SCHEMA " + H2Schema(file));
            statements.push_back("SET SCHEMA " + H2Schema(file));
            // The functions the runner defines stand in PUBLIC, as a server's own do everywhere.
            statements.push_back("SET SCHEMA_SEARCH_PATH " + H2Schema(file) + ", PUBLIC");
            statements.insert(statements.end(), file.GetTableStatements().begin(), file.GetTableStatements().end());
            const std::string strView = "[" + file.CatalogName(file.GetViewName(), false) + "]";
            // An original runs unless the header says what its engine lacks; a copy has to pass
            // RunsCopy.
            if (bOriginals ? file.GetOriginalLacks().empty() : RunsCopy(file, EDestination::MSSQL))
            {
                statements.push_back(bOriginals ? file.GetViewDefinition()
                                                : "CREATE VIEW " + strView + " AS " +
                                                      Get(file.GetName()).rendered.at(EDestination::MSSQL).strText);
                // The schema is spelled out because the current schema has moved on by the time
                // the queries run. Each query is pushed together with one entry in answers, and
                // that shared order is how results find their file again.
                queries.push_back("SELECT * FROM " + H2Schema(file) + "." + strView);
                answers.emplace_back(&file, std::string());
            }
            for (const CViewCorpusFile::CTable& table : file.GetTables())
            {
                queries.push_back("SELECT COUNT(*) FROM " + H2Schema(file) + ".[" + table.strName + "]");
                answers.emplace_back(&file, table.strName);
            }
        }
        statements.push_back("SET SCHEMA PUBLIC");
        // Going on after an error lets the remaining files give their results when one file's
        // statement fails.
        const CH2Runner::CResult result = h2.Run(statements, queries, CH2Runner::EOnError::Continue);
        for (std::size_t nQuery = 0; nQuery < answers.size(); ++nQuery)
        {
            const auto& [pFile, strTable] = answers[nQuery];
            CResult& fileResult = m_results.at(pFile->GetName());
            const CRows& rows = result.queries.at(nQuery);
            const char* pszEngine = bOriginals ? "H2 original" : "H2 copy";
            if (!strTable.empty())
            {
                // H2's rows start with one of column names, so a count that worked has two rows
                // with the number in the second. Otherwise the count is stored as an empty text,
                // which equals no number.
                fileResult.counts[std::string(pszEngine) + " " + strTable] = rows.size() == 2 ? rows[1].at(0) : "";
                continue;
            }
            CRun& run = bOriginals ? fileResult.original : fileResult.copies[EDestination::MSSQL];
            run.bRan = true;
            // The first row holds the column names and is dropped. A view without rows still has
            // that one, so a wholly empty result means that the query failed, and stepping past
            // begin() must be avoided then.
            run.rows = rows.empty() ? CRows() : CRows(rows.begin() + 1, rows.end());
            // The error text covers the whole run, so it is narrowed to complaints that mention
            // this view or its schema.
            run.strErrors = ComplaintsAbout(result.strErrors, {pFile->GetViewName(), "f_" + pFile->GetName()});
            // If no complaint names the file, the full error text is kept, so that a missing
            // answer does not look like a view without rows.
            if (rows.empty() && run.strErrors.empty())
                run.strErrors = "H2 gave no answer:\n" + result.strErrors;
        }
    }
}

void CViewCorpusRuns::RunDerby(const CDerbyRunner& derby)
{
    std::string strScript;
    // Grows in step with the script, as add appends one statement and one file at a time. A
    // statement added to the script in any other way would shift later errors to the wrong file.
    std::vector<const CViewCorpusFile*> statementFiles;   // the file each statement belongs to
    std::vector<std::string> queries;
    struct CAnswer
    {
        const CViewCorpusFile* pFile;
        bool bOriginal;
        std::string strTable;   // empty: the view's rows
    };
    std::vector<CAnswer> answers;
    const auto add = [&](const CViewCorpusFile& file, const std::string& strStatement) {
        strScript += strStatement + ";\n";
        statementFiles.push_back(&file);
    };
    for (const CViewCorpusFile& file : m_files)
    {
        // Both roles fit in one script, unlike in H2, because their schema names differ. Just DB2
        // files have an original to run here.
        for (const bool bOriginal : {true, false})
        {
            if (bOriginal && file.GetProduct() != EProduct::DB2)
                continue;
            const std::string strSchema = DerbySchema(bOriginal ? "O" : "C", file);
            add(file, "CREATE SCHEMA " + strSchema);
            add(file, "SET SCHEMA " + strSchema);
            // The original's tables are made as written and Derby folds their names itself. The
            // copy's tables carry quoted catalog names.
            for (const std::string& strStatement : bOriginal ? file.GetTableStatements() : file.QuotedTableStatements())
                add(file, strStatement);
            const std::string strView = "\"" + file.CatalogName(file.GetViewName(), false) + "\"";
            if (bOriginal ? file.GetOriginalLacks().empty() : RunsCopy(file, EDestination::DB2))
            {
                // The type names are exchanged in original and copy alike.
                add(file, InDerbyTypes(bOriginal ? file.GetViewDefinition()
                                                 : "CREATE VIEW " + strView + " AS " +
                                                       Get(file.GetName()).rendered.at(EDestination::DB2).strText));
                queries.push_back("SELECT * FROM " + strSchema + "." + strView);
                answers.push_back({&file, bOriginal, std::string()});
            }
            for (const CViewCorpusFile::CTable& table : file.GetTables())
            {
                // The catalog name fits both roles: a DB2 file's unquoted table is in upper case
                // in either schema, and another product's table keeps the spelling it was quoted
                // with.
                queries.push_back("SELECT COUNT(*) FROM " + strSchema + ".\"" + file.CatalogName(table.strName, false) + "\"");
                answers.push_back({&file, bOriginal, table.strName});
            }
        }
    }
    const CDerbyRunner::CResult result = derby.RunText(strScript, queries);
    std::map<const CViewCorpusFile*, std::string> statementErrors;
    // Errors are matched to files by position. Both lengths bound the loop, so a result list
    // shorter or longer than expected is not read past its end.
    for (std::size_t nStatement = 0; nStatement < result.statements.size() && nStatement < statementFiles.size(); ++nStatement)
        for (const CDerbyRunner::CMessage& error : result.statements[nStatement].errors)
            statementErrors[statementFiles[nStatement]] +=
                "ERROR " + error.strState + ": " + error.strText + " in: " + result.statements[nStatement].strText + "\n";
    for (std::size_t nQuery = 0; nQuery < answers.size(); ++nQuery)
    {
        const CAnswer& answer = answers[nQuery];
        CResult& fileResult = m_results.at(answer.pFile->GetName());
        const CDerbyRunner::CQuery& query = result.queries.at(nQuery);
        const std::string strEngine = answer.bOriginal ? "Derby original " : "Derby copy ";
        if (!answer.strTable.empty())
        {
            // Derby's result has no row of column names, so a count that worked is a single row.
            fileResult.counts[strEngine + answer.strTable] = query.rows.size() == 1 ? query.rows[0].at(0) : "";
            continue;
        }
        CRun& run = answer.bOriginal ? fileResult.original : fileResult.copies[EDestination::DB2];
        run.bRan = true;
        run.rows = query.rows;
        // Statement errors are collected for each file without regard to role, so an error in the
        // original's tables also appears with the copy. A file without any gets an empty text from
        // the lookup.
        run.strErrors = statementErrors[answer.pFile];
        for (const CDerbyRunner::CMessage& error : query.errors)
            run.strErrors += "ERROR " + error.strState + ": " + error.strText + " in: " + query.strText + "\n";
    }
}

// Runs SQLite originals and counts their tables; rendered copies do not come here, since SQLite is
// no destination.
void CViewCorpusRuns::RunSqlite()
{
    for (const CViewCorpusFile& file : m_files)
    {
        if (file.GetProduct() != EProduct::SQLITE)
            continue;
        CResult& result = m_results.at(file.GetName());
        // One file's error ends that file's work, including counts not yet taken, and the loop
        // goes on with the next file.
        try
        {
            // A database of its own in memory, gone with the connection.
            CSqliteDatabase database(u":memory:");
            for (const std::string& strStatement : file.GetTableStatements())
                database.Execute(strStatement);
            if (file.GetOriginalLacks().empty())
            {
                // Set before the view is made, so a view SQLite refuses counts as run, with an
                // error. If a table statement fails, this line is not reached and the original
                // stays marked as not run.
                result.original.bRan = true;
                database.Execute(file.GetViewDefinition());
                result.original.rows = database.Query("SELECT * FROM \"" + file.GetViewName() + "\"", "NULL");
            }
            for (const CViewCorpusFile::CTable& table : file.GetTables())
                result.counts["SQLite " + table.strName] =
                    database.Query("SELECT COUNT(*) FROM \"" + table.strName + "\"", "NULL").at(0).at(0);
        }
        catch (const std::exception& error)
        {
            result.original.strErrors += std::string("SQLite: ") + error.what() + "\n";
        }
    }
}

// Brings a value to one spelling, so that engines that print the same value differently compare
// equal. The forms are tested in turn, and a text that fits none of them loses just its trailing
// blanks.
std::string CViewCorpusRuns::Normalised(const std::string& strValue)
{
    // Trailing blanks go because a CHAR value may come padded to its length. For a value of blanks
    // alone the search gives npos, and adding 1 wraps it to 0, which leaves an empty text.
    std::string str = strValue.substr(0, strValue.find_last_not_of(' ') + 1);
    if (IsTimestamp(str))
    {
        str[10] = ' ';
        // Length 19 is where the seconds end, so 10:30:00 keeps its zeros. 2024-01-05T10:30:00.500
        // becomes 2024-01-05 10:30:00.5.
        while (str.size() > 19 && (str.back() == '0' || str.back() == '.'))
            str.pop_back();
        return str;
    }
    if (IsDecimal(str))
    {
        // The point stops the loop, so zeros before it stay: 100.00 becomes 100 and -12.50 becomes
        // -12.5. Working on the text avoids rounding a decimal with more digits than a double
        // holds.
        while (str.back() == '0')
            str.pop_back();
        if (str.back() == '.')
            str.pop_back();
        return str;
    }
    if (IsExponentForm(str))
    {
        // The shortest form that reads back as the same double.
        const double dValue = std::strtod(str.c_str(), nullptr);
        // The longest form has a sign, 17 digits, a point and a five-character exponent, 24
        // characters in all, so 40 are enough.
        char szValue[40];
        // Digits are added until the text reads back as the same value: 1.5E2 fails with one digit
        // as 2e+02 and ends with two as 1.5e+02. Seventeen digits are enough for any finite IEEE
        // double.
        for (int nDigits = 1; nDigits <= 17; ++nDigits)
        {
            std::snprintf(szValue, sizeof szValue, "%.*g", nDigits, dValue);
            if (std::strtod(szValue, nullptr) == dValue)
                break;
        }
        return szValue;
    }
    return str;
}

// Values are normalised before the rows are sorted, since different spellings of one value could
// otherwise put equal rows in different places. Sorting removes the order the engine returned them
// in, which SQL leaves open without ORDER BY. Duplicate rows stay and count in the comparison.
CViewCorpusRuns::CRows CViewCorpusRuns::Comparable(const CRows& rows)
{
    CRows comparable;
    for (const std::vector<std::string>& row : rows)
    {
        comparable.emplace_back();
        for (const std::string& strValue : row)
            comparable.back().push_back(Normalised(strValue));
    }
    std::ranges::sort(comparable);
    return comparable;
}

// Line breaks, spacing and the case of bare words do not matter, but the case and blanks inside
// quotes do: select a equals SELECT A, while 'x' differs from 'X'.
bool CViewCorpusRuns::SameTokens(const std::string& strExpected, const std::string& strActual)
{
    return Tokens(strExpected) == Tokens(strActual);
}
