/*
 * Holds the translation rows as constant arrays and hands them out as two lists, one for
 * functions, registers and operators, one for types. The function arrays are joined into one list
 * on first use, while the types already sit in a single array. The lookups walk these lists and
 * compare source, destination, name and then argument count and key, or size pattern. No two rows
 * agree in all of these, so the order of rows does not change an answer. Keep it so when adding
 * one, because the first match wins.
 */
#include "CZxViewTranslation.h"

#include "query/SelectItem.h"

// The rows of CZxViewTranslation, one table per direction. A row is there only when the
// destination gives the same value as the source for every value the source accepts; the
// comparison of texts (case, trailing blanks) stays the database's collation in both products.
namespace
{
// These short names fill the first two columns of each row, source before destination. The lookups
// compare both exactly, so a row serves one direction only and the reverse needs a row of its own.
// No row has the same product on both sides, so a lookup from a product to itself finds nothing.
constexpr int MSSQL = SelectItem::ORIGIN_MSSQL;
// Forms built from operators are wrapped in parentheses, so that an operator around the original
// call applies to the whole result. Arguments that may be expressions get their own pair where a
// unit follows: DATEADD(day, a - 1, d) becomes (d + (a - 1) DAYS). The unit itself, %1, does not
// appear in the form, because the row's key has already selected the right word.
constexpr int DB2 = SelectItem::ORIGIN_DB2;
// Appears only as a source: no row leads into SQLite, so every lookup with it as the destination
// finds nothing.
constexpr int SQLITE = SelectItem::ORIGIN_SQLITE;
// Used as a plain upper bound, so a call with 100 arguments would find no row. COALESCE with three
// arguments passes the test 2 <= 3 <= 99, and "%*" writes all three. With one argument it falls
// below the minimum and has no translation.
constexpr int ANY = 99;   // any number of arguments from the least up
// Stands in both bounds of a register's row, so only a lookup with -1 arguments reaches it. A call
// with empty parentheses has 0 arguments and needs its own row, as GETDATE has.
constexpr int REGISTER = -1;

// T-SQL written in DB2. Lengths and positions of texts count UTF-16 code units, as SQL Server
// counts them, whatever DB2 stores the text in.
const CZxViewTranslation::CFunctionRule s_mssqlToDb2[] = {
    {MSSQL, DB2, u"ISNULL", 2, 2, u"", u"COALESCE(%1, %2)"},
    {MSSQL, DB2, u"COALESCE", 2, ANY, u"", u"COALESCE(%*)"},
    {MSSQL, DB2, u"NULLIF", 2, 2, u"", u"NULLIF(%*)"},
    {MSSQL, DB2, u"UPPER", 1, 1, u"", u"UPPER(%1)"},
    {MSSQL, DB2, u"LOWER", 1, 1, u"", u"LOWER(%1)"},
    {MSSQL, DB2, u"LTRIM", 1, 1, u"", u"LTRIM(%1)"},
    {MSSQL, DB2, u"RTRIM", 1, 1, u"", u"RTRIM(%1)"},
    {MSSQL, DB2, u"REPLACE", 3, 3, u"", u"REPLACE(%*)"},
    // LEN leaves out trailing blanks.
    {MSSQL, DB2, u"LEN", 1, 1, u"", u"CHARACTER_LENGTH(RTRIM(%1), CODEUNITS16)"},
    // DB2's SUBSTRING, unlike its SUBSTR, takes a start or length beyond the text as T-SQL does.
    {MSSQL, DB2, u"SUBSTRING", 3, 3, u"", u"SUBSTRING(%1, %2, %3, CODEUNITS16)"},
    {MSSQL, DB2, u"LEFT", 2, 2, u"", u"SUBSTRING(%1, 1, %2, CODEUNITS16)"},
    {MSSQL, DB2, u"CHARINDEX", 2, 2, u"", u"LOCATE(%1, %2, 1, CODEUNITS16)"},
    {MSSQL, DB2, u"CHARINDEX", 3, 3, u"", u"LOCATE(%1, %2, %3, CODEUNITS16)"},
    {MSSQL, DB2, u"ABS", 1, 1, u"", u"ABS(%1)"},
    {MSSQL, DB2, u"SIGN", 1, 1, u"", u"SIGN(%1)"},
    {MSSQL, DB2, u"FLOOR", 1, 1, u"", u"FLOOR(%1)"},
    {MSSQL, DB2, u"CEILING", 1, 1, u"", u"CEILING(%1)"},
    {MSSQL, DB2, u"ROUND", 2, 2, u"", u"ROUND(%1, %2)"},
    {MSSQL, DB2, u"POWER", 2, 2, u"", u"POWER(%1, %2)"},
    {MSSQL, DB2, u"SQRT", 1, 1, u"", u"SQRT(%1)"},
    {MSSQL, DB2, u"EXP", 1, 1, u"", u"EXP(%1)"},
    {MSSQL, DB2, u"LOG", 1, 1, u"", u"LN(%1)"},
    {MSSQL, DB2, u"LOG10", 1, 1, u"", u"LOG10(%1)"},
    {MSSQL, DB2, u"%", 2, 2, u"", u"MOD(%1, %2)"},
    {MSSQL, DB2, u"COUNT", 1, 1, u"", u"COUNT(%1)"},
    {MSSQL, DB2, u"COUNT_BIG", 1, 1, u"", u"COUNT_BIG(%1)"},
    {MSSQL, DB2, u"SUM", 1, 1, u"", u"SUM(%1)"},
    {MSSQL, DB2, u"AVG", 1, 1, u"", u"AVG(%1)"},
    {MSSQL, DB2, u"MIN", 1, 1, u"", u"MIN(%1)"},
    {MSSQL, DB2, u"MAX", 1, 1, u"", u"MAX(%1)"},
    {MSSQL, DB2, u"YEAR", 1, 1, u"", u"YEAR(%1)"},
    {MSSQL, DB2, u"MONTH", 1, 1, u"", u"MONTH(%1)"},
    {MSSQL, DB2, u"DAY", 1, 1, u"", u"DAY(%1)"},
    {MSSQL, DB2, u"GETDATE", 0, 0, u"", u"CURRENT TIMESTAMP"},
    {MSSQL, DB2, u"SYSDATETIME", 0, 0, u"", u"CURRENT TIMESTAMP"},
    {MSSQL, DB2, u"CURRENT_TIMESTAMP", REGISTER, REGISTER, u"", u"CURRENT TIMESTAMP"},
    {MSSQL, DB2, u"GETUTCDATE", 0, 0, u"", u"(CURRENT TIMESTAMP - CURRENT TIMEZONE)"},
    {MSSQL, DB2, u"DATEPART", 2, 2, u"YEAR", u"YEAR(%2)"},
    {MSSQL, DB2, u"DATEPART", 2, 2, u"MONTH", u"MONTH(%2)"},
    {MSSQL, DB2, u"DATEPART", 2, 2, u"DAY", u"DAY(%2)"},
    {MSSQL, DB2, u"DATEPART", 2, 2, u"HOUR", u"HOUR(%2)"},
    {MSSQL, DB2, u"DATEPART", 2, 2, u"MINUTE", u"MINUTE(%2)"},
    {MSSQL, DB2, u"DATEPART", 2, 2, u"SECOND", u"SECOND(%2)"},
    {MSSQL, DB2, u"DATEADD", 3, 3, u"YEAR", u"(%3 + (%2) YEARS)"},
    {MSSQL, DB2, u"DATEADD", 3, 3, u"MONTH", u"(%3 + (%2) MONTHS)"},
    {MSSQL, DB2, u"DATEADD", 3, 3, u"DAY", u"(%3 + (%2) DAYS)"},
    {MSSQL, DB2, u"DATEADD", 3, 3, u"HOUR", u"(%3 + (%2) HOURS)"},
    {MSSQL, DB2, u"DATEADD", 3, 3, u"MINUTE", u"(%3 + (%2) MINUTES)"},
    {MSSQL, DB2, u"DATEADD", 3, 3, u"SECOND", u"(%3 + (%2) SECONDS)"},
    // DATEDIFF counts the boundaries crossed between the two moments.
    {MSSQL, DB2, u"DATEDIFF", 3, 3, u"YEAR", u"(YEAR(%3) - YEAR(%2))"},
    {MSSQL, DB2, u"DATEDIFF", 3, 3, u"MONTH", u"((YEAR(%3) - YEAR(%2)) * 12 + MONTH(%3) - MONTH(%2))"},
    {MSSQL, DB2, u"DATEDIFF", 3, 3, u"DAY", u"(DAYS(%3) - DAYS(%2))"},
    // CONVERT(text type, moment, style): the styles whose text VARCHAR_FORMAT writes alike.
    {MSSQL, DB2, u"CONVERT", 3, 3, u"23", u"VARCHAR_FORMAT(%2, 'YYYY-MM-DD')", 10},
    {MSSQL, DB2, u"CONVERT", 3, 3, u"101", u"VARCHAR_FORMAT(%2, 'MM/DD/YYYY')", 10},
    {MSSQL, DB2, u"CONVERT", 3, 3, u"102", u"VARCHAR_FORMAT(%2, 'YYYY.MM.DD')", 10},
    {MSSQL, DB2, u"CONVERT", 3, 3, u"103", u"VARCHAR_FORMAT(%2, 'DD/MM/YYYY')", 10},
    {MSSQL, DB2, u"CONVERT", 3, 3, u"104", u"VARCHAR_FORMAT(%2, 'DD.MM.YYYY')", 10},
    {MSSQL, DB2, u"CONVERT", 3, 3, u"105", u"VARCHAR_FORMAT(%2, 'DD-MM-YYYY')", 10},
    {MSSQL, DB2, u"CONVERT", 3, 3, u"108", u"VARCHAR_FORMAT(%2, 'HH24:MI:SS')", 8},
    {MSSQL, DB2, u"CONVERT", 3, 3, u"111", u"VARCHAR_FORMAT(%2, 'YYYY/MM/DD')", 10},
    {MSSQL, DB2, u"CONVERT", 3, 3, u"112", u"VARCHAR_FORMAT(%2, 'YYYYMMDD')", 8},
    {MSSQL, DB2, u"CONVERT", 3, 3, u"120", u"VARCHAR_FORMAT(%2, 'YYYY-MM-DD HH24:MI:SS')", 19},
};

// DB2 written in T-SQL.
const CZxViewTranslation::CFunctionRule s_db2ToMssql[] = {
    {DB2, MSSQL, u"VALUE", 2, ANY, u"", u"COALESCE(%*)"},
    {DB2, MSSQL, u"COALESCE", 2, ANY, u"", u"COALESCE(%*)"},
    {DB2, MSSQL, u"NULLIF", 2, 2, u"", u"NULLIF(%*)"},
    {DB2, MSSQL, u"UPPER", 1, 1, u"", u"UPPER(%1)"},
    {DB2, MSSQL, u"UCASE", 1, 1, u"", u"UPPER(%1)"},
    {DB2, MSSQL, u"LOWER", 1, 1, u"", u"LOWER(%1)"},
    {DB2, MSSQL, u"LCASE", 1, 1, u"", u"LOWER(%1)"},
    {DB2, MSSQL, u"LTRIM", 1, 1, u"", u"LTRIM(%1)"},
    {DB2, MSSQL, u"RTRIM", 1, 1, u"", u"RTRIM(%1)"},
    {DB2, MSSQL, u"REPLACE", 3, 3, u"", u"REPLACE(%*)"},
    // Where DB2's SUBSTR answers at all, T-SQL's SUBSTRING gives the same text.
    {DB2, MSSQL, u"SUBSTR", 2, 2, u"", u"SUBSTRING(%1, %2, 2147483647)"},
    {DB2, MSSQL, u"SUBSTR", 3, 3, u"", u"SUBSTRING(%1, %2, %3)"},
    {DB2, MSSQL, u"LOCATE", 2, 2, u"", u"CHARINDEX(%1, %2)"},
    {DB2, MSSQL, u"LOCATE", 3, 3, u"", u"CHARINDEX(%1, %2, %3)"},
    {DB2, MSSQL, u"ABS", 1, 1, u"", u"ABS(%1)"},
    {DB2, MSSQL, u"ABSVAL", 1, 1, u"", u"ABS(%1)"},
    {DB2, MSSQL, u"SIGN", 1, 1, u"", u"SIGN(%1)"},
    {DB2, MSSQL, u"FLOOR", 1, 1, u"", u"FLOOR(%1)"},
    {DB2, MSSQL, u"CEILING", 1, 1, u"", u"CEILING(%1)"},
    {DB2, MSSQL, u"CEIL", 1, 1, u"", u"CEILING(%1)"},
    {DB2, MSSQL, u"ROUND", 2, 2, u"", u"ROUND(%1, %2)"},
    {DB2, MSSQL, u"POWER", 2, 2, u"", u"POWER(%1, %2)"},
    {DB2, MSSQL, u"SQRT", 1, 1, u"", u"SQRT(%1)"},
    {DB2, MSSQL, u"EXP", 1, 1, u"", u"EXP(%1)"},
    {DB2, MSSQL, u"LN", 1, 1, u"", u"LOG(%1)"},
    {DB2, MSSQL, u"LOG10", 1, 1, u"", u"LOG10(%1)"},
    {DB2, MSSQL, u"MOD", 2, 2, u"", u"(%1 % %2)"},
    {DB2, MSSQL, u"COUNT", 1, 1, u"", u"COUNT(%1)"},
    {DB2, MSSQL, u"COUNT_BIG", 1, 1, u"", u"COUNT_BIG(%1)"},
    {DB2, MSSQL, u"SUM", 1, 1, u"", u"SUM(%1)"},
    {DB2, MSSQL, u"AVG", 1, 1, u"", u"AVG(%1)"},
    {DB2, MSSQL, u"MIN", 1, 1, u"", u"MIN(%1)"},
    {DB2, MSSQL, u"MAX", 1, 1, u"", u"MAX(%1)"},
    {DB2, MSSQL, u"YEAR", 1, 1, u"", u"YEAR(%1)"},
    {DB2, MSSQL, u"MONTH", 1, 1, u"", u"MONTH(%1)"},
    {DB2, MSSQL, u"DAY", 1, 1, u"", u"DAY(%1)"},
    {DB2, MSSQL, u"HOUR", 1, 1, u"", u"DATEPART(hour, %1)"},
    {DB2, MSSQL, u"MINUTE", 1, 1, u"", u"DATEPART(minute, %1)"},
    {DB2, MSSQL, u"SECOND", 1, 1, u"", u"DATEPART(second, %1)"},
    // DAYS counts from 1 January of the year 1 as day 1.
    {DB2, MSSQL, u"DAYS", 1, 1, u"", u"(DATEDIFF(day, CAST('00010101' AS DATE), %1) + 1)"},
    {DB2, MSSQL, u"CURRENT_DATE", REGISTER, REGISTER, u"", u"CAST(GETDATE() AS DATE)"},
    {DB2, MSSQL, u"CURRENT_TIME", REGISTER, REGISTER, u"", u"CAST(GETDATE() AS TIME(0))"},
    {DB2, MSSQL, u"CURRENT_TIMESTAMP", REGISTER, REGISTER, u"", u"SYSDATETIME()"},
};

// SQLite written in either product.
const CZxViewTranslation::CFunctionRule s_sqliteToOthers[] = {
    {SQLITE, MSSQL, u"IFNULL", 2, 2, u"", u"COALESCE(%1, %2)"},
    {SQLITE, DB2, u"IFNULL", 2, 2, u"", u"COALESCE(%1, %2)"},
    {SQLITE, MSSQL, u"COALESCE", 2, ANY, u"", u"COALESCE(%*)"},
    {SQLITE, DB2, u"COALESCE", 2, ANY, u"", u"COALESCE(%*)"},
    {SQLITE, MSSQL, u"NULLIF", 2, 2, u"", u"NULLIF(%*)"},
    {SQLITE, DB2, u"NULLIF", 2, 2, u"", u"NULLIF(%*)"},
    {SQLITE, MSSQL, u"ABS", 1, 1, u"", u"ABS(%1)"},
    {SQLITE, DB2, u"ABS", 1, 1, u"", u"ABS(%1)"},
    {SQLITE, MSSQL, u"COUNT", 1, 1, u"", u"COUNT(%1)"},
    {SQLITE, DB2, u"COUNT", 1, 1, u"", u"COUNT(%1)"},
    {SQLITE, MSSQL, u"SUM", 1, 1, u"", u"SUM(%1)"},
    {SQLITE, DB2, u"SUM", 1, 1, u"", u"SUM(%1)"},
    // SQLite's MIN and MAX of two or more arguments pick a value of the row: no aggregate.
    {SQLITE, MSSQL, u"MIN", 1, 1, u"", u"MIN(%1)"},
    {SQLITE, DB2, u"MIN", 1, 1, u"", u"MIN(%1)"},
    {SQLITE, MSSQL, u"MAX", 1, 1, u"", u"MAX(%1)"},
    {SQLITE, DB2, u"MAX", 1, 1, u"", u"MAX(%1)"},
    // SQLite averages in floating point, whole numbers too.
    {SQLITE, MSSQL, u"AVG", 1, 1, u"", u"AVG(CAST(%1 AS FLOAT))"},
    {SQLITE, DB2, u"AVG", 1, 1, u"", u"AVG(CAST(%1 AS DOUBLE))"},
    {SQLITE, MSSQL, u"%", 2, 2, u"", u"(%1 % %2)"},
    {SQLITE, DB2, u"%", 2, 2, u"", u"MOD(%1, %2)"},
    {SQLITE, MSSQL, u"CURRENT_TIMESTAMP", REGISTER, REGISTER, u"", u"CONVERT(VARCHAR(19), GETUTCDATE(), 120)"},
    {SQLITE, DB2, u"CURRENT_TIMESTAMP", REGISTER, REGISTER, u"",
     u"VARCHAR_FORMAT(CURRENT TIMESTAMP - CURRENT TIMEZONE, 'YYYY-MM-DD HH24:MI:SS')"},
};

// A type needs one row for each size pattern it may carry. SQL Server's FLOAT has a row without a
// size only, so FLOAT(24) is left untranslated. Names must be in upper case, since they are
// compared exactly with the upper-cased base name. Where no size is given, the form spells out the
// source's default, because the destination's may differ: a bare DECIMAL becomes DECIMAL(18,0)
// coming from SQL Server and DECIMAL(5,0) coming from DB2. The sizes are copied as text into %1
// and %2.
const CZxViewTranslation::CTypeRule s_types[] = {
    // SQL Server's types in DB2, as the structure's columns cross.
    {MSSQL, DB2, u"INT", u"", u"INTEGER"},
    {MSSQL, DB2, u"INTEGER", u"", u"INTEGER"},
    {MSSQL, DB2, u"BIGINT", u"", u"BIGINT"},
    {MSSQL, DB2, u"SMALLINT", u"", u"SMALLINT"},
    {MSSQL, DB2, u"TINYINT", u"", u"SMALLINT"},
    {MSSQL, DB2, u"BIT", u"", u"SMALLINT"},
    {MSSQL, DB2, u"DECIMAL", u"", u"DECIMAL(18,0)"},
    {MSSQL, DB2, u"DECIMAL", u"n", u"DECIMAL(%1,0)"},
    {MSSQL, DB2, u"DECIMAL", u"n,n", u"DECIMAL(%1,%2)"},
    {MSSQL, DB2, u"NUMERIC", u"", u"DECIMAL(18,0)"},
    {MSSQL, DB2, u"NUMERIC", u"n", u"DECIMAL(%1,0)"},
    {MSSQL, DB2, u"NUMERIC", u"n,n", u"DECIMAL(%1,%2)"},
    {MSSQL, DB2, u"MONEY", u"", u"DECIMAL(19,4)"},
    {MSSQL, DB2, u"SMALLMONEY", u"", u"DECIMAL(10,4)"},
    {MSSQL, DB2, u"FLOAT", u"", u"DOUBLE"},
    {MSSQL, DB2, u"REAL", u"", u"REAL"},
    // A text cast without a length is 30 characters long in T-SQL.
    {MSSQL, DB2, u"CHAR", u"", u"CHAR(30)"},
    {MSSQL, DB2, u"CHAR", u"n", u"CHAR(%1)"},
    {MSSQL, DB2, u"VARCHAR", u"", u"VARCHAR(30)"},
    {MSSQL, DB2, u"VARCHAR", u"n", u"VARCHAR(%1)"},
    {MSSQL, DB2, u"VARCHAR", u"MAX", u"CLOB"},
    {MSSQL, DB2, u"NCHAR", u"", u"GRAPHIC(30)"},
    {MSSQL, DB2, u"NCHAR", u"n", u"GRAPHIC(%1)"},
    {MSSQL, DB2, u"NVARCHAR", u"", u"VARGRAPHIC(30)"},
    {MSSQL, DB2, u"NVARCHAR", u"n", u"VARGRAPHIC(%1)"},
    {MSSQL, DB2, u"NVARCHAR", u"MAX", u"DBCLOB"},
    {MSSQL, DB2, u"TEXT", u"", u"CLOB"},
    {MSSQL, DB2, u"NTEXT", u"", u"DBCLOB"},
    {MSSQL, DB2, u"DATE", u"", u"DATE"},
    {MSSQL, DB2, u"DATETIME", u"", u"TIMESTAMP"},
    {MSSQL, DB2, u"DATETIME2", u"", u"TIMESTAMP(7)"},
    {MSSQL, DB2, u"DATETIME2", u"n", u"TIMESTAMP(%1)"},
    {MSSQL, DB2, u"VARBINARY", u"n", u"VARBINARY(%1)"},
    {MSSQL, DB2, u"VARBINARY", u"MAX", u"BLOB"},
    // DB2's types in SQL Server.
    {DB2, MSSQL, u"INTEGER", u"", u"INT"},
    {DB2, MSSQL, u"INT", u"", u"INT"},
    {DB2, MSSQL, u"BIGINT", u"", u"BIGINT"},
    {DB2, MSSQL, u"SMALLINT", u"", u"SMALLINT"},
    {DB2, MSSQL, u"DECIMAL", u"", u"DECIMAL(5,0)"},
    {DB2, MSSQL, u"DECIMAL", u"n", u"DECIMAL(%1,0)"},
    {DB2, MSSQL, u"DECIMAL", u"n,n", u"DECIMAL(%1,%2)"},
    {DB2, MSSQL, u"DEC", u"", u"DECIMAL(5,0)"},
    {DB2, MSSQL, u"DEC", u"n", u"DECIMAL(%1,0)"},
    {DB2, MSSQL, u"DEC", u"n,n", u"DECIMAL(%1,%2)"},
    {DB2, MSSQL, u"NUMERIC", u"", u"DECIMAL(5,0)"},
    {DB2, MSSQL, u"NUMERIC", u"n", u"DECIMAL(%1,0)"},
    {DB2, MSSQL, u"NUMERIC", u"n,n", u"DECIMAL(%1,%2)"},
    {DB2, MSSQL, u"DOUBLE", u"", u"FLOAT"},
    {DB2, MSSQL, u"FLOAT", u"", u"FLOAT"},
    {DB2, MSSQL, u"REAL", u"", u"REAL"},
    // DB2 keeps texts in Unicode: they stay national texts.
    {DB2, MSSQL, u"CHAR", u"", u"NCHAR(1)"},
    {DB2, MSSQL, u"CHAR", u"n", u"NCHAR(%1)"},
    {DB2, MSSQL, u"CHARACTER", u"n", u"NCHAR(%1)"},
    {DB2, MSSQL, u"VARCHAR", u"n", u"NVARCHAR(%1)"},
    {DB2, MSSQL, u"CLOB", u"", u"NVARCHAR(MAX)"},
    {DB2, MSSQL, u"GRAPHIC", u"n", u"NCHAR(%1)"},
    {DB2, MSSQL, u"VARGRAPHIC", u"n", u"NVARCHAR(%1)"},
    {DB2, MSSQL, u"DBCLOB", u"", u"NVARCHAR(MAX)"},
    {DB2, MSSQL, u"DATE", u"", u"DATE"},
    {DB2, MSSQL, u"TIME", u"", u"TIME(0)"},
    {DB2, MSSQL, u"TIMESTAMP", u"", u"DATETIME2(6)"},
    {DB2, MSSQL, u"TIMESTAMP", u"n", u"DATETIME2(%1)"},
    {DB2, MSSQL, u"BLOB", u"", u"VARBINARY(MAX)"},
    // SQLite's storage classes.
    {SQLITE, MSSQL, u"INTEGER", u"", u"BIGINT"},
    {SQLITE, DB2, u"INTEGER", u"", u"BIGINT"},
    {SQLITE, MSSQL, u"INT", u"", u"BIGINT"},
    {SQLITE, DB2, u"INT", u"", u"BIGINT"},
    {SQLITE, MSSQL, u"REAL", u"", u"FLOAT"},
    {SQLITE, DB2, u"REAL", u"", u"DOUBLE"},
    {SQLITE, MSSQL, u"TEXT", u"", u"NVARCHAR(MAX)"},
    {SQLITE, DB2, u"TEXT", u"", u"DBCLOB"},
    {SQLITE, MSSQL, u"BLOB", u"", u"VARBINARY(MAX)"},
    {SQLITE, DB2, u"BLOB", u"", u"BLOB"},
};

// Takes the array by reference so that its length N is deduced. A table can then grow by a row
// without a count to keep in step.
template <class TRule, std::size_t N>
void Append(std::vector<TRule>& rules, const TRule (&table)[N])
{
    // Copies the rows, but not their texts: the pointers lead to string literals, which live as
    // long as the program.
    rules.insert(rules.end(), table, table + N);
}
} // namespace

// FindFunction returns pointers to elements of this list, so it must never change once built. That
// is why it is const and given out by reference; a copy returned by value would leave those
// pointers dangling.
const std::vector<CZxViewTranslation::CFunctionRule>& CZxViewTranslation::FunctionRules()
{
    // Built once, on the first call, and the lambda lets the finished list be const. Callers
    // arriving at the same time wait until it is ready.
    static const std::vector<CFunctionRule> rules = [] {
        std::vector<CFunctionRule> all;
        // The only table with keyed rows, for DATEPART, DATEADD, DATEDIFF and CONVERT, so TakesKey
        // is true in this direction alone. The month row of DATEDIFF works from calendar fields:
        // from November to February of the next year it gives 1 * 12 + 2 - 11 = 3, whatever the
        // days are.
        Append(all, s_mssqlToDb2);
        // In the DAYS row the 1 is added because DATEDIFF gives 0 for the starting day itself: the
        // third day of year 1 is 2 days later and so gives 3. Registers are stored with an
        // underscore, as in CURRENT_DATE, and must be looked up in that spelling.
        Append(all, s_db2ToMssql);
        // Serves two destinations, so a function has one row for each. The cast in the AVG rows
        // matters for whole numbers: 1 and 2 average to 1.5, where SQL Server's AVG over integers
        // would give 1. A table that is not appended here is invisible to the lookups.
        Append(all, s_sqliteToOthers);
        return all;
    }();
    return rules;
}

// One array covers all directions here, so nothing has to be joined. TranslateType scans it from
// the start for each type.
const std::vector<CZxViewTranslation::CTypeRule>& CZxViewTranslation::TypeRules()
{
    // The bounds come from the array itself, so a new row is picked up without further change.
    static const std::vector<CTypeRule> rules(std::begin(s_types), std::end(s_types));
    return rules;
}
