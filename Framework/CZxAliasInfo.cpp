/*
 * Builds and clones alias columns, setting m_bAlias on new ones; since == yields true for any
 * argument, != built on it yields false.
 */
#include "CZxAliasInfo.h"

CZxAliasInfo::CZxAliasInfo()
{
    m_bAlias = 1;
}

CZxAliasInfo::CZxAliasInfo(const CZxAliasInfo& other) = default;

CZxAliasInfo::~CZxAliasInfo() = default;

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
