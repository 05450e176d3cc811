#pragma once
#include "CZxCoreFieldTypeMapping.h"

// The types of a Firebird or InterBase destination.
class CZxCoreFieldTypeMappingFirebird : public CZxCoreFieldTypeMapping
{
public:
    CZxCoreFieldTypeMappingFirebird();

protected:
    void CreateMap() override;
    int HaveConvert(const CString& strFromType, const CString& strToType) const override;
};
