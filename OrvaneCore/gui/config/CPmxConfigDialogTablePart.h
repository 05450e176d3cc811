#pragma once
#include <vector>

#include "gui/config/CPmxConfigDialog.h"

class CZxTableInfo;

// What the dialogs of one index and of one foreign key share: the object's columns, read-only,
// in a list whose last column stands first; its name, offered among the like objects of the
// destination's table of the same name; and the rename. A new name waits until the user leaves
// the name or presses Enter: it is trimmed and refused when empty or when a sibling of the same
// kind has it in any letter case, and the user is kept at the name with the stored one shown
// again. A column whose field is not found (a key to a table that was not read) shows the names
// the object itself keeps.
class CPmxConfigDialogTablePart : public CPmxConfigDialog
{
public:
    // The picture of every row of the column list.
    enum RowImage
    {
        ROW_COLUMN = 0,
    };

    BOOL OnInitDialog() override;
    UINT GetNameId() const { return m_nNameId; }
    UINT GetListId() const { return m_nListId; }

protected:
    CPmxConfigDialogTablePart(UINT nIDTemplate, UINT nNameId, UINT nListId, CPmxDialog* pParent);

    BOOL OnSaveChanges(BOOL bFromDialog) override;
    void OnLoadElement() override;
    void OnApplyChanges() override;
    // The name typed or chosen.
    void OnElementEditChange(UINT nId) override;
    void OnElementSelChange(UINT nId) override;
    // Leaving the name takes it.
    void OnElementKillFocus(UINT nId) override;
    // Enter takes the pending name.
    BOOL PreTranslateElementKey(int nKey) override;

    // The table the object belongs to; null when it belongs to none.
    virtual CZxTableInfo* GetPartTable() const = 0;
    // The names of the objects of this kind of a table.
    virtual std::vector<CString> GetLikeNames(const CZxTableInfo& table) const = 0;
    // One row per column, in the object's order.
    virtual std::vector<CString> GetColumnRows(CZxTableInfo& table) const = 0;

    // The name of the table's field of the ID, or the name the object keeps beside the ID when
    // there is no such field (or no table).
    static CString FieldName(CZxTableInfo* pTable, const CString& strFieldID, const CString& strKeptName);

private:
    void FillNames(const CZxTableInfo& table);
    // The trimmed text of the name box.
    CString GetTypedName() const;
    // The refusal's text, or empty when the name can be taken.
    CString CheckName(const CString& strName) const;

    UINT m_nNameId;
    UINT m_nListId;
};
