#include "CZxViewTextJoins.h"

#include <map>
#include <vector>

#include "CZxDatabaseInfo.h"
#include "CZxFieldInfo.h"
#include "CZxQueryInfo.h"
#include "CZxTableInfo.h"
#include "CZxViewSyntax.h"
#include "SelectItem.h"
#include "SelectItemField.h"
#include "SelectItemSubQuery.h"

namespace
{
// The model's name of the operator that joins texts, as the reader writes it.
constexpr const char16_t* CONCAT = u"||";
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
        if (ref.GetFieldName().IsEmpty() || ref.GetFieldName() == u"*")
            return 0;
        const CString& strQualifier = ref.GetMatchName();
        if (!strQualifier.IsEmpty())
        {
            const auto found = m_byName.find(Key(strQualifier));
            if (found != m_byName.end())
                return KindIn(found->second, ref);
            return m_pOuter != nullptr ? m_pOuter->ColumnKind(ref) : 0;
        }
        for (CZxTableInfo* pTable : m_tables)
        {
            if (pTable->GetFieldInfoBySrcName(ref.GetFieldName()) != nullptr)
                return KindIn(pTable, ref);
        }
        return m_pOuter != nullptr ? m_pOuter->ColumnKind(ref) : 0;
    }

private:
    static CString Key(CString strName) { return strName.MakeUpper(); }

    static int KindIn(CZxTableInfo* pTable, const SelectItemField& ref)
    {
        const CZxFieldInfo* pField = pTable != nullptr ? pTable->GetFieldInfoBySrcName(ref.GetFieldName()) : nullptr;
        return pField != nullptr ? pField->GetDataType() : 0;
    }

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
    if (item.GetKind() == SelectItem::KIND_STRING || IsInfix(item, CONCAT) || ColumnKind(item, scope) == DT_TEXT)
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
    pGroup->AddChild(raw(NUMBER_TEXT));
    auto* pCast = new SelectItem();
    pCast->SetKind(SelectItem::KIND_FUNCTION);
    pCast->SetName(u"CAST");
    pCast->AddChild(pGroup);
    return pCast;
}

void SettleOperator(SelectItem& item, const CScope& scope, const CSettling& settling)
{
    if (item.GetChildren().GetCount() != 2)
        return;
    if (settling.bPlusConcatenates)
    {
        if (IsInfix(item, u"+") &&
            (IsText(*item.GetChildren().GetHead(), scope) || IsText(*item.GetChildren().GetTail(), scope)))
            item.SetName(CONCAT);
        return;
    }
    if (!IsInfix(item, CONCAT))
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

void CZxViewTextJoins::Settle(CZxQueryInfo& view, const CZxDatabaseInfo& database, const CZxViewSyntax& syntax)
{
    SettleQuery(view, CSettling{database, syntax.bPlusConcatenates}, nullptr);
}
