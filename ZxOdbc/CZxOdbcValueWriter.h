#pragma once
#include <set>

#include "CAdoValue.h"
#include "CString.h"
#include "PlatformTypes.h"

class CZxVariant;

// The system's typed values as statement parameters of a live backend, the same for both: the
// destination column decides the form, not the value's own kind, so that a number lands in a
// text column as its text and the other way round. Nothing is cut or replaced on the way: a value
// the column cannot take is a CZxOdbcException naming the column, NULL is SQL NULL of the
// column's kind, and bytes always travel as bytes. Where the two products differ, CRules names
// the choice. Used by one thread at a time.
class CZxOdbcValueWriter
{
public:
    struct CRules
    {
        // A time of day keeps its fraction of seconds (SQL Server's time); otherwise it goes as
        // whole seconds, DB2's TIME having none.
        BOOL bTimeKeepsFraction = FALSE;
        // A timestamp with more fraction digits than its column holds is rounded to the
        // column's digits, with one warning per column (SQL Server refuses the extra digits
        // rather than rounding them); otherwise every digit goes to the server.
        BOOL bRoundToColumnDigits = FALSE;
    };

    // One destination column: its name for messages, the ODBC SQL type (AdoSqlTypes) its
    // parameter is declared with, and the digits of a second's fraction it holds (-1: unknown).
    struct CColumn
    {
        CString strName;
        int nSqlType = 0;
        int nFractionDigits = -1;
    };

    explicit CZxOdbcValueWriter(CRules rules);

    // Whole numbers (and "true"/"false") as integers, decimals as their exact text with ".",
    // floating point as doubles, texts as wide text, bytes as bytes (a text bound for bytes as
    // its UTF-8), dates as "YYYY-MM-DD", times and timestamps as their texts (see CRules).
    CAdoValue ToAdoValue(const CZxVariant& value, const CColumn& column) const;

    // A time of day as "HH:MM:SS": from "H:MM[:SS[.fraction]]", "HH.MM.SS", "HH:MM AM" or a date
    // and time; the fraction after whole seconds is the only part dropped. A text that is no
    // time is returned as it is, for the server to refuse.
    static CString ToTimeText(const CString& strText);
    // The timestamp text with its fraction rounded half up to nDigits digits, a carry going on
    // into the seconds, minutes and so on up to the year, never past 9999-12-31 (SQL Server's
    // rule, CZxMSSQLMoment); the text as it is when its fraction has nDigits digits or fewer, or
    // when it is no "YYYY-MM-DD HH:MM:SS" text.
    static CString RoundFraction(const CString& strTimestamp, int nDigits);
    // The number of digits of the text's fraction of a second (0 without one).
    static int FractionDigits(const CString& strTimestamp);

private:
    CAdoValue ToTimestamp(const CString& strText, const CColumn& column) const;
    void WarnRounded(const CColumn& column) const;

    CRules m_rules;
    // The columns already warned of, so that a table of rounded values warns once per column.
    mutable std::set<CString> m_warnedColumns;
};
