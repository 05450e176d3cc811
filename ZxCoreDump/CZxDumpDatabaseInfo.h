#pragma once
#include "CStringList.h"
#include "CZxDatabaseInfo.h"

class CZxDumpDialect;
class CZxDumpTableInfo;

// The database of a script: the tables written so far in a run (the connection's own
// description) or a target structure of the script kind, with the character sets and table
// types a script offers.
class CZxDumpDatabaseInfo : public CZxDatabaseInfo
{
public:
    explicit CZxDumpDatabaseInfo(const CZxDumpDialect& dialect);
    CZxDumpDatabaseInfo(const CZxDumpDatabaseInfo& other, int bOnlySelected);
    ~CZxDumpDatabaseInfo() override;

    DBTypes GetDBType() const override;
    // 3 when the name holds one of the characters not allowed in names, else 0.
    ZxTypeErrors GetCorrect() override;
    // The base part only.
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;

    CStringList& GetSupportedCharSets() { return m_lstCharSets; }
    // "InnoDB", "MSISAM", "HEAP", "BDB", "ISAM", filled anew on each call.
    CStringList& GetSupportedTableTypes();
    // A new empty table of the family; the caller owns it.
    CZxDumpTableInfo* NewTableInfo() const;
    const CZxDumpDialect& GetDialect() const { return m_rDialect; }

private:
    const CZxDumpDialect& m_rDialect;
    CStringList m_lstCharSets;
    CStringList m_lstTableTypes;
};
