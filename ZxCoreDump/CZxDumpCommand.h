#pragma once
#include "backend/CZxCommand.h"

class CZxDumpDatabaseConnection;
class CZxDumpDialect;
class CZxDumpRecordsetQuery;

// Writes single statements into a script. Without a connection every statement throws code 1.
class CZxDumpCommand : public CZxCommand
{
public:
    explicit CZxDumpCommand(const CZxDumpDialect& dialect);
    CZxDumpCommand(const CZxDumpCommand&) = delete;
    CZxDumpCommand& operator=(const CZxDumpCommand&) = delete;
    ~CZxDumpCommand() override;

    // The connection stays its owner's.
    void Create(CZxDumpDatabaseConnection* pConnection);
    // Writes the statement; always 0.
    unsigned long ExecuteSQL(const CString& strSQL) override;
    // Writes the statement through the query (CZxDumpRecordsetQuery::Create), which then reads
    // as an empty result.
    void ExecuteSQL(const CString& strSQL, CZxDumpRecordsetQuery* pQuery, int nReserved);
    CZxDatabaseConnection* GetDatabaseConnection() override;

private:
    CZxDumpDatabaseConnection& RequireConnection() const;

    const CZxDumpDialect& m_rDialect;
    CZxDumpDatabaseConnection* m_pConnection = nullptr;
};
