/*
 * Edits the description of a DB2 connection. The string members stand between description and
 * controls: SetConnectionInfo fills them and ShowData displays them, while CreateConnectionInfo
 * reads the controls back and writes the values onto a clone of the kept description. The check,
 * the test and the schema list then run through RunRequest with such a description.
 */
#include "CPmxConnectionDB2.h"

#include <memory>

#include "CNumberText.h"
#include "CStringList.h"
#include "kinds/CZxCoreClassFactory.h"
#include "CZxCoreInfo.h"
#include "kinds/CZxCoreMessages.h"
#include "CZxDB2DatabaseConnectionInfo.h"
#include "CZxFrameworkException.h"
#include "OrvaneMessages.h"
#include "kinds/ZxCoreOrvane.h"

CPmxConnectionDB2::CPmxConnectionDB2(int nSide, CPmxDialog* pParentStep) : CPmxConnection(IDD, nSide, pParentStep)
{
    // Filled before the form exists, so OnInitDialog has values to show; a description set earlier
    // replaces them and is shown instead.
    SetDefaults();
}

int CPmxConnectionDB2::GetDBType()
{
    return DB_DB2;
}

BOOL CPmxConnectionDB2::OnInitDialog()
{
    CPmxConnection::OnInitDialog();
    ShowData();
    return TRUE;
}

void CPmxConnectionDB2::SetDefaults()
{
    m_strHost = u"localhost";
    m_strPort = u"50000";
    m_strUser = u"db2admin";
    m_strPassword.Empty();
    m_strDatabase.Empty();
    m_strSchema.Empty();
}

void CPmxConnectionDB2::ShowData()
{
    SetDlgItemText(IDC_HOST, m_strHost);
    SetDlgItemText(IDC_PORT, m_strPort);
    SetDlgItemText(IDC_USER, m_strUser);
    SetDlgItemText(IDC_PASSWORD, m_strPassword);
    SetDlgItemText(IDC_DATABASE, m_strDatabase);
    SetDlgItemText(IDC_SCHEMA, m_strSchema);
    // Comes last because it reads the database control that was filled just above.
    EnableDatabaseControls();
}

void CPmxConnectionDB2::ReadData()
{
    m_strHost = GetDlgItemText(IDC_HOST);
    m_strPort = GetDlgItemText(IDC_PORT);
    m_strUser = GetDlgItemText(IDC_USER);
    m_strPassword = GetDlgItemText(IDC_PASSWORD);
    m_strDatabase = GetDlgItemText(IDC_DATABASE);
    m_strSchema = GetDlgItemText(IDC_SCHEMA);
}

void CPmxConnectionDB2::SetConnectionInfo(CZxDatabaseConnectionInfo* pInfo)
{
    // KeepConnectionInfo runs first in either case and renews or drops the kept copy; the cast is
    // tried only for a description of this page's kind.
    auto* pDB2 = KeepConnectionInfo(pInfo) ? dynamic_cast<CZxDB2DatabaseConnectionInfo*>(pInfo) : nullptr;
    if (pDB2 != nullptr)
    {
        m_strPort.Format(u"%i", pDB2->GetHostPort());
        m_strDatabase = pDB2->GetDatabaseName();
        m_strSchema = pDB2->GetSchema(0);
        m_strHost = pDB2->GetHostName();
        m_strUser = pDB2->GetUserName();
        m_strPassword = pDB2->GetUserPass();
    }
    else
    {
        // The listed schemas came from the former connection, so they go when the page returns to
        // its defaults.
        ResetContent(IDC_SCHEMA);
        SetDefaults();
    }
    ShowData();
}

CZxDatabaseConnectionInfo* CPmxConnectionDB2::CreateConnectionInfo()
{
    ReadData();
    // Starting from the kept copy carries over settings this page doesn't show. The smart pointer
    // frees the object if the throw below is reached.
    std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(CopyKeptConnectionInfo());
    if (!pInfo)
        pInfo.reset(g_ClassFactory.CreateDatabaseConnectionInfo(DB_DB2));
    auto* pDB2 = dynamic_cast<CZxDB2DatabaseConnectionInfo*>(pInfo.get());
    // The cast gives null both for no object and for one of another class, so either case ends in
    // the exception and the caller never gets a null.
    if (pDB2 == nullptr)
    {
        CString strText;
        strText.Format(LoadCoreString(CZxCoreMessages::IDS_KIND_NOT_SERVED), static_cast<int>(DB_DB2));
        throw CZxFrameworkException(CZxFrameworkException::ZXFE_NO_CLASS_FOR_KIND, strText);
    }
    pDB2->SetSchema(m_strSchema);
    pDB2->SetHostName(m_strHost);
    pDB2->SetUserName(m_strUser);
    pDB2->SetUserPass(m_strPassword);
    pDB2->SetDatabaseName(m_strDatabase);
    pDB2->SetHostPort(CNumberText::ToInt(m_strPort.View()));
    return pInfo.release();
}

BOOL CPmxConnectionDB2::CheckConnection(CZxDatabaseConnectionInfo* pInfo, BOOL bShowErrors)
{
    // Either side needs the same: a connection that opens.
    const BOOL bConnected = RunRequest(
        OrvaneMessages::IDS_WAIT_CONNECTING, [pInfo](CZxCoreInfo& info, IZxWaitDialogPort* pWait) {
            // FALSE where TestConnection passes TRUE: the error text is shown by Refuse instead,
            // and only if bShowErrors asks for it.
            return info.CheckConnection(pInfo, FALSE, pWait);
        });
    return bConnected || Refuse(CZxCoreInfo::GetLastErrorString(), IDC_DATABASE, bShowErrors);
}

void CPmxConnectionDB2::OnCommand(UINT nId)
{
    if (nId == IDC_TEST)
        OnTestConnection();
    else if (nId == IDC_LIST_SCHEMAS)
        OnListSchemas();
    else
        CPmxConnection::OnCommand(nId);
}

void CPmxConnectionDB2::OnEditChange(UINT nId)
{
    // Keeps the buttons in step with the typing: they turn on with the first visible character and
    // off when the name is emptied.
    if (nId == IDC_DATABASE)
        EnableDatabaseControls();
}

void CPmxConnectionDB2::EnableDatabaseControls()
{
    CString strDatabase = GetDlgItemText(IDC_DATABASE);
    // Only this local copy is trimmed. A name of two blanks counts as empty and disables the
    // controls, while ReadData still takes the text as typed.
    strDatabase.Trim();
    const BOOL bEnable = !strDatabase.IsEmpty();
    for (UINT nId : {IDC_LIST_SCHEMAS, IDC_TEST, IDC_SCHEMA, IDC_SCHEMA_LABEL})
        EnableControl(nId, bEnable);
}

void CPmxConnectionDB2::OnTestConnection()
{
    const std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(CreateConnectionInfo());
    TestConnection(pInfo.get());
}

void CPmxConnectionDB2::OnListSchemas()
{
    const std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(CreateConnectionInfo());
    std::unique_ptr<CStringList> pSchemas;
    RunRequest(
        OrvaneMessages::IDS_WAIT_LISTING_SCHEMAS, [&](CZxCoreInfo& info, IZxWaitDialogPort* pWait) {
            // The list is handed out through the captured pointer, which is ready once RunRequest
            // returns; null stands for a failed request.
            pSchemas = info.GetSchemaList(pInfo.get(), TRUE, pWait);
            return pSchemas != nullptr;
        });
    // What the user typed stays, whatever the list holds.
    const CString strTyped = GetDlgItemText(IDC_SCHEMA);
    // After a failure the former items stay in the list, while a successful but empty answer
    // clears them.
    if (pSchemas)
    {
        ResetContent(IDC_SCHEMA);
        for (const CString& strSchema : *pSchemas)
            AddItem(IDC_SCHEMA, strSchema);
    }
    SetDlgItemText(IDC_SCHEMA, strTyped);
    ShowDropDown(IDC_SCHEMA);
}
