#pragma once
#include "CAdoValue.h"
#include "CString.h"

class CZxVariant;

// Values fetched through the Ado layer as the system's typed values and as the plain texts and
// numbers the catalog readers need.
class CZxDB2ValueConverter
{
public:
    // NULL: a NULL of kind 0. Integers, doubles and decimals: their text with ".", kind 3.
    // Text: kind 2. Bytes: kind 1. Dates and times: "%Y-%m-%d %H:%M:%S" (a date alone at
    // midnight, a time alone on 1899-12-30, fractions of seconds cut), kind 5.
    static void ToVariant(const CAdoValue& value, CZxVariant& rVariant);
    // The value as text: NULL gives an empty text, numbers their decimal text.
    static CString ToText(const CAdoValue& value);
    // The value as a number: NULL gives 0, texts and decimals are read up to the first
    // character that is not part of an integer.
    static LONGLONG ToInteger(const CAdoValue& value);
};
