#pragma once
#include "gui/config/CPmxChunkSlider.h"
#include "gui/config/CPmxConfigDialog.h"

class CZxTableInfo;
class IPmxTableOptionsHost;

// The options of one table beside the customization tree: its target name (one of the
// destination's tables may be chosen), what is copied of it and how, and the chunk size its
// copy is cut into when several threads copy. A box writes into the table at once and the
// table's setters keep the options consistent; the boxes are then checked and enabled from what
// the table holds. A new name waits until the user leaves or presses Enter: it is trimmed and
// refused when empty or when another table of the database has it in any letter case (by their
// names, not as the tree shows them), and the user is kept at the name.
class CPmxConfigDialogTable : public CPmxConfigDialog
{
public:
    enum
    {
        IDD = 1600,
        IDC_SOURCE_NAME = 1613,
        IDC_NAME = 1614,
        IDC_FILTER = 1619,
        IDC_CHUNK = 2916,
        IDC_CHUNK_TEXT = 2917,
    };

    explicit CPmxConfigDialogTable(CPmxDialog* pParent);

    void SetOptionsHost(IPmxTableOptionsHost* pHost) { m_pOptionsHost = pHost; }

protected:
    BOOL OnSaveChanges(BOOL bFromDialog) override;
    void OnLoadElement() override;
    void OnApplyChanges() override;
    // A box clicked, or the chunk slider applied (released, or moved by a key).
    void OnElementCommand(UINT nId) override;
    // The name typed or chosen.
    void OnElementEditChange(UINT nId) override;
    void OnElementSelChange(UINT nId) override;
    // Leaving the name takes it.
    void OnElementKillFocus(UINT nId) override;
    // Enter takes the pending name.
    BOOL PreTranslateElementKey(int nKey) override;

private:
    CZxTableInfo& GetTable() const;
    void ShowOptions();
    void EnableChunk();
    void FillNames();
    // The row filter's editor, modal; OK replaces the table's filter (none removes it).
    void EditFilter();
    // Why the name cannot be taken (a message number), or 0.
    int CheckName(const CString& strName) const;
    // The trimmed text of the name box.
    CString GetTypedName() const;

    IPmxTableOptionsHost* m_pOptionsHost = nullptr;
    CPmxChunkSlider m_chunk{IDC_CHUNK, IDC_CHUNK_TEXT};
};
