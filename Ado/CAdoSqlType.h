#pragma once
#include "AdoTypes.h"

// What the layer knows about an SQL type code: the kind of value that carries it.
class CAdoSqlType
{
public:
    // Integers, floating point, exact decimals, binary and date/time codes have their kinds;
    // every other code (characters, GUIDs, XML, intervals, unknown driver codes) is text.
    static AdoValueKind GetValueKind(int nSqlType);
};
