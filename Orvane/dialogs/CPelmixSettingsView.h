#pragma once
#include "base/CPmxDialogView.h"

class CPelmixSettings;

// The program settings dialog's form: the skin and the language (greyed), the five switches in
// plain words, an editable list of installed ODBC drivers for SQL Server and SQL Azure and one for
// DB2, the working folder with its folder button, OK and Cancel. The folder's edit is
// the part that widens with the window, and the window opens wide enough for the folder it
// shows (within the screen), so a long working folder is read whole.
class CPelmixSettingsView : public CPmxDialogView
{
    Q_OBJECT

public:
    CPelmixSettingsView(CPelmixSettings& logic, QWidget* pParent);

protected:
    void showEvent(QShowEvent* pEvent) override;

private:
    void FitFolder();

    bool m_bFitted = false;
};
