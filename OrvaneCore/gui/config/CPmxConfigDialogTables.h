#pragma once
#include <vector>

#include "gui/config/CPmxChunkSlider.h"
#include "gui/config/CPmxConfigDialog.h"

class CZxDatabaseInfo;
class CZxTableInfo;
class IPmxTableOptionsHost;

// The copy options of every table at once, beside the tables group of the customization tree.
// Each box shows what the tables share, indeterminate where they differ; a click sets the one
// value it gives on every table (the tables' own setters decide what each may take), and the
// boxes are combined again from the tables. The chunk slider shows the chunk the tables share,
// or the database's largest one when they differ, and an applied position becomes both.
class CPmxConfigDialogTables : public CPmxConfigDialog
{
public:
    enum
    {
        IDD = 1650,
        IDC_OVERWRITE_TABLES = 1651,
        IDC_TRUNCATE_TABLE = 2842,
        IDC_CHUNK = 2922,
        IDC_CHUNK_TEXT = 2923,
    };

    explicit CPmxConfigDialogTables(CPmxDialog* pParent);

    void SetOptionsHost(IPmxTableOptionsHost* pHost) { m_pOptionsHost = pHost; }

protected:
    // The group has no object of its own: the dialog edits the tables of the database above it.
    CZxObjectInfo* GetEditedObject() const override;
    BOOL OnSaveChanges(BOOL bFromDialog) override;
    void OnLoadElement() override;
    void OnApplyChanges() override;
    // A box clicked, or the chunk slider applied (released, or moved by a key).
    void OnElementCommand(UINT nId) override;
    void OnElementSelChange(UINT nId) override;

private:
    CZxDatabaseInfo& GetDatabase() const;
    // The tables of the group as the tree shows them (the history table of trigger-based
    // synchronization is not one of them and keeps its options).
    std::vector<CZxTableInfo*> GetTables() const;
    void ShowOptions();
    void EnableChunk();
    // The chunk the tables share; the database's largest when they differ.
    int SharedChunk(int nChunkSizeMax) const;

    IPmxTableOptionsHost* m_pOptionsHost = nullptr;
    CPmxChunkSlider m_chunk{IDC_CHUNK, IDC_CHUNK_TEXT};
};
