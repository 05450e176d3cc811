#pragma once
#include <memory>

#include "backend/CZxQuery.h"

class CZxDumpDatabaseConnection;
class CZxDumpDialect;
class CZxDumpQueryInfo;

// Writes one view into a script: a copy of the view's model rendered in the script's dialect
// and one CREATE VIEW statement. The connection is borrowed and never deleted here.
class CZxDumpQuery : public CZxQuery
{
public:
    // Takes a copy of the view (any kind's model).
    CZxDumpQuery(const CZxDumpDialect& dialect, const CZxQueryInfo& queryInfo);
    CZxDumpQuery(const CZxDumpQuery&) = delete;
    CZxDumpQuery& operator=(const CZxDumpQuery&) = delete;
    ~CZxDumpQuery() override;

    CZxQueryInfo* GetQueryInfo() override;
    // Throws code 1 without a script connection; warns when the dialect cannot limit the rows
    // as the view asks (a percentage in DB2).
    void Write() override;
    // Another kind's connection is refused with code 2.
    void SetDBConnection(CZxDatabaseConnection* pConnection) override;

private:
    const CZxDumpDialect& m_rDialect;
    std::unique_ptr<CZxDumpQueryInfo> m_pQueryInfo;
    CZxDumpDatabaseConnection* m_pConnection = nullptr;
};
