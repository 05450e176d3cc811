/*
 * Supplies the Access type rows and a conversion test that depends on the target type alone.
 * Construction fills the map once; the base class then does the lookups, edits and grading, asking
 * HaveConvert about candidate rows. Scale edits stop in the empty override here.
 */
#include "CZxCoreFieldTypeMappingAccessDAO.h"

namespace
{
// The base class keeps pointers to these rows, which a namespace-scope constant allows. Row order
// is the order in which names are listed.
constexpr _FIELDTYPESMAP s_AccessRows[] = {
    {u"CHAR", 2, 1, 255, 1, 255, 0, 0, 1},
    {u"TEXT", 2, 1, -1, 1, -1, 0, 0, 1},
    {u"MEMO", 2, 2, -1, -1, -1, 0, 0, 0},
    {u"GUID", 2, 16, -1, -1, -1, 0, 0, 1},
    {u"SEPARATOR", 2, 1, -1, 1, -1, 0, 0, 1},
    {u"BIT", 4, 1, -1, -1, -1, 0, 0, 1},
    {u"SEPARATOR", 3, 4, -1, -1, -1, 1, 0, 1},
    {u"COUNTER", 3, 4, -1, -1, -1, 1, 0, 1},
    {u"BYTE", 3, 1, -1, -1, -1, 0, 0, 1},
    {u"SHORT", 3, 2, -1, -1, -1, 0, 1, 1},
    {u"LONG", 3, 4, -1, -1, -1, 0, 1, 1},
    {u"INTEGER", 3, 4, -1, -1, -1, 0, 1, 1},
    {u"SINGLE", 3, 4, -1, -1, -1, 0, 0, 1},
    {u"DOUBLE", 3, 8, 20, 1, 30, 0, 0, 1},
    {u"CURRENCY", 3, 8, -1, -1, -1, 0, 0, 1},
    {u"SEPARATOR", 3, 4, -1, -1, -1, 1, 0, 1},
    {u"TIME", 5, 1, -1, -1, -1, 0, 0, 1},
    {u"TIMESTAMP", 5, 1, -1, -1, -1, 0, 0, 1},
    {u"DATETIME", 5, 1, -1, -1, -1, 0, 0, 1},
    {u"SEPARATOR", 3, 4, -1, -1, -1, 1, 0, 1},
    {u"BINARY", 1, 1, -1, -1, -1, 0, 0, 0},
    {u"VARBINARY", 1, 1, -1, -1, -1, 0, 0, 0},
    {u"BLOB", 1, 1, -1, -1, -1, 0, 0, 0},
    {u"LONGBLOB", 1, 2, -1, -1, -1, 0, 0, 0},
    {u"LONGBINARY", 1, 3, -1, -1, -1, 0, 0, 0},
};
} // namespace

CZxCoreFieldTypeMappingAccessDAO::CZxCoreFieldTypeMappingAccessDAO()
    : CZxCoreFieldTypeMapping(CREATE_TYPE_RULES)
{
    // Inside this constructor the virtual call resolves to this class's CreateMap, so the rows are
    // ready as soon as the object exists.
    CreateMap();
}

void CZxCoreFieldTypeMappingAccessDAO::CreateMap()
{
    AppendRows(s_AccessRows);
}

int CZxCoreFieldTypeMappingAccessDAO::HaveConvert(const CString& /*strFromType*/, const CString& strToType) const
{
    // CHAR to LONG gives 1 and CHAR to BLOB gives 0; even BLOB to BLOB is refused.
    return !IsAnyOf(strToType, {u"BINARY", u"VARBINARY", u"BLOB", u"LONGBINARY", u"LONGBLOB"});
}

void CZxCoreFieldTypeMappingAccessDAO::UpdateScale(const CString& /*strScale*/)
{
}
