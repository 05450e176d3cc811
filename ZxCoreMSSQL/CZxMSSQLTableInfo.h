#pragma once
#include "CString.h"
#include "CZxTableInfo.h"

// A SQL Server table description with the schema it belongs to. The catalog reader fills it
// from a live database; the class factory makes it empty for converted trees, and the
// structure operations give a destination table the destination's schema. The SQL Azure table
// derives from it.
class CZxMSSQLTableInfo : public CZxTableInfo
{
public:
    CZxMSSQLTableInfo() = default;
    CZxMSSQLTableInfo(const CZxMSSQLTableInfo& other, int bOnlySelected);
    ~CZxMSSQLTableInfo() override;

    DBTypes GetDBType() const override;                     // DB_MSSQL
    // 7 a name over 128 characters; 3 a name with one of the database's garbage symbols; else 0.
    ZxTypeErrors GetCorrect() override;
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    int GetMaxNameLength() const override;                  // 128
    // The base's sections, then section "MSSQL" with "Schema".
    void Serialize(CZxSerializer* pSerializer) override;
    // The base's sections; the schema from section "MSSQL" when there is one, else empty.
    void UnSerialize(CZxSerializer* pSerializer, CZxClassFactory* pFactory) override;

    CString GetTableSchema() const { return m_strTableSchema; }
    void SetTableSchema(const CString& strSchema) { m_strTableSchema = strSchema; }

private:
    CString m_strTableSchema;
};
