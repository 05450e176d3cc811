/*
 * Holds the description of one SQL Server database and turns it into a saved section, a text for
 * people and an ODBC connection string. Both copying paths, construction and assignment, let the
 * base copy its part first and then go through CopyMembers; Clone uses the copy constructor.
 * Serialize and UnSerialize likewise run the base's part before their own section. The ODBC driver
 * name is not part of a description: it is one value per process, kept behind a mutex and read
 * whenever a connection string is built.
 */
#include "CZxMSSQLDatabaseConnectionInfo.h"

#include <mutex>

#include "CZxMSSQLConnectionString.h"
#include "CZxMSSQLMessages.h"
#include "CZxSerializer.h"
#include "ZxMSSQL.h"

namespace
{
// Serialize and UnSerialize share these names, so they are the saved format: after a rename,
// values stored under the old name are no longer found and the member keeps what it had.
const char16_t kSection[] = u"MSSQL";
const char16_t kHostName[] = u"HostName";
const char16_t kHostPort[] = u"HostPort";
const char16_t kSchema[] = u"Schema";
const char16_t kCharSet[] = u"CharSet";
const char16_t kAuthType[] = u"AuthType";
const char16_t kEncryptType[] = u"EncryptType";
const char16_t kTLS12[] = u"TLS12";
const char16_t kConnectionType[] = u"ConnectionType";

// The driver name together with the mutex that guards it; SetOdbcDriver and GetOdbcDriver hold the
// lock for each access.
struct COdbcDriverSetting
{
    std::mutex lock;
    CString strDriver = CZxMSSQLDatabaseConnectionInfo::DEFAULT_ODBC_DRIVER;
};

COdbcDriverSetting& OdbcDriverSetting()
{
    // A local static is built on the first call, and C++ makes that safe between threads, so the
    // setting is ready even when another static's initialiser asks for it.
    static COdbcDriverSetting setting;
    return setting;
}
} // namespace

CZxMSSQLDatabaseConnectionInfo::CZxMSSQLDatabaseConnectionInfo() = default;

CZxMSSQLDatabaseConnectionInfo::CZxMSSQLDatabaseConnectionInfo(const CZxMSSQLDatabaseConnectionInfo& other)
    : CZxDatabaseConnectionInfo(other)
{
    CopyMembers(other);
}

CZxMSSQLDatabaseConnectionInfo& CZxMSSQLDatabaseConnectionInfo::operator=(const CZxMSSQLDatabaseConnectionInfo& other)
{
    // The cast picks the virtual overload for the base type; without it this operator would call
    // itself without end.
    return operator=(static_cast<const CZxDatabaseConnectionInfo&>(other));
}

CZxMSSQLDatabaseConnectionInfo& CZxMSSQLDatabaseConnectionInfo::operator=(const CZxDatabaseConnectionInfo& other)
{
    if (this == &other)
        return *this;
    CZxDatabaseConnectionInfo::operator=(other);
    // A description of another kind gives null here: only the base part is taken over and the SQL
    // Server members stay as they were.
    if (const auto* pOther = dynamic_cast<const CZxMSSQLDatabaseConnectionInfo*>(&other))
        CopyMembers(*pOther);
    return *this;
}

CZxMSSQLDatabaseConnectionInfo::~CZxMSSQLDatabaseConnectionInfo() = default;

// A new member has to be added here by hand, or copies and clones silently keep its default. The
// side is copied too, although Serialize leaves it out.
void CZxMSSQLDatabaseConnectionInfo::CopyMembers(const CZxMSSQLDatabaseConnectionInfo& other)
{
    m_strHostName = other.m_strHostName;
    m_nHostPort = other.m_nHostPort;
    m_strCharSet = other.m_strCharSet;
    m_strSchema = other.m_strSchema;
    m_nAuthType = other.m_nAuthType;
    m_nEncryptType = other.m_nEncryptType;
    m_bTLS12 = other.m_bTLS12;
    m_nConnectionType = other.m_nConnectionType;
    m_nConnRole = other.m_nConnRole;
}

DBTypes CZxMSSQLDatabaseConnectionInfo::GetDBType() const
{
    return DB_MSSQL;
}

int CZxMSSQLDatabaseConnectionInfo::IsFileWriter() const
{
    return FALSE;
}

int CZxMSSQLDatabaseConnectionInfo::GetTriggersVersion() const
{
    return TRIGGERS_VERSION;
}

CString CZxMSSQLDatabaseConnectionInfo::GetDatabaseNameShort() const
{
    return GetDatabaseName();
}

CString CZxMSSQLDatabaseConnectionInfo::GetDatabaseConnectionInfo() const
{
    const CZxMSSQLMessages& messages = GetMessages();
    // Only whether the password is empty is looked at, so its text never reaches the message.
    const CString strPassword =
        messages.LoadString(GetUserPass().IsEmpty() ? CZxMSSQLMessages::IDS_NO : CZxMSSQLMessages::IDS_YES);
    return messages.Format(CZxMSSQLMessages::IDS_CONNECTION_INFO, m_strHostName, m_nHostPort, GetUserName(),
                           strPassword, GetDatabaseName(), m_strSchema);
}

CZxDatabaseConnectionInfo* CZxMSSQLDatabaseConnectionInfo::Clone() const
{
    // The caller owns the returned copy.
    return new CZxMSSQLDatabaseConnectionInfo(*this);
}

void CZxMSSQLDatabaseConnectionInfo::Serialize(CZxSerializer* pSerializer)
{
    CZxDatabaseConnectionInfo::Serialize(pSerializer);
    pSerializer->EnterSection(kSection, TRUE);
    pSerializer->WriteString(kHostName, m_strHostName, FALSE);
    pSerializer->WriteInt(kHostPort, m_nHostPort);
    pSerializer->WriteString(kSchema, m_strSchema, FALSE);
    pSerializer->WriteString(kCharSet, m_strCharSet, FALSE);
    pSerializer->WriteInt(kAuthType, m_nAuthType);
    pSerializer->WriteInt(kEncryptType, m_nEncryptType);
    pSerializer->WriteInt(kTLS12, m_bTLS12 ? 1 : 0);
    pSerializer->WriteInt(kConnectionType, m_nConnectionType);
    pSerializer->LeaveSection();
}

void CZxMSSQLDatabaseConnectionInfo::UnSerialize(CZxSerializer* pSerializer)
{
    CZxDatabaseConnectionInfo::UnSerialize(pSerializer);
    pSerializer->EnterSection(kSection, FALSE);
    // Each read passes the member's present value as the fallback, so on an object already changed
    // a missing key leaves the changed value, not the construction default.
    m_strHostName = pSerializer->ReadString(kHostName, m_strHostName, FALSE);
    m_nHostPort = pSerializer->ReadInt(kHostPort, m_nHostPort);
    m_strSchema = pSerializer->ReadString(kSchema, m_strSchema, FALSE);
    m_strCharSet = pSerializer->ReadString(kCharSet, m_strCharSet, FALSE);
    m_nAuthType = pSerializer->ReadInt(kAuthType, m_nAuthType);
    m_nEncryptType = pSerializer->ReadInt(kEncryptType, m_nEncryptType);
    // Any number but 0 reads as true; Serialize writes only 1 or 0.
    m_bTLS12 = pSerializer->ReadInt(kTLS12, m_bTLS12 ? 1 : 0) != 0;
    m_nConnectionType = pSerializer->ReadInt(kConnectionType, m_nConnectionType);
    pSerializer->LeaveSection();
}

const CZxMSSQLMessages& CZxMSSQLDatabaseConnectionInfo::GetMessages() const
{
    return ZxMSSQLMessages();
}

CString CZxMSSQLDatabaseConnectionInfo::GetOdbcConnectionString() const
{
    // The driver is looked up on each call, so SetOdbcDriver affects the next string built and not
    // those already handed out.
    return CZxMSSQLConnectionString::Build(*this, GetOdbcDriver());
}

void CZxMSSQLDatabaseConnectionInfo::SetOdbcDriver(const CString& strDriver)
{
    COdbcDriverSetting& setting = OdbcDriverSetting();
    std::lock_guard lock(setting.lock);
    setting.strDriver = strDriver;
}

CString CZxMSSQLDatabaseConnectionInfo::GetOdbcDriver()
{
    COdbcDriverSetting& setting = OdbcDriverSetting();
    std::lock_guard lock(setting.lock);
    // The returned copy is made before the guard releases the lock, so a concurrent SetOdbcDriver
    // cannot change the text while it is being copied.
    return setting.strDriver;
}
