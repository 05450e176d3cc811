#include "CZxViewTextJoins.h"

#include <map>
#include <vector>

#include "CZxDatabaseInfo.h"
#include "CZxFieldInfo.h"
#include "CZxQueryInfo.h"
#include "CZxTableInfo.h"
#include "SelectItem.h"
#include "SelectItemField.h"
#include "SelectItemSubQuery.h"

namespace
{
// The model's name of the operator that joins texts, as the reader writes it.
constexpr const char16_t* CONCAT = u"||";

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

    // Whether the reference names a text column of a table in reach.
    bool IsTextColumn(const SelectItemField& ref) const
    {
        if (ref.GetFieldName().IsEmpty() || ref.GetFieldName() == u"*")
            return false;
        const CString& strQualifier = ref.GetMatchName();
        if (!strQualifier.IsEmpty())
        {
            const auto found = m_byName.find(Key(strQualifier));
            if (found != m_byName.end())
                return IsText(found->second, ref);
            return m_pOuter != nullptr && m_pOuter->IsTextColumn(ref);
        }
        for (CZxTableInfo* pTable : m_tables)
        {
            if (pTable->GetFieldInfoBySrcName(ref.GetFieldName()) != nullptr)
                return IsText(pTable, ref);
        }
        return m_pOuter != nullptr && m_pOuter->IsTextColumn(ref);
    }

private:
    static CString Key(CString strName) { return strName.MakeUpper(); }

    static bool IsText(CZxTableInfo* pTable, const SelectItemField& ref)
    {
        const CZxFieldInfo* pField = pTable != nullptr ? pTable->GetFieldInfoBySrcName(ref.GetFieldName()) : nullptr;
        return pField != nullptr && pField->GetDataType() == DT_TEXT;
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

void SettleQuery(CZxQueryInfo& query, const CZxDatabaseInfo& database, const CScope* pOuter);

// Whether the node is a text as far as the scope tells: a string constant, a join of texts,
// a text column, or one of them in parentheses.
bool IsText(const SelectItem& item, const CScope& scope)
{
    if (item.GetKind() == SelectItem::KIND_STRING || IsInfix(item, CONCAT))
        return true;
    if (const auto* pField = dynamic_cast<const SelectItemField*>(&item))
        return scope.IsTextColumn(*pField);
    if (item.GetKind() == SelectItem::KIND_FUNCTION && !item.GetInfix() && item.GetName() == u"(" &&
        item.GetChildren().GetCount() == 1)
        return IsText(*item.GetChildren().GetHead(), scope);
    return false;
}

// Inner terms first, so that in a + b + c the outer + sees the inner one settled.
void SettleItem(SelectItem& item, const CScope& scope, const CZxDatabaseInfo& database)
{
    if (auto* pNested = dynamic_cast<SelectItemSubQuery*>(&item))
    {
        if (pNested->GetQueryInfo() != nullptr)
            SettleQuery(*pNested->GetQueryInfo(), database, &scope);
    }
    for (SelectItem* pChild : item.GetChildren())
    {
        if (pChild != nullptr)
            SettleItem(*pChild, scope, database);
    }
    if (IsInfix(item, u"+") && item.GetChildren().GetCount() == 2 &&
        (IsText(*item.GetChildren().GetHead(), scope) || IsText(*item.GetChildren().GetTail(), scope)))
        item.SetName(CONCAT);
}

void SettleQuery(CZxQueryInfo& query, const CZxDatabaseInfo& database, const CScope* pOuter)
{
    const CScope scope(query, database, pOuter);
    for (CList<SelectItem*>* pList : {&query.GetSelectList(), &query.GetFromList(), &query.GetGroupByList(),
                                      &query.GetOrderByList(), &query.GetOtherItems()})
    {
        for (SelectItem* pItem : *pList)
        {
            if (pItem != nullptr)
                SettleItem(*pItem, scope, database);
        }
    }
    if (query.GetWhere() != nullptr)
        SettleItem(*query.GetWhere(), scope, database);
}
} // namespace

void CZxViewTextJoins::Settle(CZxQueryInfo& view, const CZxDatabaseInfo& database)
{
    SettleQuery(view, database, nullptr);
}
