#pragma once
#include "CZxDatabaseConnectionInfo.h"

// A description of the fake kind: a database name on the in-memory server, under whatever kind
// code the fake was registered.
class CFakeConnectionInfo : public CZxDatabaseConnectionInfo
{
public:
    explicit CFakeConnectionInfo(DBTypes nDBType, const CString& strDatabaseName = CString());

    DBTypes GetDBType() const override { return m_nDBType; }
    int IsFileWriter() const override { return FALSE; }
    CString GetDatabaseNameShort() const override { return GetDatabaseName(); }
    CString GetDatabaseConnectionInfo() const override;
    CZxDatabaseConnectionInfo* Clone() const override { return new CFakeConnectionInfo(*this); }

private:
    DBTypes m_nDBType;
};
