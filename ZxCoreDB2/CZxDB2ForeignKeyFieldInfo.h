#pragma once
#include "CZxForeignKeyFieldInfo.h"

// One column pair of a DB2 foreign key, named as the catalog names them.
class CZxDB2ForeignKeyFieldInfo : public CZxForeignKeyFieldInfo
{
public:
    CZxDB2ForeignKeyFieldInfo();
    CZxDB2ForeignKeyFieldInfo(const CString& strFieldName, const CString& strRefFieldName);
    CZxDB2ForeignKeyFieldInfo(const CZxDB2ForeignKeyFieldInfo& other) = default;
    ~CZxDB2ForeignKeyFieldInfo() override;

    CZxForeignKeyFieldInfo* Clone() const override;
    DBTypes GetDBType() const override;
};
