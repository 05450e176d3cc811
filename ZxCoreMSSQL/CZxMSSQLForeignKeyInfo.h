#pragma once
#include "CZxForeignKeyInfo.h"

class CZxFieldInfo;

// One SQL Server foreign key: its column pairs, the referenced table and the two referential
// actions. The SQL Azure key derives from it.
class CZxMSSQLForeignKeyInfo : public CZxForeignKeyInfo
{
public:
    CZxMSSQLForeignKeyInfo() = default;
    // Copies the actions and clones every pair; the copy belongs to no table.
    CZxMSSQLForeignKeyInfo(const CZxMSSQLForeignKeyInfo& other);
    ~CZxMSSQLForeignKeyInfo() override;

    DBTypes GetDBType() const override;                     // DB_MSSQL
    // The first that applies: 7 a name over 128 characters; 5 a pair whose column or referenced
    // column is left out; 3 a name with a character the database does not allow; 6 the keys lead
    // back to this table; 52 a pair whose two columns differ in type or size; else 0. A pair,
    // column or referenced table that cannot be found does not count.
    ZxTypeErrors GetCorrect() override;
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    // Same kind, name (case ignored), referenced table (case ignored), the same number of pairs
    // with equal field IDs, and the same actions.
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;
    int GetMaxNameLength() const override;                  // 128
    ForeignActions GetActionUpdate() const override;
    ForeignActions GetActionDelete() const override;
    void SetActionUpdate(ForeignActions nAction) override;
    void SetActionDelete(ForeignActions nAction) override;

private:
    // The referenced table in the owning table's database, or null.
    CZxTableInfo* FindRefTable() const;
    // The pair's own column, and its referenced column in pRefTable: by ID, or by name while the
    // pair has no ID. Null when not found.
    CZxFieldInfo* FindPairField(const CZxForeignKeyFieldInfo& pair) const;
    static CZxFieldInfo* FindPairRefField(const CZxForeignKeyFieldInfo& pair, CZxTableInfo* pRefTable);
    BOOL HasColumnLeftOut() const;
    BOOL HasTypeMismatch() const;
    BOOL HasSamePairs(const CZxForeignKeyInfo& other) const;

    ForeignActions m_nActionUpdate = FA_NO_ACTION;
    ForeignActions m_nActionDelete = FA_NO_ACTION;
};
