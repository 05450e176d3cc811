#pragma once
#include <initializer_list>
#include <memory>

#include "CString.h"
#include "query/CZxQueryInfo.h"
#include "query/SelectItem.h"
#include "query/SelectItemField.h"
#include "query/SelectItemSubQuery.h"

// Builders of view models made of the framework's own node classes, as the structure readers
// make them. Each returns a new node owned by the caller (or by the node it is added to).
namespace ViewModel
{
inline SelectItem* Node(int nKind, const CString& strText, const CString& strName = CString(),
                        std::initializer_list<SelectItem*> children = {}, int bInfix = 0, BYTE bFlag = 0)
{
    auto* pItem = new SelectItem();
    pItem->SetKind(nKind);
    pItem->SetText(strText);
    pItem->SetName(strName);
    pItem->SetInfix(bInfix);
    pItem->SetFlag(bFlag);
    for (SelectItem* pChild : children)
        pItem->AddChild(pChild);
    return pItem;
}
inline SelectItem* Raw(const CString& strText)
{
    return Node(SelectItem::KIND_RAW, strText);
}
inline SelectItem* Constant(const CString& strText)
{
    return Node(SelectItem::KIND_STRING, strText);
}
inline SelectItem* Date(const CString& strText)
{
    return Node(SelectItem::KIND_DATETIME, strText);
}
inline SelectItem* Call(const CString& strName, std::initializer_list<SelectItem*> children)
{
    return Node(SelectItem::KIND_FUNCTION, CString(), strName, children);
}
inline SelectItem* Operator(const CString& strName, std::initializer_list<SelectItem*> children, BYTE bParenthesized = 0)
{
    return Node(SelectItem::KIND_FUNCTION, CString(), strName, children, 1, bParenthesized);
}
// A resolved column reference: source and column as the destination names them.
inline SelectItemField* Field(const CString& strTable, const CString& strColumn)
{
    auto* pField = new SelectItemField();
    pField->SetTable(strTable);
    pField->SetColumn(strColumn);
    pField->SetFieldName(strColumn);
    return pField;
}
// A column reference as a reader that keeps the query's aliases fills it: the alias of its source
// and the alias name of the column beside the resolved names.
inline SelectItemField* AliasedField(const CString& strTable, const CString& strColumn, const CString& strSourceAlias,
                                     const CString& strAliasColumn)
{
    SelectItemField* pField = Field(strTable, strColumn);
    pField->SetText5(strSourceAlias);
    pField->SetText6(strAliasColumn);
    return pField;
}
inline SelectItem* SubQuery(CZxQueryInfo* pQuery)
{
    auto* pItem = new SelectItemSubQuery(pQuery);
    pItem->SetKind(SelectItem::KIND_SUBQUERY);
    return pItem;
}
} // namespace ViewModel
