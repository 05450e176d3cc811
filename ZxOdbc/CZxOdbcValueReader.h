#pragma once
#include "CAdoValue.h"

class CZxVariant;

// Values fetched through the Ado layer as the system's typed values, the same for both live
// backends: nothing a driver delivered is dropped on the way. A NULL keeps its column's kind,
// a date or time keeps its text as delivered with every digit of its fraction, and running out
// of memory is a CZxOdbcException, never an empty value.
class CZxOdbcValueReader
{
public:
    // Integers, doubles and decimals: kind 3 (decimals as their ASCII text with "."); text: kind
    // 2; bytes: kind 1; dates, times and timestamps: kind 5 with their text. NULL: a NULL of the
    // kind the column delivers.
    static void ToVariant(const CAdoValue& value, CZxVariant& rVariant);
    // The system's kind (DataTypes) of a column delivering values of nKind.
    static int KindOf(AdoValueKind nKind);
};
