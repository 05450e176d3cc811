/*
 * Writes one view into a script from a private copy of its model. SetDBConnection has to supply a
 * script connection before Write, which first sends its warnings and then the CREATE VIEW
 * statement. Both work through the one dialect the object was built with.
 */
#include "CZxDumpQuery.h"

#include "CZxDumpDatabaseConnection.h"
#include "CZxDumpDialect.h"
#include "CZxDumpMessages.h"
#include "CZxDumpQueryInfo.h"
#include "CZxDumpText.h"

namespace
{
// The GetTopKind value that marks the view's row count as a percentage.
constexpr int TOP_PERCENT = 4;
} // namespace

CZxDumpQuery::CZxDumpQuery(const CZxDumpDialect& dialect, const CZxQueryInfo& queryInfo)
    : m_rDialect(dialect),
      m_pQueryInfo(std::make_unique<CZxDumpQueryInfo>(dialect, queryInfo, 0))
{
}

CZxDumpQuery::~CZxDumpQuery() = default;

CZxQueryInfo* CZxDumpQuery::GetQueryInfo()
{
    return m_pQueryInfo.get();
}

void CZxDumpQuery::Write()
{
    if (m_pConnection == nullptr)
        m_rDialect.ThrowError(CZxDumpDialect::CODE_UNSUPPORTED);
    int nTopExpr = 0;
    int nTopCount = 0;
    m_pQueryInfo->GetTop(nTopExpr, nTopCount);
    const bool bPercent = m_pQueryInfo->GetTopKind() == TOP_PERCENT;
    const bool bOrdered = !m_pQueryInfo->GetOrderByList().IsEmpty();
    // A dialect may limit rows at the head of the SELECT or at its end. The warning is due when
    // both texts come back empty, since then nothing in the statement carries the limit.
    if (m_pQueryInfo->HasTop() && m_rDialect.BuildViewTop(true, nTopCount, bPercent, bOrdered).IsEmpty() &&
        m_rDialect.BuildViewLimit(true, nTopCount, bPercent).IsEmpty())
        m_pConnection->Warn(m_rDialect.GetMessages().Format(CZxDumpMessages::IDS_WARN_VIEW_LIMIT,
                                                             CZxDumpText::ForComment(m_pQueryInfo->GetName())));
    if (const CString strWarning = m_rDialect.CheckName(m_pQueryInfo->GetName()); !strWarning.IsEmpty())
        m_pConnection->Warn(strWarning);
    m_pConnection->WriteQuery(m_rDialect.BuildCreateView(m_pConnection->GetSchemaName(), m_pQueryInfo->GetName(),
                                                         m_pQueryInfo->BuildQuerySQL()));
}

void CZxDumpQuery::SetDBConnection(CZxDatabaseConnection* pConnection)
{
    auto* pScript = dynamic_cast<CZxDumpDatabaseConnection*>(pConnection);
    // The dialects are compared by address: a connection with another dialect object is refused
    // even if it is of the same class. Null is accepted and detaches the query. A refused
    // connection leaves the earlier one in place, because the throw comes before the assignment.
    if (pConnection != nullptr && (pScript == nullptr || &pScript->GetDialect() != &m_rDialect))
        m_rDialect.ThrowError(CZxDumpDialect::CODE_WRONG_TYPE);
    m_pConnection = pScript;
}
