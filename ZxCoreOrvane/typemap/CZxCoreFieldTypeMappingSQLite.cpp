/*
 * Builds the list of column types an SQLite destination offers from one fixed table, loaded by the
 * constructor through CreateMap. Type changes are not restricted.
 */
#include "CZxCoreFieldTypeMappingSQLite.h"

namespace
{
// NVARCHAR stops at 4000 where CHAR and VARCHAR go up to 8000. CLOB stands with BLOB in group 1,
// not with TEXT in group 2.
constexpr _FIELDTYPESMAP s_SqliteRows[] = {
    {u"CHAR", 2, 1, 800, 1, 8000, 0, 0, 1},
    {u"VARCHAR", 2, 1, 800, 1, 8000, 0, 0, 1},
    {u"NVARCHAR", 2, 1, 800, 1, 4000, 0, 0, 1},
    {u"TEXT", 2, 2, -1, -1, -1, 0, 0, 1},
    {u"SEPARATOR", 2, 2, -1, -1, -1, 0, 0, 0},
    {u"SMALLINT", 3, 2, -1, -1, -1, 1, 0, 1},
    {u"INT", 3, 4, -1, -1, -1, 1, 0, 1},
    {u"INTEGER", 3, 4, -1, -1, -1, 1, 0, 1},
    {u"FLOAT", 3, 8, 1, 1, 4000, 0, 0, 1},
    {u"REAL", 3, 8, 1, 1, 4000, 0, 0, 1},
    {u"NUMERIC", 3, 17, 1, 1, 4000, 0, 0, 1},
    {u"SEPARATOR", 3, 8, -1, -1, -1, 0, 0, 1},
    {u"BOOLEAN", 4, 17, -1, -1, -1, 0, 0, 1},
    {u"BIT", 4, 17, -1, -1, -1, 0, 0, 1},
    {u"SEPARATOR", 4, 8, -1, -1, -1, 0, 0, 1},
    {u"DATETIME", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"DATE", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"TIME", 5, 4, -1, -1, -1, 0, 0, 1},
    {u"TIMESTAMP", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"SEPARATOR", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"BLOB", 1, 9, -1, -1, -1, 0, 0, 1},
    {u"CLOB", 1, 9, -1, -1, -1, 0, 0, 1},
};
} // namespace

CZxCoreFieldTypeMappingSQLite::CZxCoreFieldTypeMappingSQLite()
    : CZxCoreFieldTypeMapping(CREATE_TYPE_STRICT)
{
    // Called from this constructor so that the virtual call finds this class's rows.
    CreateMap();
}

void CZxCoreFieldTypeMappingSQLite::CreateMap()
{
    AppendRows(s_SqliteRows);
}

int CZxCoreFieldTypeMappingSQLite::HaveConvert(const CString& /*strFromType*/, const CString& /*strToType*/) const
{
    // Neither name is looked at, so names without a row in the table pass too.
    return TRUE;
}
