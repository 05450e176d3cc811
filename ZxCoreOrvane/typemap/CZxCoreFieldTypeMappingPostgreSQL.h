#pragma once
#include "CZxCoreFieldTypeMapping.h"

// The types of a PostgreSQL destination; the version is kept but does not change the rows.
class CZxCoreFieldTypeMappingPostgreSQL : public CZxCoreFieldTypeMapping
{
public:
    explicit CZxCoreFieldTypeMappingPostgreSQL(const CString& strVersion = CString());

protected:
    void CreateMap() override;
    int HaveConvert(const CString& strFromType, const CString& strToType) const override;

private:
    static constexpr CCreateTypeRules CREATE_TYPE_RULES = {
        .bRefuseEmpty = false,
        .bRefuseUnknownType = false,
        .nNoLength = 0,
        .bResetScale = true,
        .bKeepAutoIncrement = false,
        .bCopyNullable = true,
    };
};
