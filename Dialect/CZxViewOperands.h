#pragma once

class CZxDatabaseInfo;
class CZxQueryInfo;
struct CZxViewSyntax;

// What a view's operands mean depends on the columns beside them, which the reader cannot see.
// Once a read view's sources are in the structure, this settles it by the source tables' columns.
//
// Whether an operator joins texts or adds numbers, SQL Server and DB2 tell apart differently:
// T-SQL writes both with +, which only the operands' types tell apart; DB2 and SQLite join with
// ||, turning a number beside it into its text. The view reader decides what it can see (a
// string constant or a join beside the +); the columns settle the rest:
// - read as T-SQL, a + with a text column on either side becomes the model's join of texts,
//   which DB2 writes as || (left as an addition, DB2 would add texts that hold digits);
// - read where || joins, a number column joined to a text is cast to a text first, which both
//   products write alike (written as SQL Server's + it would add the numbers).
//
// A string compared with a date or time column (=, <>, <, >, <=, >=, BETWEEN, IN) or cast to a
// date or time type is a moment written the source's way: it becomes the model's date constant,
// which each product writes in the ISO form (CZxViewMoment). A string the source would not read
// as a moment stays a string.
class CZxViewOperands
{
public:
    // Walks every query of the view (nested queries and UNION parts too), inner terms first.
    // A column qualified by a table or its alias is looked up in that table; an unqualified one
    // in the query's sources, then the enclosing query's. Columns of a view stay unknown.
    static void Settle(CZxQueryInfo& view, const CZxDatabaseInfo& database, const CZxViewSyntax& syntax);
};
