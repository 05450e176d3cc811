#pragma once

// How one SQL product writes a view's SELECT text, as data for the one view reader
// (CZxViewReader): its name quotes, its national strings, its row limit and its concatenation.
// The reader tests these flags and never the product, so a product's differences stand here
// once.
struct CZxViewSyntax
{
    bool bBracketNames;        // [name], "]" doubled inside
    bool bDoubleQuotedNames;   // "name", '"' doubled inside
    bool bBacktickNames;       // `name`
    bool bNationalStrings;     // N'text'
    bool bTop;                 // SELECT TOP n [PERCENT]
    bool bFetchFirst;          // ... FETCH FIRST n ROWS ONLY
    bool bLimit;               // ... LIMIT n
    bool bPlusConcatenates;    // + joins texts; otherwise || does
    bool bAliasAssignment;     // SELECT alias = expression
    bool bDatePartArguments;   // DATEADD(day, ...): a unit keyword as the first argument
    bool bLabelledDurations;   // d + 3 DAYS
    bool bTableHints;          // FROM t WITH (NOLOCK), t (NOLOCK)
    bool bFoldsToUpper;        // an unquoted name is the same name in capitals
    int nOrigin;               // SelectItem::Origin: whose functions, registers and types these are

    static const CZxViewSyntax MSSQL;
    static const CZxViewSyntax DB2;
    static const CZxViewSyntax SQLITE;
};
