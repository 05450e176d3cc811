#pragma once
#include "gui/config/CPmxConfigDialog.h"

// The list beside the customization tree when a table's fields, indexes or foreign keys group is
// selected: one row per checked member, those with an error first, then those with a warning,
// then the correct ones, so that what needs the user stands on top. Each row carries its member's
// position under the group and a picture number for its state; a double-click or Enter on a row
// selects that member in the tree. The dialogs differ only in their template, their list, its
// title and the text of a row.
class CPmxConfigDialogElementList : public CPmxConfigDialog
{
public:
    // The picture of a row, by its member's correctness; the view chooses the icons.
    enum RowImage
    {
        ROW_CORRECT = 0,
        ROW_WARNING = 1,
        ROW_ERROR = 2,
    };

    BOOL OnInitDialog() override;
    UINT GetListId() const { return m_nListId; }

protected:
    CPmxConfigDialogElementList(UINT nIDTemplate, UINT nListId, int nTitleId, CPmxDialog* pParent);

    // The group stands for the table above it.
    CZxObjectInfo* GetEditedObject() const override;
    void OnLoadElement() override;
    // A row double-clicked (the list's current row already stored).
    void OnElementCommand(UINT nId) override;
    // Enter on the list's current row.
    BOOL PreTranslateElementKey(int nKey) override;

    // What a row shows of its member; by default the member's name.
    virtual CString GetRowText(const CZxObjectInfo& member) const;

private:
    static int ImageOf(int nCode);
    void SelectCurrentRow();

    UINT m_nListId;
    int m_nTitleId;
};
