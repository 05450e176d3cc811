#pragma once
#include <span>

#include "PlatformTypes.h"

class CZxTableInfo;

// The copy options of a table as both options dialogs show them: each with its box in the
// table's dialog and in the all-tables dialog, read and written through the table's own getter
// and setter, whose rules decide what a click may change.
class CPmxTableOptions
{
public:
    enum Option
    {
        COPY_STRUCTURE,
        COPY_INDEXES,
        COPY_FOREIGN_KEYS,
        MODIFY_FIELDS,
        MODIFY_INDEXES,
        MODIFY_FOREIGN_KEYS,
        COPY_DATA,
        OVERWRITE_TABLE,
        TRUNCATE_TABLE,
        OPTION_COUNT
    };

    struct COption
    {
        Option nOption;
        UINT nTableId;
        UINT nTablesId;
        int (CZxTableInfo::*pfnGet)() const;
        void (CZxTableInfo::*pfnSet)(int);
    };

    static std::span<const COption> All();
    // The option of a box of the table's dialog (bAllTables FALSE) or of the all-tables
    // dialog; null for another control.
    static const COption* Find(UINT nId, BOOL bAllTables);
    // A tri-state box clicked gives checked or unchecked; an indeterminate one becomes checked.
    static int Clicked(int nCheck) { return nCheck != 0 ? 1 : 0; }
};
