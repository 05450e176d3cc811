/*
 * Supplies the FoxPro type rows and a conversion test that depends on the target type alone. The
 * constructor loads the rows, and the base class lists, applies and grades types from them.
 */
#include "CZxCoreFieldTypeMappingFoxPro.h"

namespace
{
constexpr _FIELDTYPESMAP s_FoxProRows[] = {
    {u"C", 2, 1, 254, 1, 254, 0, 0, 1},
    {u"V", 2, 1, 255, 1, 255, 0, 0, 1},
    {u"SEPARATOR", 3, 8, 5, 1, 20, 0, 1, 1},
    {u"B", 3, 8, -1, -1, -1, 0, 1, 1},
    {u"F", 3, 8, 5, 1, 20, 0, 1, 1},
    {u"N", 3, 8, 5, 1, 20, 0, 1, 1},
    {u"I", 3, 4, -1, -1, -1, 1, 1, 1},
    {u"Y", 3, 8, -1, -1, -1, 0, 0, 1},
    {u"SEPARATOR", 3, 8, 5, 1, 20, 0, 1, 1},
    {u"D", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"T", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"SEPARATOR", 3, 8, 5, 1, 20, 0, 1, 1},
    {u"G", 1, 4, -1, -1, -1, 0, 0, 0},
    {u"M", 1, 4, -1, -1, -1, 0, 0, 0},
    {u"W", 1, 4, -1, -1, -1, 0, 0, 0},
    {u"Q", 1, 1, -1, -1, -1, 0, 0, 0},
    {u"SEPARATOR", 3, 8, 5, 1, 20, 0, 1, 1},
    {u"L", 4, 1, -1, -1, -1, 0, 0, 0},
};
} // namespace

// Under the lenient rules a type code without a row is still written to the field, but nothing
// else on the field changes then.
CZxCoreFieldTypeMappingFoxPro::CZxCoreFieldTypeMappingFoxPro()
    : CZxCoreFieldTypeMapping(CREATE_TYPE_LENIENT)
{
    CreateMap();
}

void CZxCoreFieldTypeMappingFoxPro::CreateMap()
{
    AppendRows(s_FoxProRows);
}

// The source is ignored, so the test is one-way: M to C gives 1, while C to M gives 0.
int CZxCoreFieldTypeMappingFoxPro::HaveConvert(const CString& /*strFromType*/, const CString& strToType) const
{
    // General, blob, varbinary, logical and memo columns are never offered as a new type.
    return !IsAnyOf(strToType, {u"G", u"W", u"Q", u"L", u"M"});
}
