/*
 * Sets qualifier and column; the remaining members keep their defaults.
 */
#include "CFieldObject.h"

CFieldObject::CFieldObject(const CString& strTable, const CString& strColumn)
    : m_strTable(strTable), m_strColumn(strColumn)
{
}

CFieldObject::~CFieldObject() = default;
