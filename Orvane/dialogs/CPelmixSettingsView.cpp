/*
 * Builds the settings form from four titled groups, each with a layout of its own inside the outer
 * column, and binds the controls to the logic by id. The first time the window is shown, it
 * measures the working folder's text against its edit and widens the window if the text does not
 * fit. That works because the edit's column is the one that stretches in its group.
 */
#include "CPelmixSettingsView.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "gui/dialogs/CPelmixSettings.h"
#include "base/CPmxLayout.h"

namespace
{
// Counted in average character widths, so the edit's least width follows the font.
constexpr int kFolderCharacters = 60;
// Room beside the text inside the edit's frame, so that its last character is not cut.
constexpr int kFolderSlack = 16;
} // namespace

CPelmixSettingsView::CPelmixSettingsView(CPelmixSettings& logic, QWidget* pParent) : CPmxDialogView(logic, pParent)
{
    setWindowTitle(QStringLiteral("%s - Settings"));

    auto* pLayout = new QVBoxLayout(this);
    CPmxLayout form(*this, pLayout);

    auto* pAppearance = new QGroupBox(QStringLiteral("Appearance"), this);
    form.Place(pAppearance);
    CPmxLayout appearance(*this, new QGridLayout(pAppearance), pAppearance);
    appearance.Row<QComboBox>(QStringLiteral("S&kin:"), CPelmixSettings::IDC_SKIN);
    appearance.Row<QComboBox>(QStringLiteral("&Language:"), CPelmixSettings::IDC_LANGUAGE);
    // The combo boxes stand in column 1 and keep their own width, since the empty column 2 takes
    // what is left over.
    appearance.GetGrid()->setColumnStretch(2, 1);

    auto* pBehaviour = new QGroupBox(QStringLiteral("Program"), this);
    form.Place(pBehaviour);
    CPmxLayout behaviour(*this, new QVBoxLayout(pBehaviour), pBehaviour);
    behaviour.Add<QCheckBox>(CPelmixSettings::IDC_CONFIRM_EXIT, QStringLiteral("&Ask before closing the program"));
    behaviour.Add<QCheckBox>(CPelmixSettings::IDC_AUTO_LOAD, QStringLiteral("Open the last &session when the program starts"));
    behaviour.Add<QCheckBox>(CPelmixSettings::IDC_LOG_SAVED_EACH_COMMIT,
                             QStringLiteral("Write a new log &file for each run, named after its time and session"));
    behaviour.Add<QCheckBox>(CPelmixSettings::IDC_HIDE_COMMAND_LINE_WINDOW,
                             QStringLiteral("&Quiet console runner: Orvane_Cons prints only errors, on standard error"));
    behaviour.Add<QCheckBox>(CPelmixSettings::IDC_SKIP_READ_DEST_STRUCTURE,
                             QStringLiteral("Read only the &destination's table list, not its columns, indexes and keys"));

    auto* pDrivers = new QGroupBox(QStringLiteral("ODBC drivers"), this);
    form.Place(pDrivers);
    CPmxLayout drivers(*this, new QGridLayout(pDrivers), pDrivers);
    MakeEditable(CPelmixSettings::IDC_MSSQL_DRIVER,
                 drivers.Row<QComboBox>(QStringLiteral("SQL Ser&ver and SQL Azure:"), CPelmixSettings::IDC_MSSQL_DRIVER));
    MakeEditable(CPelmixSettings::IDC_DB2_DRIVER, drivers.Row<QComboBox>(QStringLiteral("D&B2:"), CPelmixSettings::IDC_DB2_DRIVER));
    auto* pDriversNote = new QLabel(QStringLiteral("The lists hold the drivers installed in unixODBC; another name can be "
                                                   "typed. The next connection uses the driver chosen here."),
                                    pDrivers);
    pDriversNote->setWordWrap(true);
    // The note takes the row after the two drivers and starts in column 1, so it lines up with the
    // lists and not with their labels.
    drivers.Place(pDriversNote, {drivers.NextRow(), 1});
    drivers.GetGrid()->setColumnStretch(1, 1);

    auto* pFolders = new QGroupBox(QStringLiteral("Folders"), this);
    form.Place(pFolders);
    CPmxLayout folders(*this, new QGridLayout(pFolders), pFolders);
    auto* pFolder = folders.Row<QLineEdit>(QStringLiteral("&Working folder:"), CPelmixSettings::IDC_WORKING_FOLDER);
    // With an average width of 7 pixels, for example, the edit never gets narrower than 420.
    pFolder->setMinimumWidth(pFolder->fontMetrics().averageCharWidth() * kFolderCharacters);
    folders.At<QPushButton>({0, 2}, CPelmixSettings::IDC_BROWSE, QStringLiteral("B&rowse..."));
    auto* pNote = new QLabel(QStringLiteral("The log, sessions and difference-scripts folders are kept under this folder."),
                             pFolders);
    pNote->setWordWrap(true);
    // Row 1, column 1, one row high and two columns wide: the note runs under both the edit and
    // the Browse button in row 0. A row added above must move both fixed positions.
    folders.Place(pNote, {1, 1, 1, 2});
    folders.GetGrid()->setColumnStretch(1, 1);

    form.AddOkCancel();
}

void CPelmixSettingsView::showEvent(QShowEvent* pEvent)
{
    // The fit waits for the show event because the layout has not given the edit its real width
    // while the constructor runs.
    CPmxDialogView::showEvent(pEvent);
    if (m_bFitted)
        return;
    // Later shows skip the fit, so a width the user has chosen since then is kept.
    m_bFitted = true;
    FitFolder();
}

void CPelmixSettingsView::FitFolder()
{
    // The unchecked cast relies on this id being bound to a QLineEdit, as the constructor does.
    auto* pFolder = static_cast<QLineEdit*>(FindControl(CPelmixSettings::IDC_WORKING_FOLDER));
    // A text 500 pixels wide in an edit with 420 inside gives 500 + 16 - 420 = 96 missing. Zero or
    // less means that the text already fits.
    const int nMissing = pFolder->fontMetrics().horizontalAdvance(pFolder->text()) + kFolderSlack
                         - pFolder->contentsRect().width();
    if (nMissing <= 0)
        return;
    // Without a screen the limit equals the wanted width, so the minimum below changes nothing.
    // With one, a window that wants 1500 pixels on a 1366-pixel screen gets 1366, and the end of
    // the folder may stay out of view.
    const int nScreen = screen() != nullptr ? screen()->availableGeometry().width() : width() + nMissing;
    resize(qMin(width() + nMissing, nScreen), height());
}
