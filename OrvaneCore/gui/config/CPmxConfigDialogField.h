#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "CPmxConfigDialog.h"
#include "CPmxDestinationTypeTable.h"
#include "DBTypes.h"
#include "gui/controls/CSeparatorComboBox.h"

class CPmxSettings;
class CZxCoreFieldTypeMapping;
class CZxFieldInfo;
class CZxIndexInfo;
struct _FIELDTYPESMAP;

// One field beside the customization tree: what the source column was, and the target column's
// name, type, length, scale and nullability, edited through the destination kind's type table so
// that only what the table allows is kept. The type list offers the field's group (or every type
// it converts to, when only-safe-mappings is off), its families divided by lines that take no
// index. A type chosen is applied at once; a type that cannot be indexed first asks whether the
// indexes holding the field may be left out. A name or a length waits until it is committed (Enter,
// leaving it, a pick from the list, or the step's SaveChanges before another element is shown),
// since a half-typed value can neither be compared with the siblings nor with a minimum; a
// refusal names its reason, shows the stored value again and keeps the user at the control. The
// scale is committed as it is typed: a prefix of a number is never the larger one.
class CPmxConfigDialogField : public CPmxConfigDialog
{
public:
    static constexpr UINT IDD = 1800;
    static constexpr UINT IDC_SOURCE_NAME = 1801;
    static constexpr UINT IDC_NAME = 1802;
    static constexpr UINT IDC_SOURCE_TYPE = 1803;
    static constexpr UINT IDC_MAPPED_TYPE = 1804;
    static constexpr UINT IDC_DEFAULT = 1805;
    static constexpr UINT IDC_TYPE = 1806;
    static constexpr UINT IDC_LENGTH = 1808;
    static constexpr UINT IDC_SCALE = 1809;
    static constexpr UINT IDC_LENGTH_LABEL = 2805;
    static constexpr UINT IDC_SCALE_LABEL = 2807;
    static constexpr UINT IDC_SAFE_TYPES = 2842;
    static constexpr UINT IDC_NULLABLE = 2895;
    static constexpr UINT IDC_AUTO_INCREMENT = 2904;

    // The settings keep the only-safe-mappings choice from one field, and one start of the
    // program, to the next; without them the dialog keeps it itself.
    CPmxConfigDialogField(CPmxDialog* pParent, CPmxSettings* pSettings);
    ~CPmxConfigDialogField() override;

    // The type list's lines, for the view's drop-down.
    const CSeparatorComboBox& GetTypeList() const { return m_typeList; }
    // The type table in use, null for a destination kind without one.
    const CZxCoreFieldTypeMapping* GetTypeMapping() const { return m_typeTable.Get(); }

protected:
    // Commits a pending name, then a pending length; FALSE when either is refused.
    BOOL OnSaveChanges(BOOL bFromDialog) override;
    void OnLoadElement() override;
    // Only-safe-mappings and nullable clicked.
    void OnElementCommand(UINT nId) override;
    // A type chosen, or a name picked from the list.
    void OnElementSelChange(UINT nId) override;
    // The name or the length typed (pending), the scale typed (committed).
    void OnElementEditChange(UINT nId) override;
    // Leaving the name or the length commits it.
    void OnElementKillFocus(UINT nId) override;
    // Enter commits what is pending.
    BOOL PreTranslateElementKey(int nKey) override;

private:
    CZxFieldInfo& GetField() const;
    DBTypes GetDestinationKind() const;
    void LoadTypeTable();
    void FillNames();
    // The texts that follow the field: its name, types, default, source and auto-increment.
    void ShowState();
    // The types offered for the field, by the only-safe-mappings state, with the field's selected.
    void LoadTypes();
    void ShowLengthAndScale();
    // The row of the field's present type; null when the table has none.
    const _FIELDTYPESMAP* GetTypeRow() const;
    // The row's length box: hidden for a type without a length, disabled for a fixed one.
    void ShowLengthBox(const _FIELDTYPESMAP* pRow, BOOL bHasLength);
    void ShowScaleBox(BOOL bHasScale);
    // The text of the list's selected item; empty without one.
    CString GetSelectedText(UINT nId) const;

    void OnTypeChosen();
    // The list shows the field's present type again.
    void SelectFieldType();
    // The indexes of the field's table that hold the field.
    std::vector<CZxIndexInfo*> GetHoldingIndexes() const;
    // A type that cannot be indexed: FALSE when the user keeps the selected indexes (and with
    // them the type); otherwise every index holding the field is left out.
    BOOL LeaveIndexesOut(const CString& strType);
    // An indexable type again: the indexes left out for the field's type are taken again.
    void TakeIndexesBack();
    // Writes the retyped field's mapped type, length and scale, and refreshes the tree.
    void ApplyField();

    BOOL CommitName(BOOL bFromDialog);
    // The message number refusing the name, or 0.
    int CheckName(const CString& strName) const;
    BOOL CommitLength(BOOL bFromDialog);
    // The message refusing a typed length for the row, or none (then the length read).
    std::optional<CString> CheckLength(const CString& strLength, const _FIELDTYPESMAP& row, int* pnLength) const;
    void CommitScale();
    // Shows the refusal, puts the stored value back and brings the user to the control.
    void Refuse(const CString& strMessage, UINT nId, const CString& strStored);

    CPmxSettings* m_pSettings;
    CPmxDestinationTypeTable m_typeTable;
    CSeparatorComboBox m_typeList{*this, IDC_TYPE};
    int m_bShowSafeTypes = 1;
    BOOL m_bNameEdited = FALSE;
    BOOL m_bLengthEdited = FALSE;
    // The field's type takes a scale; the scale last accepted.
    BOOL m_bHasScale = FALSE;
    int m_nAcceptedScale = 0;
};
