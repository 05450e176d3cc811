/*
 * Gives the shared type mapping Oracle's rows and conversion limits, with no server version to
 * pass.
 */
#pragma once
#include "CZxCoreFieldTypeMapping.h"

// The types of an Oracle destination.
class CZxCoreFieldTypeMappingOracle : public CZxCoreFieldTypeMapping
{
public:
    CZxCoreFieldTypeMappingOracle();

protected:
    void CreateMap() override;
    int HaveConvert(const CString& strFromType, const CString& strToType) const override;
};
