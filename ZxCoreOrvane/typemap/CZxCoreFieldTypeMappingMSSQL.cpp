/*
 * Supplies the SQL Server type rows, partly chosen by server version, and a conversion test that
 * refuses certain pairs and one source type. The version reaches the base class first, then
 * CreateMap reads it and appends the rows in up to three blocks. The base class works on the
 * joined list and does not see where one block ends.
 */
#include "CZxCoreFieldTypeMappingMSSQL.h"

#include "CZxMSSQLTypes.h"

namespace
{
constexpr _FIELDTYPESMAP s_MssqlRows[] = {
    {u"UNIQUEIDENTIFIER", 2, 1, 38, 1, 38, 0, 0, 1},
    {u"CHAR", 2, 1, 800, 1, 8000, 0, 0, 1},
    {u"NCHAR", 2, 1, 800, 1, 4000, 0, 0, 1},
    {u"VARCHAR", 2, 1, 800, 1, 8000, 0, 0, 1},
    {u"VARCHAR(MAX)", 2, 2, -1, -1, -1, 0, 0, 0},
    {u"NVARCHAR", 2, 1, 800, 1, 4000, 0, 0, 1},
    {u"NVARCHAR(MAX)", 2, 2, -1, -1, -1, 0, 0, 0},
    {u"NTEXT", 2, 2, -1, -1, -1, 0, 0, 0},
    {u"TEXT", 2, 2, -1, -1, -1, 0, 0, 1},
    {u"SEPARATOR", 2, 2, -1, -1, -1, 0, 0, 0},
    {u"TINYINT", 3, 1, -1, -1, -1, 1, 1, 1},
    {u"SMALLINT", 3, 2, -1, -1, -1, 1, 1, 1},
    {u"INT", 3, 4, -1, -1, -1, 1, 0, 1},
    {u"BIGINT", 3, 8, -1, -1, -1, 1, 0, 1},
    {u"BIT", 3, 1, -1, -1, -1, 1, 1, 1},
    {u"SEPARATOR", 3, 8, -1, -1, -1, 0, 1, 1},
    {u"FLOAT", 3, 8, 53, 1, 53, 0, 1, 1},
    {u"REAL", 3, 4, -1, -1, -1, 0, 1, 1},
    {u"SEPARATOR", 3, 8, -1, -1, -1, 0, 1, 1},
    {u"DECIMAL", 3, 9, 18, -1, -1, 1, 0, 1},
    {u"NUMERIC", 3, 17, 18, -1, -1, 1, 1, 1},
    {u"SEPARATOR", 3, 8, -1, -1, -1, 0, 1, 1},
    {u"SMALLMONEY", 3, 4, -1, -1, -1, 0, 0, 1},
    {u"MONEY", 3, 8, -1, -1, -1, 0, 0, 1},
    {u"SEPARATOR", 3, 8, -1, -1, -1, 0, 1, 1},
    {u"SMALLDATETIME", 5, 4, -1, -1, -1, 0, 0, 1},
    {u"TIMESTAMP", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"DATETIME", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"DATE", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"TIME", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"DATETIME2", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"DATETIME2(3)", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"SEPARATOR", 5, 2, -1, -1, -1, 0, 0, 0},
    {u"BINARY", 1, 9, -1, -1, -1, 0, 0, 1},
    {u"VARBINARY", 1, 9, -1, -1, -1, 0, 0, 1},
};

// Not known to SQL Server 2000.
constexpr _FIELDTYPESMAP s_VarbinaryMax[] = {
    {u"VARBINARY(MAX)", 1, 11, -1, -1, -1, 0, 0, 0},
};

// VARCHAR(MAX) already has a row in the first block, so a lookup by name alone finds that one;
// this second row is reached by searches that also match the group or walk the whole table.
constexpr _FIELDTYPESMAP s_TailRows[] = {
    {u"SQL_VARIANT", 1, 10, -1, -1, -1, 0, 0, 1},
    {u"IMAGE", 1, 11, -1, -1, -1, 0, 0, 0},
    {u"VARCHAR(MAX)", 1, 11, -1, -1, -1, 0, 0, 0},
};
} // namespace

CZxCoreFieldTypeMappingMSSQL::CZxCoreFieldTypeMappingMSSQL(const CString& strVersion)
    : CZxCoreFieldTypeMapping(CREATE_TYPE_STRICT, strVersion)
{
    // The base constructor has already stored the version, which CreateMap needs.
    CreateMap();
}

void CZxCoreFieldTypeMappingMSSQL::CreateMap()
{
    AppendRows(s_MssqlRows);
    // The choice is made once, at construction. Appending between the other two blocks places
    // VARBINARY(MAX) right after VARBINARY in the listed order.
    if (!CZxMSSQLTypes::IsLegacyServer(m_strDBMSVersion))
        AppendRows(s_VarbinaryMax);
    AppendRows(s_TailRows);
}

int CZxCoreFieldTypeMappingMSSQL::HaveConvert(const CString& strFromType, const CString& strToType) const
{
    // Only this pair is refused: SQL_VARIANT to BINARY and VARBINARY to IMAGE both pass.
    if (IsAnyOf(strFromType, {u"SQL_VARIANT"}) && IsAnyOf(strToType, {u"IMAGE"}))
        return FALSE;
    // DATETIME to DATETIME2 or DATE still passes, and so does SMALLDATETIME to DATETIME.
    if (IsAnyOf(strFromType, {u"DATETIME"}) && IsAnyOf(strToType, {u"TIMESTAMP", u"SMALLDATETIME"}))
        return FALSE;
    // GEOMETRY has no row in this map, but a field may carry that type name; such a field is
    // offered nothing.
    return !IsAnyOf(strFromType, {u"GEOMETRY"});
}
