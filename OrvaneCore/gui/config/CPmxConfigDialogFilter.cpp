/*
 * Builds a row filter for one source table, from conditions or from a SELECT typed by hand, and
 * allows OK only after a preview of it has opened. The conditions live in m_pFilter, the dialog's
 * own filter object, and adding or deleting one rewrites the statement box. Refresh runs whatever
 * that box holds and, on success, lets Accept store the result in m_pAccepted. Changing the
 * conditions or the text drops that result and disables OK until the next successful Refresh. OK,
 * Cancel and closing all pass through Leave, which detaches the preview from the view first.
 */
#include "CPmxConfigDialogFilter.h"

#include "CZxCoreStatementText.h"
#include "CZxDB2DatabaseConnectionInfo.h"
#include "CZxFieldInfo.h"
#include "CZxFilterInfo.h"
#include "CZxFilterItemInfo.h"
#include "CZxMSSQLDatabaseConnectionInfo.h"
#include "CZxSqlText.h"
#include "CZxTableInfo.h"
#include "OrvaneMessages.h"
#include "gui/base/IPmxDialogView.h"
#include "gui/config/IPmxPreviewRequests.h"
#include "kinds/CZxCoreClassFactory.h"
#include "kinds/CZxCoreMessages.h"
#include "kinds/ZxCoreOrvane.h"

namespace
{
using Item = CZxFilterItemInfo;

// The comparisons a column's type offers, top to bottom: the two NULL tests always first.
struct CFilterComparison
{
    // Not unique within a list: COND_EQUAL stands for both "is NULL" and "equal", and
    // COND_NOT_EQUAL likewise. The NULL state of the condition's value tells them apart.
    int nCode;
    int nTextId;
};

std::vector<CFilterComparison> FilterComparisons(int nType)
{
    // EnableValue and ReadValue recognise a NULL test by its position, 0 or 1, so these two must
    // stay in front of the entries added below.
    const std::vector<CFilterComparison> nullTests = {{Item::COND_NOT_EQUAL, OrvaneMessages::IDS_FILTER_IS_NOT_NULL},
                                                      {Item::COND_EQUAL, OrvaneMessages::IDS_FILTER_IS_NULL}};
    std::vector<CFilterComparison> list = nullTests;
    switch (nType)
    {
    case DT_BINARY:
        return list;
    case DT_BOOLEAN:
        list.push_back({Item::COND_EQUAL, OrvaneMessages::IDS_FILTER_EQUAL});
        list.push_back({Item::COND_NOT_EQUAL, OrvaneMessages::IDS_FILTER_NOT_EQUAL});
        return list;
    case DT_TEXT:
    case DT_NUMBER:
    case DT_DATETIME:
        list.push_back({Item::COND_EQUAL, OrvaneMessages::IDS_FILTER_EQUAL});
        list.push_back({Item::COND_NOT_EQUAL, OrvaneMessages::IDS_FILTER_NOT_EQUAL});
        list.push_back({Item::COND_LESS, OrvaneMessages::IDS_FILTER_LESS});
        list.push_back({Item::COND_LESS_EQUAL, OrvaneMessages::IDS_FILTER_LESS_EQUAL});
        list.push_back({Item::COND_GREATER, OrvaneMessages::IDS_FILTER_GREATER});
        list.push_back({Item::COND_GREATER_EQUAL, OrvaneMessages::IDS_FILTER_GREATER_EQUAL});
        return list;
    default:
        // An unknown type, or the -1 used when no column is selected, offers nothing. The
        // comparison selection is then -1 and Add does nothing.
        return {};
    }
}

// The comparison as the condition list shows it, by the value's NULL state.
CString ComparisonText(int nCode, BOOL bNull)
{
    // Only the equal and not-equal codes look at bNull, since they alone double as NULL tests.
    switch (nCode)
    {
    case Item::COND_EQUAL:
        return OrvaneMessages::LoadString(bNull ? OrvaneMessages::IDS_FILTER_IS_NULL : OrvaneMessages::IDS_FILTER_EQUAL);
    case Item::COND_NOT_EQUAL:
        return OrvaneMessages::LoadString(bNull ? OrvaneMessages::IDS_FILTER_IS_NOT_NULL
                                                : OrvaneMessages::IDS_FILTER_NOT_EQUAL);
    case Item::COND_LESS:
        return OrvaneMessages::LoadString(OrvaneMessages::IDS_FILTER_LESS);
    case Item::COND_LESS_EQUAL:
        return OrvaneMessages::LoadString(OrvaneMessages::IDS_FILTER_LESS_EQUAL);
    case Item::COND_GREATER:
        return OrvaneMessages::LoadString(OrvaneMessages::IDS_FILTER_GREATER);
    case Item::COND_GREATER_EQUAL:
        return OrvaneMessages::LoadString(OrvaneMessages::IDS_FILTER_GREATER_EQUAL);
    default:
        return u"unknown operation";
    }
}

BOOL IsDigitUnit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

// Digits from nPos on; how many.
int CountDigits(const CString& strText, int nPos)
{
    int nCount = 0;
    while (nPos + nCount < strText.GetLength() && IsDigitUnit(strText[nPos + nCount]))
        ++nCount;
    return nCount;
}

// [+-]digits[.digits][(E|e)[+-]digits]: nothing a condition could end in a comment with.
BOOL IsFilterNumber(const CString& strText)
{
    // For "-12.5e3" the position moves past the sign to 1, the digits to 3, the fraction to 5 and
    // the exponent to 7, which is the length, so it is a number. ".5", "12." and "1e" fail because
    // each part needs at least one digit.
    int nPos = 0;
    const int nLength = strText.GetLength();
    if (nPos < nLength && (strText[nPos] == u'+' || strText[nPos] == u'-'))
        ++nPos;
    int nDigits = CountDigits(strText, nPos);
    if (nDigits == 0)
        return FALSE;
    nPos += nDigits;
    if (nPos < nLength && strText[nPos] == u'.')
    {
        nDigits = CountDigits(strText, nPos + 1);
        if (nDigits == 0)
            return FALSE;
        nPos += 1 + nDigits;
    }
    if (nPos < nLength && (strText[nPos] == u'E' || strText[nPos] == u'e'))
    {
        ++nPos;
        if (nPos < nLength && (strText[nPos] == u'+' || strText[nPos] == u'-'))
            ++nPos;
        nDigits = CountDigits(strText, nPos);
        if (nDigits == 0)
            return FALSE;
        nPos += nDigits;
    }
    // Anything left over refuses the text: "1 OR 1" stops at position 1 of 6.
    return nPos == nLength;
}

// YYYY-MM-DD exactly.
BOOL IsFilterDate(const CString& strDate)
{
    if (strDate.GetLength() != 10)
        return FALSE;
    for (int i = 0; i < 10; ++i)
    {
        // Counted from 0, the dashes sit at 4 and 7, as in 2024-01-31. Only the shape is tested,
        // not the calendar.
        const BOOL bDash = i == 4 || i == 7;
        if (bDash ? strDate[i] != u'-' : !IsDigitUnit(strDate[i]))
            return FALSE;
    }
    return TRUE;
}

// Read from the end: every third character a colon, the others digits; 4 to 8 characters.
BOOL IsFilterTime(const CString& strTime)
{
    const int nLength = strTime.GetLength();
    if (nLength < 4 || nLength > 8)
        return FALSE;
    // Counting from the end lets the first part have one digit or two: in "9:30" the colon is at k
    // = 3, and in "12:30:45" the colons are at 3 and 6.
    for (int k = 1; k <= nLength; ++k)
    {
        const char16_t ch = strTime[nLength - k];
        if (k % 3 == 0 ? ch != u':' : !IsDigitUnit(ch))
            return FALSE;
    }
    return TRUE;
}

// A date, a time, or both with the blank between them as the 11th character.
BOOL IsFilterDateTime(const CString& strText)
{
    // "2024-01-31 9:30" is split into the first 10 characters and the text from position 11, and
    // both halves must pass.
    if (strText.GetLength() > 10 && strText[10] == u' ')
        return IsFilterDate(strText.Left(10)) && IsFilterTime(strText.Mid(11));
    if (strText.Find(u':') >= 0)
        return IsFilterTime(strText);
    return IsFilterDate(strText);
}

// The statement compared as the user sees it: its end (';', comments, blanks) left out.
CString StatementCore(const CString& strStatement)
{
    CString strCore = CZxCoreStatementText::WithoutEnd(strStatement);
    strCore.Trim();
    return strCore;
}
} // namespace

// pRequests must not be null, since it is dereferenced here. pTable may be null, which leaves the
// column list empty.
CPmxConfigDialogFilter::CPmxConfigDialogFilter(CPmxDialog* pParent, CZxTableInfo* pTable, DBTypes nSourceKind,
                                               std::unique_ptr<IPmxPreviewRequests> pRequests)
    : CPmxDialog(IDD, pParent),
      m_pTable(pTable),
      m_nSourceKind(nSourceKind),
      m_pRequests(std::move(pRequests)),
      m_preview(*m_pRequests)
{
    // Only SQL Server and DB2 connections supply a schema here; for other sources m_strSchema is
    // not set.
    CZxDatabaseConnectionInfo* pSource = m_pRequests->GetSource();
    if (auto* pMSSQL = dynamic_cast<CZxMSSQLDatabaseConnectionInfo*>(pSource))
        m_strSchema = pMSSQL->GetSchema();
    else if (auto* pDB2 = dynamic_cast<CZxDB2DatabaseConnectionInfo*>(pSource))
        m_strSchema = pDB2->GetSchema(0);
    // An existing filter is cloned, so edits that are cancelled never reach the table's own. One
    // with neither conditions nor a query counts as none and is replaced by a new filter for the
    // source kind.
    const CZxFilterInfo* pOld = m_pTable != nullptr ? m_pTable->GetFilter() : nullptr;
    if (pOld != nullptr && (!pOld->GetConditions().IsEmpty() || !pOld->GetSQLQuery().IsEmpty()))
        m_pFilter.reset(pOld->Clone());
    else
        m_pFilter.reset(g_ClassFactory.CreateFilterInfo(nSourceKind));
    m_preview.SetPageFailed([this](const CString& strError) { Refuse(strError, IDC_PREVIEW); });
}

CPmxConfigDialogFilter::~CPmxConfigDialogFilter() = default;

BOOL CPmxConfigDialogFilter::OnInitDialog()
{
    m_preview.SetView(GetView());
    // The columns come first, because the comparisons offered depend on the selected column.
    FillColumns();
    FillComparisons();
    ResetContent(IDC_JOINER);
    AddItem(IDC_JOINER, OrvaneMessages::LoadString(OrvaneMessages::IDS_FILTER_AND), Item::JOIN_AND);
    AddItem(IDC_JOINER, OrvaneMessages::LoadString(OrvaneMessages::IDS_FILTER_OR), Item::JOIN_OR);
    SetCurSel(IDC_JOINER, 0);
    ResetContent(IDC_CONDITIONS);
    if (m_pFilter)
        for (int i = 0; i < static_cast<int>(m_pFilter->GetConditions().GetCount()); ++i)
            AddConditionRow(i);
    EnableControl(IDC_DELETE, FALSE);
    ShowStatement();
    // Runs after ShowStatement, so a stored query replaces the statement formed from the
    // conditions.
    if (m_pFilter && !m_pFilter->GetSQLQuery().IsEmpty())
        SetDlgItemText(IDC_STATEMENT, m_pFilter->GetSQLQuery());
    SetDlgItemText(IDC_ROW_COUNT, CString());
    // The dialog opens with OK disabled, even for a filter that was accepted earlier. Only a
    // successful Refresh, perhaps the automatic one below, enables it.
    SetPreviewed(FALSE);
    if (GetCheck(IDC_AUTO_REFRESH) == 1)
        Refresh();
    return TRUE;
}

void CPmxConfigDialogFilter::FillColumns()
{
    ResetContent(IDC_COLUMN);
    if (m_pTable == nullptr)
        return;
    // Each item carries its field's pointer, which GetSelectedColumn casts back, so the table's
    // fields must outlive the list. The source name is shown because the query runs on the source.
    for (CZxFieldInfo* pField : m_pTable->GetFieldInfos())
        if (pField != nullptr)
            AddItem(IDC_COLUMN, pField->GetSrcName(), reinterpret_cast<INT_PTR>(pField));
    SetCurSel(IDC_COLUMN, GetControl(IDC_COLUMN).m_items.empty() ? -1 : 0);
}

CZxFieldInfo* CPmxConfigDialogFilter::GetSelectedColumn() const
{
    const CPmxControlState* pColumns = FindControl(IDC_COLUMN);
    if (pColumns == nullptr || pColumns->m_nIndex < 0 || pColumns->m_nIndex >= static_cast<int>(pColumns->m_items.size()))
        return nullptr;
    return reinterpret_cast<CZxFieldInfo*>(pColumns->m_items[static_cast<std::size_t>(pColumns->m_nIndex)].nData);
}

void CPmxConfigDialogFilter::FillComparisons()
{
    const CZxFieldInfo* pColumn = GetSelectedColumn();
    const int nType = pColumn != nullptr ? pColumn->GetDataType() : -1;
    // Moving between columns of the same type keeps the list and its selection as they are.
    if (nType != m_nListType)
    {
        // Read before the list is emptied, so that the same comparison can be selected again.
        // Going from a number to a date keeps "less"; going to a boolean, which has no such entry,
        // falls back to item 0.
        const CString strShown = GetDlgItemText(IDC_COMPARISON);
        ResetContent(IDC_COMPARISON);
        int nSelect = 0;
        for (const CFilterComparison& comparison : FilterComparisons(nType))
        {
            const CString strText = OrvaneMessages::LoadString(comparison.nTextId);
            const int nIndex = AddItem(IDC_COMPARISON, strText, comparison.nCode);
            if (strText == strShown && nSelect == 0)
                nSelect = nIndex;
        }
        SetCurSel(IDC_COMPARISON, GetControl(IDC_COMPARISON).m_items.empty() ? -1 : nSelect);
        m_nListType = nType;
    }
    // Called even when the list was kept, so the value box always matches the current selection.
    EnableValue();
}

void CPmxConfigDialogFilter::EnableValue()
{
    // Past the two NULL tests a comparison takes a value.
    EnableControl(IDC_VALUE, GetCurSel(IDC_COMPARISON) > 1);
}

CString CPmxConfigDialogFilter::RowText(int nIndex) const
{
    const CZxFilterItemInfo* pItem = m_pFilter->GetConditions().GetAt(m_pFilter->GetConditions().FindIndex(nIndex));
    CString strJoiner;
    // The first condition has nothing before it to join, so its joiner cell stays empty whatever
    // joiner the item holds.
    if (nIndex > 0)
        strJoiner = OrvaneMessages::LoadString(pItem->GetConditionAdd() == Item::JOIN_AND ? OrvaneMessages::IDS_FILTER_AND
                                                                                          : OrvaneMessages::IDS_FILTER_OR);
    const BOOL bNull = pItem->GetValue()->IsNULL();
    // Four cells in fixed order: joiner, column, comparison, value. A NULL test leaves the last
    // one empty, as its comparison text already says it all.
    return strJoiner + kCellSeparator + pItem->GetFieldID() + kCellSeparator +
           ComparisonText(pItem->GetCondition(), bNull) + kCellSeparator + (bNull ? CString() : pItem->GetValue()->GetText());
}

void CPmxConfigDialogFilter::AddConditionRow(int nIndex)
{
    AddItem(IDC_CONDITIONS, RowText(nIndex), nIndex);
}

BOOL CPmxConfigDialogFilter::ReadValue(const CZxFieldInfo& column, CZxVariant& rValue)
{
    const int nType = column.GetDataType();
    // A NULL test keeps this variant, made from the type alone, and ignores whatever is in the
    // value box. For the other comparisons it is replaced once the text has passed its check.
    rValue = CZxVariant(nType);
    if (GetCurSel(IDC_COMPARISON) <= 1)
        return TRUE;
    const CString strText = GetDlgItemText(IDC_VALUE);
    switch (nType)
    {
    // Text is taken as typed, even when empty; the other types are checked first and refuse bad
    // input with a message.
    case DT_TEXT:
        rValue = CZxVariant(strText, nType);
        return TRUE;
    case DT_NUMBER:
        if (!IsFilterNumber(strText))
        {
            Refuse(OrvaneMessages::LoadString(OrvaneMessages::IDS_FILTER_BAD_NUMBER), IDC_VALUE);
            return FALSE;
        }
        rValue = CZxVariant(strText, nType);
        return TRUE;
    case DT_BOOLEAN:
        if (strText != u"0" && strText != u"1")
        {
            Refuse(OrvaneMessages::LoadString(OrvaneMessages::IDS_FILTER_BAD_BOOLEAN), IDC_VALUE);
            return FALSE;
        }
        rValue = CZxVariant(strText, nType);
        return TRUE;
    case DT_DATETIME:
        if (!IsFilterDateTime(strText))
        {
            Refuse(OrvaneMessages::LoadString(OrvaneMessages::IDS_FILTER_BAD_DATE), IDC_VALUE);
            return FALSE;
        }
        rValue = CZxVariant(strText, nType);
        return TRUE;
    default:
        return TRUE;
    }
}

void CPmxConfigDialogFilter::Add()
{
    const CZxFieldInfo* pColumn = GetSelectedColumn();
    const int nComparison = GetCurSel(IDC_COMPARISON);
    const int nJoiner = GetCurSel(IDC_JOINER);
    if (pColumn == nullptr || nComparison < 0 || !m_pFilter)
        return;
    CZxVariant value;
    // Checked before the item is created, so a refused value leaves the conditions and the
    // statement untouched.
    if (!ReadValue(*pColumn, value))
        return;
    std::unique_ptr<CZxFilterItemInfo> pItem(g_ClassFactory.CreateFilterItemInfo(m_pFilter->GetDBType()));
    if (!pItem)
        return;
    pItem->Set(pColumn->GetSrcName(), static_cast<int>(GetControl(IDC_COMPARISON).m_items[static_cast<std::size_t>(nComparison)].nData),
               value, nJoiner >= 0 ? static_cast<int>(GetControl(IDC_JOINER).m_items[static_cast<std::size_t>(nJoiner)].nData) : 0);
    // The list holds bare pointers, so ownership passes to the filter here; Delete frees the item
    // again.
    m_pFilter->GetConditions().AddTail(pItem.release());
    const int nIndex = static_cast<int>(m_pFilter->GetConditions().GetCount()) - 1;
    AddConditionRow(nIndex);
    SetCurSel(IDC_CONDITIONS, nIndex);
    EnableControl(IDC_DELETE, TRUE);
    // The statement is formed anew from the conditions, which replaces any text typed by hand.
    // Edited then withdraws the earlier acceptance before a possible automatic refresh.
    ShowStatement();
    Edited();
    if (GetCheck(IDC_AUTO_REFRESH) == 1)
        Refresh();
}

void CPmxConfigDialogFilter::Delete()
{
    const int nIndex = GetCurSel(IDC_CONDITIONS);
    CList<CZxFilterItemInfo*>& conditions = m_pFilter->GetConditions();
    if (nIndex < 0 || nIndex >= static_cast<int>(conditions.GetCount()))
        return;
    const POSITION pos = conditions.FindIndex(nIndex);
    // The list does not free what it points to, so the item is deleted before its node is removed.
    delete conditions.GetAt(pos);
    conditions.RemoveAt(pos);
    // The rows after it change their position, and the new first row shows no joiner.
    ResetContent(IDC_CONDITIONS);
    for (int i = 0; i < static_cast<int>(conditions.GetCount()); ++i)
        AddConditionRow(i);
    const int nCount = static_cast<int>(conditions.GetCount());
    // The selection stays at the same position or moves to the new last row. Deleting row 2 of
    // three leaves two rows and selects min(2, 1) = 1; deleting row 0 selects the row that moved
    // up.
    SetCurSel(IDC_CONDITIONS, nCount == 0 ? -1 : std::min(nIndex, nCount - 1));
    EnableControl(IDC_DELETE, nCount > 0);
    ShowStatement();
    Edited();
    if (GetCheck(IDC_AUTO_REFRESH) == 1)
        Refresh();
}

CString CPmxConfigDialogFilter::BuildStatement() const
{
    const CString strTable = m_pTable != nullptr ? m_pTable->GetSrcName() : CString();
    // SQL Server and Azure SQL names are written in brackets, as in [dbo].[Orders]; other kinds
    // use double quotes, as in "dbo"."Orders".
    const BOOL bBrackets = m_nSourceKind == DB_MSSQL || m_nSourceKind == DB_MSSQL_AZURE;
    const char16_t chOpen = bBrackets ? u'[' : u'"';
    const char16_t chClose = bBrackets ? u']' : u'"';
    CString strStatement = u"SELECT * FROM " + CZxSqlText::QuoteName(m_strSchema, chOpen, chClose) + u"." +
                           CZxSqlText::QuoteName(strTable, chOpen, chClose);
    // Without conditions there is no WHERE, and the statement selects the whole table.
    if (m_pFilter && !m_pFilter->GetConditions().IsEmpty())
        strStatement += u" WHERE " + m_pFilter->BuildQuery();
    return strStatement;
}

void CPmxConfigDialogFilter::ShowStatement()
{
    SetDlgItemText(IDC_STATEMENT, BuildStatement());
}

void CPmxConfigDialogFilter::Refuse(const CString& strText, UINT nFocusId)
{
    MessageBox(strText, MB_OK | MB_ICONERROR);
    if (GetView() != nullptr)
        GetView()->SetFocus(nFocusId);
}

BOOL CPmxConfigDialogFilter::Refresh()
{
    const CString strStatement = GetDlgItemText(IDC_STATEMENT);
    // The old acceptance, rows and count go before anything is tried, so every failure below
    // leaves OK disabled and no outdated preview on show.
    SetPreviewed(FALSE);
    m_preview.Clear();
    SetDlgItemText(IDC_ROW_COUNT, CString());
    Changed(IDC_PREVIEW);
    if (!m_pFilter)
        return FALSE;
    // Nothing is sent for a text the derived table would not hold as one query.
    if (!CZxCoreStatementText::IsOneStatement(strStatement))
    {
        Refuse(LoadCoreString(CZxCoreMessages::IDS_PREVIEW_ONE_STATEMENT), IDC_STATEMENT);
        return FALSE;
    }
    CString strError;
    // The text box is what gets run, not the conditions, so a statement edited by hand is
    // previewed as typed.
    const BOOL bOpened = m_preview.Refresh(*this, *m_pFilter, strStatement, strError);
    Changed(IDC_PREVIEW);
    if (!bOpened)
    {
        Refuse(strError, IDC_STATEMENT);
        return FALSE;
    }
    CString strCount;
    strCount.Format(u"%ld", m_preview.GetRowCount());
    SetDlgItemText(IDC_ROW_COUNT, strCount);
    // Takes the same text that was just previewed. SetPreviewed(TRUE) keeps m_pAccepted, while
    // SetPreviewed(FALSE) would discard it.
    Accept(strStatement);
    SetPreviewed(TRUE);
    return TRUE;
}

void CPmxConfigDialogFilter::Accept(const CString& strStatement)
{
    const CString strKept = StatementCore(CZxCoreStatementText::WithoutTrailingLimit(strStatement));
    // Both sides are stripped the same way, so an added ";" or trailing blank does not turn the
    // formed statement into a text of its own.
    const BOOL bFormed = strKept == StatementCore(BuildStatement());
    // The plain SELECT of the whole table filters nothing, so it is accepted as no filter at all
    // and m_pAccepted stays null.
    if (bFormed && m_pFilter->GetConditions().IsEmpty())
    {
        m_pAccepted.reset();
        return;
    }
    // A formed statement keeps its conditions next to the query text, so they can be listed again
    // when the filter is reopened. The clone leaves m_pFilter unchanged for further editing.
    m_pAccepted.reset(m_pFilter->Clone());
    // A text of its own is kept alone: the backends would read conditions first.
    if (!bFormed)
        m_pAccepted->Clear();
    m_pAccepted->SetSQLQuery(strKept);
    m_pAccepted->SetUseSQLQuery(1);
}

void CPmxConfigDialogFilter::Edited()
{
    SetPreviewed(FALSE);
}

void CPmxConfigDialogFilter::SetPreviewed(BOOL bPreviewed)
{
    m_bPreviewed = bPreviewed;
    // An accepted filter must not outlive the preview that proved it, so both are withdrawn
    // together.
    if (!bPreviewed)
        m_pAccepted.reset();
    EnableControl(IDOK, bPreviewed);
}

void CPmxConfigDialogFilter::OnCommand(UINT nId)
{
    switch (nId)
    {
    case IDC_ADD:
        Add();
        break;
    case IDC_DELETE:
        Delete();
        break;
    case IDC_REFRESH:
        Refresh();
        break;
    default:
        CPmxDialog::OnCommand(nId);
        break;
    }
}

void CPmxConfigDialogFilter::OnSelChange(UINT nId)
{
    if (nId == IDC_COLUMN)
        FillComparisons();
    else if (nId == IDC_COMPARISON)
        EnableValue();
    else if (nId == IDC_CONDITIONS)
        EnableControl(IDC_DELETE, GetCurSel(IDC_CONDITIONS) >= 0);
}

void CPmxConfigDialogFilter::OnEditChange(UINT nId)
{
    // Typing in the value box changes nothing until Add is pressed, so only the statement
    // withdraws the preview.
    if (nId == IDC_STATEMENT)
        Edited();
}

void CPmxConfigDialogFilter::Leave(int nResult)
{
    // Pages still on their way find nobody.
    m_preview.SetView(nullptr);
    EndDialog(nResult);
}

void CPmxConfigDialogFilter::OnOK()
{
    // Tested here as well as through the disabled button, so a call that arrives without a preview
    // does nothing.
    if (m_bPreviewed)
        Leave(IDOK);
}

void CPmxConfigDialogFilter::OnCancel()
{
    Leave(IDCANCEL);
}

void CPmxConfigDialogFilter::OnClose()
{
    Leave(IDCANCEL);
}
