#pragma once
#include "CZxIndexFieldInfo.h"

// One column of a SQL Server index with its sort order, nullability and sub-part length. The
// SQL Azure index column derives from it.
class CZxMSSQLIndexFieldInfo : public CZxIndexFieldInfo
{
public:
    CZxMSSQLIndexFieldInfo() = default;
    // By the field's ID (the column name stays empty); nOrder 1 = ascending, 0 = descending.
    explicit CZxMSSQLIndexFieldInfo(const CString& strFieldID, int nOrder = 1, int bNullable = 1, long nSubPart = 0);
    // By either reference, as the catalog reader (names) or a converter (IDs) knows the column.
    CZxMSSQLIndexFieldInfo(ColumnRef nRef, const CString& strText, int nOrder, int bNullable, long nSubPart);
    CZxMSSQLIndexFieldInfo(const CZxMSSQLIndexFieldInfo& other) = default;
    ~CZxMSSQLIndexFieldInfo() override;

    CZxIndexFieldInfo* Clone() const override;
    DBTypes GetDBType() const override;                     // DB_MSSQL
    // Order, nullability and sub-part; the column itself is compared by the index.
    bool operator==(const CZxIndexFieldInfo& other) const override;
    bool operator!=(const CZxIndexFieldInfo& other) const override;
};
