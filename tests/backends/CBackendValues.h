#pragma once
#include <string>
#include <vector>

#include "CBackendKinds.h"
#include "values/CZxVariant.h"

// One value of the value table: given as the engine hands a value over (a CZxVariant of its
// value kind) and expected back in the read-back form of its column.
struct CValueCase
{
    std::string strName;
    EValueColumn nColumn = EValueColumn::Text;
    std::vector<EValueNeed> needs;
    CZxVariant value;
    std::string strReadBack;
    // Past 32 KB: written into a table of its own, whose columns are the kind's long types.
    bool bLong = false;
};

// The value table the suite writes into every kind and reads back: NULL in every type, quotes,
// "]", line breaks, NUL, every control character, U+2028, non-BMP text, texts and binaries past
// 32 KB, bytes 00 27 FF, decimals of 31 and 38 digits with every digit, BIGINT's ends, minus
// zero, dates at the products' ends, timestamps and times with every fraction digit the kind
// keeps. Products print values in their own ways; each is brought to one read-back form per
// column so that one expected text serves every kind:
//   text: its UTF-8 bytes; binary: two lowercase hexadecimal digits per byte; numbers: no
//   leading zeros or "+", no trailing zeros of the fraction, no "." without one, "0" for minus
//   zero; date "YYYY-MM-DD"; timestamp "YYYY-MM-DD HH:MM:SS" and time "HH:MM:SS", each with
//   ".digits" when the fraction is not zero, its trailing zeros dropped.
class CBackendValues
{
public:
    // The cases as the kind gets them: fractions of a second cut to the digits it keeps.
    static std::vector<CValueCase> Cases(const CBackendKind& kind);

    // The value kind the engine gives a column's values.
    static DataTypes KindOf(EValueColumn nColumn);
    // The column's name in the value table.
    static CString ColumnName(EValueColumn nColumn);
    static const std::vector<EValueColumn>& Columns();

    // The read-back form of a value a product printed (binary already as hexadecimal digits),
    // and of a value read through a recordset; "NULL" stays "NULL".
    static std::string ReadBackForm(EValueColumn nColumn, const std::string& strPrinted);
    static std::string ReadBackForm(EValueColumn nColumn, const CZxVariant& value);
    // Bytes as two lowercase hexadecimal digits each.
    static std::string Hex(const std::string& strBytes);
    // A long text or byte string shown short for a failure message: its length and where it
    // first differs from another.
    static std::string Describe(const std::string& strExpected, const std::string& strActual);
};
