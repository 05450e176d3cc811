#pragma once
#include "CZxCoreFieldTypeMapping.h"

// The types of a Microsoft Access destination (DAO); Access keeps no scale of its own.
class CZxCoreFieldTypeMappingAccessDAO : public CZxCoreFieldTypeMapping
{
public:
    CZxCoreFieldTypeMappingAccessDAO();
    // Access takes no scale: nothing is changed or graded.
    void UpdateScale(const CString& strScale) override;

protected:
    void CreateMap() override;
    int HaveConvert(const CString& strFromType, const CString& strToType) const override;

private:
    static constexpr CCreateTypeRules CREATE_TYPE_RULES = {
        .bRefuseEmpty = true,
        .bRefuseUnknownType = true,
        .nNoLength = 0,
        .bResetScale = false,
        .bKeepAutoIncrement = false,
        .bCopyNullable = false,
    };
};
