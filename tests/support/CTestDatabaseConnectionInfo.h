#pragma once
#include "CTestClassFactory.h"
#include "CZxDatabaseConnectionInfo.h"

// A connection description of DB_TEST_KIND with no parameters of its own.
class CTestDatabaseConnectionInfo : public CZxDatabaseConnectionInfo
{
public:
    DBTypes GetDBType() const override;
    int IsFileWriter() const override;
    CString GetDatabaseNameShort() const override;
    CString GetDatabaseConnectionInfo() const override;
    CZxDatabaseConnectionInfo* Clone() const override;

    // The flag the framework only copies, open to tests of the copy.
    int GetFurtherFlag() const { return m_nFurtherFlag; }
    void SetFurtherFlag(int nFlag) { m_nFurtherFlag = nFlag; }
};
