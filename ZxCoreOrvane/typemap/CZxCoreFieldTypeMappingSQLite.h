#pragma once
#include "CZxCoreFieldTypeMapping.h"

// The types of an SQLite destination; any type may change into any other.
class CZxCoreFieldTypeMappingSQLite : public CZxCoreFieldTypeMapping
{
public:
    CZxCoreFieldTypeMappingSQLite();

protected:
    void CreateMap() override;
    int HaveConvert(const CString& strFromType, const CString& strToType) const override;
};
