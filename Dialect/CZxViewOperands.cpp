#include "CZxViewOperands.h"

#include <map>
#include <vector>

#include "CZxDatabaseInfo.h"
#include "CZxFieldInfo.h"
#include "query/CZxQueryInfo.h"
#include "CZxTableInfo.h"
#include "CZxViewMoment.h"
#include "CZxViewTranslation.h"
#include "CZxViewSyntax.h"
#include "query/SelectItem.h"
#include "query/SelectItemField.h"
#include "query/SelectItemSubQuery.h"

namespace
{
// The model's name of the operator that joins texts, as the reader writes it.
constexpr const char16_t* JOIN_OF_TEXTS = u"||";
// Wide enough for any number either product keeps, sign and point included.
constexpr const char16_t* NUMBER_TEXT = u"VARCHAR(40)";

bool IsInfix(const SelectItem& item, const char16_t* pszName)
{
    return item.GetKind() == SelectItem::KIND_FUNCTION && item.GetInfix() && item.GetName() == pszName;
}

// The tables one query reads, by the names its column references qualify them with.
class CScope
{
public:
    CScope(const CZxQueryInfo& query, const CZxDatabaseInfo& database, const CScope* pOuter)
        : m_rDatabase(database), m_pOuter(pOuter)
    {
        for (const SelectItem* pItem : query.GetFromList())
        {
            if (pItem != nullptr)
                AddSources(*pItem);
        }
    }

    // The kind of value of the column the reference names in a table in reach; 0 when unknown.
    int ColumnKind(const SelectItemField& ref) const
    {
        const CZxFieldInfo* pField = Column(ref);
        return pField != nullptr ? pField->GetDataType() : 0;
    }

    // The column the reference names in a table in reach; null when unknown.
    const CZxFieldInfo* Column(const SelectItemField& ref) const
    {
        if (ref.GetFieldName().IsEmpty() || ref.GetFieldName() == u"*")
            return nullptr;
        const CString& strQualifier = ref.GetMatchName();
        if (!strQualifier.IsEmpty())
        {
            const auto found = m_byName.find(Key(strQualifier));
            if (found != m_byName.end())
                return found->second != nullptr ? found->second->GetFieldInfoBySrcName(ref.GetFieldName()) : nullptr;
            return m_pOuter != nullptr ? m_pOuter->Column(ref) : nullptr;
        }
        for (CZxTableInfo* pTable : m_tables)
        {
            if (const CZxFieldInfo* pField = pTable->GetFieldInfoBySrcName(ref.GetFieldName()))
                return pField;
        }
        return m_pOuter != nullptr ? m_pOuter->Column(ref) : nullptr;
    }

private:
    static CString Key(CString strName) { return strName.MakeUpper(); }

    // A FROM entry: a table, a table under an alias, or joins and parentheses around them. A
    // view or derived table is entered as unknown, so its name hides no table.
    void AddSources(const SelectItem& item)
    {
        const auto* pField = dynamic_cast<const SelectItemField*>(&item);
        if (pField != nullptr && pField->GetFieldName().IsEmpty() && !pField->GetMatchName().IsEmpty())
        {
            Enter(pField->GetMatchName(), pField->GetMatchName());
            return;
        }
        if (IsInfix(item, u"as") && item.GetChildren().GetCount() == 2)
        {
            const auto* pNamed = dynamic_cast<const SelectItemField*>(item.GetChildren().GetHead());
            const CString strTable = pNamed != nullptr && pNamed->GetFieldName().IsEmpty() ? pNamed->GetMatchName() : CString();
            Enter(item.GetChildren().GetTail()->GetText(), strTable);
            return;
        }
        if (dynamic_cast<const SelectItemSubQuery*>(&item) != nullptr)
            return;
        for (const SelectItem* pChild : item.GetChildren())
        {
            if (pChild != nullptr)
                AddSources(*pChild);
        }
    }

    void Enter(const CString& strName, const CString& strTable)
    {
        CZxTableInfo* pTable = strTable.IsEmpty() ? nullptr : m_rDatabase.FindTableBySrcName(strTable);
        m_byName[Key(strName)] = pTable;
        if (pTable != nullptr)
            m_tables.push_back(pTable);
    }

    const CZxDatabaseInfo& m_rDatabase;
    const CScope* m_pOuter;
    std::map<CString, CZxTableInfo*> m_byName;
    std::vector<CZxTableInfo*> m_tables;
};

// What one view is settled with.
struct CSettling
{
    const CZxDatabaseInfo& database;
    bool bPlusConcatenates;
    int nOrigin;
};

void SettleQuery(CZxQueryInfo& query, const CSettling& settling, const CScope* pOuter);

// The kind of value of a column reference, 0 for any other node or a column not known.
int ColumnKind(const SelectItem& item, const CScope& scope)
{
    const auto* pField = dynamic_cast<const SelectItemField*>(&item);
    return pField != nullptr ? scope.ColumnKind(*pField) : 0;
}

// Whether the node is a text as far as the scope tells: a string constant, a join of texts,
// a text column, or one of them in parentheses.
bool IsText(const SelectItem& item, const CScope& scope)
{
    if (item.GetKind() == SelectItem::KIND_STRING || IsInfix(item, JOIN_OF_TEXTS) || ColumnKind(item, scope) == DT_TEXT)
        return true;
    if (item.GetKind() == SelectItem::KIND_FUNCTION && !item.GetInfix() && item.GetName() == u"(" &&
        item.GetChildren().GetCount() == 1)
        return IsText(*item.GetChildren().GetHead(), scope);
    return false;
}

// CAST(item AS VARCHAR(40)), taking the item.
SelectItem* CastToText(SelectItem* pItem)
{
    const auto raw = [](const char16_t* pszText) {
        auto* pRaw = new SelectItem();
        pRaw->SetKind(SelectItem::KIND_RAW);
        pRaw->SetText(pszText);
        return pRaw;
    };
    auto* pGroup = new SelectItem();
    pGroup->SetKind(SelectItem::KIND_GROUP);
    pGroup->AddChild(pItem);
    pGroup->AddChild(raw(u"AS"));
    // The model's own type, which both products write as it stands.
    SelectItem* pType = raw(NUMBER_TEXT);
    pType->SetKind(SelectItem::KIND_TYPE);
    pGroup->AddChild(pType);
    auto* pCast = new SelectItem();
    pCast->SetKind(SelectItem::KIND_FUNCTION);
    pCast->SetName(u"CAST");
    pCast->AddChild(pGroup);
    return pCast;
}

// The string made the model's date constant when the source reads it as a moment of that shape.
void SettleMoment(SelectItem& item, CZxViewMoment::Shape nShape, const CSettling& settling)
{
    if (item.GetKind() != SelectItem::KIND_STRING)
        return;
    const CString strIso = CZxViewMoment::ToIso(settling.nOrigin, item.GetText(), nShape);
    if (strIso.IsEmpty())
        return;
    item.SetKind(SelectItem::KIND_DATETIME);
    item.SetText(u"#" + strIso + u"#");
}

// The shape of a date or time column the node names, if it names one.
bool MomentColumn(const SelectItem& item, const CScope& scope, CZxViewMoment::Shape& nShape)
{
    const auto* pField = dynamic_cast<const SelectItemField*>(&item);
    const CZxFieldInfo* pColumn = pField != nullptr ? scope.Column(*pField) : nullptr;
    if (pColumn == nullptr || pColumn->GetDataType() != DT_DATETIME)
        return false;
    nShape = CZxViewMoment::ShapeOfType(pColumn->GetSQLType());
    return true;
}

bool IsComparison(const SelectItem& item)
{
    for (const char16_t* pszName : {u"=", u"<>", u"<", u">", u"<=", u">=", u"BETWEEN", u"IN"})
    {
        if (IsInfix(item, pszName))
            return true;
    }
    return false;
}

// Strings compared with a date or time column, or cast to a date or time type.
void SettleMoments(SelectItem& item, const CScope& scope, const CSettling& settling)
{
    std::vector<SelectItem*> children(item.GetChildren().begin(), item.GetChildren().end());
    CZxViewMoment::Shape nShape = CZxViewMoment::Shape::Timestamp;
    if (IsComparison(item) && children.size() >= 2)
    {
        if (MomentColumn(*children[0], scope, nShape))
        {
            for (std::size_t nChild = 1; nChild < children.size(); ++nChild)
                SettleMoment(*children[nChild], nShape, settling);
        }
        else if (children.size() == 2 && MomentColumn(*children[1], scope, nShape))
            SettleMoment(*children[0], nShape, settling);
        return;
    }
    // CAST(value AS type): a group of the value, AS and the type.
    if (item.GetKind() == SelectItem::KIND_FUNCTION && item.GetName() == u"CAST" && children.size() == 1)
    {
        std::vector<SelectItem*> cast(children[0]->GetChildren().begin(), children[0]->GetChildren().end());
        if (cast.size() == 3 && cast[2]->GetKind() == SelectItem::KIND_TYPE &&
            CZxViewTranslation::IsMomentType(cast[2]->GetOrigin(), cast[2]->GetText()))
            SettleMoment(*cast[0], CZxViewMoment::ShapeOfType(cast[2]->GetText()), settling);
    }
}

void SettleOperator(SelectItem& item, const CScope& scope, const CSettling& settling)
{
    SettleMoments(item, scope, settling);
    if (item.GetChildren().GetCount() != 2)
        return;
    if (settling.bPlusConcatenates)
    {
        if (IsInfix(item, u"+") &&
            (IsText(*item.GetChildren().GetHead(), scope) || IsText(*item.GetChildren().GetTail(), scope)))
            item.SetName(JOIN_OF_TEXTS);
        return;
    }
    if (!IsInfix(item, JOIN_OF_TEXTS))
        return;
    CList<SelectItem*>& children = item.GetChildren();
    for (POSITION pos = children.GetHeadPosition(); pos != nullptr; children.GetNext(pos))
    {
        if (ColumnKind(*children.GetAt(pos), scope) == DT_NUMBER)
            children.SetAt(pos, CastToText(children.GetAt(pos)));
    }
}

// Inner terms first, so that in a + b + c the outer + sees the inner one settled.
void SettleItem(SelectItem& item, const CScope& scope, const CSettling& settling)
{
    if (auto* pNested = dynamic_cast<SelectItemSubQuery*>(&item))
    {
        if (pNested->GetQueryInfo() != nullptr)
            SettleQuery(*pNested->GetQueryInfo(), settling, &scope);
    }
    for (SelectItem* pChild : item.GetChildren())
    {
        if (pChild != nullptr)
            SettleItem(*pChild, scope, settling);
    }
    SettleOperator(item, scope, settling);
}

void SettleQuery(CZxQueryInfo& query, const CSettling& settling, const CScope* pOuter)
{
    const CScope scope(query, settling.database, pOuter);
    for (CList<SelectItem*>* pList : {&query.GetSelectList(), &query.GetFromList(), &query.GetGroupByList(),
                                      &query.GetOrderByList(), &query.GetOtherItems()})
    {
        for (SelectItem* pItem : *pList)
        {
            if (pItem != nullptr)
                SettleItem(*pItem, scope, settling);
        }
    }
    if (query.GetWhere() != nullptr)
        SettleItem(*query.GetWhere(), scope, settling);
}
} // namespace

void CZxViewOperands::Settle(CZxQueryInfo& view, const CZxDatabaseInfo& database, const CZxViewSyntax& syntax)
{
    SettleQuery(view, CSettling{database, syntax.bPlusConcatenates, syntax.nOrigin}, nullptr);
}
