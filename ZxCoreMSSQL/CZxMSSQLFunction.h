#pragma once
#include "CString.h"
#include "backend/CZxFunction.h"

class CZxMSSQLDatabaseConnection;

// Writes one helper function that converted views call into a live SQL Server database. The one
// helper there is: CCUR, the conversion to currency of the databases views come from, made as a
// scalar function of the connection's schema that converts to money (four decimal places, as
// that currency type has). The number the engine sets means nothing here. The connection is
// borrowed. The SQL Azure writer is the same.
class CZxMSSQLFunction : public CZxFunction
{
public:
    static constexpr const char16_t* CURRENCY = u"CCUR";

    CZxMSSQLFunction();
    ~CZxMSSQLFunction() override;

    // Drops the function if it exists, then creates it (SQL Server only); throws the family's
    // exception without a connection, for a name that is no helper, or when the server refuses.
    void Write() override;
    // A connection of either SQL Server family; another kind's is refused.
    void SetDBConnection(CZxDatabaseConnection* pConnection) override;

private:
    CZxMSSQLDatabaseConnection* m_pConnection = nullptr;
};
