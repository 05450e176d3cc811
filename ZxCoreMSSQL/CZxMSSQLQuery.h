#pragma once
#include <memory>

#include "CString.h"
#include "backend/CZxQuery.h"

class CZxMSSQLDatabaseConnection;
class CZxMSSQLQueryInfo;

// Writes one view into a live SQL Server database: a copy of the view's model (any kind's),
// rendered as SQL Server's SELECT by the view rules the SQL Server script writer uses too
// (CZxViewRenderer, CZxMSSQLViewDialect), created by one CREATE VIEW in the connection's
// schema. The connection is borrowed. The SQL Azure writer derives from it.
class CZxMSSQLQuery : public CZxQuery
{
public:
    explicit CZxMSSQLQuery(const CZxQueryInfo& queryInfo);
    CZxMSSQLQuery(const CZxMSSQLQuery&) = delete;
    CZxMSSQLQuery& operator=(const CZxMSSQLQuery&) = delete;
    ~CZxMSSQLQuery() override;

    CZxQueryInfo* GetQueryInfo() override;
    // Runs BuildCreateView; throws the family's exception without a connection or when the
    // server refuses the view.
    void Write() override;
    // A connection of either SQL Server family; another kind's is refused.
    void SetDBConnection(CZxDatabaseConnection* pConnection) override;
    // CREATE VIEW [schema].[name] AS SELECT ..., the names of the view's copy resolved first.
    CString BuildCreateView();

protected:
    // Takes the family's copy of the view.
    explicit CZxMSSQLQuery(std::unique_ptr<CZxMSSQLQueryInfo> pQueryInfo);

private:
    CZxMSSQLDatabaseConnection& RequireConnection() const;

    std::unique_ptr<CZxMSSQLQueryInfo> m_pQueryInfo;
    CZxMSSQLDatabaseConnection* m_pConnection = nullptr;
};
