/*
 * Checks that alias objects compare equal whatever their alias text, and that a clone carries its
 * own copy of the expression.
 */
#include <gtest/gtest.h>

#include <memory>

#include "query/CZxAliasInfo.h"
#include "query/SelectItem.h"

TEST(CZxAliasInfoTest, IsAnAliasThatNeedsNoCheck)
{
    CZxAliasInfo alias;
    CZxAliasInfo other;
    other.SetAlias(u"different");
    EXPECT_EQ(alias.IsAlias(), 1);
    EXPECT_TRUE(alias == other);
    EXPECT_FALSE(alias != other);
    EXPECT_EQ(alias.GetCorrectAll(1), ZX_CORRECT);
    EXPECT_EQ(alias.GetExpression(), nullptr);
}

TEST(CZxAliasInfoTest, CopyClonesTheExpressionButNotTheFirstText)
{
    CZxAliasInfo alias;
    alias.SetText(u"first");
    alias.SetAlias(u"Total");
    alias.SetExpressionText(u"a + b");
    // SetExpression takes this object over, so the test never deletes it, and the pointer must not
    // be used once another expression has been set.
    auto* pExpression = new SelectItem();
    pExpression->SetText(u"a + b");
    alias.SetExpression(pExpression);

    std::unique_ptr<CZxObjectInfo> pClone(alias.Clone(0));
    auto* pCopy = dynamic_cast<CZxAliasInfo*>(pClone.get());
    ASSERT_NE(pCopy, nullptr);
    // The text "first" does not reach the clone, while the alias, the expression text and the ID
    // do.
    EXPECT_TRUE(pCopy->GetText().IsEmpty());
    EXPECT_EQ(pCopy->GetAlias().ToUtf8(), "Total");
    EXPECT_EQ(pCopy->GetExpressionText().ToUtf8(), "a + b");
    EXPECT_EQ(pCopy->GetID(), alias.GetID());
    EXPECT_EQ(pCopy->IsAlias(), 1);
    ASSERT_NE(pCopy->GetExpression(), nullptr);
    EXPECT_NE(pCopy->GetExpression(), pExpression);
    EXPECT_EQ(pCopy->GetExpression()->GetText().ToUtf8(), "a + b");

    alias.SetExpression(nullptr); // deletes the original; the copy's own stays
    EXPECT_EQ(pCopy->GetExpression()->Build().ToUtf8(), "a + b");
}
