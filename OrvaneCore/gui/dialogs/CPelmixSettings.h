#pragma once
#include <functional>
#include <map>
#include <vector>

#include "gui/base/CPmxDialog.h"
#include "CString.h"

class CPmxSettings;

// The program settings dialog: the five switches of the settings file, the ODBC driver each live
// backend family connects through, and the working folder under which the log, sessions and
// difference-scripts folders live. It also shows the skin and the language in use, both greyed:
// there is no skin engine, and a language is a folder of catalogues read at start. OK first
// makes sure a changed working folder can be used, so that a refused one leaves every setting as
// it was; then it applies the values, so the next connection takes the chosen drivers and the
// sessions list reads the new folder, and writes the settings file at once, since the console
// runner and scheduled runs read that file.
//
// A driver box lists the drivers unixODBC has installed, asked through a function the caller may
// replace, and takes a typed name as well: a driver installed later, or one this system lacks
// and another reads the settings for. It shows the setting, or the backend's default when the
// setting names none.
//
// The folders and the drivers change only when their box no longer shows what it showed at
// opening: leaving it alone keeps folders that point elsewhere and a setting that names no
// driver, and typing the home folder brings the folders back.
class CPelmixSettings : public CPmxDialog
{
public:
    static constexpr UINT IDD = 2600;
    static constexpr UINT IDC_SKIN = 2601;
    static constexpr UINT IDC_LANGUAGE = 2602;
    static constexpr UINT IDC_CONFIRM_EXIT = 2603;
    static constexpr UINT IDC_AUTO_LOAD = 2604;
    static constexpr UINT IDC_MSSQL_DRIVER = 2605;
    static constexpr UINT IDC_DB2_DRIVER = 2606;
    static constexpr UINT IDC_WORKING_FOLDER = 2772;
    static constexpr UINT IDC_BROWSE = 2773;
    static constexpr UINT IDC_HIDE_COMMAND_LINE_WINDOW = 2842;
    static constexpr UINT IDC_SKIP_READ_DEST_STRUCTURE = 2843;
    static constexpr UINT IDC_LOG_SAVED_EACH_COMMIT = 2888;

    // The installed drivers' names; throws when the driver manager cannot be asked.
    using CDriverList = std::function<std::vector<CString>()>;

    CPelmixSettings(CPmxDialog* pParent, CPmxSettings& settings, CDriverList fnInstalledDrivers = DefaultDriverList());

    BOOL OnInitDialog() override;
    void OnCommand(UINT nId) override;
    void OnOK() override;

private:
    // One entry of the language combo: the sub-folder of the language folder (empty: the
    // built-in language) and the name shown.
    struct CLanguageInfo
    {
        CString strFolder;
        CString strName;
    };

    static CDriverList DefaultDriverList();
    void ShowLanguages();
    void ShowDrivers();
    std::vector<CString> ListDrivers();
    void ApplyDrivers();
    std::vector<CString> ListLanguageFolder() const;
    void BrowseFolder();
    // FALSE when the folder cannot be used; the user has been told why.
    BOOL AcceptFolder(const CString& strFolder);
    void ApplyLanguage();
    void ApplyFolder(const CString& strFolder);
    void Save();

    CPmxSettings& m_settings;
    CDriverList m_fnInstalledDrivers;
    std::vector<CLanguageInfo> m_languages;
    // What each driver box showed at opening, by its id.
    std::map<UINT, CString> m_shownDrivers;
    // What the edit showed at opening.
    CString m_strShownFolder;
};
