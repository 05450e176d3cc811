/*
 * Models a view: resolves the names in its clauses to destination names and judges whether the
 * view can be created. Sources are kept as names and IDs and looked up in the database description
 * at each use, so SetDatabaseInfo has to come before ResolveNames or GetCorrect. A reference is
 * answered by a table's column or by a source view's own columns and select list, which can lead
 * on to further views. The visiting flag stops such walks from running in circles. Clause items,
 * columns, references, nested queries and unions belong to the view and go in DeleteAll.
 */
#include "CZxQueryInfo.h"

#include <memory>

#include "CFieldObject.h"
#include "CZxDatabaseInfo.h"
#include "CZxTableInfo.h"
#include "CZxUnionEntry.h"
#include "CollectionTools.h"
#include "SelectItemField.h"
#include "SelectItemSubQuery.h"

namespace
{
// Marks a view as being walked for the life of one walk.
class CVisit
{
public:
    // The destructor clears the flag on each way out, exceptions included. It sets 0 rather than
    // the earlier value, so callers must test the flag before making a CVisit.
    explicit CVisit(int& rbFlag) : m_rbFlag(rbFlag) { m_rbFlag = 1; }
    CVisit(const CVisit&) = delete;
    CVisit& operator=(const CVisit&) = delete;
    ~CVisit() { m_rbFlag = 0; }

private:
    int& m_rbFlag;
};

bool SameNoCase(const CString& str1, const CString& str2)
{
    return str1.CompareNoCase(str2) == 0;
}

// Codes outside this range, other than ZX_CORRECT, are warnings: they are reported but do not stop
// the checks.
bool IsError(ZxTypeErrors nCode)
{
    return nCode >= 1 && nCode <= ZX_LAST_ERROR_CODE;
}

// Appends an owned object, deleting it when the list cannot take it.
template <class T>
void AppendOwned(CList<T*>& list, std::unique_ptr<T> pItem)
{
    list.AddTail(pItem.get());
    pItem.release();
}

template <class T>
void SetOwned(CInsertionOrderedMap<T*>& map, const CString& strKey, std::unique_ptr<T> pValue)
{
    // A value already under the key is not deleted here; a caller that may replace one has to do
    // that, as AddColumn does.
    map.SetAt(strKey, pValue.get());
    pValue.release();
}

} // namespace

CZxQueryInfo::CZxQueryInfo() = default;

// The copy shares the database description by pointer but gets its own clone of the model. The
// selection argument is ignored, so unselected parts are copied too.
CZxQueryInfo::CZxQueryInfo(const CZxQueryInfo& other, int /*bOnlySelected*/)
    : CZxSourceInfo(other),
      m_pDatabaseInfo(other.m_pDatabaseInfo),
      m_strQueryText(other.m_strQueryText),
      m_bTop(other.m_bTop),
      m_nQueryOption(other.m_nQueryOption),
      m_nTopExpr(other.m_nTopExpr),
      m_nTopValue(other.m_nTopValue),
      m_nQuantifier(other.m_nQuantifier),
      m_nTopKind(other.m_nTopKind)
{
    try
    {
        CopyModelFrom(other);
    }
    catch (...)
    {
        DeleteAll(); // the destructor does not run for a half-built view
        throw;
    }
}

CZxQueryInfo::~CZxQueryInfo()
{
    DeleteAll();
}

// Checks the view's own references, then its sources, then its nested queries, skipping the later
// steps once there is an error. The view flag is set only when the final code is ZX_CORRECT, so a
// warning does not set it.
ZxTypeErrors CZxQueryInfo::GetCorrect()
{
    if (m_bVisiting)
        return 1; // a view that reaches itself through its sources can never be created
    const CVisit visit(m_bVisiting);
    if (!GetSelected())
        SetViewFlag(0);
    ZxTypeErrors nCode = CheckFieldRefs() ? ZX_CORRECT : 1;
    if (!IsError(nCode))
        nCode = CheckSources();
    if (!IsError(nCode))
    {
        // A source warning survives correct nested queries, but a code from a nested query
        // replaces it.
        const ZxTypeErrors nNested = CheckSubQueries();
        if (nNested != ZX_CORRECT)
            nCode = nNested;
    }
    if (nCode == ZX_CORRECT)
        SetViewFlag(1);
    return nCode;
}

CZxObjectInfo* CZxQueryInfo::Clone(int /*bOnlySelected*/) const
{
    return new CZxQueryInfo(*this, 0);
}

bool CZxQueryInfo::operator==(const CZxObjectInfo& /*other*/) const
{
    return true;
}

bool CZxQueryInfo::operator!=(const CZxObjectInfo& other) const
{
    return !(*this == other);
}

// Counts only qualified references. FindSourceByName tries tables first, so a qualifier that names
// both a table and a view does not count as a view.
int CZxQueryInfo::UsesQuerySource()
{
    int bUses = 0;
    for (const auto& [strKey, pRef] : m_FieldRefs)
    {
        if (pRef != nullptr && !pRef->GetTable().IsEmpty() && dynamic_cast<CZxQueryInfo*>(FindSourceByName(pRef->GetTable())) != nullptr)
            bUses = 1;
    }
    return bUses;
}

// A view answers field lookups by source name only; by ID or by name it finds nothing.
CZxSourceFildInfo* CZxQueryInfo::GetFieldInfoByID(const CString& /*strID*/)
{
    return nullptr;
}

CZxSourceFildInfo* CZxQueryInfo::GetFieldInfoByName(const CString& /*strName*/)
{
    return nullptr;
}

// With a "*" reference the column comes from the first source that has it, possibly through
// further views; otherwise only the view's own columns are searched. A view reached again during
// its own walk answers null. The result stays owned by the table or view that holds it.
CZxSourceFildInfo* CZxQueryInfo::GetFieldInfoBySrcName(const CString& strSrcName)
{
    if (m_bVisiting)
        return nullptr;
    const CVisit visit(m_bVisiting);
    if (HasStarRef())
    {
        for (CZxSourceInfo* pSource : ExistingSources())
        {
            if (CZxSourceFildInfo* pField = pSource->GetFieldInfoBySrcName(strSrcName))
                return pField;
        }
        return nullptr;
    }
    CZxSourceFildInfo* pColumn = FindColumnBySrcName(strSrcName);
    // Only a hit among the view's own columns sets the view flag; one found through "*" leaves it
    // alone.
    if (pColumn != nullptr)
        SetViewFlag(1);
    return pColumn;
}

// CheckSources calls this on source views, so a check runs down the chain of views. The argument
// has no effect here.
ZxTypeErrors CZxQueryInfo::GetCorrectAll(int /*bCheckSelected*/)
{
    return GetCorrect();
}

CString CZxQueryInfo::BuildQuerySQL()
{
    return CString();
}

CString CZxQueryInfo::BuildQueryExtra()
{
    return CString();
}

void CZxQueryInfo::SerializeBase(CZxSerializer* pSerializer)
{
    // The qualified call bypasses virtual dispatch, so the base's version runs even where a
    // derived class overrides it.
    CZxObjectInfo::Serialize(pSerializer);
}

void CZxQueryInfo::CopyBaseFrom(CZxObjectInfo& other)
{
    CopyFrom(other);
}

void CZxQueryInfo::SetDatabaseInfo(CZxDatabaseInfo* pDatabaseInfo)
{
    m_pDatabaseInfo = pDatabaseInfo;
}

void CZxQueryInfo::SetQueryText(const CString& strText)
{
    m_strQueryText = strText;
    // Each CR LF pair becomes one blank, while a lone CR or LF stays. Trimming comes last so that
    // a final line break, by then a blank, goes too.
    m_strQueryText.Replace(u"\r\n", u" ");
    m_strQueryText.TrimRight();
}

void CZxQueryInfo::SetTop(int nExpr, int nValue)
{
    m_bTop = 1;
    m_nTopExpr = nExpr;
    m_nTopValue = nValue;
}

// Gives the stored numbers whether or not SetTop was called; m_bTop tells the two apart.
void CZxQueryInfo::GetTop(int& nExpr, int& nValue) const
{
    nExpr = m_nTopExpr;
    nValue = m_nTopValue;
}

// Hands this view's database description to the queries held inside its clause items, which need
// it to find their own sources.
void CZxQueryInfo::PropagateDatabaseInfo()
{
    for (CList<SelectItem*>* pList : ClauseLists())
        for (SelectItem* pItem : *pList)
            PropagateItem(pItem);
}

// Rewrites the clause items in place, list by list. The view flag is cleared on the way, so a
// later check has to set it again.
void CZxQueryInfo::ResolveNames()
{
    for (CList<SelectItem*>* pList : ClauseLists())
    {
        SetViewFlag(0);
        for (SelectItem* pItem : *pList)
            ResolveItem(pItem);
    }
}

// Tables take precedence over views of the same source name. Without a database description no
// source is found.
CZxSourceInfo* CZxQueryInfo::FindSourceByName(const CString& strName) const
{
    if (m_pDatabaseInfo == nullptr)
        return nullptr;
    if (CZxTableInfo* pTable = m_pDatabaseInfo->FindTableBySrcName(strName))
        return pTable;
    return m_pDatabaseInfo->FindQueryBySrcName(strName);
}

void CZxQueryInfo::AddColumn(const CString& strName, CZxSourceFildInfo* pColumn)
{
    // Ownership is taken at once, so the column is freed if the map cannot store it.
    std::unique_ptr<CZxSourceFildInfo> pOwned(pColumn);
    CZxSourceFildInfo* pOld = nullptr;
    // The old column must be fetched before SetAt overwrites its entry; adding the same pointer
    // again must not delete it.
    m_Columns.Lookup(strName, pOld);
    SetOwned(m_Columns, strName, std::move(pOwned));
    if (pOld != pColumn)
        delete pOld;
}

CFieldObject* CZxQueryInfo::AddFieldRef(const CString& strTable, const CString& strColumn)
{
    // A repeated reference returns the object made first. "Orders" and "ID" give the key
    // "Orders.ID"; an unqualified "ID" gives ".ID".
    const CString strKey = strTable + u"." + strColumn;
    CFieldObject* pRef = nullptr;
    if (m_FieldRefs.Lookup(strKey, pRef))
        return pRef;
    auto pNew = std::make_unique<CFieldObject>(strTable, strColumn);
    pRef = pNew.get();
    SetOwned(m_FieldRefs, strKey, std::move(pNew));
    return pRef;
}

// Takes ownership and frees the previous condition; passing the one already held changes nothing.
void CZxQueryInfo::SetWhere(SelectItem* pWhere)
{
    if (pWhere == m_pWhere)
        return;
    delete m_pWhere;
    m_pWhere = pWhere;
}

// Expects a view that holds nothing yet, because m_pWhere and map entries are overwritten without
// being deleted. Null entries in the source are skipped.
void CZxQueryInfo::CopyModelFrom(const CZxQueryInfo& other)
{
    for (const auto& [strName, pColumn] : other.m_Columns)
    {
        // The virtual Clone keeps the column's real type, so an alias column stays one together
        // with its expression.
        if (pColumn != nullptr)
            AddColumn(strName, static_cast<CZxSourceFildInfo*>(pColumn->Clone(0)));
    }
    // Sources are copied as name and ID only, so the copy finds the same tables and views through
    // the shared description.
    for (const auto& [strName, strID] : other.m_Sources)
        m_Sources.SetAt(strName, strID);
    for (const auto& [strKey, pRef] : other.m_FieldRefs)
    {
        if (pRef != nullptr)
            SetOwned(m_FieldRefs, strKey, std::make_unique<CFieldObject>(*pRef));
    }
    SelectItem::CloneList(other.m_SelectList, m_SelectList);
    SelectItem::CloneList(other.m_FromList, m_FromList);
    SelectItem::CloneList(other.m_OrderByList, m_OrderByList);
    SelectItem::CloneList(other.m_GroupByList, m_GroupByList);
    SelectItem::CloneList(other.m_NestedItems, m_NestedItems);
    SelectItem::CloneList(other.m_OtherItems, m_OtherItems);
    if (other.m_pWhere != nullptr)
        m_pWhere = other.m_pWhere->Clone();
    for (const CZxQueryInfo* pQuery : NonNull(other.m_SubQueries))
        AppendOwned(m_SubQueries, std::unique_ptr<CZxQueryInfo>(static_cast<CZxQueryInfo*>(pQuery->Clone(0))));
    for (const CZxUnionEntry* pEntry : NonNull(other.m_Unions))
        AppendOwned(m_Unions, std::unique_ptr<CZxUnionEntry>(pEntry->Copy()));
}

// Gives the order in which clauses are walked. WHERE contributes its children, not its root item.
// The pointers lead into this view, so its condition must not be replaced while they are in use.
std::vector<CList<SelectItem*>*> CZxQueryInfo::ClauseLists()
{
    std::vector<CList<SelectItem*>*> lists = {&m_SelectList, &m_FromList, &m_OrderByList};
    if (m_pWhere != nullptr)
        lists.push_back(&m_pWhere->GetChildren());
    lists.insert(lists.end(), {&m_GroupByList, &m_OtherItems, &m_NestedItems});
    return lists;
}

void CZxQueryInfo::PropagateItem(SelectItem* pItem)
{
    if (pItem == nullptr)
        return;
    const int nKind = pItem->GetKind();
    if (nKind == SelectItem::KIND_SUBQUERY || nKind == SelectItem::KIND_UNION)
    {
        auto* pHolder = dynamic_cast<SelectItemSubQuery*>(pItem);
        if (pHolder != nullptr && pHolder->GetQueryInfo() != nullptr)
        {
            // The description must be set before the call below, which passes on whatever the
            // inner query holds. Only a union's query is walked through its own clauses here.
            pHolder->GetQueryInfo()->SetDatabaseInfo(m_pDatabaseInfo);
            if (nKind == SelectItem::KIND_UNION)
                pHolder->GetQueryInfo()->PropagateDatabaseInfo();
        }
    }
    for (SelectItem* pChild : pItem->GetChildren())
        PropagateItem(pChild);
}

void CZxQueryInfo::ResolveItem(SelectItem* pItem)
{
    if (pItem == nullptr)
        return;
    // The class alone does not decide: plain and kept column references are both SelectItemField
    // objects and differ by kind. Children are resolved last, so those removed from a kept
    // reference are not visited.
    auto* pField = dynamic_cast<SelectItemField*>(pItem);
    if (pField != nullptr && pItem->GetKind() == SelectItem::KIND_FIELD)
        ResolveField(*pField);
    // A kept column reference that names a known column needs no sub-expression.
    if (pField != nullptr && pItem->GetKind() == SelectItem::KIND_FIELD_KEPT && pField->GetText5().IsEmpty() &&
        FindInSources(ExistingSources(), pField->GetText6()) != FIELD_MISSING)
        pItem->RemoveChildren();
    SetViewFlag(0);
    for (SelectItem* pChild : pItem->GetChildren())
        ResolveItem(pChild);
}

// Handles four forms: a bare table name, "*", a column whose qualifier names a source, and a
// column with no qualifier or an alias. Whatever finds no source is left as written.
void CZxQueryInfo::ResolveField(SelectItemField& ref)
{
    const CString& strQualifier = ref.GetMatchName();
    if (ref.GetFieldName().IsEmpty())
    {
        // A table or view of the FROM list as read: written under its destination name, like
        // the references it qualifies.
        if (CZxSourceInfo* pSource = strQualifier.IsEmpty() ? nullptr : FindSourceByName(strQualifier))
            ref.SetTable(pSource->GetName());
        return;
    }
    CZxSourceInfo* pNamed = strQualifier.IsEmpty() ? nullptr : FindSourceByName(strQualifier);
    if (ref.GetFieldName() == u"*")
    {
        if (pNamed != nullptr)
        {
            ref.SetTable(pNamed->GetName());
            ref.SetText(u"*");
        }
        return;
    }
    if (pNamed != nullptr)
    {
        // Returning even after a miss keeps the search below from taking a column of the same name
        // from another source.
        ResolveThroughSource(ref, pNamed, TRUE); // a column it lacks stays as written
        return;
    }
    // Unqualified, or qualified by an alias that stays valid: the first source with the column
    // gives its name, the qualifier is kept.
    for (CZxSourceInfo* pSource : ExistingSources())
    {
        if (ResolveThroughSource(ref, pSource, FALSE))
            return;
    }
}

// Changes nothing unless the source has the column, so callers can try one source after another.
// With bQualify FALSE, "o.ID" gets its new column name but keeps the alias "o".
BOOL CZxQueryInfo::ResolveThroughSource(SelectItemField& ref, CZxSourceInfo* pSource, BOOL bQualify)
{
    const CString strColumn = SourceOutputName(pSource, ref, TRUE);
    if (strColumn.IsEmpty())
        return FALSE;
    ref.SetColumn(strColumn);
    if (bQualify)
        ref.SetTable(pSource->GetName());
    if (m_pDatabaseInfo != nullptr)
        ref.SetText8(m_pDatabaseInfo->GetSchemaName());
    return TRUE;
}

// A view is asked for its output name, because its select list may rename the column; a table
// gives the name of its own field. An empty result means that the source offers no such name.
CString CZxQueryInfo::SourceOutputName(CZxSourceInfo* pSource, const SelectItemField& ref, BOOL bResolve)
{
    if (auto* pView = dynamic_cast<CZxQueryInfo*>(pSource))
        return pView->FindOutputName(ref, bResolve);
    const CZxSourceFildInfo* pField = pSource->GetFieldInfoBySrcName(ref.GetFieldName());
    return pField != nullptr ? pField->GetName() : CString();
}

// The view's own columns are tried first, then its select list. A column with no destination name
// is output under its source name.
CString CZxQueryInfo::FindOutputName(const SelectItemField& ref, BOOL bResolve)
{
    if (const CZxSourceFildInfo* pColumn = FindColumnBySrcName(ref.GetFieldName()))
        return pColumn->GetName().IsEmpty() ? pColumn->GetSrcName() : pColumn->GetName();
    const CMatch match = FindInList(m_SelectList, ref, bResolve);
    // With no item found, the answer is already final: it came through "*" from a source, or it is
    // the matched qualifier itself.
    if (match.strAnswer.IsEmpty() || match.pFound == nullptr)
        return match.strAnswer;
    // A resolved column is output under its alias, else under its destination name.
    const SelectItemField& found = *match.pFound;
    if (!found.GetText7().IsEmpty())
        return found.GetText7();
    return found.GetColumn().IsEmpty() ? found.GetFieldName() : found.GetColumn();
}

CZxQueryInfo::CMatch CZxQueryInfo::FindInList(const CList<SelectItem*>& list, const SelectItemField& ref, BOOL bResolve)
{
    // Two views that select "*" from each other would otherwise recurse without end; the second
    // entry finds nothing. The same flag is set during GetCorrect, which also closes this view's
    // select list to searches.
    if (m_bVisiting)
        return CMatch();
    const CVisit visit(m_bVisiting);
    POSITION pos = list.GetHeadPosition();
    while (pos != nullptr)
    {
        CMatch match = MatchItem(list.GetNext(pos), ref, bResolve);
        if (!match.strAnswer.IsEmpty())
            return match;
    }
    return CMatch();
}

CZxQueryInfo::CMatch CZxQueryInfo::MatchItem(SelectItem* pItem, const SelectItemField& ref, BOOL bResolve)
{
    if (pItem == nullptr)
        return CMatch();
    const int nKind = pItem->GetKind();
    auto* pField = dynamic_cast<SelectItemField*>(pItem);
    if (pField != nullptr && nKind == SelectItem::KIND_FIELD)
    {
        CMatch match = MatchField(*pField, ref, bResolve);
        // The item must be resolved before FindOutputName reads its column, or the name would
        // still be the one from the source database.
        if (match.pFound == pField && bResolve)
            ResolveItem(pField);
        if (!match.strAnswer.IsEmpty())
            return match;
    }
    // Functions and nested queries hide their columns; an alias item shows what it names.
    if ((nKind == SelectItem::KIND_FUNCTION || nKind == SelectItem::KIND_SUBQUERY) && !pItem->IsAliasItem())
        return CMatch();
    POSITION pos = pItem->GetChildren().GetHeadPosition();
    while (pos != nullptr)
    {
        CMatch match = MatchItem(pItem->GetChildren().GetNext(pos), ref, bResolve);
        if (!match.strAnswer.IsEmpty())
            return match;
    }
    return CMatch();
}

// A reference without a field name matches on the qualifier alone. Two empty qualifiers compare
// equal but give an empty answer, which callers treat as no match.
CZxQueryInfo::CMatch CZxQueryInfo::MatchField(SelectItemField& item, const SelectItemField& ref, BOOL bResolve)
{
    if (ref.GetFieldName().IsEmpty())
        return SameNoCase(item.GetMatchName(), ref.GetMatchName()) ? CMatch{ref.GetMatchName(), nullptr} : CMatch();
    if (item.GetFieldName() == u"*")
    {
        // "*" outputs every column of this view's sources.
        for (CZxSourceInfo* pSource : ExistingSources())
        {
            const CString strName = SourceOutputName(pSource, ref, bResolve);
            if (!strName.IsEmpty())
                return CMatch{strName, nullptr};
        }
        return CMatch();
    }
    if (!SameNoCase(item.GetFieldName(), ref.GetFieldName()))
        return CMatch();
    // The qualifier does not decide the match, only the answer's text. That text just has to be
    // non-empty, since FindOutputName takes the name from the item itself.
    const BOOL bSameQualifier = !ref.GetMatchName().IsEmpty() && SameNoCase(item.GetMatchName(), ref.GetMatchName());
    return CMatch{bSameQualifier ? ref.GetMatchName() : ref.GetFieldName(), &item};
}

// Asks with an unqualified probe. Passing FALSE keeps a mere check from rewriting the select items
// it looks through.
BOOL CZxQueryInfo::OutputsColumn(const CString& strColumn)
{
    SelectItemField probe;
    probe.SetFieldName(strColumn);
    return !FindOutputName(probe, FALSE).IsEmpty();
}

// The map is keyed by another name, so this scans it, ignoring case; the first column with that
// source name wins.
CZxSourceFildInfo* CZxQueryInfo::FindColumnBySrcName(const CString& strSrcName) const
{
    for (const auto& [strName, pColumn] : m_Columns)
    {
        if (pColumn != nullptr && SameNoCase(pColumn->GetSrcName(), strSrcName))
            return pColumn;
    }
    return nullptr;
}

CZxSourceInfo* CZxQueryInfo::FindSourceByID(const CString& strID) const
{
    if (m_pDatabaseInfo == nullptr)
        return nullptr;
    if (CZxTableInfo* pTable = m_pDatabaseInfo->FindTableByID(strID))
        return pTable;
    return m_pDatabaseInfo->FindQueryByID(strID);
}

// Sources whose ID is not found are left out. The order is that of m_Sources, and it decides which
// source answers when several have the column.
std::vector<CZxSourceInfo*> CZxQueryInfo::ExistingSources() const
{
    std::vector<CZxSourceInfo*> sources;
    for (const auto& [strName, strID] : m_Sources)
    {
        if (CZxSourceInfo* pSource = FindSourceByID(strID))
            sources.push_back(pSource);
    }
    return sources;
}

std::vector<CZxQueryInfo*> CZxQueryInfo::SourceViews() const
{
    std::vector<CZxQueryInfo*> views;
    for (CZxSourceInfo* pSource : ExistingSources())
    {
        if (auto* pView = dynamic_cast<CZxQueryInfo*>(pSource))
            views.push_back(pView);
    }
    return views;
}

// A qualified "Orders.*" counts as much as a bare "*".
BOOL CZxQueryInfo::HasStarRef() const
{
    for (const auto& [strKey, pRef] : m_FieldRefs)
    {
        if (pRef != nullptr && pRef->GetColumn() == u"*")
            return TRUE;
    }
    return FALSE;
}

// The first source with the column decides. If the first table has it unselected and a second has
// it selected, the result is still FIELD_UNSELECTED.
CZxQueryInfo::FieldState CZxQueryInfo::FindInSources(const std::vector<CZxSourceInfo*>& sources, const CString& strColumn)
{
    for (CZxSourceInfo* pSource : sources)
    {
        if (auto* pView = dynamic_cast<CZxQueryInfo*>(pSource))
        {
            if (pView->OutputsColumn(strColumn))
                return FIELD_SELECTED;
        }
        else if (const CZxSourceFildInfo* pField = pSource->GetFieldInfoBySrcName(strColumn))
        {
            return pField->GetSelected() ? FIELD_SELECTED : FIELD_UNSELECTED;
        }
    }
    return FIELD_MISSING;
}

// The last resort for a name that was not found: one of this view's own columns, or an output of a
// view among its sources, even when the reference named a different source.
BOOL CZxQueryInfo::FindElsewhere(const CString& strName)
{
    CString strLower = strName;
    strLower.MakeLower();
    if (FindColumnBySrcName(strLower) != nullptr)
        return TRUE;
    for (CZxQueryInfo* pView : SourceViews())
    {
        if (pView->OutputsColumn(strLower))
            return TRUE;
    }
    return FALSE;
}

BOOL CZxQueryInfo::CheckFieldRef(const CFieldObject& ref)
{
    const CString& strColumn = ref.GetColumn();
    if (strColumn == u"*")
        return TRUE;
    // Unqualified Yes and No are boolean constants, not columns.
    if (ref.GetTable().IsEmpty() && (SameNoCase(strColumn, u"Yes") || SameNoCase(strColumn, u"No")))
        return TRUE;
    CZxSourceInfo* pNamed = ref.GetTable().IsEmpty() ? nullptr : FindSourceByName(ref.GetTable());
    // A qualifier that names no source is an alias: any source may hold the column.
    const std::vector<CZxSourceInfo*> sources = pNamed != nullptr ? std::vector<CZxSourceInfo*>{pNamed} : ExistingSources();
    switch (FindInSources(sources, strColumn))
    {
    case FIELD_SELECTED:
        return TRUE;
    // A column that exists but is not selected fails at once; only a missing one gets the wider
    // search below.
    case FIELD_UNSELECTED:
        return FALSE;
    case FIELD_MISSING:
        break;
    }
    return FindElsewhere(strColumn);
}

BOOL CZxQueryInfo::CheckFieldRefs()
{
    for (const auto& [strKey, pRef] : m_FieldRefs)
    {
        if (pRef != nullptr && !CheckFieldRef(*pRef))
            return FALSE;
    }
    return TRUE;
}

// Stops at the first error but carries on past warnings, so a later warning or error replaces an
// earlier warning.
ZxTypeErrors CZxQueryInfo::CheckSources()
{
    ZxTypeErrors nCode = ZX_CORRECT;
    POSITION pos = m_Sources.GetStartPosition();
    while (pos != nullptr && !IsError(nCode))
    {
        CString strName;
        CString strID;
        m_Sources.GetNextAssoc(pos, strName, strID);
        if (strName == u"*")
            break; // a source of every column: nothing further to check
        CZxSourceInfo* pSource = FindSourceByID(strID);
        ZxTypeErrors nSourceCode = ZX_CORRECT;
        // A source that is missing or not selected is excused when its name turns up as a column
        // of this view or of a source view.
        if (pSource == nullptr || !pSource->GetSelected())
            nSourceCode = FindElsewhere(strName) ? ZX_CORRECT : 1;
        else
            nSourceCode = pSource->GetCorrectAll(m_FieldRefs.IsEmpty() ? 0 : 1);
        if (nSourceCode != ZX_CORRECT)
            nCode = nSourceCode; // a warning is kept when a later source is correct
    }
    return nCode;
}

// Returns the first code other than ZX_CORRECT, be it a warning or an error; queries after it are
// not checked. Null entries count as correct.
ZxTypeErrors CZxQueryInfo::CheckSubQueries()
{
    POSITION pos = m_SubQueries.GetHeadPosition();
    while (pos != nullptr)
    {
        CZxQueryInfo* pQuery = m_SubQueries.GetNext(pos);
        const ZxTypeErrors nCode = pQuery != nullptr ? pQuery->GetCorrect() : ZX_CORRECT;
        if (nCode != ZX_CORRECT)
            return nCode;
    }
    return ZX_CORRECT;
}

// Serves both the destructor and the failed copy. The leading "::" is needed because this member's
// name hides the free functions. Sources and the database description are not deleted, as the view
// does not own them.
void CZxQueryInfo::DeleteAll() noexcept
{
    ::DeleteAll(m_SelectList);
    ::DeleteAll(m_FromList);
    delete m_pWhere;
    m_pWhere = nullptr;
    ::DeleteAll(m_SubQueries);
    ::DeleteAll(m_OrderByList);
    ::DeleteAll(m_GroupByList);
    ::DeleteAll(m_FieldRefs);
    ::DeleteAll(m_Columns);
    ::DeleteAll(m_NestedItems);
    ::DeleteAll(m_OtherItems);
    ::DeleteAll(m_Unions);
}
