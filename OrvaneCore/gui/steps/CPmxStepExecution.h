#pragma once
#include <mutex>
#include <vector>

#include "gui/wizard/CPmxWizardStep.h"
#include "CString.h"
#include "runner/IPmxRunObserver.h"

class CPmxWizard;

// The step from which a run starts: it saves the session under a name, sets two options of the
// target structure and the AutoStore setting, and shows the run on two bars and in a log box.
// The run reports on its own threads; the reports wait in a locked buffer and reach the controls
// on the GUI thread in order: one posted call once reports come after a quiet spell, then at
// most one batch per flush interval while they keep coming, so that the window keeps up with a
// run of any speed and the run never waits for the window. The end is shown after the last line,
// with the bars where the run got to: a run resets its progress to (0, 0) as it ends.
// While a run lasts, what the run thread reads (the session's name, its options) cannot change.
class CPmxStepExecution : public CPmxWizardStep, public IPmxRunObserver
{
public:
    enum
    {
        IDD = 550,
        IDC_TOTAL = 551,
        IDC_OPERATION = 552,
        IDC_LOG = 553,
        IDC_SESSION_NAME = 554,
        IDC_SAVE = 555,
        IDC_AUTO_STORE = 556,
        IDC_AUTO_STRUCTURE_UPDATE = 2842,
        IDC_HANDLE_SELECTED = 2888,
        IDB_HEADER = 6206,
        // The timer that shows the reports gathered since the last batch.
        IDT_FLUSH = 1,
    };
    static constexpr UINT kFlushIntervalMs = 200;
    // The characters a session's file name cannot hold.
    static constexpr char16_t kForbiddenCharacters[] = u"|\"\\:/*?<>";
    static constexpr char16_t kForbiddenNameText[] = u"A filename can't contain any of the following characters |\"\\:/*?<>.";

    CPmxStepExecution(CPmxSettings* pSettings, CPmxWizard* pWizard);

    // The caption of the save's boxes: the program's caption followed by five blanks.
    static CString GetSaveCaption();

    BOOL OnInitDialog() override;
    CString GetCaption() override;
    UINT GetHeaderBitmapID() override;
    void GetHeaderText(UINT* pnTitleId, UINT* pnDescriptionId) override;
    UINT GetHelpContextID() override;
    void OnActivate() override;
    void OnDeactivate() override;
    // The names offered are those of the new working folder.
    void OnSettingsChanged() override;
    // Next on this step commits the run.
    BOOL RunsConversion() const override { return TRUE; }
    // Saves the session silently when AutoStore is set, then empties the log and locks the
    // controls the run reads until its end is shown.
    IPmxRunObserver* PrepareRun() override;

    void OnCommand(UINT nId) override;
    void OnSelChange(UINT nId) override;
    void OnTimer(UINT nEvent) override;

    // Saves the working session under the name (empty: the name box's text), with the table
    // selection option as the box shows it; TRUE when saved. A confirmed save says so; either
    // renames the wizard's session.
    BOOL SaveSession(const CString& strName, BOOL bConfirm);
    // GUI thread: both bars, and one line at the end of the log.
    void SetProgress(int nOperationPercent, int nTotalPercent);
    void AppendLog(const CString& strText);
    int GetWrittenCount() const { return m_nWritten; }

    // --- the run's reports, on its threads
    void OnRunLog(const CString& strText) override;
    void OnRunProgress(int nOperationPercent, int nTotalPercent) override;
    void OnRunEnded() override;

private:
    void ReadControls();
    void FillSessionList();
    void SetRunControlsEnabled(BOOL bEnable);
    void AppendLines(const std::vector<CString>& lines);
    // Under the lock: asks for a posted flush unless one is on its way or the timer runs.
    void RequestFlush();
    void ShowPending();
    void OnFlushPosted();
    void OnEndPosted();
    void ShowSaveBox(int nTextId, const CString& strName, UINT nType);

    CPmxWizard* m_pWizard;
    CString m_strSessionName;
    int m_nWritten = 0;

    // What the run reported and the window has not shown yet.
    std::mutex m_lock;
    std::vector<CString> m_pendingLines;
    bool m_bProgressPending = false;
    int m_nPendingOperation = 0;
    int m_nPendingTotal = 0;
    // The run's last progress other than (0, 0): what the bars show once it has ended.
    int m_nReachedOperation = 0;
    int m_nReachedTotal = 0;
    // A flush is posted or the flush timer runs: further reports only fill the buffer.
    bool m_bFlushScheduled = false;
};
