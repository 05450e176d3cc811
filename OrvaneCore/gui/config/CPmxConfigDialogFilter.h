#pragma once
#include <memory>

#include "CString.h"
#include "DBTypes.h"
#include "gui/base/CPmxDialog.h"
#include "gui/config/CPmxFilterPreview.h"
#include "values/CZxVariant.h"

class CZxDatabaseConnectionInfo;
class CZxFieldInfo;
class CZxFilterInfo;
class CZxTableInfo;
class IPmxPreviewRequests;

// The row filter of one source table, built from conditions or written as SQL, with a preview
// of the rows its statement keeps, read from the source before the run. The conditions give the
// statement (the source kind's quoting, values only through the filter's own literals); the
// statement may be edited by hand. OK is enabled exactly while the last Refresh succeeded and
// nothing changed since, so the filter accepted is always the one previewed: a statement equal
// to what its conditions give keeps the conditions (none: no filter at all), any other is kept
// alone, since the backends read conditions before a filter's text. A trailing LIMIT typed to
// look at a few rows is left out of the filter kept. The table's filter changes only through
// the caller, with GetFilter after OK.
class CPmxConfigDialogFilter : public CPmxDialog
{
public:
    enum
    {
        IDD = 2750,
        IDC_COLUMN = 2752,
        IDC_COMPARISON = 2753,
        IDC_VALUE = 2754,
        IDC_ADD = 2755,
        IDC_CONDITIONS = 2757,
        IDC_DELETE = 2758,
        IDC_STATEMENT = 2761,
        IDC_REFRESH = 2763,
        IDC_AUTO_REFRESH = 2764,
        IDC_PREVIEW = 2765,
        IDC_JOINER = 2823,
        IDC_ROW_COUNT = 2905,
    };
    // The condition list's cells of a row are joined by this character, in the order joiner,
    // column, comparison, value.
    static constexpr char16_t kCellSeparator = u'\t';

    // The table (borrowed) whose filter is edited, the source kind, and the preview's requests,
    // which also name the session's source description.
    CPmxConfigDialogFilter(CPmxDialog* pParent, CZxTableInfo* pTable, DBTypes nSourceKind,
                           std::unique_ptr<IPmxPreviewRequests> pRequests);
    ~CPmxConfigDialogFilter() override;

    // The filter accepted with OK, owned by the dialog; null for no filter.
    const CZxFilterInfo* GetFilter() const { return m_pAccepted.get(); }
    CPmxFilterPreview& GetPreview() { return m_preview; }
    // The statement the conditions give.
    CString BuildStatement() const;

    BOOL OnInitDialog() override;
    void OnCommand(UINT nId) override;
    void OnSelChange(UINT nId) override;
    void OnEditChange(UINT nId) override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;

private:
    void FillColumns();
    CZxFieldInfo* GetSelectedColumn() const;
    // The comparisons for the selected column's type, the text shown kept where it still applies.
    void FillComparisons();
    void EnableValue();
    void AddConditionRow(int nIndex);
    CString RowText(int nIndex) const;
    // Reads the value for the comparison; FALSE after telling why (the focus at the value).
    BOOL ReadValue(const CZxFieldInfo& column, CZxVariant& rValue);
    void Add();
    void Delete();
    void ShowStatement();
    BOOL Refresh();
    // The conditions or the statement changed: OK waits for the next Refresh.
    void Edited();
    void SetPreviewed(BOOL bPreviewed);
    // The filter OK would keep for the statement previewed.
    void Accept(const CString& strStatement);
    void Refuse(const CString& strText, UINT nFocusId);
    void Leave(int nResult);

    CZxTableInfo* m_pTable;
    DBTypes m_nSourceKind;
    CString m_strSchema;
    std::unique_ptr<CZxFilterInfo> m_pFilter;
    std::unique_ptr<CZxFilterInfo> m_pAccepted;
    std::unique_ptr<IPmxPreviewRequests> m_pRequests;
    CPmxFilterPreview m_preview;
    int m_nListType = -1;
    BOOL m_bPreviewed = FALSE;
};
