#pragma once
#include "AdoTypes.h"
#include "CAdoValue.h"
#include "PlatformTypes.h"

// One "?" of a prepared command: its declared ODBC SQL type, size (characters, bytes or
// precision) and scale, and the value sent with the next execution (NULL until set). A size
// of 0 lets each value decide both: its length, the digits of a 64-bit integer, or for decimals
// and timestamps the digits and fraction digits of its text. A double sent to a decimal
// parameter needs a declared size and scale.
class CAdoParameter
{
public:
    CAdoParameter(int nSqlType, LONGLONG nSize = 0, int nScale = 0);

    int GetSqlType() const { return m_nSqlType; }
    LONGLONG GetSize() const { return m_nSize; }
    int GetScale() const { return m_nScale; }
    const CAdoValue& GetValue() const { return m_value; }
    void SetValue(const CAdoValue& value) { m_value = value; }

private:
    int m_nSqlType;
    LONGLONG m_nSize;
    int m_nScale;
    CAdoValue m_value;
};
