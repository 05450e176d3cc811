/*
 * Edits the description of a SQL Server connection and serves as the base of pages with their own
 * template, defaults and options. SetConnectionInfo moves a description into the members and
 * ShowData puts them on the controls; CreateServerInfo goes the other way and leaves database and
 * schema blank, as listing databases needs, and CreateConnectionInfo adds both. The option hooks,
 * empty here, let a derived page join each of these steps. CheckConnection tests the fields first,
 * then creates or opens the database according to the side.
 */
#include "CPmxConnectionMSSQL.h"

#include <memory>

#include "CNumberText.h"
#include "CStringList.h"
#include "CZxCoreInfo.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "gui/base/IPmxDialogView.h"
#include "OrvaneMessages.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
// The type texts are both the items of the list and what TypeOfText compares, so item and code
// stay in step only while both use these constants.
constexpr const char16_t* kTcpIp = u"TCP/IP";
constexpr const char16_t* kIpxSpx = u"IPX/SPX";
constexpr const char16_t* kPipe = u"PIPE";
constexpr const char16_t* kLocalHost = u"(local)";
constexpr const char16_t* kDefaultSchema = u"dbo";
constexpr const char16_t* kDefaultCharSet = u"utf8";

// The description's code of a connection type text (exact, case-sensitive); 0 for none.
int TypeOfText(const CString& strText)
{
    if (strText == kTcpIp)
        return CZxMSSQLDatabaseConnectionInfo::CONNECTION_TCPIP;
    if (strText == kIpxSpx)
        return CZxMSSQLDatabaseConnectionInfo::CONNECTION_IPXSPX;
    if (strText == kPipe)
        return CZxMSSQLDatabaseConnectionInfo::CONNECTION_PIPE;
    return 0;
}

// The text of a description's connection type; empty for a code without one.
CString TextOfType(int nType)
{
    switch (nType)
    {
    case CZxMSSQLDatabaseConnectionInfo::CONNECTION_TCPIP:
        return kTcpIp;
    case CZxMSSQLDatabaseConnectionInfo::CONNECTION_IPXSPX:
        return kIpxSpx;
    case CZxMSSQLDatabaseConnectionInfo::CONNECTION_PIPE:
        return kPipe;
    default:
        return CString();
    }
}
} // namespace

CPmxConnectionMSSQL::CPmxConnectionMSSQL(int nSide, CPmxDialog* pParentStep)
    : CPmxConnectionMSSQL(IDD, nSide, pParentStep)
{
}

// For derived pages, which bring their own dialog template but use the same control ids.
CPmxConnectionMSSQL::CPmxConnectionMSSQL(UINT nIDTemplate, int nSide, CPmxDialog* pParentStep)
    : CPmxConnection(nIDTemplate, nSide, pParentStep)
{
    m_strConnectionType = kTcpIp;
}

int CPmxConnectionMSSQL::GetDBType()
{
    return DB_MSSQL;
}

CString CPmxConnectionMSSQL::GetDefaultHost() const
{
    return u"127.0.0.1";
}

CString CPmxConnectionMSSQL::GetDefaultUser() const
{
    return u"sa";
}

CZxMSSQLDatabaseConnectionInfo* CPmxConnectionMSSQL::NewConnectionInfo() const
{
    return new CZxMSSQLDatabaseConnectionInfo();
}

// Called by SetConnectionInfo after the common fields are taken and before anything is shown, so a
// derived page can fill its own members here.
void CPmxConnectionMSSQL::LoadOptions(const CZxMSSQLDatabaseConnectionInfo& /*info*/)
{
}

void CPmxConnectionMSSQL::ShowOptions()
{
}

void CPmxConnectionMSSQL::ReadOptions()
{
}

// Runs in the middle of CreateServerInfo: the connection type, TLS setting, database, schema and
// role are written afterwards and win over what a derived page sets for them here.
void CPmxConnectionMSSQL::ApplyOptions(CZxMSSQLDatabaseConnectionInfo& /*info*/) const
{
}

BOOL CPmxConnectionMSSQL::OnInitDialog()
{
    // SetDefaults below overwrites the members, so a description has to be given to the page after
    // the form is made, not before.
    CPmxConnection::OnInitDialog();
    // The defaults are the derived page's, known only now that it is constructed.
    SetDefaults();
    ResetContent(IDC_CONNECTION_TYPE);
    for (const char16_t* pszType : {kIpxSpx, kPipe, kTcpIp})
        AddItem(IDC_CONNECTION_TYPE, pszType);
    // The list is rebuilt before ShowData, which then sets the schema text on the finished combo.
    ShowSchemaList();
    ShowData();
    return TRUE;
}

void CPmxConnectionMSSQL::SetDefaults()
{
    // The encryption and TLS boxes keep their state.
    m_strHost = GetDefaultHost();
    m_strPort.Format(u"%i", CZxMSSQLDatabaseConnectionInfo::DEFAULT_PORT);
    m_strUser = GetDefaultUser();
    m_strPassword.Empty();
    m_strDatabase.Empty();
    m_strSchema = kDefaultSchema;
    m_strConnectionType = kTcpIp;
    m_strCharSet = kDefaultCharSet;
    m_nIntegratedLogin = 0;
}

void CPmxConnectionMSSQL::ShowData()
{
    SetDlgItemText(IDC_HOST, m_strHost);
    SetDlgItemText(IDC_PORT, m_strPort);
    SetDlgItemText(IDC_USER, m_strUser);
    SetDlgItemText(IDC_PASSWORD, m_strPassword);
    SetDlgItemText(IDC_DATABASE, m_strDatabase);
    SetDlgItemText(IDC_SCHEMA, m_strSchema);
    SetDlgItemText(IDC_CONNECTION_TYPE, m_strConnectionType);
    const std::vector<CPmxControlState::CItem>& types = GetControl(IDC_CONNECTION_TYPE).m_items;
    // Finds the list position of the current type, for instance 2 for TCP/IP after IPX/SPX and
    // PIPE. Without a match it stays -1 and nothing is selected.
    int nIndex = -1;
    for (int i = 0; i < static_cast<int>(types.size()); ++i)
        if (types[i].strText == m_strConnectionType)
            nIndex = i;
    SetCurSel(IDC_CONNECTION_TYPE, nIndex);
    SetCheck(IDC_INTEGRATED_LOGIN, m_nIntegratedLogin);
    SetCheck(IDC_TLS_1_2, m_nTLS12);
    ShowOptions();
    // Must follow the SetCheck calls, as it reads the integrated login box and not the member.
    ApplyReadOnly();
}

void CPmxConnectionMSSQL::ShowSchemaList()
{
    ResetContent(IDC_SCHEMA);
    // Until a database is chosen the list offers just the current schema, so entries of another
    // server don't linger.
    AddItem(IDC_SCHEMA, m_strSchema);
}

void CPmxConnectionMSSQL::ReadData()
{
    // The connection type isn't read here, since OnConnectionTypeChosen takes it from the list.
    // The character set isn't either: it passes from the description through its member unseen.
    m_strHost = GetDlgItemText(IDC_HOST);
    m_strPort = GetDlgItemText(IDC_PORT);
    m_strUser = GetDlgItemText(IDC_USER);
    m_strPassword = GetDlgItemText(IDC_PASSWORD);
    m_strDatabase = GetDlgItemText(IDC_DATABASE);
    m_strSchema = GetDlgItemText(IDC_SCHEMA);
    m_nIntegratedLogin = GetCheck(IDC_INTEGRATED_LOGIN);
    m_nTLS12 = GetCheck(IDC_TLS_1_2);
    ReadOptions();
}

void CPmxConnectionMSSQL::ApplyReadOnly()
{
    // A port is editable for TCP/IP alone; with the other types it stays visible but fixed.
    SetReadOnly(IDC_PORT, m_strConnectionType != kTcpIp);
    // Asks the control because a click on the box comes here directly, before ReadData has brought
    // the member up to date.
    const BOOL bIntegrated = GetCheck(IDC_INTEGRATED_LOGIN) != 0;
    SetReadOnly(IDC_USER, bIntegrated);
    SetReadOnly(IDC_PASSWORD, bIntegrated);
}

void CPmxConnectionMSSQL::SetConnectionInfo(CZxDatabaseConnectionInfo* pInfo)
{
    auto* pMSSQL = KeepConnectionInfo(pInfo) ? dynamic_cast<CZxMSSQLDatabaseConnectionInfo*>(pInfo) : nullptr;
    if (pMSSQL == nullptr)
    {
        // Null, another kind or another class: the page returns to its defaults, and the schema
        // list is rebuilt from the default schema.
        SetDefaults();
        ShowSchemaList();
        ShowData();
        return;
    }
    m_strHost = pMSSQL->GetHostName();
    m_strPort.Format(u"%i", pMSSQL->GetHostPort());
    m_strUser = pMSSQL->GetUserName();
    m_strPassword = pMSSQL->GetUserPass();
    m_strCharSet = pMSSQL->GetCharSet();
    m_strSchema = pMSSQL->GetSchema();
    m_strDatabase = pMSSQL->GetDatabaseName();
    // Any authentication other than the integrated one is shown as a login with user and password.
    m_nIntegratedLogin = pMSSQL->GetAuthType() == CZxMSSQLDatabaseConnectionInfo::AUTH_INTEGRATED ? 1 : 0;
    m_nTLS12 = pMSSQL->GetTLS_1_2_Protocol() ? 1 : 0;
    // A code without a text leaves the type as it was.
    const CString strType = TextOfType(pMSSQL->GetConnectionType());
    if (!strType.IsEmpty())
        m_strConnectionType = strType;
    LoadOptions(*pMSSQL);
    // Comes after m_strSchema is set, since the list is built from that member.
    ShowSchemaList();
    ShowData();
}

CZxMSSQLDatabaseConnectionInfo* CPmxConnectionMSSQL::CreateServerInfo()
{
    ReadData();
    std::unique_ptr<CZxDatabaseConnectionInfo> pKept(CopyKeptConnectionInfo());
    std::unique_ptr<CZxMSSQLDatabaseConnectionInfo> pInfo(dynamic_cast<CZxMSSQLDatabaseConnectionInfo*>(pKept.get()));
    // On a successful cast both pointers hold the same object, so pKept must let go at once or it
    // would be deleted twice. If the cast fails, pKept still owns its object and frees it, and a
    // new description is made.
    if (pInfo)
        pKept.release();
    else
        pInfo.reset(NewConnectionInfo());
    pInfo->SetHostName(m_strHost);
    pInfo->SetHostPort(CNumberText::ToInt(m_strPort.View()));
    pInfo->SetUserName(m_strUser);
    pInfo->SetUserPass(m_strPassword);
    pInfo->SetCharSet(m_strCharSet);
    pInfo->SetAuthType(m_nIntegratedLogin != 0 ? CZxMSSQLDatabaseConnectionInfo::AUTH_INTEGRATED
                                               : CZxMSSQLDatabaseConnectionInfo::AUTH_SQL_SERVER);
    ApplyOptions(*pInfo);
    const int nType = TypeOfText(m_strConnectionType);
    // A type without a code leaves the one that the kept copy or the new description already has.
    if (nType != 0)
        pInfo->SetConnectionType(nType);
    pInfo->SetTLS_1_2_Protocol(m_nTLS12 != 0);
    // A kept copy may still name the former database and schema. Blanking them gives a description
    // of the server alone, which lets the database list be read before a database is chosen.
    pInfo->SetDatabaseName(CString());
    pInfo->SetSchema(CString());
    // The role is 1 for a destination and 0 for a source.
    pInfo->ConnRole(GetSide() != SIDE_SOURCE ? 1 : 0);
    return pInfo.release();
}

CZxDatabaseConnectionInfo* CPmxConnectionMSSQL::CreateConnectionInfo()
{
    CZxMSSQLDatabaseConnectionInfo* pInfo = CreateServerInfo();
    // Both members are fresh, because CreateServerInfo has just run ReadData; only the description
    // was left without them.
    pInfo->SetSchema(m_strSchema);
    pInfo->SetDatabaseName(m_strDatabase);
    return pInfo;
}

BOOL CPmxConnectionMSSQL::CheckConnection(CZxDatabaseConnectionInfo* pInfo, BOOL bShowErrors)
{
    // The tests that need no server come first, so a missing name or a wrong type is refused
    // without a wait dialog.
    if (pInfo == nullptr || pInfo->GetDatabaseName().IsEmpty())
        return Refuse(OrvaneMessages::IDS_ENTER_DATABASE_NAME, IDC_DATABASE, bShowErrors);
    // The ODBC drivers of SQL Server reach a server over TCP/IP only.
    auto* pMSSQL = dynamic_cast<CZxMSSQLDatabaseConnectionInfo*>(pInfo);
    if (pMSSQL != nullptr && pMSSQL->GetConnectionType() != CZxMSSQLDatabaseConnectionInfo::CONNECTION_TCPIP)
        return Refuse(OrvaneMessages::IDS_CHOOSE_TCPIP, IDC_CONNECTION_TYPE, bShowErrors);
    return GetSide() == SIDE_DESTINATION ? CheckDestination(pInfo, bShowErrors) : CheckSource(pInfo, bShowErrors);
}

BOOL CPmxConnectionMSSQL::CheckDestination(CZxDatabaseConnectionInfo* pInfo, BOOL bShowErrors)
{
    // The check creates the database when it does not exist.
    const BOOL bCreated = RunRequest(OrvaneMessages::IDS_WAIT_CONNECTING,
                                     [pInfo](CZxCoreInfo& info, IZxWaitDialogPort* pWait) {
                                         return info.CheckCreation(pInfo, FALSE, pWait);
                                     });
    if (bCreated)
        return TRUE;
    const CString strText = OrvaneMessages::LoadString(OrvaneMessages::IDS_DATABASE_NOT_CREATED) + u"\n\n" +
                            CZxCoreInfo::GetLastErrorString();
    return Refuse(strText, IDC_DATABASE, bShowErrors);
}

BOOL CPmxConnectionMSSQL::CheckSource(CZxDatabaseConnectionInfo* pInfo, BOOL bShowErrors)
{
    const CString strNotConnected = OrvaneMessages::LoadString(OrvaneMessages::IDS_SOURCE_NOT_CONNECTED) + u"\n\n";
    const BOOL bConnected = RunRequest(OrvaneMessages::IDS_WAIT_CONNECTING,
                                       [pInfo](CZxCoreInfo& info, IZxWaitDialogPort* pWait) {
                                           return info.CheckConnection(pInfo, FALSE, pWait);
                                       });
    // The table check below makes sense only on a connection that opens, so a failure ends here
    // with the engine's reason.
    if (!bConnected)
        return Refuse(strNotConnected + CZxCoreInfo::GetLastErrorString(), IDC_DATABASE, bShowErrors);
    // The catalog tells whether the schema shows a table; the schema goes into no SQL text.
    const BOOL bTables = RunRequest(OrvaneMessages::IDS_WAIT_CHECKING_TABLES,
                                    [pInfo](CZxCoreInfo& info, IZxWaitDialogPort* pWait) {
                                        return info.HasTables(pInfo, FALSE, pWait);
                                    });
    if (bTables)
        return TRUE;
    // A false answer has two meanings, told apart by the last error: nonzero is a failed query and
    // points to the database, zero is a query that worked but found no tables and points to the
    // schema.
    if (CZxCoreInfo::GetLastError() != 0)
        return Refuse(strNotConnected + CZxCoreInfo::GetLastErrorString(), IDC_DATABASE, bShowErrors);
    return Refuse(OrvaneMessages::IDS_NO_TABLES_IN_SCHEMA, IDC_SCHEMA, bShowErrors);
}

// A click on the integrated login box only switches which fields are read-only; its value reaches
// m_nIntegratedLogin at the next ReadData.
void CPmxConnectionMSSQL::OnCommand(UINT nId)
{
    if (nId == IDC_TEST)
        OnTestConnection();
    else if (nId == IDC_LIST_DATABASES)
        OnListDatabases();
    else if (nId == IDC_INTEGRATED_LOGIN)
        ApplyReadOnly();
    else
        CPmxConnection::OnCommand(nId);
}

void CPmxConnectionMSSQL::OnSelChange(UINT nId)
{
    if (nId == IDC_DATABASE)
        OnDatabaseChosen();
    else if (nId == IDC_CONNECTION_TYPE)
        OnConnectionTypeChosen();
    else
        CPmxConnection::OnSelChange(nId);
}

void CPmxConnectionMSSQL::OnTestConnection()
{
    // The description the run would use: with the Database filled, the test opens that database
    // with the run's connection string; without it, the server alone.
    const std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(CreateConnectionInfo());
    TestConnection(pInfo.get());
}

void CPmxConnectionMSSQL::OnListDatabases()
{
    // Built without the database, so a name typed earlier plays no part in the listing.
    const std::unique_ptr<CZxMSSQLDatabaseConnectionInfo> pInfo(CreateServerInfo());
    std::unique_ptr<CStringList> pDatabases;
    RunRequest(OrvaneMessages::IDS_WAIT_LISTING_DATABASES, [&](CZxCoreInfo& info, IZxWaitDialogPort* pWait) {
        pDatabases = info.GetDatabaseList(pInfo.get(), TRUE, pWait);
        return pDatabases != nullptr;
    });
    // A null list is a failed request and leaves items and text alone. A list that came replaces
    // both: its first name becomes the text, or an empty text if it has no names.
    if (pDatabases)
    {
        ResetContent(IDC_DATABASE);
        for (const CString& strDatabase : *pDatabases)
            AddItem(IDC_DATABASE, strDatabase);
        SetDlgItemText(IDC_DATABASE, pDatabases->IsEmpty() ? CString() : pDatabases->GetHead());
    }
    ShowDropDown(IDC_DATABASE);
}

void CPmxConnectionMSSQL::OnDatabaseChosen()
{
    const CPmxControlState& state = GetControl(IDC_DATABASE);
    // The index is -1 when nothing is selected, and it must be checked before it is used on the
    // items.
    if (state.m_nIndex < 0 || state.m_nIndex >= static_cast<int>(state.m_items.size()))
        return;
    const CString strDatabase = state.m_items[state.m_nIndex].strText;
    // Sets the text explicitly, so that the ReadData inside CreateServerInfo stores the newly
    // chosen name in m_strDatabase.
    SetDlgItemText(IDC_DATABASE, strDatabase);
    if (strDatabase.IsEmpty())
        return;
    const std::unique_ptr<CZxMSSQLDatabaseConnectionInfo> pInfo(CreateServerInfo());
    // CreateServerInfo blanks the database, but schemas can be listed only within one, so the
    // choice is put in here.
    pInfo->SetDatabaseName(strDatabase);
    std::unique_ptr<CStringList> pSchemas;
    RunRequest(OrvaneMessages::IDS_WAIT_LISTING_SCHEMAS, [&](CZxCoreInfo& info, IZxWaitDialogPort* pWait) {
        pSchemas = info.GetSchemaList(pInfo.get(), TRUE, pWait);
        return pSchemas != nullptr;
    });
    // On failure the former schema list stays as it was.
    if (!pSchemas)
        return;
    ResetContent(IDC_SCHEMA);
    // Prefers dbo wherever it stands in the list: guest, dbo, sales selects dbo, while sales, web
    // has none and falls back to index 0. An empty list keeps -1, so nothing is selected and no
    // text is set.
    int nSelected = -1;
    for (const CString& strSchema : *pSchemas)
    {
        const int nIndex = AddItem(IDC_SCHEMA, strSchema);
        if (strSchema == kDefaultSchema)
            nSelected = nIndex;
    }
    if (nSelected < 0 && !pSchemas->IsEmpty())
        nSelected = 0;
    SetCurSel(IDC_SCHEMA, nSelected);
    if (nSelected >= 0)
        SetDlgItemText(IDC_SCHEMA, GetControl(IDC_SCHEMA).m_items[nSelected].strText);
}

void CPmxConnectionMSSQL::OnConnectionTypeChosen()
{
    // Brings what was typed into the members first, or the ShowData at the end would overwrite the
    // other fields with older values.
    ReadData();
    const CPmxControlState& state = GetControl(IDC_CONNECTION_TYPE);
    if (state.m_nIndex < 0 || state.m_nIndex >= static_cast<int>(state.m_items.size()))
        return;
    m_strConnectionType = state.m_items[state.m_nIndex].strText;
    // Each choice replaces the host, including one typed by hand: TCP/IP puts in the page's
    // default host, the other types the local server name.
    m_strHost = m_strConnectionType == kTcpIp ? GetDefaultHost() : CString(kLocalHost);
    // Also renews the read-only state, so the port opens or locks with the new type.
    ShowData();
}
