/*
 * Checks how select-list nodes turn themselves into SQL text and how they copy themselves. The
 * helpers build small node trees from literal texts and read child lists back as strings, so that
 * a test can compare whole lists at once. Rendering tests run tables of inputs and expected texts
 * through Build or BuildFunction. Cloning tests alter the source node after copying it and then
 * look at the copy, which shows whether the two still share anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "query/CZxQueryInfo.h"
#include "query/SelectItem.h"
#include "query/SelectItemField.h"
#include "query/SelectItemSubQuery.h"
#include "query/SelectItemUnion.h"

namespace
{
// The node comes back as a raw pointer, so the caller must give it an owner at once: a unique_ptr,
// or a parent node through AddChild.
SelectItem* Literal(const char16_t* pszText)
{
    auto* pItem = new SelectItem();
    pItem->SetText(pszText);
    return pItem;
}

// A node named pszName holding literal children; a null text leaves a null entry in the list.
std::unique_ptr<SelectItem> Node(const char16_t* pszName, int bInfix, const std::vector<const char16_t*>& children)
{
    auto pNode = std::make_unique<SelectItem>();
    pNode->SetKind(SelectItem::KIND_FUNCTION);
    pNode->SetName(pszName);
    pNode->SetInfix(bInfix);
    for (const char16_t* pszText : children)
        pNode->AddChild(pszText != nullptr ? Literal(pszText) : nullptr);
    return pNode;
}

// Lists the texts of the direct children in order. A null entry becomes "<null>", so a comparison
// can reveal it instead of dereferencing it.
std::vector<std::string> ChildTexts(const SelectItem& item)
{
    std::vector<std::string> texts;
    POSITION pos = item.GetChildren().GetHeadPosition();
    while (pos != nullptr)
    {
        // GetNext returns the entry at pos and moves pos on; pos turns null after the last entry,
        // which ends the loop.
        const SelectItem* pChild = item.GetChildren().GetNext(pos);
        texts.push_back(pChild != nullptr ? pChild->GetText().ToUtf8() : "<null>");
    }
    return texts;
}
} // namespace

TEST(SelectItemTest, BuildOfAPlainNodeIsItsText)
{
    std::unique_ptr<SelectItem> pNode(Literal(u"'abc'"));
    // The child is there to prove that a plain node renders its own text and leaves its children
    // out.
    pNode->AddChild(Literal(u"ignored"));
    EXPECT_EQ(pNode->Build().ToUtf8(), "'abc'");
}

TEST(SelectItemTest, BuildFunctionRendersCallsAndInfixOperators)
{
    struct CCase
    {
        const char16_t* pszName;
        int bInfix;
        std::vector<const char16_t*> children;
        const char* pszExpected;
    };
    // In a call, a null child drops out together with its comma, while an empty text keeps its
    // place: a, null, b gives "COALESCE(a,b)", but "" and b give "COALESCE(,b)". An infix node
    // with a single operand writes it once, before the operator, with no trailing space.
    const CCase cases[] = {
        {u"LEFT", 0, {u"name", u"3"}, "LEFT(name,3)"},
        {u"LEFT", 0, {}, "LEFT()"},
        {u"GETDATE", 0, {nullptr}, "GETDATE()"},
        {u"COALESCE", 0, {u"a", nullptr, u"b"}, "COALESCE(a,b)"},
        {u"COALESCE", 0, {u"", u"b"}, "COALESCE(,b)"},
        {u"+", 1, {u"a", u"b"}, "a + b"},
        {u"+", 1, {u"a", u"b", u"c"}, "a + c"}, // only the first and the last operand
        {u"+", 1, {u"a", nullptr}, "a +"},      // what it has, never a crash
        {u"+", 1, {u"a"}, "a +"},
        {u"+", 1, {}, "+"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszExpected);
        EXPECT_EQ(Node(c.pszName, c.bInfix, c.children)->BuildFunction().ToUtf8(), c.pszExpected);
    }
}

TEST(SelectItemTest, FieldBuildQuotesTableAndColumn)
{
    struct CCase
    {
        const char16_t* pszTable;
        const char16_t* pszColumn;
        const char16_t* pszFirstChild; // null: no children
        const char* pszExpected;
    };
    // The first child matters only when the column is empty. Then "*" gives all columns, with the
    // table in front if there is one, and another text such as "x" makes the whole result empty,
    // even with a table set. Without a child the table stands alone. For the doubled bracket, c]
    // becomes c]] and the closing quote follows, giving [c]]].
    const CCase cases[] = {
        {u"t", u"c", nullptr, "[t].[c]"},
        {u"", u"c", nullptr, "[c]"},
        {u"t", u"", nullptr, "[t]"},
        {u"t", u"", u"*", "[t].*"},
        {u"t", u"", u"x", ""},
        {u"", u"", u"*", "*"},
        {u"", u"", u"x", ""},
        {u"", u"", nullptr, ""},
        {u"t", u"c", u"*", "[t].[c]"},
        // A closing bracket inside a name is doubled, so it cannot end the name early.
        {u"a]b", u"c]", nullptr, "[a]]b].[c]]]"},
        {u"x]", u"", u"*", "[x]]].*"},
    };
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.pszExpected);
        SelectItemField field;
        field.SetQuoteOpen(u"[");
        field.SetQuoteClose(u"]");
        field.SetTable(c.pszTable);
        field.SetColumn(c.pszColumn);
        if (c.pszFirstChild != nullptr)
            field.AddChild(Literal(c.pszFirstChild));
        EXPECT_EQ(field.Build().ToUtf8(), c.pszExpected);
    }
}

TEST(SelectItemTest, CloneIsDeepAndSkipsNullChildren)
{
    std::unique_ptr<SelectItem> pNode = Node(u"CONCAT", 0, {u"a", nullptr, u"b"});
    pNode->SetFlag(1);
    pNode->SetValue(7);
    pNode->SetText(u"text");
    pNode->SetQuoteOpen(u"\"");
    pNode->SetQuoteClose(u"\"");
    pNode->SetExtra(9);
    // A second level is needed to tell a deep copy from one that copies only the direct children.
    pNode->GetChildren().GetHead()->AddChild(Literal(u"grandchild"));

    std::unique_ptr<SelectItem> pClone(pNode->Clone());
    // The source changes after the cloning and before the checks. Were the children shared, the
    // copy would show "changed" and have no grandchild.
    pNode->GetChildren().GetHead()->SetText(u"changed");
    pNode->GetChildren().GetHead()->RemoveChildren();

    EXPECT_EQ(ChildTexts(*pClone), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ChildTexts(*pClone->GetChildren().GetHead()), std::vector<std::string>{"grandchild"});
    EXPECT_EQ(pClone->GetName().ToUtf8(), "CONCAT");
    EXPECT_EQ(pClone->GetText().ToUtf8(), "text");
    EXPECT_EQ(pClone->GetKind(), SelectItem::KIND_FUNCTION);
    EXPECT_EQ(pClone->GetFlag(), 1);
    EXPECT_EQ(pClone->GetValue(), 7);
    EXPECT_EQ(pClone->GetExtra(), 9);
    EXPECT_EQ(pClone->GetQuoteOpen().ToUtf8(), "\"");
    EXPECT_EQ(pClone->BuildFunction().ToUtf8(), "CONCAT(a,b)");
}

TEST(SelectItemTest, FieldCloneKeepsItsTextsAndOnlyTheSecondSortOfKind)
{
    struct CCase
    {
        int nKind;
        int nExpectedKind;
    };
    // Of these kinds only 10 survives as something other than 5: 1 and 0 both come back as 5.
    const CCase cases[] = {{5, 5}, {10, 10}, {1, 5}, {0, 5}};
    for (const CCase& c : cases)
    {
        SCOPED_TRACE(c.nKind);
        SelectItemField field;
        field.SetKind(c.nKind);
        field.SetMatchName(u"o");
        field.SetFieldName(u"Total");
        field.SetTable(u"Orders");
        field.SetColumn(u"total");
        field.SetText5(u"5");
        field.SetText6(u"6");
        field.SetText7(u"7");
        field.SetText8(u"dbo");
        std::unique_ptr<SelectItem> pClone(field.Clone());
        // Clone returns the base type, so the cast also proves that the copy is still a field. The
        // assertion after it ends the test before a null pointer could be used.
        auto* pCopy = dynamic_cast<SelectItemField*>(pClone.get());
        ASSERT_NE(pCopy, nullptr);
        EXPECT_EQ(pCopy->GetKind(), c.nExpectedKind);
        // The eight texts all differ, so a member copied into the wrong place shows up as well as
        // a lost one.
        const std::vector<std::string> texts = {
            pCopy->GetMatchName().ToUtf8(), pCopy->GetFieldName().ToUtf8(), pCopy->GetTable().ToUtf8(),
            pCopy->GetColumn().ToUtf8(),    pCopy->GetText5().ToUtf8(),     pCopy->GetText6().ToUtf8(),
            pCopy->GetText7().ToUtf8(),     pCopy->GetText8().ToUtf8()};
        EXPECT_EQ(texts, (std::vector<std::string>{"o", "Total", "Orders", "total", "5", "6", "7", "dbo"}));
    }
}

TEST(SelectItemTest, NestedQueryNodesOwnAndCloneTheirQuery)
{
    std::vector<std::unique_ptr<SelectItemSubQuery>> nodes;
    nodes.push_back(std::make_unique<SelectItemSubQuery>(new CZxQueryInfo()));
    nodes.push_back(std::make_unique<SelectItemUnion>(new CZxQueryInfo()));
    // Runs parallel to nodes, so both must keep the same order.
    const int expectedKinds[] = {SelectItem::KIND_SUBQUERY, SelectItem::KIND_UNION};
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        SCOPED_TRACE(i);
        SelectItemSubQuery& node = *nodes[i];
        node.GetQueryInfo()->SetName(u"Inner");
        std::unique_ptr<SelectItem> pClone(node.Clone());
        auto* pCopy = dynamic_cast<SelectItemSubQuery*>(pClone.get());
        ASSERT_NE(pCopy, nullptr);
        // The cast above would also accept a union node, since that type derives from the subquery
        // node. Comparing the dynamic types catches a union that was cloned as a plain subquery.
        EXPECT_EQ(typeid(*pCopy), typeid(node));
        EXPECT_EQ(pCopy->GetKind(), expectedKinds[i]);
        ASSERT_NE(pCopy->GetQueryInfo(), nullptr);
        // The copy must hold a different query object that carries the same name and ID.
        EXPECT_NE(pCopy->GetQueryInfo(), node.GetQueryInfo());
        EXPECT_EQ(pCopy->GetQueryInfo()->GetName().ToUtf8(), "Inner");
        EXPECT_EQ(pCopy->GetQueryInfo()->GetID(), node.GetQueryInfo()->GetID());
        node.SetQueryInfo(nullptr); // deletes the held query; the copy keeps its own
        EXPECT_EQ(pCopy->GetQueryInfo()->GetName().ToUtf8(), "Inner");
        // The node holds no query by now; cloning it must still work and yield a node whose query
        // is null too.
        std::unique_ptr<SelectItem> pEmptyClone(node.Clone());
        EXPECT_EQ(static_cast<SelectItemSubQuery*>(pEmptyClone.get())->GetQueryInfo(), nullptr);
    }
}
