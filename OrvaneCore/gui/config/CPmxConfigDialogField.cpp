/*
 * Edits one target field through the type table of the destination kind and keeps the controls,
 * the field and the tree in step. Loading clears the pending edits, picks the type table and then
 * fills the controls from the field. A name or length is only flagged while it is typed and is
 * committed later through OnSaveChanges, whereas a type or a scale is applied at once. Accepted
 * name, type, length and scale changes end in ApplyField, which updates the mapped type, the shown
 * texts and the tree. Refused input goes through Refuse, which restores the stored text.
 */
#include "CPmxConfigDialogField.h"

#include "CollectionTools.h"
#include "CZxDatabaseInfo.h"
#include "CZxFieldInfo.h"
#include "CZxIndexInfo.h"
#include "CZxTableInfo.h"
#include "OrvaneMessages.h"
#include "gui/base/IPmxDialogView.h"
#include "gui/config/CPmxMappedType.h"
#include "settings/CPmxSettings.h"
#include "typemap/CZxCoreFieldTypeMapping.h"
#include "values/CZxVariant.h"

namespace
{
// What the type table lists between families of types.
constexpr char16_t kFieldSeparator[] = u"SEPARATOR";
// More digits than any length a type table allows; such a text is refused, not read.
constexpr int kFieldLengthMaxDigits = 9;

CString FieldNumberText(int nValue)
{
    CString strText;
    strText.Format(u"%d", nValue);
    return strText;
}

// A whole number without a sign and of a readable size; none otherwise.
std::optional<int> ReadFieldNumber(const CString& strText)
{
    // The digit limit also keeps the sum below from overflowing: the largest accepted text,
    // 999999999, fits a 32-bit int.
    if (strText.IsEmpty() || strText.GetLength() > kFieldLengthMaxDigits)
        return std::nullopt;
    int nValue = 0;
    for (int i = 0; i < strText.GetLength(); ++i)
    {
        const char16_t ch = strText[i];
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
        // "25" is read as 0 * 10 + 2 = 2, then 2 * 10 + 5 = 25.
        nValue = nValue * 10 + (ch - u'0');
    }
    return nValue;
}

CString FieldMessage(int nId)
{
    return OrvaneMessages::LoadString(nId);
}
} // namespace

CPmxConfigDialogField::CPmxConfigDialogField(CPmxDialog* pParent, CPmxSettings* pSettings)
    : CPmxConfigDialog(IDD, pParent), m_pSettings(pSettings)
{
    if (m_pSettings != nullptr)
        m_bShowSafeTypes = m_pSettings->GetShowSafeTypes();
}

CPmxConfigDialogField::~CPmxConfigDialogField() = default;

CZxFieldInfo& CPmxConfigDialogField::GetField() const
{
    // Only an element of the field type reaches this dialog, and only with its object.
    return static_cast<CZxFieldInfo&>(*GetEditedObject());
}

DBTypes CPmxConfigDialogField::GetDestinationKind() const
{
    if (GetDestinationStructure() != nullptr)
        return GetDestinationStructure()->GetDBType();
    // Without the destination's structure the target, made for the destination, tells its kind.
    const CZxTableInfo* pTable = GetField().GetTable();
    const CZxDatabaseInfo* pTarget = pTable != nullptr ? pTable->GetDatabaseInfo() : nullptr;
    return pTarget != nullptr ? pTarget->GetDBType() : DB_UNKNOWN;
}

// --- loading

void CPmxConfigDialogField::OnLoadElement()
{
    // Cleared before ShowState, which leaves the name box alone while a name edit is pending;
    // otherwise the text typed for the previous field would stay.
    m_bNameEdited = FALSE;
    m_bLengthEdited = FALSE;
    if (m_pSettings != nullptr)
        m_bShowSafeTypes = m_pSettings->GetShowSafeTypes();
    // Must come before LoadTypes and ShowLengthAndScale, which both read the type table.
    LoadTypeTable();
    FillNames();
    ShowState();
    SetCheck(IDC_NULLABLE, GetField().GetNULLable() ? 1 : 0);
    SetCheck(IDC_SAFE_TYPES, m_bShowSafeTypes ? 1 : 0);
    LoadTypes();
    ShowLengthAndScale();
}

void CPmxConfigDialogField::LoadTypeTable()
{
    m_typeTable.Follow(GetDestinationKind(), GetDestinationStructure());
}

void CPmxConfigDialogField::FillNames()
{
    ResetContent(IDC_NAME);
    const CZxTableInfo* pTable = GetField().GetTable();
    // The list offers the fields of the destination table that has the target table's name.
    // Without a destination structure, or for a table the destination does not have, it stays
    // empty and a name can only be typed.
    const CZxTableInfo* pDestinationTable = pTable != nullptr && GetDestinationStructure() != nullptr
                                                ? GetDestinationStructure()->FindTable(pTable->GetName())
                                                : nullptr;
    if (pDestinationTable != nullptr)
        for (const CZxFieldInfo* pField : pDestinationTable->GetFieldInfos())
            if (pField != nullptr)
                AddItem(IDC_NAME, pField->GetName());
}

void CPmxConfigDialogField::ShowState()
{
    CZxFieldInfo& field = GetField();
    // A name still being typed must survive this call: clicking nullable or typing a scale also
    // ends up here while the name is uncommitted.
    if (!m_bNameEdited)
        SetDlgItemText(IDC_NAME, field.GetName());
    SetDlgItemText(IDC_MAPPED_TYPE,
                   field.GetTypeMapped().IsEmpty() ? field.GetSQLTypeString() : field.GetTypeMappedString());
    // No default and a NULL default both show as an empty text.
    const CZxVariant* pDefault = field.HaveDefault() ? field.GetDefault() : nullptr;
    SetDlgItemText(IDC_DEFAULT, pDefault != nullptr && !pDefault->IsNULL() ? CString(pDefault->GetWString()) : CString());
    SetDlgItemText(IDC_SOURCE_NAME, field.GetSrcName());
    SetDlgItemText(IDC_SOURCE_TYPE, field.GetSrcTypeString());
    ShowControl(IDC_AUTO_INCREMENT, field.GetAutoIncrement() ? TRUE : FALSE);
}

void CPmxConfigDialogField::LoadTypes()
{
    ResetContent(IDC_TYPE);
    // The separators are kept apart from the items and refer to them by index, so they have to go
    // whenever the items do.
    m_typeList.RemoveAllSeparators();
    // A destination kind without a type table (a spreadsheet has none) offers no types.
    if (m_typeTable.Get() == nullptr)
    {
        EnableControl(IDC_TYPE, FALSE);
        return;
    }
    CZxFieldInfo* pField = &GetField();
    const CZxCoreFieldTypeMapping::CTypeNames names =
        m_bShowSafeTypes ? m_typeTable.Get()->LoadSafeMap(pField) : m_typeTable.Get()->LoadMap(pField);
    // One more than the index of the last item added. For INT, BIGINT, SEPARATOR, VARCHAR it is 2
    // at the separator, so the line goes under item 1 and VARCHAR becomes item 2. Separators are
    // not items, so list indexes count types only.
    int nCount = 0;
    for (const char16_t* pszName : names)
    {
        if (CString(pszName).CompareNoCase(kFieldSeparator) != 0)
            nCount = AddItem(IDC_TYPE, CString(pszName)) + 1;
        // A line under the item before it; a family's first item has none above it.
        else if (nCount > 0)
            m_typeList.AddSeparator(nCount - 1);
    }
    EnableControl(IDC_TYPE, nCount > 0);
    SelectFieldType();
}

void CPmxConfigDialogField::SelectFieldType()
{
    const CString strType = GetField().GetTypeMapped();
    // Stays -1, which leaves nothing selected, when the field has no mapped type or the offered
    // list does not contain it, as can happen when the list is narrowed to safe types.
    int nSelected = -1;
    const CPmxControlState& list = GetControl(IDC_TYPE);
    for (int i = 0; !strType.IsEmpty() && i < static_cast<int>(list.m_items.size()); ++i)
        if (list.m_items[static_cast<size_t>(i)].strText.CompareNoCase(strType) == 0)
        {
            nSelected = i;
            break;
        }
    SetCurSel(IDC_TYPE, nSelected);
}

void CPmxConfigDialogField::ShowLengthAndScale()
{
    CZxFieldInfo& field = GetField();
    SetDlgItemText(IDC_LENGTH, FieldNumberText(field.GetLengthMapped()));
    // CheckLength compares a typed length with this value, and CommitScale restores it after a
    // refusal, so it has to follow the field whenever the box is filled.
    m_nAcceptedScale = field.GetScaleMapped();
    SetDlgItemText(IDC_SCALE, FieldNumberText(m_nAcceptedScale));
    ShowLengthBox(GetTypeRow(), field.HaveLength());
    ShowScaleBox(field.HaveScale());
}

const _FIELDTYPESMAP* CPmxConfigDialogField::GetTypeRow() const
{
    // Looked up by the field's SQL type. The result is null both without a type table and for a
    // type the table does not know, so callers test it.
    return m_typeTable.Get() != nullptr ? m_typeTable.Get()->GetTypeFromMap(GetField().GetSQLType()) : nullptr;
}

void CPmxConfigDialogField::ShowLengthBox(const _FIELDTYPESMAP* pRow, BOOL bHasLength)
{
    // A default length of -1 marks a type without a length. When the row is unknown, the field's
    // own answer decides alone.
    const BOOL bShown = bHasLength && (pRow == nullptr || pRow->nDefaultLength != -1);
    ShowControl(IDC_LENGTH_LABEL, bShown);
    ShowControl(IDC_LENGTH, bShown);
    // A type is fixed when default, minimum and maximum agree: 8, 8, 8 disables the box, while 50,
    // 1, 8000 leaves it open for editing.
    const BOOL bFixed = pRow != nullptr && pRow->nDefaultLength == pRow->nMinLength &&
                        pRow->nDefaultLength == pRow->nMaxLength;
    EnableControl(IDC_LENGTH, !bFixed);
}

void CPmxConfigDialogField::ShowScaleBox(BOOL bHasScale)
{
    m_bHasScale = bHasScale;
    ShowControl(IDC_SCALE_LABEL, bHasScale);
    ShowControl(IDC_SCALE, bHasScale);
}

CString CPmxConfigDialogField::GetSelectedText(UINT nId) const
{
    const CPmxControlState* pList = FindControl(nId);
    // The index is checked against the items because it is -1 when nothing is selected.
    if (pList == nullptr || pList->m_nIndex < 0 || pList->m_nIndex >= static_cast<int>(pList->m_items.size()))
        return CString();
    return pList->m_items[static_cast<size_t>(pList->m_nIndex)].strText;
}

// --- the controls

void CPmxConfigDialogField::OnElementCommand(UINT nId)
{
    if (nId == IDC_SAFE_TYPES)
    {
        m_bShowSafeTypes = GetCheck(IDC_SAFE_TYPES) == 1 ? 1 : 0;
        if (m_pSettings != nullptr)
            m_pSettings->SetShowSafeTypes(m_bShowSafeTypes);
        // Only the offered list changes here; the field keeps its type even if the new list lacks
        // it.
        LoadTypes();
    }
    else if (nId == IDC_NULLABLE)
    {
        // Any check state other than 1 is stored as not nullable.
        GetField().SetNULLable(GetCheck(IDC_NULLABLE) == 1 ? 1 : 0);
        ShowState();
        RefreshTree();
    }
}

void CPmxConfigDialogField::OnElementSelChange(UINT nId)
{
    if (nId == IDC_TYPE)
    {
        OnTypeChosen();
        return;
    }
    if (nId != IDC_NAME)
        return;
    // A name picked from the destination's fields becomes the text, and is committed.
    const CString strPicked = GetSelectedText(IDC_NAME);
    if (strPicked.IsEmpty())
        return;
    // CommitName reads the control's text and does nothing unless the edit flag is set, so both
    // must be in place before SaveChanges.
    StoreText(IDC_NAME, strPicked);
    m_bNameEdited = TRUE;
    SaveChanges(TRUE);
}

void CPmxConfigDialogField::OnElementEditChange(UINT nId)
{
    // The name and the length only become pending here. The scale is committed on each change, and
    // other controls return before the dialog is marked as modified.
    if (nId == IDC_NAME)
        m_bNameEdited = TRUE;
    else if (nId == IDC_LENGTH)
        m_bLengthEdited = TRUE;
    else if (nId == IDC_SCALE)
        CommitScale();
    else
        return;
    SetModified(1);
}

void CPmxConfigDialogField::OnElementKillFocus(UINT nId)
{
    if (nId == IDC_NAME || nId == IDC_LENGTH)
        SaveChanges(TRUE);
}

BOOL CPmxConfigDialogField::PreTranslateElementKey(int nKey)
{
    if (nKey != VK_RETURN)
        return FALSE;
    // The result is ignored: Enter counts as handled even when the commit was refused, since the
    // refusal has already been shown.
    SaveChanges(TRUE);
    return TRUE;
}

BOOL CPmxConfigDialogField::OnSaveChanges(BOOL bFromDialog)
{
    // The name goes first, and a refused name stops the length from being tried. The length then
    // stays pending for the next attempt.
    return CommitName(bFromDialog) && CommitLength(bFromDialog);
}

void CPmxConfigDialogField::Refuse(const CString& strMessage, UINT nId, const CString& strStored)
{
    // CommitName and CommitLength clear their edit flag before calling this. The message box can
    // take the focus from the control, and OnElementKillFocus then finds nothing pending instead
    // of refusing the same text again.
    MessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
    SetDlgItemText(nId, strStored);
    if (GetView() != nullptr)
        GetView()->SetFocus(nId);
}

// --- the type

void CPmxConfigDialogField::OnTypeChosen()
{
    const CString strType = GetSelectedText(IDC_TYPE);
    if (m_typeTable.Get() == nullptr || strType.IsEmpty())
        return;
    const _FIELDTYPESMAP* pRow = m_typeTable.Get()->GetTypeFromMap(strType);
    if (pRow == nullptr)
        return;
    // Asked before anything changes, so that No leaves the type and the indexes as they were.
    if (!pRow->bIndexable && !LeaveIndexesOut(strType))
    {
        // The list already shows the new choice, so it is set back to the type the field still
        // has.
        SelectFieldType();
        return;
    }
    CZxFieldInfo& field = GetField();
    // The type table must work on this field before CreateType and the length and scale updates
    // below are called.
    m_typeTable.Get()->SetOriginalFieldInfo(&field);
    if (m_typeTable.Get()->CreateType(field.GetID(), strType) == nullptr)
    {
        SelectFieldType();
        return;
    }
    if (pRow->bIndexable)
        TakeIndexesBack();
    if (pRow->nDefaultLength == -1)
    {
        ShowLengthBox(pRow, FALSE);
        m_typeTable.Get()->GetErrors();
    }
    else
    {
        // A usable length survives the change of type; otherwise the row's default is taken. With
        // a default of 50, a mapped length of 20 stays 20, while 0 becomes 50.
        const int nLength = field.GetLengthMapped() >= 1 ? field.GetLengthMapped() : pRow->nDefaultLength;
        m_typeTable.Get()->UpdateLength(FieldNumberText(nLength));
        ShowLengthBox(pRow, field.HaveLength());
    }
    // Asked only after the new type is created, because the answer depends on that type.
    if (field.HaveScale())
        m_typeTable.Get()->UpdateScale(FieldNumberText(field.GetScaleMapped()));
    else
        m_typeTable.Get()->GetErrors();
    ShowScaleBox(field.HaveScale());
    ApplyField();
    // A length typed but not committed is dropped here. Both boxes are refilled after ApplyField,
    // so they show what the field finally holds.
    m_bLengthEdited = FALSE;
    SetDlgItemText(IDC_LENGTH, FieldNumberText(field.GetLengthMapped()));
    m_nAcceptedScale = field.GetScaleMapped();
    SetDlgItemText(IDC_SCALE, FieldNumberText(m_nAcceptedScale));
}

std::vector<CZxIndexInfo*> CPmxConfigDialogField::GetHoldingIndexes() const
{
    // Membership is tested by field ID, so it does not depend on the field's name. A field without
    // a table gives an empty list.
    std::vector<CZxIndexInfo*> indexes;
    const CZxFieldInfo& field = GetField();
    CZxTableInfo* pTable = field.GetTable();
    if (pTable == nullptr)
        return indexes;
    for (CZxIndexInfo* pIndex : NonNull(pTable->GetIndexInfos()))
        if (pIndex->GetIndexFieldInfoByID(field.GetID()) != nullptr)
            indexes.push_back(pIndex);
    return indexes;
}

BOOL CPmxConfigDialogField::LeaveIndexesOut(const CString& strType)
{
    const std::vector<CZxIndexInfo*> indexes = GetHoldingIndexes();
    CString strSelected;
    // Only selected indexes are named in the question, as in "IX_A", "IX_B". If none is selected
    // there is nothing to lose, so the question is skipped and the marking below still runs.
    for (const CZxIndexInfo* pIndex : indexes)
        if (pIndex->GetSelected())
            strSelected.AppendFormat(strSelected.IsEmpty() ? u"\"%s\"" : u", \"%s\"", pIndex->GetName().GetString());
    if (!strSelected.IsEmpty())
    {
        CString strQuestion;
        strQuestion.Format(FieldMessage(OrvaneMessages::IDS_FIELD_TYPE_BREAKS_INDEX), GetField().GetName().GetString(),
                           strSelected.GetString(), strType.GetString());
        if (MessageBox(strQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
    }
    // An index the user switched off stays off, and is marked as left out for the type too.
    for (CZxIndexInfo* pIndex : indexes)
    {
        // The state is derived from the selection, so it must be set before SetSelected clears it.
        // In the other order each index would get 3.
        pIndex->SetState(pIndex->GetSelected() ? 2 : 3);
        pIndex->SetSelected(0);
        pIndex->SetIndexOff(1);
    }
    return TRUE;
}

void CPmxConfigDialogField::TakeIndexesBack()
{
    for (CZxIndexInfo* pIndex : GetHoldingIndexes())
    {
        // Only an index that is both marked as off and unselected is restored. Clearing the mark
        // afterwards makes a second call leave it alone.
        if (!pIndex->GetIndexOff() || pIndex->GetSelected())
            continue;
        pIndex->SetState(3);
        pIndex->SetSelected(1);
        pIndex->SetIndexOff(0);
    }
}

void CPmxConfigDialogField::ApplyField()
{
    // Comes before ShowState and the tree refresh, since both show values that this step writes.
    CPmxMappedType::Apply(GetField());
    ShowState();
    RefreshTree();
}

// --- the name

int CPmxConfigDialogField::CheckName(const CString& strName) const
{
    if (strName.IsEmpty())
        return OrvaneMessages::IDS_TABLE_NAME_EMPTY;
    const CZxFieldInfo& field = GetField();
    CZxTableInfo* pTable = field.GetTable();
    if (pTable == nullptr)
        return 0;
    // The field itself is skipped, so committing its unchanged name, or only a change of case such
    // as "id" to "ID", is accepted. Among siblings case is ignored, so "ID" is refused when
    // another field is called "id".
    for (const CZxFieldInfo* pSibling : NonNull(pTable->GetFieldInfos()))
        if (pSibling != &field && pSibling->GetName().CompareNoCase(strName) == 0)
            return OrvaneMessages::IDS_FIELD_NAME_TAKEN;
    return 0;
}

BOOL CPmxConfigDialogField::CommitName(BOOL bFromDialog)
{
    if (!m_bNameEdited)
        return TRUE;
    CString strName = GetDlgItemText(IDC_NAME);
    strName.Trim();
    const int nRefusal = CheckName(strName);
    if (nRefusal != 0)
    {
        // Without the dialog the refusal is silent: no message appears, and the text and its edit
        // flag stay as they are.
        if (!bFromDialog)
            return FALSE;
        m_bNameEdited = FALSE;
        CString strMessage = FieldMessage(nRefusal);
        // Only the message for a taken name has a place for the name; the one for an empty name is
        // shown as loaded.
        if (nRefusal == OrvaneMessages::IDS_FIELD_NAME_TAKEN)
            strMessage.Format(FieldMessage(nRefusal), strName.GetString());
        Refuse(strMessage, IDC_NAME, GetField().GetName());
        return FALSE;
    }
    // Cleared before ApplyField so that ShowState writes the trimmed name back into the box.
    m_bNameEdited = FALSE;
    GetField().SetName(strName);
    ApplyField();
    return TRUE;
}

// --- the length and the scale

std::optional<CString> CPmxConfigDialogField::CheckLength(const CString& strLength, const _FIELDTYPESMAP& row,
                                                          int* pnLength) const
{
    const CString strType = GetField().GetSQLType();
    const std::optional<int> nLength = ReadFieldNumber(strLength);
    // A row minimum of -1 or 0 still requires a length of at least 1.
    const int nMin = row.nMinLength > 1 ? row.nMinLength : 1;
    CString strMessage;
    // Unreadable text such as "abc" gets the same message as a length below the minimum. A row
    // maximum of -1 means no upper limit. The length must also exceed the accepted scale: with a
    // scale of 4, a length of 4 is refused and 5 is taken.
    if (!nLength.has_value() || *nLength < nMin)
        strMessage.Format(FieldMessage(OrvaneMessages::IDS_FIELD_LENGTH_TOO_SMALL), strType.GetString(), nMin);
    else if (row.nMaxLength != -1 && *nLength > row.nMaxLength)
        strMessage.Format(FieldMessage(OrvaneMessages::IDS_FIELD_LENGTH_TOO_LARGE), strType.GetString(),
                          row.nMaxLength);
    else if (m_bHasScale && m_nAcceptedScale >= *nLength)
        strMessage.Format(FieldMessage(OrvaneMessages::IDS_FIELD_SCALE_NOT_BELOW_LENGTH), m_nAcceptedScale, *nLength);
    else
    {
        *pnLength = *nLength;
        // No message means accepted, and only then has *pnLength been written.
        return std::nullopt;
    }
    return strMessage;
}

BOOL CPmxConfigDialogField::CommitLength(BOOL bFromDialog)
{
    if (!m_bLengthEdited)
        return TRUE;
    CZxFieldInfo& field = GetField();
    CString strLength = GetDlgItemText(IDC_LENGTH);
    strLength.Trim();
    const _FIELDTYPESMAP* pRow = GetTypeRow();
    // Nothing typed, or a type without a length: nothing to take.
    if (strLength.IsEmpty() || pRow == nullptr || pRow->nDefaultLength == -1)
    {
        m_bLengthEdited = FALSE;
        SetDlgItemText(IDC_LENGTH, FieldNumberText(field.GetLengthMapped()));
        return TRUE;
    }
    int nLength = 0;
    if (const std::optional<CString> strRefusal = CheckLength(strLength, *pRow, &nLength))
    {
        // As in CommitName, a refusal without the dialog leaves the typed text pending and shows
        // nothing.
        if (!bFromDialog)
            return FALSE;
        m_bLengthEdited = FALSE;
        Refuse(*strRefusal, IDC_LENGTH, FieldNumberText(field.GetLengthMapped()));
        return FALSE;
    }
    m_bLengthEdited = FALSE;
    if (m_typeTable.Get() != nullptr)
    {
        // Graded against this field's first state, whatever the table was shown since.
        m_typeTable.Get()->EditField(&field);
        m_typeTable.Get()->UpdateLength(FieldNumberText(nLength));
    }
    ApplyField();
    // Read back from the field rather than from nLength, so the box shows what was really stored.
    SetDlgItemText(IDC_LENGTH, FieldNumberText(field.GetLengthMapped()));
    return TRUE;
}

void CPmxConfigDialogField::CommitScale()
{
    CString strScale = GetDlgItemText(IDC_SCALE);
    strScale.Trim();
    // An emptied box is left alone, so the old number can be deleted before a new one is typed.
    // The last accepted scale stays in force meanwhile.
    if (strScale.IsEmpty() || !m_bHasScale)
        return;
    const std::optional<int> nScale = ReadFieldNumber(strScale);
    const int nLength = GetField().GetLengthMapped();
    if (!nScale.has_value())
    {
        // Only digits reach the scale box; anything else is not a scale to keep.
        SetDlgItemText(IDC_SCALE, FieldNumberText(m_nAcceptedScale));
        return;
    }
    // A scale of 0 passes with any length, and a length below 1 switches the comparison off. With
    // a length of 10, typing "12" first commits 1, then refuses 12 and puts "1" back in the box.
    if (*nScale >= 1 && nLength >= 1 && *nScale >= nLength)
    {
        CString strMessage;
        strMessage.Format(FieldMessage(OrvaneMessages::IDS_FIELD_SCALE_NOT_BELOW_LENGTH), *nScale, nLength);
        Refuse(strMessage, IDC_SCALE, FieldNumberText(m_nAcceptedScale));
        return;
    }
    m_nAcceptedScale = *nScale;
    if (m_typeTable.Get() != nullptr)
    {
        m_typeTable.Get()->EditField(&GetField());
        m_typeTable.Get()->UpdateScale(FieldNumberText(*nScale));
    }
    // ShowState does not write the scale box, so the text being typed is not disturbed.
    ApplyField();
}
