/*
 * Holds the parameters of one DB2 database, saves and loads them, and formats them into the
 * provider string and the ODBC string. Both strings start with CheckParameters and take the schema
 * from GetSchema, which upper-cases the stored member, so building a string can change the object.
 * The ODBC driver name is not part of a description: it sits in one setting for the whole process,
 * guarded by a mutex and read anew for each string.
 */
#include "CZxDB2DatabaseConnectionInfo.h"

#include <mutex>

#include "CZxDB2Exception.h"
#include "CZxDB2Messages.h"
#include "CZxSerializer.h"

namespace
{
// These names are the keys of saved descriptions; after renaming one, values saved before would
// read back as missing.
const char16_t kSection[] = u"DB2";
const char16_t kHostName[] = u"HostName";
const char16_t kHostPort[] = u"HostPort";
const char16_t kSchema[] = u"Schema";
constexpr int kMaxPort = 65535;

// The program's choice of ODBC driver, shared by every description.
struct COdbcDriverSetting
{
    std::mutex lock;
    CString strDriver = CZxDB2DatabaseConnectionInfo::DEFAULT_ODBC_DRIVER;
};

COdbcDriverSetting& OdbcDriverSetting()
{
    // A local static is built once on first use, even when several threads arrive together, and is
    // ready for callers that run during static initialization.
    static COdbcDriverSetting setting;
    return setting;
}
} // namespace

CZxDB2DatabaseConnectionInfo::CZxDB2DatabaseConnectionInfo(const CString& strClientCopyName)
    : m_strClientCopyName(strClientCopyName)
{
    SetUserName(u"db2admin");
}

CZxDB2DatabaseConnectionInfo::CZxDB2DatabaseConnectionInfo(const CZxDB2DatabaseConnectionInfo& other)
    : CZxDatabaseConnectionInfo(other)
{
    CopyMembers(other);
}

CZxDB2DatabaseConnectionInfo& CZxDB2DatabaseConnectionInfo::operator=(const CZxDB2DatabaseConnectionInfo& other)
{
    // The cast selects the base-class overload; without it the operator would call itself without
    // end.
    return operator=(static_cast<const CZxDatabaseConnectionInfo&>(other));
}

CZxDB2DatabaseConnectionInfo& CZxDB2DatabaseConnectionInfo::operator=(const CZxDatabaseConnectionInfo& other)
{
    if (this == &other)
        return *this;
    CZxDatabaseConnectionInfo::operator=(other);
    // For a description of another database type only the base part is taken over; host, port,
    // schema and client copy name keep their values.
    if (const auto* pOther = dynamic_cast<const CZxDB2DatabaseConnectionInfo*>(&other))
        CopyMembers(*pOther);
    return *this;
}

CZxDB2DatabaseConnectionInfo::~CZxDB2DatabaseConnectionInfo() = default;

// The copy constructor, and so Clone, and the assignment all rely on this list. A new DB2 member
// has to be added here or copies will lose it.
void CZxDB2DatabaseConnectionInfo::CopyMembers(const CZxDB2DatabaseConnectionInfo& other)
{
    m_strSchema = other.m_strSchema;
    m_strHostName = other.m_strHostName;
    m_nHostPort = other.m_nHostPort;
    m_strClientCopyName = other.m_strClientCopyName;
}

DBTypes CZxDB2DatabaseConnectionInfo::GetDBType() const
{
    return DB_DB2;
}

int CZxDB2DatabaseConnectionInfo::IsFileWriter() const
{
    return FALSE;
}

CString CZxDB2DatabaseConnectionInfo::GetDatabaseNameShort() const
{
    return GetDatabaseName();
}

CString CZxDB2DatabaseConnectionInfo::GetDatabaseConnectionInfo() const
{
    const CZxDB2Messages& messages = CZxDB2Messages::Instance();
    const CString strFormat = messages.LoadString(CZxDB2Messages::IDS_CONNECTION_INFO);
    if (strFormat.IsEmpty())
        return CString();
    const CString strPassword =
        messages.LoadString(GetUserPass().IsEmpty() ? CZxDB2Messages::IDS_NO : CZxDB2Messages::IDS_YES);
    CString strText;
    // The arguments must keep the order of the placeholders in the loaded text: host, port, user,
    // password word, database, schema.
    strText.Format(strFormat, m_strHostName, m_nHostPort, GetUserName(), strPassword, GetDatabaseName(), m_strSchema);
    return strText;
}

CZxDatabaseConnectionInfo* CZxDB2DatabaseConnectionInfo::Clone() const
{
    return new CZxDB2DatabaseConnectionInfo(*this);
}

// The client copy name is not saved, so after UnSerialize an object still has the one it was
// constructed with.
void CZxDB2DatabaseConnectionInfo::Serialize(CZxSerializer* pSerializer)
{
    CZxDatabaseConnectionInfo::Serialize(pSerializer);
    pSerializer->EnterSection(kSection, TRUE);
    pSerializer->WriteString(kHostName, m_strHostName, FALSE);
    pSerializer->WriteInt(kHostPort, m_nHostPort);
    pSerializer->WriteString(kSchema, m_strSchema, FALSE);
    pSerializer->LeaveSection();
}

void CZxDB2DatabaseConnectionInfo::UnSerialize(CZxSerializer* pSerializer)
{
    CZxDatabaseConnectionInfo::UnSerialize(pSerializer);
    pSerializer->EnterSection(kSection, FALSE);
    m_strHostName = pSerializer->ReadString(kHostName, CString(), FALSE);
    // A missing port becomes 0, not the DEFAULT_PORT of a new description.
    m_nHostPort = pSerializer->ReadInt(kHostPort, 0);
    m_strSchema = pSerializer->ReadString(kSchema, CString(), FALSE);
    pSerializer->LeaveSection();
}

CString CZxDB2DatabaseConnectionInfo::GetSchema(int bCheck)
{
    if (bCheck && m_strSchema.IsEmpty())
        throw CZxDB2Exception(u"Name of schema can`t be empty.");
    // The change is made to the member itself: after "sales" has been returned as "SALES",
    // GetDatabaseConnectionInfo shows "SALES" too.
    m_strSchema.MakeUpper();
    return m_strSchema;
}

// The first failing check decides the message. Ports 0 and 65535 pass, -1 and 65536 throw. An
// empty schema or password is not rejected here.
void CZxDB2DatabaseConnectionInfo::CheckParameters() const
{
    if (GetDatabaseName().IsEmpty())
        throw CZxDB2Exception(u"Database name can`t be empty.");
    if (GetUserName().IsEmpty())
        throw CZxDB2Exception(u"User name can`t be empty.");
    if (m_strHostName.IsEmpty())
        throw CZxDB2Exception(u"Host name cant`t be empty");
    if (m_nHostPort < 0 || m_nHostPort > kMaxPort)
        throw CZxDB2Exception(u"Host port can be between 0 and 65535.");
}

CString CZxDB2DatabaseConnectionInfo::GetConnectionString()
{
    CheckParameters();
    CString strText;
    strText.Format(u"\t\t\t\t\t\t Provider=IBMDADB2.%s;\t\t\t\t\t\t Data Source=%s;\t\t\t\t\t\t Location=%s:%i;"
                   u"\t\t\t\t\t\t CurrentSchema=%s;\t\t\t\t\t\t ",
                   m_strClientCopyName, GetDatabaseName(), m_strHostName, m_nHostPort, GetSchema(FALSE));
    return strText;
}

CString CZxDB2DatabaseConnectionInfo::GetOdbcConnectionString()
{
    CheckParameters();
    CString strText;
    // The default driver name has spaces but none of the special characters, so it appears without
    // braces, as Driver=IBM DB2 ODBC DRIVER;
    AppendOdbcItem(strText, u"Driver", GetOdbcDriver());
    AppendOdbcItem(strText, u"Database", GetDatabaseName());
    AppendOdbcItem(strText, u"Hostname", m_strHostName);
    CString strPort;
    strPort.Format(u"%d", m_nHostPort);
    AppendOdbcItem(strText, u"Port", strPort);
    AppendOdbcItem(strText, u"Protocol", u"TCPIP");
    AppendOdbcItem(strText, u"Uid", GetUserName());
    AppendOdbcItem(strText, u"Pwd", GetUserPass());
    const CString strSchema = GetSchema(FALSE);
    // An empty value would make the driver reject the string; without the item the server's
    // default schema applies, and every statement of the connection refuses to run anyway.
    if (!strSchema.IsEmpty())
        AppendOdbcItem(strText, u"CurrentSchema", strSchema);
    return strText;
}

CZxOdbcTarget CZxDB2DatabaseConnectionInfo::GetOdbcTarget() const
{
    return CZxOdbcTarget(GetOdbcDriver(), m_strHostName, m_nHostPort, GetDatabaseName(), ODBC_DRIVER_SETTING);
}

// Each item ends with its own semicolon, so calls can simply follow one another. Key Pwd with
// value a;b}c becomes Pwd={a;b}}c};
void CZxDB2DatabaseConnectionInfo::AppendOdbcItem(CString& strText, const char16_t* pszKey, const CString& strValue)
{
    strText += pszKey;
    strText += u'=';
    if (strValue.FindOneOf(u";{}") < 0)
    {
        strText += strValue;
    }
    else
    {
        CString strQuoted = strValue;
        // Doubling comes before the outer braces are added; done afterwards it would double the
        // closing brace as well.
        strQuoted.Replace(u"}", u"}}");
        strText += u'{' + strQuoted + u'}';
    }
    strText += u';';
}

// The new name shows in strings and targets built from now on; those already built keep the old
// one.
void CZxDB2DatabaseConnectionInfo::SetOdbcDriver(const CString& strDriver)
{
    COdbcDriverSetting& setting = OdbcDriverSetting();
    std::lock_guard lock(setting.lock);
    setting.strDriver = strDriver;
}

CString CZxDB2DatabaseConnectionInfo::GetOdbcDriver()
{
    COdbcDriverSetting& setting = OdbcDriverSetting();
    std::lock_guard lock(setting.lock);
    // The returned string is built before the guard releases the lock, so a concurrent
    // SetOdbcDriver cannot change it midway.
    return setting.strDriver;
}
