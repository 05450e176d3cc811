/*
 * Builds the list of column types a MySQL destination offers and decides which type changes are
 * allowed. The constructor runs CreateMap, which appends three blocks of rows in display order and
 * picks the middle one by the server version. HaveConvert answers for a pair of type names without
 * looking at the rows or the version.
 */
#include "CZxCoreFieldTypeMappingMySQL.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "CNumberText.h"

namespace
{
// BIT stands here in group 4 and again in group 3 of the tail rows, so a type name alone does not
// identify a row; name and group together do.
constexpr _FIELDTYPESMAP s_HeadRows[] = {
    {u"BOOL", 4, 1, -1, -1, -1, 0, 0, 1},
    {u"BIT", 4, 2, 1, 1, 64, 1, 1, 1},
    {u"CHAR", 2, 1, 255, 1, 255, 0, 0, 1},
};

constexpr _FIELDTYPESMAP s_LongVarchar[] = {
    {u"VARCHAR", 2, 1, 255, 1, 15000, 0, 0, 1},
};

constexpr _FIELDTYPESMAP s_ShortVarchar[] = {
    {u"VARCHAR", 2, 1, 255, 1, 255, 0, 0, 1},
};

// BLOB has rank 2 in group 2 but rank 3 in group 1, so ranks compare only within one group. The
// VARCHAR row of group 1 keeps its upper bound of 15000 whatever the version.
constexpr _FIELDTYPESMAP s_MySQLTailRows[] = {
    {u"TINYBLOB", 2, 1, -1, -1, -1, 0, 0, 0},
    {u"TINYTEXT", 2, 1, -1, -1, -1, 0, 0, 0},
    {u"BLOB", 2, 2, -1, -1, -1, 0, 0, 0},
    {u"TEXT", 2, 2, -1, -1, -1, 0, 0, 0},
    {u"MEDIUMBLOB", 2, 3, -1, -1, -1, 0, 0, 0},
    {u"MEDIUMTEXT", 2, 3, -1, -1, -1, 0, 0, 0},
    {u"LONGBLOB", 2, 4, -1, -1, -1, 0, 0, 0},
    {u"LONGTEXT", 2, 4, -1, -1, -1, 0, 0, 0},
    {u"SEPARATOR", 2, 1, 255, 1, 255, 0, 0, 1},
    {u"TINYINT", 3, 1, -1, -1, -1, 1, 1, 1},
    {u"BIT", 3, 2, 1, 1, 64, 1, 1, 1},
    {u"SMALLINT", 3, 2, -1, -1, -1, 1, 1, 1},
    {u"MEDIUMINT", 3, 3, -1, -1, -1, 1, 1, 1},
    {u"INT", 3, 4, -1, -1, -1, 1, 1, 1},
    {u"BIGINT", 3, 8, -1, -1, -1, 1, 1, 1},
    {u"FLOAT", 3, 4, 10, -1, -1, 0, 0, 1},
    {u"DOUBLE", 3, 8, 10, -1, -1, 0, 0, 1},
    {u"DECIMAL", 3, 8, 10, -1, -1, 0, 0, 1},
    {u"SEPARATOR", 3, 4, 10, -1, -1, 0, 0, 1},
    {u"YEAR", 5, 1, -1, -1, -1, 0, 0, 1},
    {u"DATE", 5, 3, -1, -1, -1, 0, 0, 1},
    {u"TIME", 5, 3, -1, -1, -1, 0, 0, 1},
    {u"DATETIME", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"TIMESTAMP", 5, 5, -1, -1, -1, 0, 0, 1},
    {u"TIME(3)", 5, 3, -1, -1, -1, 0, 0, 1},
    {u"DATETIME(3)", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"TIMESTAMP(3)", 5, 5, -1, -1, -1, 0, 0, 1},
    {u"TIME(6)", 5, 3, -1, -1, -1, 0, 0, 1},
    {u"DATETIME(6)", 5, 8, -1, -1, -1, 0, 0, 1},
    {u"TIMESTAMP(6)", 5, 5, -1, -1, -1, 0, 0, 1},
    {u"MEDIUMBLOB", 1, 3, -1, -1, -1, 0, 0, 0},
    {u"LONGBLOB", 1, 4, -1, -1, -1, 0, 0, 0},
    {u"BLOB", 1, 3, -1, -1, -1, 0, 0, 0},
    {u"VARCHAR", 1, 1, 255, 1, 15000, 0, 0, 1},
};
} // namespace

CZxCoreFieldTypeMappingMySQL::CZxCoreFieldTypeMappingMySQL(const CString& strVersion)
    : CZxCoreFieldTypeMapping(CREATE_TYPE_LENIENT, strVersion)
{
    // Called here because a virtual call from the base constructor would not reach this override.
    // The base is complete by now, so the version can be read.
    CreateMap();
}

void CZxCoreFieldTypeMappingMySQL::CreateMap()
{
    AppendRows(s_HeadRows);
    // Both blocks must keep the same number of rows: the deduced span carries the array size in
    // its type, and the two branches need one common type.
    AppendRows(IsVersionAbove503() ? std::span(s_LongVarchar) : std::span(s_ShortVarchar));
    AppendRows(s_MySQLTailRows);
}

int CZxCoreFieldTypeMappingMySQL::HaveConvert(const CString& strFromType, const CString& strToType) const
{
    // The target alone decides here, so even BOOL to BOOL is refused.
    if (IsAnyOf(strToType, {u"BOOL", u"VARBINARY"}))
        return FALSE;
    // One direction only: TIME to DATE is refused, DATE to TIME is allowed.
    return !(IsAnyOf(strFromType, {u"TIME"}) && IsAnyOf(strToType, {u"DATE", u"YEAR"}));
}

bool CZxCoreFieldTypeMappingMySQL::IsVersionAbove503() const
{
    // The numeric parts from the first digit on, up to the first character that is neither a
    // digit nor a dot: "10.1.2-MariaDB" gives 10, 1, 2.
    std::vector<std::int64_t> parts;
    std::u16string_view text = m_strDBMSVersion.View();
    const std::size_t nFirstDigit = text.find_first_of(u"0123456789");
    // Without any digit the whole text is dropped and no part is read. An empty version therefore
    // counts as 0.0.0 and gets the short VARCHAR.
    text.remove_prefix(nFirstDigit == std::u16string_view::npos ? text.size() : nFirstDigit);
    while (!text.empty() && text.front() >= u'0' && text.front() <= u'9')
    {
        std::size_t nEnd = 0;
        parts.push_back(CNumberText::ToInt64(text, &nEnd));
        text.remove_prefix(nEnd);
        if (text.empty() || text.front() != u'.')
            break;
        text.remove_prefix(1);
    }
    std::vector<std::int64_t> minimum = {5, 0, 3};
    // Missing parts count as 0, so "5.0.3.0" equals "5.0.3".
    const std::size_t nParts = std::max(parts.size(), minimum.size());
    parts.resize(nParts, 0);
    minimum.resize(nParts, 0);
    return parts > minimum;
}
