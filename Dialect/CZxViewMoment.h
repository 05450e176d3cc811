#pragma once
#include "CString.h"

// A date or time written as a string in a view, read as the product that wrote it reads such a
// string, and written back in the ISO form both products read alike whatever their settings:
// "YYYY-MM-DD", "HH:MM:SS[.fraction]" or "YYYY-MM-DD HH:MM:SS[.fraction]". Read as a string,
// '19970101' beside a date column means 1 January 1997 to SQL Server and nothing to DB2, and
// DB2's '01.02.1997' is 1 February: written in the ISO form, each means in the destination what
// it meant in the source. Every digit of a fraction of a second is kept.
class CZxViewMoment
{
public:
    enum class Shape
    {
        Date,
        Time,
        Timestamp
    };

    // The shape a value of the type takes: DATE a date, TIME a time, every other a timestamp.
    static Shape ShapeOfType(const CString& strType);
    // The ISO text of strText in that shape, as the product of nOrigin (SelectItem::Origin) reads
    // it: SQL Server's unseparated 'YYYYMMDD' and month/day/year, DB2's 'DD.MM.YYYY',
    // 'HH.MM.SS' and 'YYYY-MM-DD-HH.MM.SS.ffffff', everywhere year-month-day and a 'T' between
    // date and time. Empty when the text is no such moment, or holds a time a date cannot.
    static CString ToIso(int nOrigin, const CString& strText, Shape nShape);
    // The shape an ISO text itself has, for a literal the reader read typed (DATE '...').
    static Shape ShapeOfText(const CString& strText);
};
