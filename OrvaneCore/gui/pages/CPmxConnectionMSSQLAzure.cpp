/*
 * Supplies what the SQL Azure page answers differently from the SQL Server page it derives from:
 * kind, control template, empty defaults and the description it creates. The encryption choice
 * travels through m_nEncrypt: LoadOptions and ReadOptions fill it from a description or the box,
 * ShowOptions and ApplyOptions pass it on.
 */
#include "CPmxConnectionMSSQLAzure.h"

#include "CZxMSSQLAzureDatabaseConnectionInfo.h"
#include "kinds/ZxCoreOrvane.h"

CPmxConnectionMSSQLAzure::CPmxConnectionMSSQLAzure(int nSide, CPmxDialog* pParentStep)
    : CPmxConnectionMSSQL(IDD, nSide, pParentStep)
{
    // Assigned in the body because the member belongs to the base class, which starts it at 0.
    m_nTLS12 = 1;
}

int CPmxConnectionMSSQLAzure::GetDBType()
{
    return DB_MSSQL_AZURE;
}

CString CPmxConnectionMSSQLAzure::GetDefaultHost() const
{
    return CString();
}

CString CPmxConnectionMSSQLAzure::GetDefaultUser() const
{
    return CString();
}

CZxMSSQLDatabaseConnectionInfo* CPmxConnectionMSSQLAzure::NewConnectionInfo() const
{
    return new CZxMSSQLAzureDatabaseConnectionInfo();
}

void CPmxConnectionMSSQLAzure::LoadOptions(const CZxMSSQLDatabaseConnectionInfo& info)
{
    m_nEncrypt = info.GetEncryptType() == CZxMSSQLDatabaseConnectionInfo::ENCRYPT_ON ? 1 : 0;
}

void CPmxConnectionMSSQLAzure::ShowOptions()
{
    SetCheck(IDC_ENCRYPT, m_nEncrypt);
}

void CPmxConnectionMSSQLAzure::ReadOptions()
{
    m_nEncrypt = GetCheck(IDC_ENCRYPT);
}

void CPmxConnectionMSSQLAzure::ApplyOptions(CZxMSSQLDatabaseConnectionInfo& info) const
{
    info.SetEncryptType(m_nEncrypt != 0 ? CZxMSSQLDatabaseConnectionInfo::ENCRYPT_ON
                                        : CZxMSSQLDatabaseConnectionInfo::ENCRYPT_OFF);
}
