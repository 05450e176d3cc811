/*
 * Picks the converter route for a pair of database kinds from a fixed table, and holds the plain
 * helpers that the converter templates call. Dispatch clones an object of equal kinds before it
 * would ask Find, and otherwise uses the route as an index into an array of converters, so the
 * enum's order and the order of those arrays must agree.
 */
#include "CZxCoreConvertRoute.h"

#include "CZxFrameworkException.h"

namespace
{
struct CRouteRow
{
    DBTypes nSource;
    DBTypes nTarget;
    ZxConvertRoute nRoute;
};

// SQL Server through ODBC is a source only, the script kinds are destinations only, and DB2 has
// no direct way to SQL Azure at this level (the database converter goes through SQL Server).
constexpr CRouteRow s_Routes[] = {
    {DB_MSSQL, DB_MSSQL_DUMP, ZXCR_MSSQL_TO_MSSQL_DUMP},
    {DB_MSSQL_AZURE, DB_MSSQL_DUMP, ZXCR_MSSQL_TO_MSSQL_DUMP},
    {DB_MSSQL_ODBC, DB_MSSQL_DUMP, ZXCR_MSSQL_TO_MSSQL_DUMP},
    {DB_MSSQL_AZURE, DB_MSSQL, ZXCR_MSSQL_AZURE_TO_MSSQL},
    {DB_MSSQL, DB_MSSQL_AZURE, ZXCR_MSSQL_TO_MSSQL_AZURE},
    {DB_MSSQL_ODBC, DB_MSSQL_AZURE, ZXCR_MSSQL_TO_MSSQL_AZURE},
    {DB_DB2, DB_MSSQL, ZXCR_DB2_TO_MSSQL},
    {DB_MSSQL, DB_DB2, ZXCR_MSSQL_TO_DB2},
    {DB_MSSQL_AZURE, DB_DB2, ZXCR_MSSQL_TO_DB2},
    {DB_MSSQL_ODBC, DB_DB2, ZXCR_MSSQL_TO_DB2},
    {DB_DB2, DB_MSSQL_DUMP, ZXCR_DB2_TO_MSSQL_DUMP},
    {DB_MSSQL, DB_DB2_DUMP, ZXCR_MSSQL_TO_DB2_DUMP},
    {DB_MSSQL_AZURE, DB_DB2_DUMP, ZXCR_MSSQL_TO_DB2_DUMP},
    {DB_MSSQL_ODBC, DB_DB2_DUMP, ZXCR_MSSQL_TO_DB2_DUMP},
    {DB_DB2, DB_DB2_DUMP, ZXCR_DB2_TO_DB2_DUMP},
};
} // namespace

ZxConvertRoute CZxCoreConvertRoute::Find(DBTypes nSource, DBTypes nTarget)
{
    // Each pair stands in the table once, so the order of the rows has no effect. DB_MSSQL_ODBC to
    // DB_DB2 gives ZXCR_MSSQL_TO_DB2; the reverse pair has no row and gives ZXCR_NONE.
    for (const CRouteRow& row : s_Routes)
    {
        if (row.nSource == nSource && row.nTarget == nTarget)
            return row.nRoute;
    }
    return ZXCR_NONE;
}

void CZxCoreConvertRoute::CopyIdentity(const CZxObjectInfo& source, CZxObjectInfo& target)
{
    target.SetID(source.GetID());
    target.SetName(source.GetName());
    target.SetSrcName(source.GetSrcName());
}

void CZxCoreConvertRoute::ThrowNullPointer()
{
    throw CZxFrameworkException(CZxFrameworkException::ZXFE_INVALID_ARGUMENT, u"Memory error!!! NULL pointer.");
}

// CloneOf still owns the clone when it calls this, so the exception destroys it.
void CZxCoreConvertRoute::ThrowForeignClone()
{
    throw CZxFrameworkException(CZxFrameworkException::ZXFE_INVALID_ARGUMENT,
                                u"A metadata object was cloned into an object of another class.");
}
