/*
 * Holds the flag records by which the view reader tells SQL Server, DB2 and SQLite apart, each
 * with one form of row limit and the origin given to its functions and types. The initialisers
 * must follow the order of the struct's members, and a flag left out becomes false without an
 * error.
 */
#include "CZxViewSyntax.h"

#include "query/SelectItem.h"

// The only record here that lets + join texts, so a reader of it cannot take + for arithmetic
// alone.
const CZxViewSyntax CZxViewSyntax::MSSQL = {
    .bBracketNames = true,
    .bDoubleQuotedNames = true,
    .bBacktickNames = false,
    .bNationalStrings = true,
    .bTop = true,
    .bFetchFirst = false,
    .bLimit = false,
    .bPlusConcatenates = true,
    .bAliasAssignment = true,
    .bDatePartArguments = true,
    .bLabelledDurations = false,
    .bTableHints = true,
    .bFoldsToUpper = false,
    .nOrigin = SelectItem::ORIGIN_MSSQL,
};
// Unquoted names fold to capitals, so total and TOTAL are one name.
const CZxViewSyntax CZxViewSyntax::DB2 = {
    .bBracketNames = false,
    .bDoubleQuotedNames = true,
    .bBacktickNames = false,
    .bNationalStrings = false,
    .bTop = false,
    .bFetchFirst = true,
    .bLimit = false,
    .bPlusConcatenates = false,
    .bAliasAssignment = false,
    .bDatePartArguments = false,
    .bLabelledDurations = true,
    .bTableHints = false,
    .bFoldsToUpper = true,
    .nOrigin = SelectItem::ORIGIN_DB2,
};
// SQLite reads every quoting of names its neighbours use.
const CZxViewSyntax CZxViewSyntax::SQLITE = {
    .bBracketNames = true,
    .bDoubleQuotedNames = true,
    .bBacktickNames = true,
    .bNationalStrings = false,
    .bTop = false,
    .bFetchFirst = false,
    .bLimit = true,
    .bPlusConcatenates = false,
    .bAliasAssignment = false,
    .bDatePartArguments = false,
    .bLabelledDurations = false,
    .bTableHints = false,
    .bFoldsToUpper = false,
    .nOrigin = SelectItem::ORIGIN_SQLITE,
};
