/*
 * Holds one constant table that ties each copy option to its control in two dialogs and to the
 * getter and setter behind it; callers walk it whole or search it by control id.
 */
#include "CPmxTableOptions.h"

#include <iterator>

#include "CZxTableInfo.h"

namespace
{
using OptionList = CPmxTableOptions;

constexpr OptionList::COption kOptions[] = {
    {OptionList::COPY_STRUCTURE, 1603, 1653, &CZxTableInfo::GetCopyStructure, &CZxTableInfo::SetCopyStructure},
    {OptionList::COPY_INDEXES, 1604, 1654, &CZxTableInfo::GetCopyIndexes, &CZxTableInfo::SetCopyIndexes},
    {OptionList::COPY_FOREIGN_KEYS, 1605, 1655, &CZxTableInfo::GetCopyForeignKeys, &CZxTableInfo::SetCopyForeignKeys},
    {OptionList::MODIFY_FIELDS, 1606, 1656, &CZxTableInfo::GetModifyFields, &CZxTableInfo::SetModifyFields},
    {OptionList::MODIFY_INDEXES, 1607, 1657, &CZxTableInfo::GetModifyIndexes, &CZxTableInfo::SetModifyIndexes},
    {OptionList::MODIFY_FOREIGN_KEYS, 1608, 1658, &CZxTableInfo::GetModifyForeignKeys,
     &CZxTableInfo::SetModifyForeignKeys},
    {OptionList::COPY_DATA, 1609, 1659, &CZxTableInfo::GetCopyData, &CZxTableInfo::SetCopyData},
    {OptionList::OVERWRITE_TABLE, 1601, 1651, &CZxTableInfo::GetOverwriteTable, &CZxTableInfo::SetOverwriteTable},
    {OptionList::TRUNCATE_TABLE, 2842, 2842, &CZxTableInfo::GetTruncateTable, &CZxTableInfo::SetTruncateTable},
};
// Stops the build when an option is added to the enum without a row here; it checks the number of
// rows, not their order or content.
static_assert(std::size(kOptions) == OptionList::OPTION_COUNT);
} // namespace

std::span<const CPmxTableOptions::COption> CPmxTableOptions::All()
{
    return kOptions;
}

const CPmxTableOptions::COption* CPmxTableOptions::Find(UINT nId, BOOL bAllTables)
{
    // Find(1654, TRUE) gives COPY_INDEXES and Find(1654, FALSE) gives null, while 2842 gives
    // TRUNCATE_TABLE for both dialogs.
    for (const COption& option : kOptions)
        if ((bAllTables ? option.nTablesId : option.nTableId) == nId)
            return &option;
    return nullptr;
}
