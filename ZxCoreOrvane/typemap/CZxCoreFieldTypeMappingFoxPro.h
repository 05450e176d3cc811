#pragma once
#include "CZxCoreFieldTypeMapping.h"

// The types of a Visual FoxPro destination, named by their one-letter codes.
class CZxCoreFieldTypeMappingFoxPro : public CZxCoreFieldTypeMapping
{
public:
    CZxCoreFieldTypeMappingFoxPro();

protected:
    void CreateMap() override;
    int HaveConvert(const CString& strFromType, const CString& strToType) const override;
};
