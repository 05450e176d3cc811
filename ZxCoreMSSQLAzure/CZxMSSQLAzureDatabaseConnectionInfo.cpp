/*
 * Describes a connection to SQL Azure: turns encryption on at construction, supplies the Azure
 * kind and messages, and carries one extra member, the Azure database name, through copying and
 * assignment.
 */
#include "CZxMSSQLAzureDatabaseConnectionInfo.h"

#include "ZxMSSQLAzure.h"

CZxMSSQLAzureDatabaseConnectionInfo::CZxMSSQLAzureDatabaseConnectionInfo()
{
    // SQL Azure accepts encrypted connections only.
    SetEncryptType(ENCRYPT_ON);
    SetTLS_1_2_Protocol(true);
}

CZxMSSQLAzureDatabaseConnectionInfo::CZxMSSQLAzureDatabaseConnectionInfo(
    const CZxMSSQLAzureDatabaseConnectionInfo& other) = default;

CZxMSSQLAzureDatabaseConnectionInfo& CZxMSSQLAzureDatabaseConnectionInfo::operator=(
    const CZxMSSQLAzureDatabaseConnectionInfo& other)
{
    // The cast selects the overload for the base type; without it this operator would call itself
    // without end.
    return operator=(static_cast<const CZxDatabaseConnectionInfo&>(other));
}

CZxMSSQLAzureDatabaseConnectionInfo& CZxMSSQLAzureDatabaseConnectionInfo::operator=(
    const CZxDatabaseConnectionInfo& other)
{
    // The base assignment handles the inherited members. The Azure name is taken only from another
    // Azure description; from any other kind, this object keeps the name it had.
    CZxMSSQLDatabaseConnectionInfo::operator=(other);
    if (const auto* pOther = dynamic_cast<const CZxMSSQLAzureDatabaseConnectionInfo*>(&other))
        m_strDBName = pOther->m_strDBName;
    return *this;
}

CZxMSSQLAzureDatabaseConnectionInfo::~CZxMSSQLAzureDatabaseConnectionInfo() = default;

DBTypes CZxMSSQLAzureDatabaseConnectionInfo::GetDBType() const
{
    return DB_MSSQL_AZURE;
}

CZxDatabaseConnectionInfo* CZxMSSQLAzureDatabaseConnectionInfo::Clone() const
{
    return new CZxMSSQLAzureDatabaseConnectionInfo(*this);
}

const CZxMSSQLMessages& CZxMSSQLAzureDatabaseConnectionInfo::GetMessages() const
{
    return ZxMSSQLAzureMessages();
}
