#pragma once
#include "CZxCoreFieldTypeMapping.h"

// The types of a Microsoft SQL Server or SQL Azure destination.
class CZxCoreFieldTypeMappingMSSQL : public CZxCoreFieldTypeMapping
{
public:
    explicit CZxCoreFieldTypeMappingMSSQL(const CString& strVersion = CString());

protected:
    void CreateMap() override;
    int HaveConvert(const CString& strFromType, const CString& strToType) const override;
};
