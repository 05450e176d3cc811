#pragma once
#include "AdoTypes.h"
#include "CString.h"
#include "PlatformTypes.h"

// Description of one column of a result: name, ODBC SQL type, size (characters, bytes or
// precision as the driver reports it), scale and whether it accepts NULL (a driver that does
// not know says yes).
class CAdoField
{
public:
    CAdoField(const CString& strName, int nSqlType, LONGLONG nSize, int nScale, BOOL bNullable);

    const CString& GetName() const { return m_strName; }
    int GetSqlType() const { return m_nSqlType; }
    LONGLONG GetSize() const { return m_nSize; }
    int GetScale() const { return m_nScale; }
    BOOL GetNullable() const { return m_bNullable; }
    // Whether the server numbers the column itself (an identity, serial or autoincrement column),
    // as the driver tells; FALSE where it does not.
    BOOL GetAutoIncrement() const { return m_bAutoIncrement; }
    void SetAutoIncrement(BOOL bAutoIncrement) { m_bAutoIncrement = bAutoIncrement; }
    // The kind of the values this column delivers (asked for every value read: kept).
    AdoValueKind GetValueKind() const { return m_nValueKind; }

private:
    CString m_strName;
    int m_nSqlType;
    AdoValueKind m_nValueKind;
    LONGLONG m_nSize;
    int m_nScale;
    BOOL m_bNullable;
    BOOL m_bAutoIncrement = FALSE;
};
