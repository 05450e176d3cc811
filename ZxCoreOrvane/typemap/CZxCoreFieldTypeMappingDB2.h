#pragma once
#include "CZxCoreFieldTypeMapping.h"

// The types of an IBM DB2 destination.
class CZxCoreFieldTypeMappingDB2 : public CZxCoreFieldTypeMapping
{
public:
    CZxCoreFieldTypeMappingDB2();

protected:
    void CreateMap() override;
    int HaveConvert(const CString& strFromType, const CString& strToType) const override;
};
