#pragma once
#include "CZxCoreFieldTypeMapping.h"

// The types of a MySQL destination; long VARCHAR columns came after MySQL 5.0.3.
class CZxCoreFieldTypeMappingMySQL : public CZxCoreFieldTypeMapping
{
public:
    explicit CZxCoreFieldTypeMappingMySQL(const CString& strVersion = CString());

protected:
    void CreateMap() override;
    int HaveConvert(const CString& strFromType, const CString& strToType) const override;

private:
    // The version is above 5.0.3, compared by its numeric parts ("10.1" is above, "5.0.3" is not).
    bool IsVersionAbove503() const;
};
