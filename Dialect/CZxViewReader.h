#pragma once
#include "CString.h"

class CZxQueryInfo;
struct CZxViewSyntax;

// Reads a view's definition ("CREATE VIEW ... AS SELECT ...") into the view model, for every
// backend that reads views from its server: one tokenizer and one recursive-descent reader,
// each product's differences taken from its CZxViewSyntax. The trees it builds are those the
// view renderer writes in either dialect: clauses the renderer has no place for (HAVING, UNION)
// ride at the end of the clause before them, and every name is a column or source node, so
// the destination quotes it. A construct the model cannot hold stops the reader with a
// CZxViewReadError that names it; the view is then left as it was, never filled in part.
class CZxViewReader
{
public:
    // Each source (every table or view named, nested queries' too) is entered in the view's
    // sources with the ID its database gives it (empty when the view has no database yet or the
    // database lacks it); nested queries and union parts are in the view's nested items.
    // Fills view (name already set by the caller) from its whole definition text
    // ("CREATE VIEW ... AS SELECT ..."), keeps the text in its query text, and orders
    // nothing else. Throws CZxViewReadError naming the construct it cannot hold
    // ("a common table expression (WITH ... AS)", "APPLY", "a window function (OVER)",
    // "PIVOT", "FOR XML", "FOR JSON", "a table hint", "a name in another database",
    // or the reader's own error with its position).
    static void Read(const CZxViewSyntax& syntax, const CString& strDefinition, CZxQueryInfo& view);
};
