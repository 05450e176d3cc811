/*
 * Builds a column description, working out the value kind once from the SQL type.
 */
#include "CAdoField.h"

#include "CAdoSqlType.h"

CAdoField::CAdoField(const CString& strName, int nSqlType, LONGLONG nSize, int nScale, BOOL bNullable)
    : m_strName(strName), m_nSqlType(nSqlType), m_nValueKind(CAdoSqlType::GetValueKind(nSqlType)), m_nSize(nSize),
      m_nScale(nScale), m_bNullable(bNullable)
{
}
