/*
 * Holds a view's model for a script and renders it as SELECT text through the dialect it is bound
 * to, which must outlive it.
 */
#include "CZxDumpQueryInfo.h"

#include "CZxDumpDialect.h"
#include "CZxViewRenderer.h"

CZxDumpQueryInfo::CZxDumpQueryInfo(const CZxDumpDialect& dialect)
    : m_rDialect(dialect)
{
}

CZxDumpQueryInfo::CZxDumpQueryInfo(const CZxDumpDialect& dialect, const CZxQueryInfo& other, int bOnlySelected)
    : CZxQueryInfo(other, bOnlySelected),
      m_rDialect(dialect)
{
    // Set explicitly after the base copy, so the new model carries the definition text.
    SetQueryText(other.GetQueryText());
}

CZxDumpQueryInfo::~CZxDumpQueryInfo() = default;

DBTypes CZxDumpQueryInfo::GetDBType() const
{
    return m_rDialect.GetDBType();
}

CZxObjectInfo* CZxDumpQueryInfo::Clone(int bOnlySelected) const
{
    // The caller owns the new object, which shares this one's dialect.
    return new CZxDumpQueryInfo(m_rDialect, *this, bOnlySelected);
}

CString CZxDumpQueryInfo::BuildQuerySQL()
{
    return CZxViewRenderer(m_rDialect).RenderQuery(*this);
}
