/*
 * Turns a private copy of a view's model into a CREATE VIEW statement and runs it on a borrowed
 * connection. SetDBConnection must come before BuildCreateView as well as Write, since the schema
 * in the view's name is taken from the connection.
 */
#include "CZxMSSQLQuery.h"

#include "CZxMSSQLDatabaseConnection.h"
#include "CZxMSSQLException.h"
#include "CZxMSSQLQueryInfo.h"
#include "CZxMSSQLStatements.h"
#include "CZxMSSQLViewDialect.h"
#include "CZxViewRenderer.h"

CZxMSSQLQuery::CZxMSSQLQuery(const CZxQueryInfo& queryInfo)
    : CZxMSSQLQuery(std::make_unique<CZxMSSQLQueryInfo>(queryInfo, 0))
{
}

CZxMSSQLQuery::CZxMSSQLQuery(std::unique_ptr<CZxMSSQLQueryInfo> pQueryInfo) : m_pQueryInfo(std::move(pQueryInfo))
{
}

CZxMSSQLQuery::~CZxMSSQLQuery() = default;

CZxQueryInfo* CZxMSSQLQuery::GetQueryInfo()
{
    return m_pQueryInfo.get();
}

void CZxMSSQLQuery::SetDBConnection(CZxDatabaseConnection* pConnection)
{
    // Null is accepted and detaches the query. A connection of another kind throws before the
    // member is assigned, so the earlier connection stays in place.
    auto* pFamily = dynamic_cast<CZxMSSQLDatabaseConnection*>(pConnection);
    if (pConnection != nullptr && pFamily == nullptr)
        throw CZxMSSQLException(u"Invalid argument.");
    m_pConnection = pFamily;
}

// The single place that turns a missing connection into an exception.
CZxMSSQLDatabaseConnection& CZxMSSQLQuery::RequireConnection() const
{
    if (m_pConnection == nullptr)
        throw CZxMSSQLException(u"Connection is not established.");
    return *m_pConnection;
}

CString CZxMSSQLQuery::BuildCreateView()
{
    const CString strSelect = CZxViewRenderer(CZxMSSQLViewDialect::Get()).RenderQuery(*m_pQueryInfo);
    return u"CREATE VIEW " + CZxMSSQLStatements::QualifiedName(RequireConnection().GetSchema(), m_pQueryInfo->GetName()) +
           u" AS " + strSelect;
}

void CZxMSSQLQuery::Write()
{
    RequireConnection().ExecuteSQL(BuildCreateView());
}
