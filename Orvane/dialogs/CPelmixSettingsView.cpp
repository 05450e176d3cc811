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

#include "CPelmixSettings.h"

namespace
{
constexpr int kFolderCharacters = 60;
// Room beside the text inside the edit's frame, so that its last character is not cut.
constexpr int kFolderSlack = 16;

QLabel* NewBuddyLabel(const QString& strText, QWidget* pBuddy, QWidget* pParent)
{
    auto* pLabel = new QLabel(strText, pParent);
    pLabel->setBuddy(pBuddy);
    return pLabel;
}
} // namespace

CPelmixSettingsView::CPelmixSettingsView(CPelmixSettings& logic, QWidget* pParent) : CPmxDialogView(logic, pParent)
{
    setWindowTitle(QStringLiteral("%s - Settings"));

    auto* pAppearance = new QGroupBox(QStringLiteral("Appearance"), this);
    auto* pSkin = new QComboBox(pAppearance);
    auto* pLanguage = new QComboBox(pAppearance);
    auto* pAppearanceGrid = new QGridLayout(pAppearance);
    pAppearanceGrid->addWidget(NewBuddyLabel(QStringLiteral("S&kin:"), pSkin, pAppearance), 0, 0);
    pAppearanceGrid->addWidget(pSkin, 0, 1);
    pAppearanceGrid->addWidget(NewBuddyLabel(QStringLiteral("&Language:"), pLanguage, pAppearance), 1, 0);
    pAppearanceGrid->addWidget(pLanguage, 1, 1);
    pAppearanceGrid->setColumnStretch(2, 1);

    auto* pBehaviour = new QGroupBox(QStringLiteral("Program"), this);
    auto* pConfirmExit = new QCheckBox(QStringLiteral("&Ask before closing the program"), pBehaviour);
    auto* pAutoLoad = new QCheckBox(QStringLiteral("Open the last &session when the program starts"), pBehaviour);
    auto* pLogEachRun =
        new QCheckBox(QStringLiteral("Write a new log &file for each run, named after its time and session"), pBehaviour);
    auto* pQuiet = new QCheckBox(
        QStringLiteral("&Quiet console runner: Orvane_Cons prints only errors, on standard error"), pBehaviour);
    auto* pSkipRead = new QCheckBox(
        QStringLiteral("Read only the &destination's table list, not its columns, indexes and keys"), pBehaviour);
    auto* pBehaviourLayout = new QVBoxLayout(pBehaviour);
    for (QCheckBox* pBox : {pConfirmExit, pAutoLoad, pLogEachRun, pQuiet, pSkipRead})
        pBehaviourLayout->addWidget(pBox);

    auto* pFolders = new QGroupBox(QStringLiteral("Folders"), this);
    auto* pFolder = new QLineEdit(pFolders);
    pFolder->setMinimumWidth(pFolder->fontMetrics().averageCharWidth() * kFolderCharacters);
    auto* pBrowse = new QPushButton(QStringLiteral("B&rowse..."), pFolders);
    auto* pNote = new QLabel(QStringLiteral("The log, sessions and difference-scripts folders are kept under this folder."),
                             pFolders);
    pNote->setWordWrap(true);
    auto* pFolderGrid = new QGridLayout(pFolders);
    pFolderGrid->addWidget(NewBuddyLabel(QStringLiteral("&Working folder:"), pFolder, pFolders), 0, 0);
    pFolderGrid->addWidget(pFolder, 0, 1);
    pFolderGrid->addWidget(pBrowse, 0, 2);
    pFolderGrid->addWidget(pNote, 1, 1, 1, 2);
    pFolderGrid->setColumnStretch(1, 1);

    auto* pOK = new QPushButton(QStringLiteral("&OK"), this);
    auto* pCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch(1);
    pButtons->addWidget(pOK);
    pButtons->addWidget(pCancel);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pAppearance);
    pLayout->addWidget(pBehaviour);
    pLayout->addWidget(pFolders);
    pLayout->addLayout(pButtons);

    Bind(CPelmixSettings::IDC_SKIN, pSkin);
    Bind(CPelmixSettings::IDC_LANGUAGE, pLanguage);
    Bind(CPelmixSettings::IDC_CONFIRM_EXIT, pConfirmExit);
    Bind(CPelmixSettings::IDC_AUTO_LOAD, pAutoLoad);
    Bind(CPelmixSettings::IDC_LOG_SAVED_EACH_COMMIT, pLogEachRun);
    Bind(CPelmixSettings::IDC_HIDE_COMMAND_LINE_WINDOW, pQuiet);
    Bind(CPelmixSettings::IDC_SKIP_READ_DEST_STRUCTURE, pSkipRead);
    Bind(CPelmixSettings::IDC_WORKING_FOLDER, pFolder);
    Bind(CPelmixSettings::IDC_BROWSE, pBrowse);
    Bind(IDOK, pOK);
    Bind(IDCANCEL, pCancel);
    // Enter takes the settings, unless the user moved to another button.
    pOK->setAutoDefault(true);
    pCancel->setAutoDefault(true);
    pOK->setDefault(true);
    SetTabChain({pSkin, pLanguage, pConfirmExit, pAutoLoad, pLogEachRun, pQuiet, pSkipRead, pFolder, pBrowse, pOK,
                 pCancel});
}

void CPelmixSettingsView::showEvent(QShowEvent* pEvent)
{
    CPmxDialogView::showEvent(pEvent);
    if (m_bFitted)
        return;
    m_bFitted = true;
    FitFolder();
}

void CPelmixSettingsView::FitFolder()
{
    auto* pFolder = static_cast<QLineEdit*>(FindControl(CPelmixSettings::IDC_WORKING_FOLDER));
    const int nMissing = pFolder->fontMetrics().horizontalAdvance(pFolder->text()) + kFolderSlack
                         - pFolder->contentsRect().width();
    if (nMissing <= 0)
        return;
    const int nScreen = screen() != nullptr ? screen()->availableGeometry().width() : width() + nMissing;
    resize(qMin(width() + nMissing, nScreen), height());
}
