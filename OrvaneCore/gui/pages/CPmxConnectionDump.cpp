/*
 * Edits the description of a script to be written: output file, database name and the comments
 * switch. The control ids come from m_form, so the same code serves different forms, and
 * NewConnectionInfo supplies the matching description class. Values travel through the members, by
 * ShowData to the controls and by ReadData back, and CreateConnectionInfo puts them on a clone of
 * the kept description or on a new one.
 */
#include "CPmxConnectionDump.h"

#include <memory>

#include "CZxCoreInfo.h"
#include "CZxDumpDatabaseConnectionInfo.h"
#include "gui/base/IPmxDialogView.h"
#include "OrvaneMessages.h"

CPmxConnectionDump::CPmxConnectionDump(const CForm& form, int nSide, CPmxDialog* pParentStep)
    : CPmxConnection(form.nIDD, nSide, pParentStep), m_form(form)
{
}

int CPmxConnectionDump::GetDBType()
{
    return m_form.nDBType;
}

BOOL CPmxConnectionDump::OnInitDialog()
{
    CPmxConnection::OnInitDialog();
    ShowData();
    return TRUE;
}

void CPmxConnectionDump::ShowData()
{
    SetDlgItemText(m_form.nOutputFile, m_strOutputFile);
    SetDlgItemText(m_form.nDatabase, m_strDatabase);
    SetCheck(m_form.nInsertComments, m_nInsertComments);
}

void CPmxConnectionDump::ReadData()
{
    m_strOutputFile = GetDlgItemText(m_form.nOutputFile);
    m_strDatabase = GetDlgItemText(m_form.nDatabase);
    m_nInsertComments = GetCheck(m_form.nInsertComments);
}

void CPmxConnectionDump::SetConnectionInfo(CZxDatabaseConnectionInfo* pInfo)
{
    // KeepConnectionInfo must run for a null or foreign description too, since that is what drops
    // the former copy.
    auto* pScript = KeepConnectionInfo(pInfo) ? dynamic_cast<CZxDumpDatabaseConnectionInfo*>(pInfo) : nullptr;
    if (pScript != nullptr)
    {
        m_strOutputFile = pScript->GetOutputFileName();
        m_strDatabase = pScript->GetDatabaseName();
        m_nInsertComments = pScript->GetInsertComments();
    }
    else
    {
        m_strOutputFile.Empty();
        m_strDatabase.Empty();
        m_nInsertComments = 1;
    }
    ShowData();
}

CZxDatabaseConnectionInfo* CPmxConnectionDump::CreateConnectionInfo()
{
    ReadData();
    std::unique_ptr<CZxDatabaseConnectionInfo> pInfo(CopyKeptConnectionInfo());
    auto* pScript = dynamic_cast<CZxDumpDatabaseConnectionInfo*>(pInfo.get());
    // Null means that nothing was kept or that the copy is no script description. The new object
    // goes straight into pInfo, which owns it until the release at the end.
    if (pScript == nullptr)
    {
        pScript = NewConnectionInfo();
        pInfo.reset(pScript);
    }
    pScript->SetOutputFileName(m_strOutputFile);
    pScript->SetDatabaseName(m_strDatabase);
    pScript->SetInsertComments(m_nInsertComments);
    return pInfo.release();
}

BOOL CPmxConnectionDump::CheckConnection(CZxDatabaseConnectionInfo* pInfo, BOOL bShowErrors)
{
    // The two empty-field tests come before the engine is asked, so they need no wait dialog and
    // the focus lands on the field to fill.
    if (pInfo == nullptr || pInfo->GetOutputFileName().IsEmpty())
        return Refuse(OrvaneMessages::IDS_ENTER_OUTPUT_FILE, m_form.nOutputFile, bShowErrors);
    if (pInfo->GetDatabaseName().IsEmpty())
        return Refuse(OrvaneMessages::IDS_ENTER_DATABASE_NAME, m_form.nDatabase, bShowErrors);
    // A script is no source: there is nothing to read.
    if (GetSide() == SIDE_SOURCE)
        return FALSE;
    const BOOL bUsable = RunRequest(
        OrvaneMessages::IDS_WAIT_CHECKING_SCRIPT, [pInfo](CZxCoreInfo& info, IZxWaitDialogPort* pWait) {
            // FALSE leaves the error to the text built below, which puts the engine's reason under
            // the page's own message.
            return info.CheckCreation(pInfo, FALSE, pWait);
        });
    if (bUsable)
        return TRUE;
    const CString strText = OrvaneMessages::LoadString(OrvaneMessages::IDS_DATABASE_NOT_CREATED) + u"\n\n" +
                            CZxCoreInfo::GetLastErrorString();
    return Refuse(strText, m_form.nOutputFile, bShowErrors);
}

void CPmxConnectionDump::OnCommand(UINT nId)
{
    if (nId == m_form.nBrowse)
        OnBrowse();
    else
        CPmxConnection::OnCommand(nId);
}

void CPmxConnectionDump::OnBrowse()
{
    if (GetView() == nullptr)
        return;
    // Read first, so that the picker starts from the path as typed and the ShowData below doesn't
    // put back old values for the database name and the comments box.
    ReadData();
    // A save picker: a new name is welcome, an existing file is confirmed, "sql" is appended to
    // a name without a suffix.
    const CString strFile = GetView()->PickFile(OrvaneMessages::LoadString(OrvaneMessages::IDS_PICK_SCRIPT_FILE),
                                                OrvaneMessages::LoadString(m_form.nFilterId), m_strOutputFile, TRUE);
    // No file was picked, so the members and controls stay as they are.
    if (strFile.IsEmpty())
        return;
    m_strOutputFile = strFile;
    ShowData();
}
