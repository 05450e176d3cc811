/*
 * Builds the list of column types an Oracle destination offers and rules out the type changes it
 * does not allow. The constructor fills the rows once through CreateMap, with no version involved.
 * HaveConvert works on the two names alone and allows whatever none of its tests refuses.
 */
#include "CZxCoreFieldTypeMappingOracle.h"

namespace
{
constexpr _FIELDTYPESMAP s_OracleRows[] = {
    {u"ROWID", 2, 1, -1, -1, -1, 0, 0, 1},
    {u"CHAR", 2, 2, 1, 1, 2000, 0, 0, 1},
    {u"NCHAR", 2, 2, 1, 1, 2000, 0, 0, 1},
    {u"UROWID", 2, 3, -1, -1, -1, 0, 0, 1},
    {u"VARCHAR2", 2, 3, 1, 1, 4000, 0, 0, 1},
    {u"NVARCHAR2", 2, 3, 1, 1, 4000, 0, 0, 1},
    {u"LONG", 2, 4, -1, -1, -1, 0, 0, 0},
    {u"CLOB", 2, 5, -1, -1, -1, 0, 0, 0},
    {u"NCLOB", 2, 5, -1, -1, -1, 0, 0, 0},
    {u"NUMBER", 3, 1, 1, 1, 38, 0, 0, 1},
    {u"FLOAT", 3, 1, 1, 1, 126, 0, 0, 1},
    {u"BINARY_FLOAT", 3, 1, -1, -1, -1, 0, 0, 1},
    {u"BINARY_DOUBLE", 3, 1, -1, -1, -1, 0, 0, 1},
    {u"DATE", 5, 1, -1, -1, -1, 0, 0, 1},
    {u"TIMESTAMP", 5, 1, 6, 0, 9, 0, 0, 1},
    {u"TIMESTAMP WITH LOCAL TIME ZONE", 5, 1, 6, 0, 9, 0, 0, 1},
    {u"TIMESTAMP WITH TIME ZONE", 5, 2, 6, 0, 9, 0, 0, 0},
    {u"INTERVAL YEAR TO MONTH", 5, 1, 2, 0, 9, 0, 0, 1},
    {u"INTERVAL DAY TO SECOND", 5, 1, 2, 0, 9, 0, 0, 1},
    {u"RAW", 1, 1, 1, 1, 2000, 0, 0, 1},
    {u"LONG RAW", 1, 2, -1, -1, -1, 0, 0, 0},
    {u"BLOB", 1, 3, -1, -1, -1, 0, 0, 0},
    {u"BFILE", 1, 3, -1, -1, -1, 0, 0, 0},
};
} // namespace

CZxCoreFieldTypeMappingOracle::CZxCoreFieldTypeMappingOracle()
    : CZxCoreFieldTypeMapping(CREATE_TYPE_STRICT)
{
    // The virtual call reaches this class's CreateMap only from this constructor, not from the
    // base's.
    CreateMap();
}

void CZxCoreFieldTypeMappingOracle::CreateMap()
{
    AppendRows(s_OracleRows);
}

int CZxCoreFieldTypeMappingOracle::HaveConvert(const CString& strFromType, const CString& strToType) const
{
    // Oracle's type names are compared exactly as written.
    const auto isExactlyOne = [&](const char16_t* pszType) { return (strFromType == pszType) != (strToType == pszType); };
    // BFILE may stay BFILE, but no other type may become one.
    if (strToType == u"BFILE" && strFromType != u"BFILE")
        return FALSE;
    if ((strFromType == u"UROWID" && strToType == u"ROWID") || (strFromType == u"ROWID" && strToType == u"UROWID"))
        return FALSE;
    // An interval type pairs only with itself. INTERVAL YEAR TO MONTH to DATE matches on one side
    // and is refused; to itself it matches on both sides and passes. The two interval types are
    // refused for each other.
    return !isExactlyOne(u"INTERVAL YEAR TO MONTH") && !isExactlyOne(u"INTERVAL DAY TO SECOND");
}
