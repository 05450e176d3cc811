/*
 * Builds the list of column types a PostgreSQL destination offers and decides which of them a
 * column may change to. The constructor loads one fixed table through CreateMap. The table also
 * holds types that HaveConvert refuses as a target, so having a row does not mean that a type can
 * be chosen for a change.
 */
#include "CZxCoreFieldTypeMappingPostgreSQL.h"

namespace
{
// Some names have a row in more than one group: BIT in group 2 takes a length from 1 to 100 with
// default 10, while BIT in group 3 takes none. TEXT and BOOLEAN are doubled too, so look up a row
// by name and group. SERIAL and BIGSERIAL are the only rows that allow auto-increment. NUMERIC has
// rank 50 and so counts as wider than DOUBLE PRECISION with rank 8. The quotes in "UNKNOWN" belong
// to the name, and HaveConvert has to spell it the same way.
constexpr _FIELDTYPESMAP s_PostgreSqlRows[] = {
    {u"CHAR", 2, 1, 50, 1, 255, 0, 0, 1},
    {u"VARCHAR", 2, 1, 50, 1, 255, 0, 0, 1},
    {u"BPCHAR", 2, 1, 50, 1, 255, 0, 0, 1},
    {u"TEXT", 2, 4, -1, -1, -1, 0, 0, 1},
    {u"CITEXT", 2, 4, -1, -1, -1, 0, 0, 1},
    {u"JSON", 2, 4, -1, -1, -1, 0, 0, 1},
    {u"JSONB", 2, 4, -1, -1, -1, 0, 0, 1},
    {u"RELTIME", 2, 4, -1, -1, -1, 0, 0, 1},
    {u"TINTERVAL", 2, 50, -1, -1, -1, 0, 0, 1},
    {u"INTERVAL", 2, 12, -1, -1, -1, 0, 0, 1},
    {u"BIT", 2, 50, 10, 1, 100, 0, 0, 1},
    {u"VARBIT", 2, 50, -1, -1, -1, 0, 0, 1},
    {u"CIRCLE", 2, 24, -1, -1, -1, 0, 0, 0},
    {u"CIDR", 2, 24, -1, -1, -1, 0, 0, 1},
    {u"PATH", 2, 50, -1, -1, -1, 0, 0, 0},
    {u"POLYGON", 2, 50, -1, -1, -1, 0, 0, 0},
    {u"INET", 2, 24, -1, -1, -1, 0, 0, 1},
    {u"MACADDR", 2, 6, -1, -1, -1, 0, 0, 1},
    {u"REGPROC", 2, 50, -1, -1, -1, 0, 0, 1},
    {u"REGTYPE", 2, 50, -1, -1, -1, 0, 0, 1},
    {u"REGCLASS", 2, 50, -1, -1, -1, 0, 0, 1},
    {u"REFCURSOR", 2, 50, -1, -1, -1, 0, 0, 0},
    {u"REGPROCEDURE", 2, 50, -1, -1, -1, 0, 0, 1},
    {u"REGOPER", 2, 50, -1, -1, -1, 0, 0, 1},
    {u"REGOPERATOR", 2, 50, -1, -1, -1, 0, 0, 1},
    {u"ACLITEM", 2, 50, -1, -1, -1, 0, 0, 0},
    {u"SMGR", 2, 50, -1, -1, -1, 0, 0, 0},
    {u"\"UNKNOWN\"", 2, 50, -1, -1, -1, 0, 0, 0},
    {u"ARRAY", 2, 50, -1, -1, -1, 0, 0, 0},
    {u"USER-DEFINED", 2, 50, -1, -1, -1, 0, 0, 0},
    {u"SEPARATOR", 2, 4, -1, -1, -1, 0, 0, 1},
    {u"BIGINT", 3, 8, -1, -1, -1, 0, 1, 1},
    {u"INTEGER", 3, 4, -1, -1, -1, 0, 1, 1},
    {u"SMALLINT", 3, 2, -1, -1, -1, 0, 0, 1},
    {u"TINYINT", 3, 1, -1, -1, -1, 0, 0, 1},
    {u"SEPARATOR", 3, 50, -1, -1, -1, 0, 1, 1},
    {u"NUMERIC", 3, 50, 10, 1, 1000, 0, 1, 1},
    {u"REAL", 3, 4, -1, -1, -1, 0, 1, 1},
    {u"DOUBLE PRECISION", 3, 8, -1, -1, -1, 0, 1, 1},
    {u"MONEY", 3, 4, -1, -1, -1, 0, 1, 1},
    {u"SEPARATOR", 3, 50, -1, -1, -1, 0, 1, 1},
    {u"SERIAL", 3, 4, -1, -1, -1, 1, 0, 1},
    {u"BIGSERIAL", 3, 8, -1, -1, -1, 1, 0, 1},
    {u"OID", 3, 4, -1, -1, -1, 0, 1, 1},
    {u"TID", 3, 4, -1, -1, -1, 0, 1, 1},
    {u"XID", 3, 4, -1, -1, -1, 0, 1, 1},
    {u"CID", 3, 4, -1, -1, -1, 0, 1, 0},
    {u"BIT", 3, 2, -1, -1, -1, 0, 0, 1},
    {u"BOOLEAN", 3, 1, -1, -1, -1, 0, 0, 1},
    {u"SEPARATOR", 2, 4, -1, -1, -1, 0, 0, 1},
    {u"ABSTIME", 5, 50, -1, -1, -1, 0, 0, 1},
    {u"DATE", 5, 4, -1, -1, -1, 0, 0, 1},
    {u"TIMESTAMP", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"TIME", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"TIMETZ", 5, 12, -1, -1, -1, 0, 0, 1},
    {u"SEPARATOR", 2, 4, -1, -1, -1, 0, 0, 1},
    {u"BYTEA", 1, 4, -1, -1, -1, 0, 0, 1},
    {u"TEXT", 1, 11, -1, -1, -1, 0, 0, 0},
    {u"SEPARATOR", 2, 4, -1, -1, -1, 0, 0, 1},
    {u"BOOLEAN", 4, 1, -1, -1, -1, 0, 0, 1},
};
} // namespace

CZxCoreFieldTypeMappingPostgreSQL::CZxCoreFieldTypeMappingPostgreSQL(const CString& strVersion)
    : CZxCoreFieldTypeMapping(CREATE_TYPE_RULES, strVersion)
{
    // Has to run in this constructor: while the base is being built, the virtual call would not
    // arrive at this class.
    CreateMap();
}

void CZxCoreFieldTypeMappingPostgreSQL::CreateMap()
{
    AppendRows(s_PostgreSqlRows);
}

// The result depends on direction. BIT to TEXT is allowed, TEXT to BIT is not, and BIT to BIT is
// refused as well, because the target test ignores the source. A type newly added to the table can
// be chosen as a target unless it is also listed here.
int CZxCoreFieldTypeMappingPostgreSQL::HaveConvert(const CString& strFromType, const CString& strToType) const
{
    // GEOMETRY has no row in the table, so it matters only as a source, and it is refused whatever
    // the target is.
    if (IsAnyOf(strFromType, {u"GEOMETRY"}))
        return FALSE;
    // Internal, geometric and interval types are never offered as a new type.
    return !IsAnyOf(strToType, {u"CID", u"OID", u"TID", u"XID", u"ACLITEM", u"\"UNKNOWN\"", u"ARRAY", u"BIT", u"CIRCLE",
                                u"REGCLASS", u"REGOPER", u"REGOPERATOR", u"REGPROC", u"REGPROCEDURE", u"REGTYPE",
                                u"RELTIME", u"SMGR", u"TINTERVAL", u"USER-DEFINED", u"VARBIT", u"TIMETZ", u"INTERVAL",
                                u"PATH", u"POLYGON"});
}
