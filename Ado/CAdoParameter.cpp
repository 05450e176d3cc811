/*
 * Starts each parameter as a NULL whose kind follows its SQL type.
 */
#include "CAdoParameter.h"

#include "CAdoSqlType.h"

CAdoParameter::CAdoParameter(int nSqlType, LONGLONG nSize, int nScale)
    : m_nSqlType(nSqlType), m_nSize(nSize), m_nScale(nScale), m_value(CAdoValue::Null(CAdoSqlType::GetValueKind(nSqlType)))
{
}
