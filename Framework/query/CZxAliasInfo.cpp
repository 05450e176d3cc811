/*
 * Manages the lifetime of an alias column's expression tree: a copy clones it, and replacing or
 * destroying it deletes it, so a column and its copy never share one.
 */
#include "CZxAliasInfo.h"

#include "SelectItem.h"

CZxAliasInfo::CZxAliasInfo()
{
    m_bAlias = 1;
}

CZxAliasInfo::CZxAliasInfo(const CZxAliasInfo& other)
    : CZxSourceFildInfo(other),
      m_strAlias(other.m_strAlias),
      m_strExpressionText(other.m_strExpressionText),
      m_pExpression(other.m_pExpression != nullptr ? other.m_pExpression->Clone() : nullptr)
{
}

CZxAliasInfo::~CZxAliasInfo()
{
    delete m_pExpression;
}

CZxObjectInfo* CZxAliasInfo::Clone(int /*bOnlySelected*/) const
{
    return new CZxAliasInfo(*this);
}

bool CZxAliasInfo::operator==(const CZxObjectInfo& /*other*/) const
{
    return true;
}

bool CZxAliasInfo::operator!=(const CZxObjectInfo& other) const
{
    return !(*this == other);
}

ZxTypeErrors CZxAliasInfo::GetCorrectAll(int /*bCheckSelected*/)
{
    return ZX_CORRECT;
}

void CZxAliasInfo::SetExpression(SelectItem* pExpression)
{
    // Setting the tree already held must not delete it, or the column would keep a dangling
    // pointer.
    if (pExpression == m_pExpression)
        return;
    delete m_pExpression;
    m_pExpression = pExpression;
}
