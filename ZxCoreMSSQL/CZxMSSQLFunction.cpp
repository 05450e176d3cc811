/*
 * Replaces the CCUR helper in the connection's schema by dropping any existing one and then
 * creating it. SetDBConnection and the function's name have to be set before Write, which makes
 * all its checks before it sends the first statement.
 */
#include "CZxMSSQLFunction.h"

#include "CZxMSSQLDatabaseConnection.h"
#include "CZxMSSQLException.h"
#include "CZxMSSQLStatements.h"

CZxMSSQLFunction::CZxMSSQLFunction() = default;

CZxMSSQLFunction::~CZxMSSQLFunction() = default;

// Null is accepted and detaches the writer. A refused connection throws before the assignment, so
// the previous one stays.
void CZxMSSQLFunction::SetDBConnection(CZxDatabaseConnection* pConnection)
{
    auto* pFamily = dynamic_cast<CZxMSSQLDatabaseConnection*>(pConnection);
    if (pConnection != nullptr && pFamily == nullptr)
        throw CZxMSSQLException(u"Invalid argument.");
    m_pConnection = pFamily;
}

void CZxMSSQLFunction::Write()
{
    if (m_pConnection == nullptr)
        throw CZxMSSQLException(u"Connection is not established.");
    CZxMSSQLDatabaseConnection& connection = *m_pConnection;
    // The name may differ in case, but the function is created with the spelling of CURRENCY.
    if (m_strName.CompareNoCase(CURRENCY) != 0)
        connection.ThrowError(u"Unknown function '" + m_strName + u"'.");
    if (!connection.IsSqlServer())
        connection.ThrowError(u"Functions are created only on SQL Server.");
    const CString strFunction = CZxMSSQLStatements::QualifiedName(connection.GetSchema(), CURRENCY);
    // The type N'FN' limits the drop to a scalar function; an object of another kind with this
    // name is left alone.
    connection.ExecuteSQL(u"IF OBJECT_ID(" + connection.ObjectLiteral(CURRENCY) + u", N'FN') IS NOT NULL DROP FUNCTION " +
                          strFunction);
    // CREATE FUNCTION must open its own batch.
    connection.ExecuteSQL(u"CREATE FUNCTION " + strFunction +
                          u" (@number float) RETURNS money AS BEGIN RETURN CONVERT(money, @number) END");
}
