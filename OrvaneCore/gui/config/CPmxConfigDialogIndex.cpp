/*
 * Supplies what the shared table-part page needs for an index: the edited object cast to its index
 * type, the table that owns it, the index names of a given table, and the index's columns as list
 * rows in their stored order.
 */
#include "CPmxConfigDialogIndex.h"

#include "CollectionTools.h"
#include "CZxIndexInfo.h"
#include "CZxTableInfo.h"

CPmxConfigDialogIndex::CPmxConfigDialogIndex(CPmxDialog* pParent)
    : CPmxConfigDialogTablePart(IDD, IDC_NAME, IDC_COLUMNS, pParent)
{
}

CZxIndexInfo& CPmxConfigDialogIndex::GetIndex() const
{
    return static_cast<CZxIndexInfo&>(*GetEditedObject());
}

CZxTableInfo* CPmxConfigDialogIndex::GetPartTable() const
{
    return GetIndex().GetTable();
}

std::vector<CString> CPmxConfigDialogIndex::GetLikeNames(const CZxTableInfo& table) const
{
    std::vector<CString> names;
    for (const CZxIndexInfo* pIndex : NonNull(table.GetIndexInfos()))
        names.push_back(pIndex->GetName());
    return names;
}

std::vector<CString> CPmxConfigDialogIndex::GetColumnRows(CZxTableInfo& table) const
{
    std::vector<CString> rows;
    // FieldName prefers the field's current name, so a renamed field shows here under its new
    // name.
    for (const CZxIndexFieldInfo* pColumn : NonNull(GetIndex().GetIndexFieldInfos()))
        rows.push_back(FieldName(&table, pColumn->GetFieldID(), pColumn->GetFieldName()));
    return rows;
}
