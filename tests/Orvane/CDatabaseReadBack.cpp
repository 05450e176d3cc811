/*
 * Reads a SQLite database and the copy of it that a script made, brings both to one textual form
 * and lists where they differ. The constructor takes the source's tables, rows and foreign keys;
 * the two load methods then build their select lists from the same m_tables, so a value is matched
 * to its column by position alone. Source rows and loaded rows both pass through Keyed and
 * Compared, so a change to the form of one kind must suit SQLite, Derby and H2 at once.
 * Differences works on what was read before and runs no query itself.
 */
#include "CDatabaseReadBack.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "CDerbyRunner.h"
#include "CH2Runner.h"
#include "CSampleReadBack.h"
#include "CTempFolder.h"

namespace
{
// How many lost, strange or changed rows of one table a difference names before it counts the rest.
constexpr std::size_t kNamedRows = 5;

std::string Upper(std::string str)
{
    // toupper is defined only for unsigned char values and EOF, so a byte above 0x7f must not
    // reach it as a negative char.
    for (char& c : str)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return str;
}

bool Holds(const std::string& str, std::initializer_list<const char*> words)
{
    return std::ranges::any_of(words, [&](const char* pszWord) { return str.find(pszWord) != std::string::npos; });
}

// The kind SQLite's own rules of affinity would give the declared type, with the numbers that
// SQLite keeps as doubles told apart from those read as exact decimals.
CDatabaseReadBack::EKind KindOf(const std::string& strDeclared)
{
    using EKind = CDatabaseReadBack::EKind;
    const std::string strType = Upper(strDeclared);
    // The first match wins, so the order counts: "FLOATING POINT" holds both FLOA and INT, and
    // becomes Float only because that test comes before the one for Number.
    if (Holds(strType, {"BLOB", "BINARY", "IMAGE"}))
        return EKind::Bytes;
    // BIT is matched as the whole type, while BOOL may stand anywhere in it, as in BOOLEAN.
    if (Holds(strType, {"BOOL"}) || strType == "BIT")
        return EKind::Flag;
    if (Holds(strType, {"REAL", "FLOA", "DOUB"}))
        return EKind::Float;
    if (Holds(strType, {"INT", "DEC", "NUMERIC", "DATE", "TIME", "MONEY"}))
        return EKind::Number;
    // VARCHAR(20), or a column declared with no type at all, matches none of the words above and
    // is compared as text.
    return EKind::Text;
}

std::string DoubleQuoted(const std::string& strName)
{
    return "\"" + strName + "\"";
}

// A SQL string literal, with each single quote inside doubled: it's becomes 'it''s'. LoadDb2Script
// relies on this to put a whole query, with literals of its own, inside a CALL.
std::string Literal(const std::string& str)
{
    std::string strQuoted = "'";
    for (const char c : str)
    {
        strQuoted += c;
        if (c == '\'')
            strQuoted += c;
    }
    return strQuoted + "'";
}

// A value in the form the comparison wants: both sides pass through it.
std::string Compared(const std::string& strValue, CDatabaseReadBack::EKind nKind)
{
    using EKind = CDatabaseReadBack::EKind;
    // NULL leaves before the kinds are told apart; as a Float it would otherwise turn into "not a
    // number: (NULL)".
    if (strValue == CDatabaseReadBack::kNull)
        return strValue;
    switch (nKind)
    {
    case EKind::Text:
        return strValue;
    case EKind::Bytes:
    {
        // The engines may write hex digits in either case, so 0AFF and 0aff have to compare equal.
        std::string strHex = strValue;
        for (char& c : strHex)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return strHex;
    }
    case EKind::Flag:
    {
        // One side may give a flag as a word and the other as a digit: "true" and "1" both end as
        // "1". Anything but the two words is treated as a number.
        const std::string strFlag = Upper(strValue);
        return strFlag == "TRUE" ? "1" : strFlag == "FALSE" ? "0" : CSampleReadBack::Shortest(strValue);
    }
    case EKind::Float:
    {
        char* pszEnd = nullptr;
        // The whole string must be a number. "1.5x" stops the parse early and is kept as "not a
        // number: 1.5x", so it shows up as a changed value instead of passing as 1.5.
        const double dValue = std::strtod(strValue.c_str(), &pszEnd);
        if (pszEnd == strValue.c_str() || *pszEnd != '\0')
            return "not a number: " + strValue;
        // Seventeen significant digits tell any two doubles apart, so "0.1" and "1.0E-1" both
        // become 0.10000000000000001. The longest such text has 24 characters, which fits the
        // buffer.
        char szValue[40];
        std::snprintf(szValue, sizeof szValue, "%.17g", dValue);
        return szValue;
    }
    case EKind::Number:
        break;
    }
    return CSampleReadBack::Shortest(strValue);
}

// A value as a difference shows it: long ones cut, with their length.
std::string Shown(const std::string& strValue)
{
    // Up to 60 bytes are shown whole. A key of 10000 bytes is shown as its first 40, followed by
    // "(10000 bytes)".
    if (strValue.size() <= 60)
        return "\"" + strValue + "\"";
    return "\"" + strValue.substr(0, 40) + "...\" (" + std::to_string(strValue.size()) + " bytes)";
}

// The fields of a file Derby's export wrote: quoted texts with their quotes doubled, other values
// bare, NULL as nothing at all (an empty text is "").
CDatabaseReadBack::CTextRows ReadDerbyExport(const std::string& strText)
{
    // A scan with one character of lookahead. The record 1,"a""b",,"" gives the four fields 1,
    // a"b, kNull and an empty text. bInQuotes says whether commas and newlines are content;
    // bQuoted remembers until the field ends that it had quotes.
    CDatabaseReadBack::CTextRows rows;
    std::vector<std::string> row;
    std::string strField;
    bool bQuoted = false;
    bool bInQuotes = false;
    const auto endField = [&] {
        // Only bQuoted tells an empty text from NULL here, as strField is empty for both.
        row.push_back(!bQuoted && strField.empty() ? CDatabaseReadBack::kNull : strField);
        strField.clear();
        bQuoted = false;
    };
    for (std::size_t nPos = 0; nPos < strText.size(); ++nPos)
    {
        const char c = strText[nPos];
        if (bInQuotes)
        {
            // A doubled quote adds one quote and skips the second; this test must come before the
            // one for a closing quote, or the field would end at the first of the pair.
            if (c == '"' && nPos + 1 < strText.size() && strText[nPos + 1] == '"')
                strField += strText[++nPos];
            else if (c == '"')
                bInQuotes = false;
            else
                strField += c;
        }
        else if (c == '"')
            bInQuotes = bQuoted = true;
        else if (c == ',')
            endField();
        else if (c == '\n')
        {
            // The newline ends the last field as well as the row, and a row is added only here.
            endField();
            rows.push_back(std::move(row));
            // A moved-from vector is valid but its content is unspecified, so it is cleared before
            // the next row fills it.
            row.clear();
        }
        else
            strField += c;
    }
    return rows;
}

// The rows keyed by their table's key, each value in its compared form.
CDatabaseReadBack::CRows Keyed(const CDatabaseReadBack::CTable& table, const CDatabaseReadBack::CTextRows& rows)
{
    CDatabaseReadBack::CRows keyed;
    for (const auto& row : rows)
    {
        // The key is built from the compared values, not the raw ones, so that a row finds its
        // partner even where the engines print its key differently.
        std::vector<std::string> values;
        for (std::size_t c = 0; c < row.size() && c < table.columns.size(); ++c)
            values.push_back(Compared(row[c], table.columns[c].nKind));
        std::string strKey;
        for (const std::size_t nColumn : table.key)
            strKey += (strKey.empty() ? "" : ", ") + (nColumn < values.size() ? values[nColumn] : "");
        // Rows with equal keys leave one entry, the last one read, so the row count in Summary is
        // one of distinct keys. The values are moved only now because the key was read from them.
        keyed[strKey] = std::move(values);
    }
    return keyed;
}

// The select list of a table as an engine gives each kind of column; "%" is the quoted column.
std::string SelectList(const CDatabaseReadBack::CTable& table, const char* pszOpen, const char* pszClose,
                       const char* pszBytes, const char* pszFlag)
{
    // The columns keep the order of table.columns, which Keyed needs to pair each value with its
    // kind.
    std::string strColumns;
    for (const CDatabaseReadBack::CColumn& column : table.columns)
    {
        const std::string strName = pszOpen + column.strName + pszClose;
        std::string strForm = column.nKind == CDatabaseReadBack::EKind::Bytes  ? pszBytes
                              : column.nKind == CDatabaseReadBack::EKind::Flag ? pszFlag
                                                                               : "%";
        // Only the first "%" is replaced, and a form without one would make replace throw. With
        // H2's form for bytes, a column photo becomes RAWTOHEX([photo]).
        strForm.replace(strForm.find('%'), 1, strName);
        strColumns += (strColumns.empty() ? "" : ", ") + strForm;
    }
    return strColumns;
}

std::vector<std::string> FirstColumn(const CDatabaseReadBack::CTextRows& rows)
{
    std::vector<std::string> values;
    for (const auto& row : rows)
        values.push_back(row.at(0));
    return values;
}

std::vector<std::string> KeyPairs(const CDatabaseReadBack::CTextRows& rows)
{
    std::vector<std::string> pairs;
    for (const auto& row : rows)
        pairs.push_back(row.at(0) + " -> " + row.at(1));
    // Sorted here, so neither side's query has to return its foreign keys in a given order.
    std::ranges::sort(pairs);
    return pairs;
}
} // namespace

CDatabaseReadBack::CDatabaseReadBack(std::string strFile)
    : m_strFile(std::move(strFile))
{
    // The filter drops SQLite's internal tables, such as sqlite_sequence. The order by name
    // matters later: Differences compares this list with a sorted one.
    for (const auto& table : Query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                                   "ORDER BY name"))
    {
        CTable described{table[0], {}, {}};
        std::string strSelect;
        std::map<int, std::size_t> key;
        for (const auto& column :
             Query("SELECT name, type, pk FROM pragma_table_info(" + Literal(table[0]) + ") ORDER BY cid"))
        {
            // pk is 0 outside the primary key and otherwise the column's place in it, from 1. The
            // size taken before the push below is this column's own index: with a at pk 2 and b at
            // pk 1, the map holds 1 to 1 and 2 to 0, and the key becomes b, a.
            if (column[2] != "0")
                key[std::stoi(column[2])] = described.columns.size();
            described.columns.push_back({column[0], KindOf(column[1])});
            const std::string strName = DoubleQuoted(column[0]);
            const EKind nKind = described.columns.back().nKind;
            strSelect += strSelect.empty() ? "" : ", ";
            // hex and printf would turn NULL into an empty text and a zero, hence the CASE; a CAST
            // keeps NULL by itself. The "!" lets SQLite's printf go beyond 16 significant digits,
            // which a double needs to survive the trip through text.
            strSelect += nKind == EKind::Bytes   ? "CASE WHEN " + strName + " IS NULL THEN NULL ELSE hex(" + strName + ") END"
                         : nKind == EKind::Float ? "CASE WHEN " + strName + " IS NULL THEN NULL ELSE printf('%!.17g', " +
                                                       strName + ") END"
                                                 : "CAST(" + strName + " AS TEXT)";
        }
        // Without a primary key the whole row serves as its key, so a changed value then appears
        // as one row lost and one that does not belong.
        for (std::size_t c = 0; c < described.columns.size(); ++c)
            if (key.empty())
                described.key.push_back(c);
        for (const auto& [nOrder, nColumn] : key)
            described.key.push_back(nColumn);
        // Must run before described is moved into m_tables, since Keyed reads its kinds and key.
        m_rows[table[0]] = Keyed(described, Query("SELECT " + strSelect + " FROM " + DoubleQuoted(table[0])));
        m_tables.push_back(std::move(described));
    }
    // A foreign key over several columns has one row per column; seq = 0 keeps the first, so each
    // key counts once.
    m_keys = KeyPairs(Query("SELECT m.name, f.\"table\" FROM sqlite_master m JOIN pragma_foreign_key_list(m.name) f "
                            "WHERE m.type = 'table' AND f.seq = 0"));
}

CDatabaseReadBack::CTextRows CDatabaseReadBack::Query(const std::string& strQuery) const
{
    return CSampleReadBack::SqliteRows(CString(m_strFile), strQuery, kNull);
}

CDatabaseReadBack::CLoaded CDatabaseReadBack::LoadDb2Script(const CDerbyRunner& derby, const std::string& strScript,
                                                            const std::string& strSchema, const CTempFolder& folder,
                                                            const std::vector<std::string>& further) const
{
    CLoaded loaded;
    std::string strDerbyScript = CSampleReadBack::InDerbyForm(strScript, loaded.nLeftOut);
    const std::string strQualifier = DoubleQuoted(strSchema) + ".";
    // Unordered: the rows are keyed, and an engine may not order a large object.
    for (std::size_t t = 0; t < m_tables.size(); ++t)
    {
        // Bytes and flags need no form of their own: Derby's export writes binary data as hex, and
        // Compared accepts flags as words.
        const std::string strQuery = "SELECT " + SelectList(m_tables[t], "\"", "\"", "%", "%") + " FROM " + strQualifier +
                                     DoubleQuoted(m_tables[t].strName);
        // Added after the script, so the exports see the finished tables. The file is named by the
        // table's index, which the reading loop below repeats. The two NULLs keep Derby's default
        // delimiters, comma and double quote, which ReadDerbyExport expects.
        strDerbyScript += "\nCALL SYSCS_UTIL.SYSCS_EXPORT_QUERY(" + Literal(strQuery) + ", " +
                          Literal(folder.Path("derby-" + std::to_string(t) + ".csv").string()) + ", NULL, NULL, 'UTF-8');\n";
    }
    // The positions are fixed: tables at 0, foreign keys at 1, the caller's further queries from 2
    // on.
    std::vector<std::string> queries = {
        "SELECT t.TABLENAME FROM SYS.SYSTABLES t JOIN SYS.SYSSCHEMAS s ON t.SCHEMAID = s.SCHEMAID "
        "WHERE t.TABLETYPE = 'T' AND s.SCHEMANAME = " + Literal(strSchema) + " ORDER BY 1",
        "SELECT t.TABLENAME, r.TABLENAME FROM SYS.SYSCONSTRAINTS c JOIN SYS.SYSTABLES t ON c.TABLEID = t.TABLEID "
        "JOIN SYS.SYSSCHEMAS s ON t.SCHEMAID = s.SCHEMAID JOIN SYS.SYSFOREIGNKEYS f ON f.CONSTRAINTID = c.CONSTRAINTID "
        "JOIN SYS.SYSCONSTRAINTS k ON k.CONSTRAINTID = f.KEYCONSTRAINTID JOIN SYS.SYSTABLES r ON r.TABLEID = k.TABLEID "
        "WHERE c.TYPE = 'F' AND s.SCHEMANAME = " + Literal(strSchema)};
    queries.insert(queries.end(), further.begin(), further.end());
    const CDerbyRunner::CResult result = derby.RunText(strDerbyScript, queries);
    for (const std::string& strError : result.DescribeErrors())
        loaded.strErrors += strError + "\n";
    // The indexes below hold only if each query has its result. Otherwise only the errors and the
    // left-out count go back, and Differences reports each table as not read back.
    if (result.queries.size() != queries.size())
        return loaded;
    loaded.tables = FirstColumn(result.queries[0].rows);
    loaded.keys = KeyPairs(result.queries[1].rows);
    for (std::size_t i = 2; i < result.queries.size(); ++i)
        loaded.further.push_back(result.queries[i].rows);
    for (std::size_t t = 0; t < m_tables.size(); ++t)
    {
        const std::filesystem::path file = folder.Path("derby-" + std::to_string(t) + ".csv");
        if (std::filesystem::exists(file))
            loaded.rows[m_tables[t].strName] = Keyed(m_tables[t], ReadDerbyExport(folder.ReadBytes(file)));
    }
    return loaded;
}

CDatabaseReadBack::CLoaded CDatabaseReadBack::LoadSqlServerScript(const CH2Runner& h2, const std::string& strScript,
                                                                  const std::vector<std::string>& further) const
{
    std::vector<std::string> queries = {
        "SELECT TABLE_NAME FROM INFORMATION_SCHEMA.TABLES WHERE TABLE_SCHEMA <> 'INFORMATION_SCHEMA' AND "
        "TABLE_TYPE <> 'VIEW' ORDER BY 1",
        "SELECT f.TABLE_NAME, k.TABLE_NAME FROM INFORMATION_SCHEMA.REFERENTIAL_CONSTRAINTS r "
        "JOIN INFORMATION_SCHEMA.TABLE_CONSTRAINTS f ON f.CONSTRAINT_SCHEMA = r.CONSTRAINT_SCHEMA AND "
        "f.CONSTRAINT_NAME = r.CONSTRAINT_NAME JOIN INFORMATION_SCHEMA.TABLE_CONSTRAINTS k ON "
        "k.CONSTRAINT_SCHEMA = r.UNIQUE_CONSTRAINT_SCHEMA AND k.CONSTRAINT_NAME = r.UNIQUE_CONSTRAINT_NAME"};
    // One query per source table, from index 2 on in the order of m_tables. With three tables they
    // take 2 to 4 and the further queries start at 5.
    for (const CTable& table : m_tables)
        queries.push_back("SELECT " + SelectList(table, "[", "]", "RAWTOHEX(%)", "CAST(% AS INT)") + " FROM [" +
                          table.strName + "]");
    queries.insert(queries.end(), further.begin(), further.end());
    CLoaded loaded;
    const CH2Runner::CResult result = h2.Run(CSampleReadBack::InH2Form(strScript), queries, CH2Runner::EOnError::Continue);
    loaded.strErrors = result.strErrors;
    // Each query's rows come after its header; a query that failed has neither.
    const auto rowsOf = [&](std::size_t nQuery) {
        const auto& rows = result.queries.at(nQuery);
        return rows.empty() ? CTextRows() : CTextRows(rows.begin() + 1, rows.end());
    };
    // Used for the tables' rows only; a NULL in a further answer stays as H2 printed it.
    const auto nulls = [](CTextRows rows) {
        for (auto& row : rows)
            for (std::string& strValue : row)
                strValue = strValue == "NULL" ? kNull : strValue;
        return rows;
    };
    if (result.queries.size() != queries.size())
        return loaded;
    loaded.tables = FirstColumn(rowsOf(0));
    loaded.keys = KeyPairs(rowsOf(1));
    // An empty table still has its header and gets an entry with no rows; a failed query gets no
    // entry, which Differences reads as a table not read back.
    for (std::size_t t = 0; t < m_tables.size(); ++t)
        if (!result.queries[2 + t].empty())
            loaded.rows[m_tables[t].strName] = Keyed(m_tables[t], nulls(rowsOf(2 + t)));
    for (std::size_t i = 2 + m_tables.size(); i < queries.size(); ++i)
        loaded.further.push_back(rowsOf(i));
    return loaded;
}

// The map gives the rows in key order, so the checksum does not depend on the order they were read
// in. The separators keep the values "ab", "c" apart from "a", "bc".
std::string CDatabaseReadBack::Summary(const CRows& rows)
{
    // FNV-1a over every compared value, with separators that no value holds.
    std::uint64_t nHash = 14695981039346656037ull;
    const auto add = [&nHash](const std::string& str) {
        // Read as unsigned char, so a byte above 0x7f is not sign-extended over the whole hash.
        // The product is meant to wrap at 64 bits.
        for (const unsigned char c : str)
            nHash = (nHash ^ c) * 1099511628211ull;
    };
    for (const auto& [strKey, values] : rows)
    {
        for (const std::string& strValue : values)
        {
            add(strValue);
            add("\x1f");
        }
        add("\x1e");
    }
    char szHash[20];
    std::snprintf(szHash, sizeof szHash, "%016llx", static_cast<unsigned long long>(nHash));
    return std::to_string(rows.size()) + " rows, checksum " + szHash;
}

std::vector<std::string> CDatabaseReadBack::Differences(const CLoaded& loaded,
                                                        const std::set<std::pair<std::string, std::string>>& absent) const
{
    std::vector<std::string> differences;
    std::vector<std::string> tables;
    for (const CTable& table : m_tables)
        tables.push_back(table.strName);
    std::vector<std::string> made = loaded.tables;
    // The source's names already come in order from the constructor's query, so only the copy of
    // the loaded names is sorted.
    std::ranges::sort(made);
    if (made != tables)
    {
        std::string strMade;
        for (const std::string& strTable : made)
            strMade += " " + strTable;
        differences.push_back("the tables made:" + strMade);
    }
    for (const CTable& table : m_tables)
    {
        const std::string& strTable = table.strName;
        // A copy, because the rows expected to be absent are erased from it. Their keys must be in
        // compared form, as Keyed builds them; one that is not found changes nothing.
        CRows expected = m_rows.at(strTable);
        for (const auto& [strAbsentTable, strKey] : absent)
            if (strAbsentTable == strTable)
                expected.erase(strKey);
        const auto found = loaded.rows.find(strTable);
        if (found == loaded.rows.end())
        {
            differences.push_back(strTable + ": not read back; all " + std::to_string(expected.size()) + " rows lost");
            continue;
        }
        const CRows& rows = found->second;
        if (Summary(rows) != Summary(expected))
            differences.push_back(strTable + ": " + Summary(rows) + " where the source gives " + Summary(expected));
        std::size_t nLost = 0;
        std::size_t nChanged = 0;
        for (const auto& [strKey, values] : expected)
        {
            const auto row = rows.find(strKey);
            if (row == rows.end())
            {
                // The count goes on after the naming stops: with seven rows lost, five are named
                // and a later line says seven in all.
                if (++nLost <= kNamedRows)
                    differences.push_back(strTable + ": the row " + Shown(strKey) + " is lost");
                continue;
            }
            for (std::size_t c = 0; c < values.size(); ++c)
            {
                // A row that came back too short differs in each missing column instead of being
                // read past its end.
                const std::string strLoaded = c < row->second.size() ? row->second[c] : "(no column)";
                // The count rises only when the values differ, and it counts values, so one row
                // with three changed columns adds three.
                if (strLoaded != values[c] && ++nChanged <= kNamedRows)
                    differences.push_back(strTable + ": the row " + Shown(strKey) + " column " + table.columns[c].strName +
                                          " holds " + Shown(strLoaded) + " where the source holds " + Shown(values[c]));
            }
        }
        if (nLost > kNamedRows)
            differences.push_back(strTable + ": " + std::to_string(nLost) + " rows lost in all");
        if (nChanged > kNamedRows)
            differences.push_back(strTable + ": " + std::to_string(nChanged) + " values changed in all");
        // A row listed as absent that arrived all the same is reported here, since it was erased
        // from expected.
        for (const auto& [strKey, values] : rows)
            if (expected.count(strKey) == 0)
                differences.push_back(strTable + ": the row " + Shown(strKey) + " is not one the copy may hold");
    }
    if (loaded.keys != m_keys)
    {
        for (const std::string& strKey : m_keys)
            if (std::ranges::find(loaded.keys, strKey) == loaded.keys.end())
                differences.push_back("the foreign key " + strKey + " is missing");
        for (const std::string& strKey : loaded.keys)
            if (std::ranges::find(m_keys, strKey) == m_keys.end())
                differences.push_back("the foreign key " + strKey + " is not the source's");
    }
    return differences;
}
