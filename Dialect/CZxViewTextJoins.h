#pragma once

class CZxDatabaseInfo;
class CZxQueryInfo;

// T-SQL joins texts with +, as it adds numbers: only a column's type tells the two apart. The
// view reader decides what it can see (a string constant or a join beside the +); once a read
// view's sources are in the structure, this turns a + with a text column of a source table on
// either side into the model's join of texts, which DB2 writes as ||. Left as an addition,
// DB2 would add texts that hold digits and refuse the others.
class CZxViewTextJoins
{
public:
    // Walks every query of the view (nested queries and UNION parts too), inner terms first.
    // A column qualified by a table or its alias is looked up in that table; an unqualified one
    // in the query's sources, then the enclosing query's. Columns of a view stay unknown.
    static void Settle(CZxQueryInfo& view, const CZxDatabaseInfo& database);
};
