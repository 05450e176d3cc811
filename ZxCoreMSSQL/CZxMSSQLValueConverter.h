#pragma once
#include "CAdoValue.h"
#include "CString.h"

class CZxVariant;

// Values between the Ado layer and the system's typed values, in their exact form: decimals and
// date-times as their full text (every digit, every fraction of a second), binary as bytes,
// unique identifiers as text, NULL as NULL.
class CZxMSSQLValueConverter
{
public:
    // Integers, doubles and decimals: kind 3 (ASCII text with "."); text: kind 2; bytes: kind 1;
    // dates and times: kind 5 with the text as delivered. NULL: a NULL of the same kind.
    static void ToVariant(const CAdoValue& value, CZxVariant& rVariant);
    // The typed value as a parameter value for a column delivering nColumnKind: numbers as exact
    // decimal text (integers as such), booleans as 0/1, date-times as their text, bytes as
    // bytes, everything else as text. NULL gives a NULL of the column's kind.
    static CAdoValue ToAdoValue(const CZxVariant& value, AdoValueKind nColumnKind);
};
