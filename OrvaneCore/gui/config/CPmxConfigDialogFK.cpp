/*
 * Turns one foreign key into display text: its column pairs as rows, and the words for its update
 * and delete actions. OnLoadElement lets the base class load first and then fills the two action
 * texts. The other overrides supply the key's table, the names of that table's keys and the pair
 * rows. All of them reach the key through GetKey, which asks for the edited object on each call,
 * so no pointer to the key is kept here.
 */
#include "CPmxConfigDialogFK.h"

#include <iterator>

#include "CollectionTools.h"
#include "CZxDatabaseInfo.h"
#include "CZxForeignKeyInfo.h"
#include "CZxTableInfo.h"
#include "OrvaneMessages.h"

namespace
{
// The actions' texts, by ForeignActions value.
constexpr int kFKActionTexts[] = {
    OrvaneMessages::IDS_FK_ACTION_NO_ACTION, OrvaneMessages::IDS_FK_ACTION_RESTRICT,
    OrvaneMessages::IDS_FK_ACTION_CASCADE,   OrvaneMessages::IDS_FK_ACTION_SET_NULL,
    OrvaneMessages::IDS_FK_ACTION_SET_DEFAULT,
};
} // namespace

CPmxConfigDialogFK::CPmxConfigDialogFK(CPmxDialog* pParent) : CPmxConfigDialogTablePart(IDD, IDC_NAME, IDC_COLUMNS, pParent)
{
}

CString CPmxConfigDialogFK::ActionText(int nAction)
{
    // The value is used directly as an index, so the array must stay in ForeignActions order. With
    // five entries, 0 to 4 give a text, while -1 or 5 gives an empty one.
    if (nAction < 0 || nAction >= static_cast<int>(std::size(kFKActionTexts)))
        return CString();
    return OrvaneMessages::LoadString(kFKActionTexts[nAction]);
}

CZxForeignKeyInfo& CPmxConfigDialogFK::GetKey() const
{
    // The cast is unchecked: an object must be loaded, and it must be a foreign key.
    return static_cast<CZxForeignKeyInfo&>(*GetEditedObject());
}

CZxTableInfo* CPmxConfigDialogFK::GetPartTable() const
{
    return GetKey().GetTable();
}

void CPmxConfigDialogFK::OnLoadElement()
{
    CPmxConfigDialogTablePart::OnLoadElement();
    SetDlgItemText(IDC_ON_UPDATE, ActionText(GetKey().GetActionUpdate()));
    SetDlgItemText(IDC_ON_DELETE, ActionText(GetKey().GetActionDelete()));
}

std::vector<CString> CPmxConfigDialogFK::GetLikeNames(const CZxTableInfo& table) const
{
    std::vector<CString> names;
    for (const CZxForeignKeyInfo* pKey : NonNull(table.GetForeignKeyInfos()))
        names.push_back(pKey->GetName());
    return names;
}

std::vector<CString> CPmxConfigDialogFK::GetColumnRows(CZxTableInfo& table) const
{
    const CZxForeignKeyInfo& key = GetKey();
    const CZxDatabaseInfo* pDatabase = table.GetDatabaseInfo();
    // A key to a table that was not read has no such table.
    CZxTableInfo* pRefTable = pDatabase != nullptr && !key.GetRefTableID().IsEmpty()
                                  ? pDatabase->FindTableByID(key.GetRefTableID())
                                  : nullptr;
    // The name stored in the key stands in for a table that was not found, so the row still names
    // its target.
    const CString strRefTable = pRefTable != nullptr ? pRefTable->GetName() : key.GetRefTableName();
    std::vector<CString> rows;
    for (const CZxForeignKeyFieldInfo* pPair : NonNull(key.GetForeignKeyFieldInfos()))
    {
        CString strRow;
        strRow.Format(u"%s.%s -> %s.%s", table.GetName().GetString(),
                      FieldName(&table, pPair->GetFieldID(), pPair->GetFieldName()).GetString(),
                      strRefTable.GetString(),
                      FieldName(pRefTable, pPair->GetRefFieldID(), pPair->GetRefFieldName()).GetString());
        rows.push_back(strRow);
    }
    return rows;
}
