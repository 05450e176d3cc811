/*
 * Copies the settings into the controls on opening and back on OK, with no setting written until
 * the folder check has passed. Two tables of member pointers drive the switches and the driver
 * boxes, so loading and applying loop over the same rows. The texts shown at opening are kept, and
 * OK compares against them to tell an edit from an untouched box. A failure to list drivers,
 * prepare the folder or write the file ends in a message box; of these, only a refused folder
 * keeps the dialog open after OK.
 */
#include "CPelmixSettings.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include "CAdoOdbcDrivers.h"
#include "settings/CPmxSettings.h"
#include "settings/CPmxWorkingFolder.h"
#include "gui/base/IPmxDialogView.h"
#include "OrvaneMessages.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
// Each box and the setting it shows.
struct CSwitch
{
    UINT nId;
    int (CPmxSettings::*pfnGet)() const;
    void (CPmxSettings::*pfnSet)(int);
};

// A row here is enough for a switch to be both loaded and applied, since OnInitDialog and OnOK
// loop over this table. Both directions reduce the value to 0 or 1.
constexpr CSwitch kSwitches[] = {
    {CPelmixSettings::IDC_CONFIRM_EXIT, &CPmxSettings::GetConfirmExit, &CPmxSettings::SetConfirmExit},
    {CPelmixSettings::IDC_AUTO_LOAD, &CPmxSettings::GetAutoLoad, &CPmxSettings::SetAutoLoad},
    {CPelmixSettings::IDC_LOG_SAVED_EACH_COMMIT, &CPmxSettings::GetLogSavedEachCommit,
     &CPmxSettings::SetLogSavedEachCommit},
    {CPelmixSettings::IDC_HIDE_COMMAND_LINE_WINDOW, &CPmxSettings::GetHideCommandLineWindow,
     &CPmxSettings::SetHideCommandLineWindow},
    {CPelmixSettings::IDC_SKIP_READ_DEST_STRUCTURE, &CPmxSettings::GetSkipReadDestStructure,
     &CPmxSettings::SetSkipReadDestStructure},
};

// Each driver box, the setting it shows and the driver its backend takes without one.
struct CDriverBox
{
    UINT nId;
    const CString& (CPmxSettings::*pfnGet)() const;
    void (CPmxSettings::*pfnSet)(const CString&);
    CString (*pfnDefault)();
};

constexpr CDriverBox kDriverBoxes[] = {
    {CPelmixSettings::IDC_MSSQL_DRIVER, &CPmxSettings::GetOdbcDriverMSSQL, &CPmxSettings::SetOdbcDriverMSSQL,
     &ZxCoreDefaultMSSQLDriver},
    {CPelmixSettings::IDC_DB2_DRIVER, &CPmxSettings::GetOdbcDriverDB2, &CPmxSettings::SetOdbcDriverDB2,
     &ZxCoreDefaultDB2Driver},
};

constexpr char16_t kBuiltInLanguage[] = u"English";
constexpr char16_t kNoSkin[] = u"<None>";
constexpr char16_t kPickerTitle[] = u"Open folder";
} // namespace

CPelmixSettings::CPelmixSettings(CPmxDialog* pParent, CPmxSettings& settings, CDriverList fnInstalledDrivers)
    : CPmxDialog(IDD, pParent), m_settings(settings), m_fnInstalledDrivers(std::move(fnInstalledDrivers))
{
}

CPelmixSettings::CDriverList CPelmixSettings::DefaultDriverList()
{
    return &CAdoOdbcDrivers::Installed;
}

BOOL CPelmixSettings::OnInitDialog()
{
    CPmxDialog::OnInitDialog();
    CString strTitle;
    strTitle.Format(GetTitle(), CPmxSettings::kApplication);
    SetWindowText(strTitle);
    AddItem(IDC_SKIN, kNoSkin);
    SetCurSel(IDC_SKIN, 0);
    EnableControl(IDC_SKIN, FALSE);
    ShowLanguages();
    for (const CSwitch& box : kSwitches)
        SetCheck(box.nId, (m_settings.*box.pfnGet)() != 0 ? 1 : 0);
    ShowDrivers();
    m_strShownFolder = m_settings.GetWorkingFolder();
    SetDlgItemText(IDC_WORKING_FOLDER, m_strShownFolder);
    return TRUE;
}

void CPelmixSettings::ShowLanguages()
{
    // Entry 0 is the built-in language with an empty folder, so an empty language name in the
    // settings selects it.
    m_languages.push_back({CString(), kBuiltInLanguage});
    for (const CString& strName : ListLanguageFolder())
        m_languages.push_back({strName, strName});
    // The combo must keep the order in which items are added, because the vector index serves as
    // the combo index here and again in ApplyLanguage.
    for (size_t i = 0; i < m_languages.size(); ++i)
    {
        AddItem(IDC_LANGUAGE, m_languages[i].strName, static_cast<INT_PTR>(i));
        // A stored language whose folder has gone selects nothing.
        if (m_languages[i].strFolder == m_settings.GetLanguageName())
            SetCurSel(IDC_LANGUAGE, static_cast<int>(i));
    }
    EnableControl(IDC_LANGUAGE, FALSE);
}

void CPelmixSettings::ShowDrivers()
{
    const std::vector<CString> installed = ListDrivers();
    for (const CDriverBox& box : kDriverBoxes)
    {
        const CString& strSetting = (m_settings.*box.pfnGet)();
        const CString strShown = strSetting.IsEmpty() ? box.pfnDefault() : strSetting;
        // The first match wins: once a selection exists, a later name that differs only in case
        // does not replace it.
        for (const CString& strName : installed)
        {
            const int nIndex = AddItem(box.nId, strName);
            // unixODBC finds a driver whatever the case of its name.
            if (strName.CompareNoCase(strShown) == 0 && GetCurSel(box.nId) < 0)
                SetCurSel(box.nId, nIndex);
        }
        // A driver that is not installed is still shown as the setting names it.
        SetDlgItemText(box.nId, strShown);
        // ApplyDrivers compares against this text, so a default shown for an empty setting is not
        // written back on OK.
        m_shownDrivers[box.nId] = strShown;
    }
}

std::vector<CString> CPelmixSettings::ListDrivers()
{
    try
    {
        return m_fnInstalledDrivers();
    }
    catch (const std::exception& e)
    {
        CString strText;
        strText.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_DRIVERS_NOT_LISTED),
                       CString::FromUtf8(e.what()).GetString());
        MessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
        return {};
    }
}

std::vector<CString> CPelmixSettings::ListLanguageFolder() const
{
    // Every entry, files as well as folders; a folder that is missing or unreadable lists none.
    std::vector<CString> names;
    std::error_code error;
    // These overloads report a failure through the error code instead of throwing. An error on
    // opening or stepping ends the loop and keeps the names read so far.
    std::filesystem::directory_iterator it(m_settings.GetLanguageFolder().ToUtf8(), error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error))
        names.push_back(CString::FromUtf8(it->path().filename().string()));
    std::sort(names.begin(), names.end());
    return names;
}

void CPelmixSettings::OnCommand(UINT nId)
{
    if (nId == IDC_BROWSE)
        BrowseFolder();
    else
        CPmxDialog::OnCommand(nId);
}

void CPelmixSettings::BrowseFolder()
{
    IPmxDialogView* pView = GetView();
    if (pView == nullptr)
        return;
    const CString strChosen = pView->PickFolder(kPickerTitle, GetDlgItemText(IDC_WORKING_FOLDER));
    if (!strChosen.IsEmpty())
        SetDlgItemText(IDC_WORKING_FOLDER, CPmxWorkingFolder::AsFolder(strChosen));
}

void CPelmixSettings::OnOK()
{
    const CString strFolder = CPmxWorkingFolder::AsFolder(GetDlgItemText(IDC_WORKING_FOLDER));
    // Both sides go through AsFolder, so two spellings that it turns into the same folder are no
    // move. An unmoved folder is neither prepared nor set.
    const BOOL bMoves = strFolder != CPmxWorkingFolder::AsFolder(m_strShownFolder);
    if (bMoves && !AcceptFolder(strFolder))
        return;
    ApplyLanguage();
    for (const CSwitch& box : kSwitches)
        (m_settings.*box.pfnSet)(GetCheck(box.nId) != 0 ? 1 : 0);
    ApplyDrivers();
    if (bMoves)
        ApplyFolder(strFolder);
    // Comes after the last setter, so the file gets all the new values. Save catches
    // std::exception, so the dialog still closes when writing fails.
    Save();
    CPmxDialog::OnOK();
}

BOOL CPelmixSettings::AcceptFolder(const CString& strFolder)
{
    // An empty result means the folder can be used; any other text is the cause shown to the user.
    const CString strCause = CPmxWorkingFolder::Prepare(strFolder);
    if (strCause.IsEmpty())
        return TRUE;
    CString strText;
    strText.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_FOLDER_REFUSED), strFolder.GetString(),
                   strCause.GetString());
    MessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
    if (IPmxDialogView* pView = GetView())
        pView->SetFocus(IDC_WORKING_FOLDER);
    return FALSE;
}

void CPelmixSettings::ApplyLanguage()
{
    const int nIndex = GetCurSel(IDC_LANGUAGE);
    // No selection gives an empty folder, which means the built-in language. If "German" is stored
    // but its folder has gone, the index is negative, so OK announces a change and stores the
    // empty name.
    const CString strFolder =
        nIndex >= 0 && nIndex < static_cast<int>(m_languages.size()) ? m_languages[nIndex].strFolder : CString();
    if (strFolder == m_settings.GetLanguageName())
        return;
    MessageBox(OrvaneMessages::IDS_LANGUAGE_NEXT_START, MB_OK | MB_ICONINFORMATION);
    m_settings.SetLanguageName(strFolder);
}

void CPelmixSettings::ApplyDrivers()
{
    for (const CDriverBox& box : kDriverBoxes)
    {
        CString strDriver = GetDlgItemText(box.nId);
        strDriver.Trim();
        // With "A" shown at opening, a typed " A " trims to "A" and writes nothing. A cleared box
        // differs from "A" and stores an empty setting, for which the default is shown next time.
        if (strDriver != m_shownDrivers[box.nId])
            (m_settings.*box.pfnSet)(strDriver);
    }
    // Called once after the loop, so it runs with both settings final, whether or not a box
    // changed.
    m_settings.ApplyOdbcDrivers();
}

void CPelmixSettings::ApplyFolder(const CString& strFolder)
{
    m_settings.SetWorkingFolder(strFolder);
    CString strText;
    strText.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_FOLDERS_CHANGED), strFolder.GetString());
    MessageBox(strText, MB_OK | MB_ICONINFORMATION);
}

void CPelmixSettings::Save()
{
    try
    {
        m_settings.Save();
    }
    catch (const std::exception& e)
    {
        // The values stay applied; the program writes them again as it ends.
        CString strText;
        strText.Format(OrvaneMessages::LoadString(OrvaneMessages::IDS_SETTINGS_SAVED_AT_EXIT),
                       m_settings.GetStore().GetFilePath().GetString(), CString::FromUtf8(e.what()).GetString());
        MessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
    }
}
