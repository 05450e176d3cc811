/*
 * Replays the changes recorded in the history stores between source and destination, one table per
 * call. Run opens the tables, walks the history of the source and then of the destination, and
 * writes a summary; a one-way run lets the source decide, a dual run lets the later change win.
 * For each history row a pass builds key filters for both sides, picks an insert, update or
 * delete, has ExecuteAction write it, and only then deletes the settled history. CRun carries
 * tables, counters and result through both passes. The history stores must have been opened
 * beforehand, or Run reports an error and replays nothing.
 */
#include "CZxCoreHistorySync.h"

#include <tuple>

#include "CNumberText.h"
#include "kinds/CZxCoreClassFactory.h"
#include "run/CZxCoreColumnMap.h"
#include "run/CZxCoreCopyReport.h"
#include "rows/CZxCoreDriverRowCopy.h"
#include "CZxCoreHistoryKeys.h"
#include "CZxCoreHistoryStore.h"
#include "run/CZxCoreKeyFilter.h"
#include "kinds/CZxCoreMessages.h"
#include "rows/CZxCoreRowCopy.h"
#include "run/CZxCoreRowWriter.h"
#include "run/CZxCoreSlotCache.h"
#include "backend/CZxDatabaseConnection.h"
#include "values/CZxDateTimeParser.h"
#include "CZxException.h"
#include "CZxFieldInfo.h"
#include "CZxFilterInfo.h"
#include "CZxFilterItemInfo.h"
#include "history/CZxKeyFragment.h"
#include "backend/CZxRecordset.h"
#include "backend/CZxTable.h"
#include "CZxTableInfo.h"
#include "values/CZxVariant.h"
#include "rows/IZxCoreInsertObserver.h"
#include "run/IZxCoreRun.h"

namespace
{
// The two record_state values the code tells apart. For ActionFor, any value but STATE_DELETED
// leads to an insert or an update.
constexpr int STATE_INSERTED = 1;
constexpr int STATE_DELETED = 3;

CString TextOf(const CZxVariant* pValue)
{
    return pValue == nullptr || pValue->IsNULL() ? CString() : CString(pValue->GetWString());
}

CString Field(CZxRecordset& row, const char16_t* pszColumn)
{
    return TextOf(row.GetFieldValue(CString(pszColumn)));
}

// The key under which the other side still knows the row. A key too long for "pk_date_dest"
// stands there as a mark; the triggers keep it whole in "pk_date_src".
CString KeyBefore(CZxRecordset& row)
{
    const CString strKey = Field(row, u"pk_date_dest");
    return CZxKeyFragment::IsLongKeyMark(strKey) ? Field(row, u"pk_date_src") : strKey;
}

// A missing or null state gives 0, which counts as neither inserted nor deleted.
int StateOf(CZxRecordset& row)
{
    const CZxVariant* pValue = row.GetFieldValue(CString(u"record_state"));
    return pValue == nullptr || pValue->IsNULL() ? 0 : static_cast<int>(pValue->GetDouble());
}

DBRoles Other(DBRoles nSide)
{
    return nSide == DBR_SOURCE ? DBR_DESTINATION : DBR_SOURCE;
}

// The fraction of a second in nanoseconds: its digits are tenths, hundredths and so on, so
// ".25" is earlier than ".5" and ".1" equals ".100". Digits past the ninth are below any mark
// a server writes.
int FractionNanoseconds(const CZxDateTimeParser& parser)
{
    constexpr int DIGITS = 9;
    CString strDigits = parser.m_strFraction;
    strDigits.Trim(u". ");
    strDigits = strDigits.Left(DIGITS);
    while (strDigits.GetLength() < DIGITS)
        strDigits += u'0';
    return CNumberText::ToInt(strDigits.View());
}

// Year to fraction, comparable as a whole; zero for a text that is no date.
std::tuple<int, int, int, int, int, int, int> TimeKey(const CString& strTime)
{
    CZxDateTimeParser parser(strTime);
    if (!parser.m_bValid)
        return {};
    return {parser.m_nYear,   parser.m_nMonth,  parser.m_nDay,
            parser.m_nHour,   parser.m_nMinute, parser.m_nSecond,
            FractionNanoseconds(parser)};
}
} // namespace

// The state of one history run of one table.
struct CZxCoreHistorySync::CRun
{
    CRun(CZxTableInfo& rTable, int nPhase, int bQuietRun) : table(rTable), keys(rTable), nDeletePhase(nPhase), bQuiet(bQuietRun)
    {
    }

    CZxTableInfo& table;
    CZxCoreHistoryKeys keys;
    int nDeletePhase;
    int bQuiet;
    CZxTable* pSrcTable = nullptr;
    CZxTable* pDstTable = nullptr;
    DBTypes nSrcKind = DB_UNKNOWN;
    DBTypes nDstKind = DB_UNKNOWN;
    // Taken at construction, so the time in the summary includes counting the source and opening
    // the tables.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    // Both totals serve only the summary and stay 0 in a quiet run, which does not count.
    long nTotal = 0;
    long nFiltered = 0;
    // Indexed directly with a DBRoles value, so both roles have to be below 3.
    long nInserted[3] = {};   // by the side written to
    long nUpdated[3] = {};
    // Shared by both passes, so the progress bar never moves back when the second one starts.
    int nLastPercent = 0;
    // A failed row sets this to OR_FAILURE and the walk goes on; a stop request overwrites it with
    // OR_STOPPED.
    OperationResult nResult = OR_SUCCESS;

    // Dereferences without a test, so it may be used only after Prepare has returned true.
    CZxTable& TableOn(DBRoles nSide) const { return nSide == DBR_SOURCE ? *pSrcTable : *pDstTable; }
    DBTypes KindOn(DBRoles nSide) const { return nSide == DBR_SOURCE ? nSrcKind : nDstKind; }
    CString NameOn(DBRoles nSide) const { return CZxCoreHistoryStore::TableNameOn(table, nSide); }
};

namespace
{
// Removes, after each plain insert of a table copy, what the destination's triggers wrote for it.
class CEchoCleaner : public IZxCoreInsertObserver
{
public:
    CEchoCleaner(IZxCoreRun& run, CZxTableInfo& table) : m_run(run), m_table(table) {}

    // The values come from the source row but carry the destination's column names, because the
    // fragment has to match the text the destination's triggers write. A key column with no source
    // position is given an empty value.
    void BeforeInsert(CZxRecordset& src, const CZxCoreColumnMap& map) override
    {
        CZxKeyFragment::CParts parts;
        for (const CZxCoreColumnMap::CColumn& column : map.GetKey())
            parts.emplace_back(column.pField->GetName(), TextOf(column.nSrc < 0 ? nullptr : src.GetFieldValue(column.nSrc)));
        m_strKey = CZxKeyFragment::Build(parts);
    }

    void AfterInsert() override
    {
        CZxCoreHistoryStore& store = m_run.GetHistoryStore();
        try
        {
            const CZxVariant name(m_table.GetName(), DT_TEXT);
            const CZxVariant key(m_strKey, DT_TEXT);
            // Searched by pk_date_src, which holds even a long key whole, so no length limit has
            // to be considered here.
            std::unique_ptr<CZxFilterInfo> pFilter = CZxCoreKeyFilter::Build(
                store.GetKind(DBR_DESTINATION), {{u"table_name", &name}, {u"pk_date_src", &key}});
            if (pFilter)
                store.DeleteRecordsFromHistoryTable(DBR_DESTINATION, *pFilter, 0);
        }
        catch (CZxException& e)
        {
            // The error is noted instead of thrown on, so the table copy continues with its next
            // row; CopyTableDataEx turns the note into its result.
            m_run.WriteError(e.GetErrMessage());
            m_bFailed = true;
        }
    }

    bool Failed() const { return m_bFailed; }

private:
    IZxCoreRun& m_run;
    CZxTableInfo& m_table;
    CString m_strKey;
    bool m_bFailed = false;
};
} // namespace

CZxCoreHistorySync::CZxCoreHistorySync(IZxCoreRun& run) : m_run(run), m_store(run.GetHistoryStore())
{
}

CZxCoreHistorySync::~CZxCoreHistorySync() = default;

// Equal times count as later; DualPass relies on this to let the source win a tie.
bool CZxCoreHistorySync::IsLaterOrEqual(const CString& strTime, const CString& strOther)
{
    return TimeKey(strTime) >= TimeKey(strOther);
}

OperationResult CZxCoreHistorySync::CopyHistoryTableData(CZxTableInfo* pTable, int nDeletePhase, int bQuiet)
{
    return Run(pTable, nDeletePhase, bQuiet, false);
}

OperationResult CZxCoreHistorySync::CopyHistoryTableDataDual(CZxTableInfo* pTable, int nDeletePhase, int bQuiet)
{
    return Run(pTable, nDeletePhase, bQuiet, true);
}

// Echo cleaning needs the driver row copier, as only that one accepts an insert observer. With
// another copier, or when overwriting is asked for, a plain copy runs and the trigger rows stay.
// Without any copier nothing is done and the result is success.
OperationResult CZxCoreHistorySync::CopyTableDataEx(CZxTableInfo* pTable, int bOverwriteInSync)
{
    IZxCoreTableCopier* pCopier = m_run.GetRowCopier();
    auto* pRows = dynamic_cast<CZxCoreDriverRowCopy*>(pCopier);
    if (pRows == nullptr || bOverwriteInSync)
        return pCopier != nullptr ? pCopier->CopyTableData(pTable, 0, 0, 0, 0, CString()) : OR_SUCCESS;
    CEchoCleaner cleaner(m_run, *pTable);
    const OperationResult nResult = pRows->CopyTableDataEx(pTable, cleaner);
    // A failed cleanup spoils only a successful copy; a stop or an error from the copy itself is
    // passed on unchanged.
    return cleaner.Failed() && nResult == OR_SUCCESS ? OR_FAILURE : nResult;
}

// Both sides need an open table and a history table, even for a one-way run, because the source
// pass also reads and clears the destination's history.
bool CZxCoreHistorySync::Prepare(CRun& run)
{
    CZxCoreSlotCache& cache = m_run.GetCache();
    if (CZxTableSet* pSet = cache.GetTableSetSrc(&run.table, 0))
        run.pSrcTable = cache.GetTableSrc(&run.table, pSet, 0);
    if (CZxTableSet* pSet = cache.GetTableSetDst(&run.table, 0))
        run.pDstTable = cache.GetTableDst(&run.table, pSet, 0);
    run.nSrcKind = m_run.GetSourceDBType();
    run.nDstKind = m_run.GetDestinationDBType();
    return run.pSrcTable != nullptr && run.pDstTable != nullptr && m_store.GetHistoryTable(DBR_SOURCE) != nullptr &&
           m_store.GetHistoryTable(DBR_DESTINATION) != nullptr;
}

// Errors inside a pass do not end the run: the second pass is skipped only after a stop request or
// an exception. The summary is written in these cases too, but not when Prepare fails.
OperationResult CZxCoreHistorySync::Run(CZxTableInfo* pTable, int nDeletePhase, int bQuiet, bool bDual)
{
    if (pTable == nullptr)
        return OR_FAILURE;
    CRun run(*pTable, nDeletePhase, bQuiet);
    CZxCoreCopyReport& report = m_run.GetReport();
    const CString strHeader = FormatCoreString(CZxCoreMessages::IDS_SYNCHRONIZING_DATA, pTable->GetName()) +
                              (bDual ? u" With bidirectional triggers." : u" With triggers.");
    try
    {
        if (!bQuiet)
        {
            m_run.WriteMessage(strHeader);
            CZxTableInfo* pSrcInfo = m_run.FindTableInfoSrc(pTable);
            CZxDatabaseConnection* pConnection = m_run.GetSourceConnection(0);
            if (pConnection != nullptr)
            {
                CZxTableInfo* pCounted = pSrcInfo != nullptr ? pSrcInfo : pTable;
                run.nTotal = pConnection->GetRecordsCountTable(pCounted, DBR_SOURCE, nullptr);
                // Without a table filter the two counts are the same, which saves a second query.
                run.nFiltered = pTable->GetFilter() == nullptr
                                    ? run.nTotal
                                    : pConnection->GetRecordsCountTable(pCounted, DBR_SOURCE, pTable->GetFilter());
            }
            report.SetProgressOperationRange(0, 100);
            report.SetProgressOperation(0);
        }
        if (!Prepare(run))
        {
            m_run.WriteError(u"The history of table '" + pTable->GetName() +
                             u"' cannot be replayed: a table or history store could not be opened.");
            return OR_FAILURE;
        }
        if (bDual)
        {
            // The source goes first. What it settles is removed from the destination's history, so
            // the second pass sees only what is left.
            if (DualPass(run, DBR_SOURCE) != OR_STOPPED)
                DualPass(run, DBR_DESTINATION);
        }
        else if (OneWaySourcePass(run) != OR_STOPPED)
            OneWayDestinationPass(run);
    }
    catch (CZxException& e)
    {
        m_run.WriteError(e.GetErrMessage());
        // A stop request that was already recorded is kept, so the caller can still tell it from a
        // failure.
        if (run.nResult != OR_STOPPED)
            run.nResult = OR_FAILURE;
    }
    report.SetProgressOperation(100);
    WriteSummary(run, bDual);
    return run.nResult;
}

// Calls fn with the row, its zero-based number and the total, until fn returns false. fn may
// delete the current row. Writes made by fn can fire triggers that add history while the walk is
// running; the count taken at the start keeps such rows from prolonging it, so 5 counted rows give
// at most 5 calls.
void CZxCoreHistorySync::Walk(CRun& run, DBRoles nSide, CZxFilterInfo& filter,
                              const std::function<bool(CZxRecordset&, long, long)>& fn)
{
    CZxTable* pHistory = m_store.GetHistoryTable(nSide);
    std::unique_ptr<CZxRecordset> pRows(
        g_ClassFactory.CreateRecordset(pHistory, run.KindOn(nSide), &filter, 0, 0, 0, CString()));
    if (!pRows)
        return;
    const long nCount = pRows->GetRecordCount();
    long nRow = 0;
    // Page after page, never more rows than were counted.
    while (nRow < nCount)
    {
        pRows->GetNextRecordset(pHistory, &filter, 0);
        if (pRows->GetEOF())
            return;
        for (; !pRows->GetEOF() && nRow < nCount; pRows->MoveNext())
        {
            if (!fn(*pRows, nRow++, nCount))
                return;
        }
    }
}

// A null filter object gives 0 only when no recordset can be made; otherwise the count is read
// after the first page has been fetched.
long CZxCoreHistorySync::CountRows(CRun& run, DBRoles nSide, CZxFilterInfo* pFilter)
{
    CZxTable& table = run.TableOn(nSide);
    std::unique_ptr<CZxRecordset> pRows(
        g_ClassFactory.CreateRecordset(&table, run.KindOn(nSide), pFilter, 0, 0, 0, CString()));
    if (!pRows)
        return 0;
    pRows->GetNextRecordset(&table, pFilter, 0);
    return pRows->GetRecordCount();
}

// Compares the count by key with the count by key and table filter. A row that exists but is
// filtered out gives 1 against 0 and fails. A row that does not exist gives 0 against 0 and
// passes, so the caller has to handle absence itself.
bool CZxCoreHistorySync::PassesTableFilter(CRun& run, DBRoles nSide, CZxFilterInfo& keyFilter)
{
    std::unique_ptr<CZxFilterInfo> pWith = run.keys.WithTableFilter(keyFilter, run.KindOn(nSide), nSide);
    if (!pWith)
        return true;
    return CountRows(run, nSide, &keyFilter) == CountRows(run, nSide, pWith.get());
}

// Whether the row exists on the receiving side decides between insert and update, not the recorded
// state: a change recorded as an insert becomes an update if the row is already there.
CZxCoreHistorySync::Action CZxCoreHistorySync::ActionFor(int nState, bool bExists)
{
    if (nState == STATE_DELETED)
        return ACTION_DELETE;
    return bExists ? ACTION_UPDATE : ACTION_INSERT;
}

// Deletes need both the table's setting and a nonzero delete phase. The passes leave the history
// row of a refused action in place, so a later call with the delete phase on can still carry it
// out.
bool CZxCoreHistorySync::IsAllowed(const CRun& run, Action nAction, int nDeletePhase) const
{
    switch (nAction)
    {
    case ACTION_INSERT: return run.table.GetSyncInsert() != 0;
    case ACTION_UPDATE: return run.table.GetSyncUpdate() != 0;
    case ACTION_DELETE: return nDeletePhase != 0 && run.table.GetSyncDrop() != 0;
    }
    return false;
}

long CZxCoreHistorySync::DeleteHistory(DBRoles nSide, CZxFilterInfo* pFilter)
{
    return pFilter != nullptr ? m_store.DeleteRecordsFromHistoryTable(nSide, *pFilter, 0) : 0;
}

// Prints the raw columns, as the keys could not be parsed. The callers leave the row in the store
// and go on with the next one.
void CZxCoreHistorySync::ReportBadRow(CRun& /*run*/, DBRoles nSide, CZxRecordset& row)
{
    CString strText = nSide == DBR_SOURCE ? u"Bad history record in source: " : u"Bad history record in destination: ";
    strText += u"[" + Field(row, u"timemark") + u"]";
    for (const char16_t* pszColumn : {u"table_name", u"pk_date_src", u"pk_date_dest", u"record_state"})
        strText += u", [" + Field(row, pszColumn) + u"]";
    m_run.WriteError(strText);
}

// Writes one row to side nTo. The filters are named by side and not by direction, so srcFilter
// always selects in the source, whichever way the row travels. Any result but OR_SUCCESS tells the
// caller to keep the history.
OperationResult CZxCoreHistorySync::ExecuteAction(CRun& run, DBRoles nTo, Action nAction, CZxFilterInfo& srcFilter,
                                                  CZxFilterInfo& dstFilter)
{
    const DBRoles nFrom = Other(nTo);
    CZxFilterInfo& fromFilter = nFrom == DBR_SOURCE ? srcFilter : dstFilter;
    CZxFilterInfo& toFilter = nTo == DBR_SOURCE ? srcFilter : dstFilter;
    CZxTable& fromTable = run.TableOn(nFrom);
    CZxTable& toTable = run.TableOn(nTo);
    // The map is built from source to destination; mirroring swaps the direction so that the same
    // row writer serves both.
    CZxCoreColumnMap map(run.table, *run.pSrcTable, *run.pDstTable);
    if (nTo == DBR_SOURCE)
        map = map.Mirrored();
    std::unique_ptr<CZxRecordset> pFrom(
        g_ClassFactory.CreateRecordset(&fromTable, run.KindOn(nFrom), &fromFilter, 0, 0, 0, CString()));
    std::unique_ptr<CZxRecordset> pTo(
        g_ClassFactory.CreateRecordset(&toTable, run.KindOn(nTo), &toFilter, 0, 0, 0, CString()));
    if (!pFrom || !pTo)
        return OR_FAILURE;
    pFrom->GetNextRecordset(&fromTable, &fromFilter, 0);
    // A delete needs no row on the sending side, but an insert or update has nothing to copy
    // without one. This happens, for example, when the row was removed after the change was
    // recorded.
    if (nAction != ACTION_DELETE && (pFrom->GetRecordCount() == 0 || pFrom->GetEOF()))
    {
        m_run.WriteError(u"A change of table '" + run.table.GetName() + u"' is not applied: its row is no longer in the " +
                         (nFrom == DBR_SOURCE ? u"source." : u"destination."));
        return OR_FINISHED_WITH_ERRORS;
    }
    pTo->GetNextRecordset(&toTable, &toFilter, 0);
    if (nTo == DBR_DESTINATION)
        pTo->SetPageOffset(1);
    // Read before the write begins, so the error message can still name the key after an
    // exception.
    const CString strKey = map.DescribeKey([&](int nPos) { return pFrom->GetFieldValue(nPos); }, false);
    try
    {
        switch (nAction)
        {
        case ACTION_INSERT:
            CZxCoreRowWriter::InsertRow(*pFrom, *pTo, map);
            // The counters go up after the write, so a row that throws is not counted. The
            // run-wide totals know the destination alone, while the per-side counters here feed
            // the summary of a dual run.
            ++run.nInserted[nTo];
            if (nTo == DBR_DESTINATION)
                m_run.AddCountInsertedDst(1);
            break;
        case ACTION_UPDATE:
            pTo->MoveFirst();
            CZxCoreRowWriter::UpdateRow(*pFrom, *pTo, map);
            ++run.nUpdated[nTo];
            if (nTo == DBR_DESTINATION)
                m_run.AddCountUpdatedDst(1);
            break;
        case ACTION_DELETE:
            // A row that is already gone counts as deleted: success lets the caller clear its
            // history, but the delete counter stays as it is.
            if (pTo->GetRecordCount() < 1)
                return OR_SUCCESS;
            pTo->MoveFirst();
            pTo->DeleteRecord();
            if (nTo == DBR_DESTINATION)
                m_run.AddCountDeletedDst(1);
            break;
        }
    }
    catch (CZxException& e)
    {
        CString strText = e.GetErrMessage();
        if (!strKey.IsEmpty())
            strText.AppendFormat(u" | Source key field with an error - %s", strKey);
        m_run.WriteError(strText);
        return OR_FAILURE;
    }
    return OR_SUCCESS;
}

namespace
{
// Each pass covers half of the bar, starting at nBase. The first of 4 rows gives 12 and the last
// 50; with base 50 the same rows give 62 and 100.
void Progress(CZxCoreCopyReport& report, int& nLast, int nBase, long nRow, long nCount)
{
    const int nPercent = nBase + (nCount > 0 ? static_cast<int>((nRow + 1) * 50LL / nCount) : 0);
    if (nPercent > nLast)
    {
        nLast = nPercent;
        report.SetProgressOperation(nPercent);
    }
}
} // namespace

// Brings source changes to the destination. If a key changed from 5 to 7 in the source,
// pk_date_src holds 7 and the key before holds 5: the source row is read under 7, and the
// destination row is found under 5 and updated.
OperationResult CZxCoreHistorySync::OneWaySourcePass(CRun& run)
{
    const CZxVariant name(run.NameOn(DBR_SOURCE), DT_TEXT);
    std::unique_ptr<CZxFilterInfo> pFilter = CZxCoreKeyFilter::Build(run.nSrcKind, {{u"table_name", &name}});
    std::unique_ptr<CZxFilterItemInfo> pNotDeleted(g_ClassFactory.CreateFilterItemInfo(run.nSrcKind));
    if (!pFilter || !pNotDeleted)
        return OR_SUCCESS;
    // Deletions are never replayed one way, so their rows are not even read.
    pNotDeleted->Set(u"record_state", CZxFilterItemInfo::COND_NOT_EQUAL, CZxVariant(STATE_DELETED, DT_NUMBER),
                     CZxFilterItemInfo::JOIN_AND);
    // Ownership of the item passes to the filter's condition list.
    pFilter->GetConditions().AddTail(pNotDeleted.release());
    Walk(run, DBR_SOURCE, *pFilter, [&](CZxRecordset& row, long nRow, long nCount) {
        if (m_run.GetStopRequest())
        {
            run.nResult = OR_STOPPED;
            return false;
        }
        Progress(m_run.GetReport(), run.nLastPercent, 0, nRow, nCount);
        const int nState = StateOf(row);
        const CString strSrcKey = Field(row, u"pk_date_src");
        const CString strDestKey = KeyBefore(row);
        std::unique_ptr<CZxFilterInfo> pSrcFilter =
            run.keys.FilterFromFragment(strSrcKey, run.nSrcKind, DBR_SOURCE, DBR_SOURCE);
        // Looks for a change the destination recorded for the same row. The key is still in source
        // naming here and has to be translated to the destination's.
        std::unique_ptr<CZxFilterInfo> pMatch =
            run.keys.HistoryFilter(run.NameOn(DBR_DESTINATION), strDestKey, run.nDstKind, DBR_DESTINATION, DBR_SOURCE,
                                   u"pk_date_dest", m_store.GetKeyTextLength(DBR_DESTINATION));
        if (!pSrcFilter || !pMatch)
        {
            ReportBadRow(run, DBR_SOURCE, row);
            return true;
        }
        // A row the table's filter leaves out is not this table's business; it stays. A row
        // the source no longer has is left to the write, which reports it.
        if (CountRows(run, DBR_SOURCE, pSrcFilter.get()) != 0 && !PassesTableFilter(run, DBR_SOURCE, *pSrcFilter))
            return true;
        // The destination may know the row under the key of its own history.
        CString strDstKey = strDestKey;
        DBRoles nKeyNaming = DBR_SOURCE;
        // One match is enough, so the callback ends the walk at once. From here on the key text
        // uses destination names, and nKeyNaming has to change with it or the filters below could
        // not read it.
        Walk(run, DBR_DESTINATION, *pMatch, [&](CZxRecordset& match, long, long) {
            strDstKey = Field(match, u"pk_date_src");
            nKeyNaming = DBR_DESTINATION;
            return false;
        });
        std::unique_ptr<CZxFilterInfo> pDstFilter =
            run.keys.FilterFromFragment(strDstKey, run.nDstKind, DBR_DESTINATION, nKeyNaming);
        // Selects what the destination's triggers record when the row is written under strDstKey.
        // Without a match this is the same condition as pMatch; with one, the row stands under
        // another key and both filters are needed.
        std::unique_ptr<CZxFilterInfo> pEcho =
            run.keys.HistoryFilter(run.NameOn(DBR_DESTINATION), strDstKey, run.nDstKind, DBR_DESTINATION, nKeyNaming,
                                   u"pk_date_dest", m_store.GetKeyTextLength(DBR_DESTINATION));
        if (!pDstFilter || !pEcho)
        {
            ReportBadRow(run, DBR_SOURCE, row);
            return true;
        }
        const Action nAction = ActionFor(nState, CountRows(run, DBR_DESTINATION, pDstFilter.get()) > 0);
        if (!IsAllowed(run, nAction, run.nDeletePhase))
            return true;
        // On failure nothing is removed, neither here nor on the destination, so the change is
        // still there for the next run.
        if (ExecuteAction(run, DBR_DESTINATION, nAction, *pSrcFilter, *pDstFilter) != OR_SUCCESS)
        {
            run.nResult = OR_FAILURE;
            return true;
        }
        // Landed: the destination's own rows for the key (and what its triggers wrote just
        // now) are settled, then the row itself is consumed.
        DeleteHistory(DBR_DESTINATION, pMatch.get());
        DeleteHistory(DBR_DESTINATION, pEcho.get());
        row.DeleteRecord();
        return true;
    });
    return run.nResult;
}

// Undoes changes made on the destination alone. These are the history rows that the source pass
// did not settle, and the source's present content replaces them.
OperationResult CZxCoreHistorySync::OneWayDestinationPass(CRun& run)
{
    std::unique_ptr<CZxFilterInfo> pFilter = m_store.TableNameFilter(DBR_DESTINATION, run.NameOn(DBR_DESTINATION));
    if (!pFilter)
        return OR_SUCCESS;
    Walk(run, DBR_DESTINATION, *pFilter, [&](CZxRecordset& row, long nRow, long nCount) {
        if (m_run.GetStopRequest())
        {
            run.nResult = OR_STOPPED;
            return false;
        }
        Progress(m_run.GetReport(), run.nLastPercent, 50, nRow, nCount);
        const int nState = StateOf(row);
        const CString strDestKey = KeyBefore(row);
        std::unique_ptr<CZxFilterInfo> pDstFilter =
            run.keys.FilterFromFragment(Field(row, u"pk_date_src"), run.nDstKind, DBR_DESTINATION, DBR_DESTINATION);
        // The row is looked up in the source under its key before the change, with the names
        // translated from destination to source. A key altered on the destination is thereby set
        // back to the source's value.
        std::unique_ptr<CZxFilterInfo> pSrcFilter =
            run.keys.FilterFromFragment(strDestKey, run.nSrcKind, DBR_SOURCE, DBR_DESTINATION);
        std::unique_ptr<CZxFilterInfo> pOwn =
            run.keys.HistoryFilter(run.NameOn(DBR_DESTINATION), strDestKey, run.nDstKind, DBR_DESTINATION,
                                   DBR_DESTINATION, u"pk_date_dest", m_store.GetKeyTextLength(DBR_DESTINATION));
        if (!pDstFilter || !pSrcFilter || !pOwn)
        {
            ReportBadRow(run, DBR_DESTINATION, row);
            return true;
        }
        if (!PassesTableFilter(run, DBR_DESTINATION, *pDstFilter))
            return true;
        // The source decides: its row is put back, or the row it lacks is to go.
        const bool bSourceHas = CountRows(run, DBR_SOURCE, pSrcFilter.get()) > 0;
        // A row missing in the source is deleted whatever was recorded. Otherwise a recorded
        // delete means the destination lost the row and it is inserted again, and anything else is
        // overwritten by an update.
        const Action nAction = !bSourceHas ? ACTION_DELETE : (nState == STATE_DELETED ? ACTION_INSERT : ACTION_UPDATE);
        if (!IsAllowed(run, nAction, run.nDeletePhase))
            return true;
        if (ExecuteAction(run, DBR_DESTINATION, nAction, *pSrcFilter, *pDstFilter) != OR_SUCCESS)
        {
            run.nResult = OR_FAILURE;
            return true;
        }
        if (!(nState == STATE_INSERTED && nAction == ACTION_DELETE))
            DeleteHistory(DBR_DESTINATION, pOwn.get());
        return true;
    });
    return run.nResult;
}

// Replays one side's history on the other; Run calls it once for each direction. Here recorded
// deletes are replayed too, and the names in the keys follow nFrom or nTo.
OperationResult CZxCoreHistorySync::DualPass(CRun& run, DBRoles nFrom)
{
    const DBRoles nTo = Other(nFrom);
    std::unique_ptr<CZxFilterInfo> pFilter = m_store.TableNameFilter(nFrom, run.NameOn(nFrom));
    if (!pFilter)
        return OR_SUCCESS;
    Walk(run, nFrom, *pFilter, [&](CZxRecordset& row, long nRow, long nCount) {
        if (m_run.GetStopRequest())
        {
            run.nResult = OR_STOPPED;
            return false;
        }
        Progress(m_run.GetReport(), run.nLastPercent, nFrom == DBR_SOURCE ? 0 : 50, nRow, nCount);
        const int nState = StateOf(row);
        const CString strTime = TextOf(row.GetFieldValue(0));
        const CString strOwnKey = Field(row, u"pk_date_src");
        const CString strOtherKey = KeyBefore(row);
        std::unique_ptr<CZxFilterInfo> pFromFilter =
            run.keys.FilterFromFragment(strOwnKey, run.KindOn(nFrom), nFrom, nFrom);
        std::unique_ptr<CZxFilterInfo> pMatch =
            run.keys.HistoryFilter(run.NameOn(nTo), strOtherKey, run.KindOn(nTo), nTo, nFrom, u"pk_date_dest",
                                   m_store.GetKeyTextLength(nTo));
        // After the write the row on the other side carries this side's key, so its triggers
        // record it under pk_date_src. That column holds long keys whole, hence the length limit
        // of 0.
        std::unique_ptr<CZxFilterInfo> pEcho =
            run.keys.HistoryFilter(run.NameOn(nTo), strOwnKey, run.KindOn(nTo), nTo, nFrom, u"pk_date_src", 0);
        if (!pFromFilter || !pMatch || !pEcho)
        {
            ReportBadRow(run, nFrom, row);
            return true;
        }
        // A change of the same row on the other side: the later one wins, and of two equally
        // late ones the source's.
        CString strToKey = strOtherKey;
        DBRoles nKeyNaming = nFrom;
        // Without a recorded change on the other side there is no conflict and the change goes
        // through.
        bool bWins = true;
        Walk(run, nTo, *pMatch, [&](CZxRecordset& match, long, long) {
            const CString strOtherTime = Field(match, u"timemark");
            // With equal times the source direction gives true, and the destination direction
            // gives !true, that is false. Both passes thus agree on one winner, and the same
            // conflict is never applied both ways.
            bWins = nFrom == DBR_SOURCE ? IsLaterOrEqual(strTime, strOtherTime) : !IsLaterOrEqual(strOtherTime, strTime);
            // The other side may have changed the key as well, so the row is addressed by the key
            // it has there now.
            strToKey = Field(match, u"pk_date_src");
            nKeyNaming = nTo;
            return false;
        });
        // The losing row stays in the store; when the winning change is replayed from the other
        // side, its pMatch filter can remove it.
        if (!bWins)
            return true;
        std::unique_ptr<CZxFilterInfo> pToFilter =
            run.keys.FilterFromFragment(strToKey, run.KindOn(nTo), nTo, nKeyNaming);
        if (!pToFilter)
        {
            ReportBadRow(run, nFrom, row);
            return true;
        }
        const Action nAction = ActionFor(nState, CountRows(run, nTo, pToFilter.get()) > 0);
        if (!IsAllowed(run, nAction, run.nDeletePhase))
            return true;
        // ExecuteAction expects the filters by side, so they change places when the destination is
        // the sender.
        CZxFilterInfo& srcFilter = nFrom == DBR_SOURCE ? *pFromFilter : *pToFilter;
        CZxFilterInfo& dstFilter = nFrom == DBR_SOURCE ? *pToFilter : *pFromFilter;
        if (ExecuteAction(run, nTo, nAction, srcFilter, dstFilter) != OR_SUCCESS)
        {
            run.nResult = OR_FAILURE;
            return true;
        }
        // The other side's competing change goes first, then the trace of this write, and the
        // replayed row last. If a deletion throws, the row is therefore still in the store and
        // will be replayed again.
        DeleteHistory(nTo, pMatch.get());
        DeleteHistory(nTo, pEcho.get());
        row.DeleteRecord();
        return true;
    });
    return run.nResult;
}

void CZxCoreHistorySync::WriteSummary(CRun& run, bool bDual)
{
    // Whole seconds, with the rest cut off: 59.9 seconds give 59.
    const long long nSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - run.start).count();
    const CString strTimes = run.bQuiet ? CZxCoreCopyReport::FormatTableElapsed(nSeconds)
                                        : CZxCoreRowCopy::FormatSourceSummary(nSeconds, run.nTotal, run.nFiltered);
    m_run.WriteMessage(strTimes);
    CString strCounts;
    // A dual run shows both sides, as in " Inserted: source(2) destination(5).", while a one-way
    // run writes only to the destination and shows that count alone.
    const auto line = [&](const char16_t* pszName, const long* pCounts) {
        if (bDual)
            strCounts.AppendFormat(u" %s: source(%d) destination(%d).", pszName, static_cast<int>(pCounts[DBR_SOURCE]),
                                   static_cast<int>(pCounts[DBR_DESTINATION]));
        else
            strCounts.AppendFormat(u" %s: %d.", pszName, static_cast<int>(pCounts[DBR_DESTINATION]));
    };
    // Kinds of change that are switched off for the table are left out of the line instead of
    // being shown as 0.
    if (run.table.GetSyncInsert())
        line(u"Inserted", run.nInserted);
    if (run.table.GetSyncUpdate())
        line(u"Updated", run.nUpdated);
    m_run.WriteMessage(strCounts);
}
