#pragma once
#include <vector>

#include "gui/base/CPmxDialog.h"
#include "CString.h"

class CPmxSettings;

// The program settings dialog: the five switches of the settings file, and the working folder
// under which the log, sessions and difference-scripts folders live. It also shows the skin and
// the language in use, both greyed: there is no skin engine, and a language is a folder of
// catalogues read at start. OK first makes sure a changed working folder can be used, so that a
// refused one leaves every setting as it was; then it applies the values and writes the
// settings file at once, since the console runner and scheduled runs read that file.
//
// The folders change only when the edit no longer shows what it showed at opening: leaving it
// alone keeps folders that point elsewhere, and typing the home folder brings them back.
class CPelmixSettings : public CPmxDialog
{
public:
    static constexpr UINT IDD = 2600;
    static constexpr UINT IDC_SKIN = 2601;
    static constexpr UINT IDC_LANGUAGE = 2602;
    static constexpr UINT IDC_CONFIRM_EXIT = 2603;
    static constexpr UINT IDC_AUTO_LOAD = 2604;
    static constexpr UINT IDC_WORKING_FOLDER = 2772;
    static constexpr UINT IDC_BROWSE = 2773;
    static constexpr UINT IDC_HIDE_COMMAND_LINE_WINDOW = 2842;
    static constexpr UINT IDC_SKIP_READ_DEST_STRUCTURE = 2843;
    static constexpr UINT IDC_LOG_SAVED_EACH_COMMIT = 2888;

    CPelmixSettings(CPmxDialog* pParent, CPmxSettings& settings);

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

    void ShowLanguages();
    std::vector<CString> ListLanguageFolder() const;
    void BrowseFolder();
    // FALSE when the folder cannot be used; the user has been told why.
    BOOL AcceptFolder(const CString& strFolder);
    void ApplyLanguage();
    void ApplyFolder(const CString& strFolder);
    void Save();

    CPmxSettings& m_settings;
    std::vector<CLanguageInfo> m_languages;
    // What the edit showed at opening.
    CString m_strShownFolder;
};
