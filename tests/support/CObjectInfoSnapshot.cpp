/*
 * Flattens a metadata object into text lines in a fixed order, with one Line overload for strings
 * and one for integers, so that equal objects give equal vectors.
 */
#include "CObjectInfoSnapshot.h"

#include "CZxObjectInfo.h"

namespace
{
std::string Line(const char* pszKey, const CString& strValue)
{
    return std::string(pszKey) + "=" + strValue.ToUtf8();
}

// A length of 10 under the key "Length" becomes "Length=10".
std::string Line(const char* pszKey, int nValue)
{
    return std::string(pszKey) + "=" + std::to_string(nValue);
}
} // namespace

// Two snapshots line up by position as well as by key. A member newly saved or copied needs a line
// here, or a difference in it goes unnoticed.
std::vector<std::string> CObjectInfoSnapshot::Describe(CZxObjectInfo& info)
{
    return {
        Line("SrcName", info.GetSrcName()),
        Line("Name", info.GetName()),
        Line("Type", info.GetType()),
        Line("TypeMapped", info.GetTypeMapped()),
        Line("TypeMappedString", info.GetTypeMappedString()),
        Line("Length", info.GetLength()),
        Line("LengthMapped", info.GetLengthMapped()),
        Line("Scale", info.GetScale()),
        Line("ScaleMapped", info.GetScaleMapped()),
        Line("DataType", info.GetDataType()),
        Line("State", info.GetState()),
        Line("Correct", info.GetCorrect()),
        Line("DbTypeSrcLast", info.GetDbTypeSrcLast()),
        Line("DbTypeSrcCur", info.GetDbTypeSrcCur()),
        Line("AutoIncrMapped", info.GetAutoIncrMapped()),
        Line("UnsignedMapped", info.GetUnsignedMapped()),
        Line("IndexOff", info.GetIndexOff()),
        Line("Selected", info.GetSelected()),
        Line("LowerCase", info.GetLowerCase()),
    };
}
