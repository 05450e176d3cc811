#pragma once
#include <vector>

#include "CString.h"
#include "PlatformTypes.h"

// What a dialog's logic knows of one of its controls, whatever widget shows it: the view copies
// it to the widget after each change and copies the user's edits back before it reports them.
class CPmxControlState
{
public:
    // One entry of a list or combo box with the number the logic keeps beside it.
    struct CItem
    {
        CString strText;
        INT_PTR nData = 0;
        // The picture the view draws beside the entry, by a number the dialog's logic defines;
        // -1 for none.
        int nImage = -1;
    };

    BOOL m_bVisible = TRUE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bReadOnly = FALSE;
    // Shown in the bold font (the current step's navigation button).
    BOOL m_bBold = FALSE;
    // 0 unchecked, 1 checked, 2 indeterminate.
    int m_nCheck = 0;
    CString m_strText;
    std::vector<CItem> m_items;
    // The selected item; -1 for none.
    int m_nIndex = -1;
    // A progress bar's, spin's or slider's range and position.
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nPos = 0;
    // A slider's move by an arrow key (line) and by Page Up/Down or a click beside the handle (page).
    int m_nLineSize = 1;
    int m_nPageSize = 1;
};
