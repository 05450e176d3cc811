#pragma once
#include <utility>
#include <vector>

#include "base/CPmxDialogView.h"

class CPmxConfigDialogDatabase;
class QGroupBox;
class QLabel;
class QVBoxLayout;

// The database element's options beside the Customization tree, grouped as a DBA reads them: the
// target database, the logs, reading, copy threads, names, trigger synchronization and the
// re-typing of every field of one type. The dialog area is narrow, so texts wrap and the page
// scrolls when the step is not tall enough. A group of controls the logic hides goes with them,
// so no empty frame stays behind. The window's steps and buttons hold many letters, so only the
// controls used most have a mnemonic of their own. Enter, Escape and F1 reach the logic first and then go on to
// the step (Enter keeps the clean-up texts; nothing closes).
class CPmxConfigDialogDatabaseView : public CPmxDialogView
{
    Q_OBJECT

public:
    CPmxConfigDialogDatabaseView(CPmxConfigDialogDatabase& logic, QWidget* pParent);

protected:
    void Refresh(UINT nId, QWidget* pWidget, const CPmxControlState& state) override;

private:
    struct CGroup
    {
        QGroupBox* pBox;
        std::vector<UINT> ids;
    };

    // A frame for a group of controls, placed in the page.
    QGroupBox* AddGroup(QVBoxLayout& page, const QString& strTitle, std::vector<UINT> ids);
    void BuildTarget(QVBoxLayout& page);
    void BuildLogs(QVBoxLayout& page);
    void BuildReading(QVBoxLayout& page);
    void BuildThreads(QVBoxLayout& page);
    void BuildNames(QVBoxLayout& page);
    void BuildTriggers(QVBoxLayout& page);
    void BuildRetyping(QVBoxLayout& page);
    // A group shows while the logic shows one of its controls.
    void ShowGroups();

    QWidget* m_pPage;
    std::vector<CGroup> m_groups;
    // Captions without an id that show and hide with the control of the id.
    std::vector<std::pair<UINT, QWidget*>> m_companions;
};
