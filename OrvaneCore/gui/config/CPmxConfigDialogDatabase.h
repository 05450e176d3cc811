#pragma once
#include <memory>

#include "CPmxConfigDialog.h"
#include "CPmxDestinationTypeTable.h"
#include "DBTypes.h"

class CZxCoreFieldTypeMapping;
class CZxDatabaseInfo;
class CZxFieldInfo;
class IPmxProcessorCountPort;
class IPmxRenamePromptPort;

// The options of the whole run on the database element: overwrite, logs, bulk insert, reading in
// portions, copy threads, name clean-up texts, trigger-based synchronization, and the re-typing
// of every field of one type at once through the destination kind's type table. Every option is
// written into the target database as soon as its control is clicked or its slider applied; only
// the clean-up texts wait for SaveChanges. A slider reports its value once it is applied (the end
// of a drag, or each key or page move) as a command of its id, its state holding the position.
class CPmxConfigDialogDatabase : public CPmxConfigDialog
{
public:
    static constexpr UINT IDD = 1550;
    static constexpr UINT IDC_OVERWRITE_DATABASE = 1551;
    static constexpr UINT IDC_LOWER_CASE = 1552;
    static constexpr UINT IDC_GARBAGE_SYMBOLS = 1553;
    static constexpr UINT IDC_GARBAGE_REPLACE = 1554;
    static constexpr UINT IDC_CLEAN_NAMES = 1555;
    static constexpr UINT IDC_UPPER_CASE = 1556;
    static constexpr UINT IDC_CREATE_DIFF = 2830;
    static constexpr UINT IDC_CREATE_LOGS = 2836;
    static constexpr UINT IDC_CREATE_UNDIFF = 2837;
    static constexpr UINT IDC_LOGS_GROUP = 2841;
    static constexpr UINT IDC_BULK_INSERT = 2842;
    static constexpr UINT IDC_FROM_TYPE = 2870;
    static constexpr UINT IDC_TO_TYPE = 2871;
    static constexpr UINT IDC_RETYPE_LABEL_1 = 2872;
    static constexpr UINT IDC_RETYPE_LABEL_2 = 2873;
    static constexpr UINT IDC_RETYPE_LABEL_3 = 2874;
    static constexpr UINT IDC_QUANT = 2875;
    static constexpr UINT IDC_THREADS_LABEL_2 = 2876;
    static constexpr UINT IDC_THREADS_MAX_TEXT = 2878;
    static constexpr UINT IDC_THREADS_TEXT = 2879;
    static constexpr UINT IDC_THREADS_SLIDER = 2881;
    static constexpr UINT IDC_CASE_LABEL = 2885;
    static constexpr UINT IDC_QUANT_SLIDER = 2886;
    static constexpr UINT IDC_QUANT_TEXT = 2887;
    static constexpr UINT IDC_UNUSED_TEXT = 2888;
    static constexpr UINT IDC_CLOSE_CONNECTIONS = 2891;
    static constexpr UINT IDC_SNAKE_CASE = 2895;
    static constexpr UINT IDC_TRIGGERS_ONLY_MASTER = 2907;
    static constexpr UINT IDC_TRIGGERS_LABEL = 2917;
    static constexpr UINT IDC_BIDIRECTIONAL = 2918;
    static constexpr UINT IDC_TRIGGER_SYNC = 2919;
    static constexpr UINT IDC_THREADS_LABEL_1 = 2920;
    static constexpr UINT IDC_UNUSED_SLIDER = 7011;

    // Told when the chosen from-type can become no other type.
    static constexpr const char16_t* NO_MAPPING_TEXT = u"No mapping options for the selected type";

    static constexpr int MIN_QUANT = 1;
    static constexpr int MAX_QUANT = 10000;

    // Without a port the machine's processors are counted.
    explicit CPmxConfigDialogDatabase(CPmxDialog* pParent, const IPmxProcessorCountPort* pProcessors = nullptr);
    ~CPmxConfigDialogDatabase() override;

    // The prompt the name clean-up asks; without one the clean-up button stays disabled.
    void SetRenamePrompt(IPmxRenamePromptPort* pPrompt) { m_pRenamePrompt = pPrompt; }

    // The type table the re-typing uses, null for a destination kind without one.
    const CZxCoreFieldTypeMapping* GetTypeMapping() const { return m_typeTable.Get(); }

protected:
    BOOL OnSaveChanges(BOOL bFromDialog) override;
    void OnLoadElement() override;
    void OnApplyChanges() override;
    void OnElementCommand(UINT nId) override;
    void OnElementSelChange(UINT nId) override;
    void OnElementEditChange(UINT nId) override;
    // Leaving a clean-up text keeps it.
    void OnElementKillFocus(UINT nId) override;
    BOOL PreTranslateElementKey(int nKey) override;

private:
    CZxDatabaseInfo& GetDatabase() const;
    DBTypes GetSourceKind() const;
    DBTypes GetDestinationKind() const;

    void LoadPortions();
    void LoadLogs();
    void LoadTriggers();
    void LoadTypeTable();
    void LoadLetterCase();
    void LoadKindControls();

    // Threads are possible for this pair of kinds.
    BOOL IsThreadingPossible() const;
    // The run copies with one thread while trigger-based synchronization is on.
    BOOL IsTriggerSyncOn() const;
    // The thread count the run uses for the stored value: -1 is one per processor; at most the
    // engine's largest count.
    int GetShownThreads() const;
    // Shows the thread count the run will use and enables the slider only where it can be moved.
    void ShowThreads();
    void ShowPortionSlider(BOOL bShow);
    // Reading in portions and several threads exclude each other.
    void EnableQuant(int nThreads);
    void SetNumberText(UINT nId, int nValue);
    // The slider's position as the view left it, within 1 and nMax.
    int GetSliderPos(UINT nId, int nMax = MAX_QUANT) const;
    // The text of the list's selected item; empty without one.
    CString GetSelectedText(UINT nId) const;

    void OnOverwriteDatabase();
    void OnCreateLogs();
    void OnLogBox(UINT nId, void (CZxDatabaseInfo::*pfnSet)(int));
    void OnQuant();
    void OnQuantApplied();
    void OnThreadsApplied();
    void OnTriggerSync();
    void OnBidirectional();
    void OnFromType();
    // One letter case for every name; siblings it would make one keep theirs and are told.
    void OnLetterCase(UINT nId);
    void OnCleanNames();
    // Re-types every field of the from-type, written in any case, to the to-type.
    void OnToType();
    void Retype(CZxFieldInfo& field, const CString& strTo);

    const IPmxProcessorCountPort& m_processors;
    IPmxRenamePromptPort* m_pRenamePrompt = nullptr;
    CPmxDestinationTypeTable m_typeTable;
    // The source kind reads in portions.
    BOOL m_bQuantCapable = FALSE;
};
