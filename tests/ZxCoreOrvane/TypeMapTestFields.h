#pragma once
#include <memory>
#include <string>
#include <vector>

#include "CTestFieldInfo.h"
#include "typemap/CZxCoreFieldTypeMapping.h"

// A field as the type editor receives it: its source type, group and length, with the target
// type taken over unchanged. An auto-increment column is NOT NULL, the others nullable.
inline std::unique_ptr<CTestFieldInfo> MakeTypeMapField(const char16_t* pszType, DataTypes nGroup, int nLength = -1,
                                                        int bAutoIncrement = 0)
{
    auto pField = std::make_unique<CTestFieldInfo>();
    pField->SetTypeName(pszType);
    pField->SetDataType(nGroup);
    pField->SetLength(nLength);
    pField->SetSQLType(pszType);
    pField->SetSQLLength(nLength);
    pField->SetAutoIncrement(bAutoIncrement);
    pField->SetNULLable(bAutoIncrement ? 0 : 1);
    return pField;
}

// Type names in UTF-8, so that list comparisons print readably.
inline std::vector<std::string> TypeNames(const CZxCoreFieldTypeMapping::CTypeNames& names)
{
    std::vector<std::string> result;
    for (const char16_t* pszName : names)
        result.push_back(CString(pszName).ToUtf8());
    return result;
}

inline std::vector<std::string> TypeNames(const std::vector<CString>& names)
{
    std::vector<std::string> result;
    for (const CString& strName : names)
        result.push_back(strName.ToUtf8());
    return result;
}
