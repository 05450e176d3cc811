/*
 * Describes a connection to the fake by its database name and a given kind code.
 */
#include "CFakeConnectionInfo.h"

CFakeConnectionInfo::CFakeConnectionInfo(DBTypes nDBType, const CString& strDatabaseName) : m_nDBType(nDBType)
{
    SetDatabaseName(strDatabaseName);
}

CString CFakeConnectionInfo::GetDatabaseConnectionInfo() const
{
    return u"fake database " + GetDatabaseName();
}
