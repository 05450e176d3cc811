/*
 * Supplies the type rows shared by Firebird and InterBase and a conversion test that depends on
 * the source type alone. The constructor loads the rows under the strict rules, and the base class
 * does the rest.
 */
#include "CZxCoreFieldTypeMappingFirebird.h"

namespace
{
constexpr _FIELDTYPESMAP s_FirebirdRows[] = {
    {u"CHAR", 2, 1, 800, 1, 8000, 0, 0, 1},
    {u"VARCHAR", 2, 1, 800, 1, 8000, 0, 0, 1},
    {u"SEPARATOR", 2, 2, -1, -1, -1, 0, 0, 0},
    {u"SMALLINT", 3, 2, -1, -1, -1, 1, 0, 1},
    {u"INT", 3, 4, -1, -1, -1, 1, 0, 1},
    {u"BIGINT", 3, 4, -1, -1, -1, 1, 0, 1},
    {u"DECIMAL", 3, 4, 5, 1, 18, 1, 0, 1},
    {u"FLOAT", 3, 8, 10, 1, 10, 0, 1, 0},
    {u"NUMERIC", 3, 17, 1, 1, 4000, 0, 0, 1},
    {u"SEPARATOR", 3, 8, -1, -1, -1, 0, 0, 1},
    {u"DATE", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"TIME", 5, 4, -1, -1, -1, 0, 0, 1},
    {u"TIMESTAMP", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"SEPARATOR", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"BLOB", 1, 9, -1, -1, -1, 0, 0, 1},
};
} // namespace

CZxCoreFieldTypeMappingFirebird::CZxCoreFieldTypeMappingFirebird()
    : CZxCoreFieldTypeMapping(CREATE_TYPE_STRICT)
{
    CreateMap();
}

void CZxCoreFieldTypeMappingFirebird::CreateMap()
{
    AppendRows(s_FirebirdRows);
}

int CZxCoreFieldTypeMappingFirebird::HaveConvert(const CString& strFromType, const CString& /*strToType*/) const
{
    // VARCHAR to BLOB gives 1, but BLOB to VARCHAR or to BLOB itself gives 0, so a BLOB field gets
    // empty lists.
    return !IsAnyOf(strFromType, {u"BLOB"});
}
