#pragma once
#include "CZxCommand.h"

class CZxDumpDatabaseConnection;

// Writes single statements into a script.
class CZxDumpCommand : public CZxCommand
{
public:
    CZxDumpCommand();
    ~CZxDumpCommand() override;

    // The connection stays its owner's.
    void Create(CZxDumpDatabaseConnection* pConnection);
    // Writes the statement; always 0.
    unsigned long ExecuteSQL(const CString& strSQL) override;
    CZxDatabaseConnection* GetDatabaseConnection() override;

private:
    CZxDumpDatabaseConnection* m_pConnection = nullptr;
};
