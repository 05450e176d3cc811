#pragma once
#include "CZxDatabaseInfo.h"

// The root of a DB2 structure. Its foreign keys may only point at tables inside the tree: keys
// whose referenced table is not there (another schema, not selected) are dropped by RetrieveIDs.
// The engine runs DB2 single-threaded.
class CZxDB2DatabaseInfo : public CZxDatabaseInfo
{
public:
    CZxDB2DatabaseInfo() = default;
    CZxDB2DatabaseInfo(const CZxDB2DatabaseInfo& other, int bOnlySelected);
    ~CZxDB2DatabaseInfo() override;

    DBTypes GetDBType() const override;                     // DB_DB2
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;
    bool GetIsEngineThreadSafe() const override;            // false
    // 3 when the name holds one of the garbage symbols, else 0.
    ZxTypeErrors GetCorrect() override;
    // The base's IDs, then every foreign key without a referenced table is deleted.
    void RetrieveIDs() override;
};
