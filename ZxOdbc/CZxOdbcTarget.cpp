/*
 * Stores the parts as given and builds the place text anew on each call.
 */
#include "CZxOdbcTarget.h"

CZxOdbcTarget::CZxOdbcTarget(const CString& strDriver, const CString& strServer, int nPort,
                             const CString& strDatabase, const CString& strDriverSetting)
    : m_strDriver(strDriver), m_strServer(strServer), m_nPort(nPort), m_strDatabase(strDatabase),
      m_strDriverSetting(strDriverSetting)
{
}

CString CZxOdbcTarget::DescribePlace() const
{
    CString strText;
    if (!m_strServer.IsEmpty())
    {
        strText += u"server \"" + m_strServer + u"\", ";
        // Nested under the server: port 1433 with an empty server is not told.
        if (m_nPort != 0)
            strText.AppendFormat(u"port %d, ", m_nPort);
    }
    // This part is always added, so the ", " ending the server or port part never dangles.
    strText += m_strDatabase.IsEmpty() ? CString(u"without a database") : u"database \"" + m_strDatabase + u"\"";
    return strText;
}
