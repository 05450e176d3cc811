#pragma once
#include "CString.h"
#include "backend/CZxFunction.h"
#include "backend/CZxQuery.h"

class CFakeConnection;
class CFakeServer;

// The fake kind's view writer: records the view's name in the database and the trace.
class CFakeQuery : public CZxQuery
{
public:
    explicit CFakeQuery(CZxQueryInfo& queryInfo) : m_queryInfo(queryInfo) {}

    CZxQueryInfo* GetQueryInfo() override { return &m_queryInfo; }
    void Write() override;
    void SetDBConnection(CZxDatabaseConnection* pConnection) override;

private:
    CZxQueryInfo& m_queryInfo;
    CFakeConnection* m_pConnection = nullptr;
};

// The fake kind's function writer: records the function's text in the database and the trace.
class CFakeFunction : public CZxFunction
{
public:
    void Write() override;
    void SetDBConnection(CZxDatabaseConnection* pConnection) override;

private:
    CFakeConnection* m_pConnection = nullptr;
};
