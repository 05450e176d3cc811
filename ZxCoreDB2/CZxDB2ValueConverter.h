#pragma once
#include "CAdoValue.h"
#include "CString.h"

class CZxVariant;

// Values fetched through the Ado layer as the system's typed values; the plain texts and numbers
// the catalog readers need come from CAdoValue::AsText and AsInteger.
class CZxDB2ValueConverter
{
public:
    // NULL: a NULL of kind 0. Integers, doubles and decimals: their text with ".", kind 3.
    // Text: kind 2. Bytes: kind 1. Dates and times: "%Y-%m-%d %H:%M:%S" (a date alone at
    // midnight, a time alone on 1899-12-30, fractions of seconds cut), kind 5.
    static void ToVariant(const CAdoValue& value, CZxVariant& rVariant);
};
