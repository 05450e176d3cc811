#pragma once
#include "CZxForeignKeyInfo.h"

class CZxFieldInfo;

// One DB2 foreign key: its column pairs, the referenced table and the two referential actions,
// with its check for the configuration editor and its CONSTRAINT clause for ALTER TABLE.
class CZxDB2ForeignKeyInfo : public CZxForeignKeyInfo
{
public:
    // Warning: DB2 takes the key with another action than it describes (ON UPDATE allows only
    // NO ACTION and RESTRICT; ON DELETE has no SET DEFAULT), so NO ACTION is written instead.
    static constexpr ZxTypeErrors ACTION_REPLACED = 106;

    CZxDB2ForeignKeyInfo();
    // Copies every member and clones every pair; the copy belongs to no table.
    CZxDB2ForeignKeyInfo(const CZxDB2ForeignKeyInfo& other);
    ~CZxDB2ForeignKeyInfo() override;

    DBTypes GetDBType() const override;
    // The first that applies: 7 a name over 64 characters; 5 a pair whose column or referenced
    // column is not selected; 3 a name with a character the database does not allow; 6 the keys
    // lead back to this table; 106 an action DB2 does not take; else 0.
    ZxTypeErrors GetCorrect() override;
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    // Same kind, name (case ignored), referenced table, column pairs (by their columns' names,
    // case ignored) and actions.
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;
    ForeignActions GetActionUpdate() const override;
    ForeignActions GetActionDelete() const override;
    void SetActionUpdate(ForeignActions nAction) override;
    void SetActionDelete(ForeignActions nAction) override;

    // The clause ALTER TABLE ... ADD takes: CONSTRAINT "name" FOREIGN KEY ("a","b") REFERENCES
    // "SCHEMA"."table" ("x","y") ON UPDATE ... ON DELETE ..., the referenced table qualified
    // with strSchema when it is not empty. Actions DB2 does not take are written NO ACTION (see
    // ACTION_REPLACED); the description keeps its own. A missing table, referenced table or
    // column throws CZxDB2Exception naming the key and what is missing.
    CString DB2BuildQuery(const CString& strSchema) const;

private:
    // The actions as DB2 is told them, and whether they are those described.
    ForeignActions GetDB2ActionUpdate() const;
    ForeignActions GetDB2ActionDelete() const;
    BOOL IsActionSupported() const;
    // The referenced table in the owning table's database, or null.
    CZxTableInfo* FindRefTable() const;
    // The pair's own column and referenced column, or null.
    CZxFieldInfo* FindPairField(const CZxForeignKeyFieldInfo& pair) const;
    CZxFieldInfo* FindPairRefField(const CZxForeignKeyFieldInfo& pair, CZxTableInfo* pRefTable) const;
    // The names the pair's columns go by: the fields' names when found, else the pair's own.
    CString PairFieldName(const CZxForeignKeyFieldInfo& pair) const;
    CString PairRefFieldName(const CZxForeignKeyFieldInfo& pair) const;
    CString RefTableName() const;
    BOOL HasUnselectedColumn() const;
    BOOL HasSamePairs(const CZxDB2ForeignKeyInfo& other) const;
    // "Foreign key "name": <what>" as CZxDB2Exception.
    [[noreturn]] void ThrowMissing(const CString& strWhat) const;

    ForeignActions m_nActionUpdate = FA_NO_ACTION;
    ForeignActions m_nActionDelete = FA_NO_ACTION;
};
