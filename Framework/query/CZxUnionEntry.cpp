/*
 * Ties one UNION part to the view it owns. Copying clones that view, so two entries never delete
 * the same one.
 */
#include "CZxUnionEntry.h"

#include "CZxQueryInfo.h"

CZxUnionEntry::CZxUnionEntry(CZxQueryInfo* pQueryInfo, int nKind)
    : m_pQueryInfo(pQueryInfo), m_nKind(nKind)
{
}

CZxUnionEntry::CZxUnionEntry(const CZxUnionEntry& other)
    : m_pQueryInfo(other.m_pQueryInfo != nullptr ? static_cast<CZxQueryInfo*>(other.m_pQueryInfo->Clone(0)) : nullptr),
      m_nKind(other.m_nKind)
{
}

CZxUnionEntry::~CZxUnionEntry()
{
    delete m_pQueryInfo;
}

CZxUnionEntry* CZxUnionEntry::Copy() const
{
    return new CZxUnionEntry(*this);
}
