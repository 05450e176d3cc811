/*
 * Supplies the DB2 type rows and a conversion test that looks at both source and target. The
 * constructor loads the rows under the strict rules, and the base class uses them for listing,
 * applying and grading types.
 */
#include "CZxCoreFieldTypeMappingDB2.h"

namespace
{
// VARCHAR has two rows; a lookup by name alone finds the first, so their order matters.
constexpr _FIELDTYPESMAP s_Db2Rows[] = {
    {u"CHAR", 2, 1, 1, 1, 254, 0, 0, 1},
    {u"VARCHAR", 2, 2, 1, 1, 32000, 0, 0, 1},
    {u"GRAPHIC", 2, 2, 2, 2, 127, 0, 0, 1},
    {u"VARGRAPHIC", 2, 2, 2, 2, 32000, 0, 0, 1},
    {u"SMALLINT", 3, 2, 1, 1, 2, 1, 1, 1},
    {u"INTEGER", 3, 4, 1, 1, -1, 1, 0, 1},
    {u"REAL", 3, 4, -1, -1, -1, 0, 0, 1},
    {u"FLOAT", 3, 4, 1, 1, 53, 0, 0, 1},
    {u"DECFLOAT", 3, 4, 34, 16, 34, 0, 0, 1},
    {u"DOUBLE", 3, 8, 1, 1, -1, 0, 0, 1},
    {u"DECIMAL", 3, 8, 1, 1, 31, 0, 0, 1},
    {u"NUMERIC", 3, 8, 1, 1, 31, 0, 0, 1},
    {u"BIGINT", 3, 8, 1, 1, -1, 1, 1, 1},
    {u"DATE", 5, 4, 1, 1, -1, 0, 0, 1},
    {u"TIME", 5, 3, 1, 1, -1, 0, 0, 1},
    {u"TIMESTAMP", 5, 10, 6, 6, 9, 0, 0, 1},
    {u"BLOB", 1, 3, 1, 1, 200000000, 0, 0, 0},
    {u"CLOB", 1, 3, 200000000, 0, 200000000, 0, 0, 0},
    {u"VARCHAR", 1, 2, 1, 1, 32000, 0, 0, 1},
};
} // namespace

CZxCoreFieldTypeMappingDB2::CZxCoreFieldTypeMappingDB2()
    : CZxCoreFieldTypeMapping(CREATE_TYPE_STRICT)
{
    CreateMap();
}

void CZxCoreFieldTypeMappingDB2::CreateMap()
{
    AppendRows(s_Db2Rows);
}

// Date and time columns keep their type.
int CZxCoreFieldTypeMappingDB2::HaveConvert(const CString& strFromType, const CString& strToType) const
{
    // This refuses the type itself too: DATE to DATE gives 0, so the lists for such a field come
    // out empty.
    if (IsAnyOf(strFromType, {u"TIMESTAMP", u"DATE", u"TIME"}))
        return FALSE;
    // CLOB is not offered as a target, but its row still serves GetCompleteMap and CreateType.
    return !IsAnyOf(strToType, {u"CLOB"});
}
