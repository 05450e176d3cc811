#pragma once
#include "CTestDatabaseConnectionInfo.h"

// A test description that claims any database kind, so that a test kind can stand in for a
// served one (the structure reader treats some kinds differently).
class CTestCoreConnectionInfo : public CTestDatabaseConnectionInfo
{
public:
    explicit CTestCoreConnectionInfo(DBTypes nDBType = DB_TEST_KIND, const CString& strDatabaseName = CString());

    DBTypes GetDBType() const override { return m_nDBType; }
    CZxDatabaseConnectionInfo* Clone() const override;

private:
    DBTypes m_nDBType;
};
