#pragma once
#include "CZxObjectInfo.h"

class CZxSourceFildInfo;

// Base of everything that has columns: a table (CZxTableInfo) and a view (CZxQueryInfo).
class CZxSourceInfo : public CZxObjectInfo
{
public:
    CZxSourceInfo();
    CZxSourceInfo(const CZxSourceInfo& other);
    ~CZxSourceInfo() override;

    // The column with that ID, name (as presented) or source name, or null.
    virtual CZxSourceFildInfo* GetFieldInfoByID(const CString& strID) = 0;
    virtual CZxSourceFildInfo* GetFieldInfoByName(const CString& strName) = 0;
    virtual CZxSourceFildInfo* GetFieldInfoBySrcName(const CString& strSrcName) = 0;
    // The first correctness code found over the object and its parts (0 = correct);
    // bCheckSelected makes an unselected part count as an error.
    virtual ZxTypeErrors GetCorrectAll(int bCheckSelected) = 0;
};
