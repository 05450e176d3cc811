#pragma once
#include <optional>
#include <string>

#include "CString.h"
#include "DBTypes.h"

class CZxVariant;

// Whether a source value and a destination value hold the same data, exactly: a row found equal
// is never rewritten and a row found different is rewritten, so neither may be guessed.
// Numbers compare by their decimal digits (integers beyond 2^53 and long decimals included;
// NaN equals NaN), everything else by its text as the typed value compares it. Between SQL
// Server and DB2 a date-time loses its fraction of a second on one side, so there both sides
// compare without it.
class CZxCoreSyncCompare
{
public:
    // nSrcType and nDstType are the kinds of the two databases.
    static bool IsEqual(const CZxVariant& src, const CZxVariant& dst, DBTypes nSrcType, DBTypes nDstType);
    // Whether the fraction of a second is cut before comparing: exactly one of the values is a
    // date-time and the databases are SQL Server and DB2 (either way round).
    static bool CutsFraction(const CZxVariant& src, const CZxVariant& dst, DBTypes nSrcType, DBTypes nDstType);
    // The text without its fraction of a second: from the last '.' on, when that dot comes after
    // a ':' that is not the first character. Other texts come back whole.
    static CString CutFraction(const CString& strText);
    // A number's text in one canonical form ("-1.5E3" and "-1500" alike), or nothing when the
    // text is no number. NaN and the infinities have forms of their own.
    static std::optional<std::string> CanonicalNumber(const CString& strText);
};
