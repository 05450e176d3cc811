#pragma once
#include "CStringList.h"
#include "CZxForeignKeyInfo.h"

class CZxDumpDialect;
class CZxFieldInfo;

// One foreign key of a script table and its constraint clause. Keys are enforced unless one
// is explicitly marked otherwise (EnforceIntegrity 0).
class CZxDumpForeignKeyInfo : public CZxForeignKeyInfo
{
public:
    explicit CZxDumpForeignKeyInfo(const CZxDumpDialect& dialect);
    CZxDumpForeignKeyInfo(const CZxDumpForeignKeyInfo& other);
    ~CZxDumpForeignKeyInfo() override;

    DBTypes GetDBType() const override;
    // The first that applies: 0 without a table; 5 a column or referenced column left out;
    // 52 a pair of columns of different types; 3 a name with a character not allowed; 6 part
    // of a circle of keys; 9 a selected key of a table to itself; else 0.
    ZxTypeErrors GetCorrect() override;
    // The pairs, the kind and the two actions.
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;
    ForeignActions GetActionUpdate() const override;
    ForeignActions GetActionDelete() const override;
    void SetActionUpdate(ForeignActions nAction) override;
    void SetActionDelete(ForeignActions nAction) override;

    int GetEnforceIntegrity() const { return m_bEnforceIntegrity; }
    void SetEnforceIntegrity(int bEnforce) { m_bEnforceIntegrity = bEnforce; }
    // "CONSTRAINT <table>_<key> FOREIGN KEY (...) REFERENCES <table> ( ... ) ON UPDATE ...
    // ON DELETE ...", the referenced table qualified by strSchema where the dialect has schemas.
    // Empty, with a warning, when a column or the referenced table cannot be resolved or a
    // referenced column is left out, or when the key of the referenced table it names is left
    // out of the script (its columns cannot be key columns). Actions the dialect lacks are written weaker, with a
    // warning; the key itself is never changed.
    CString BuildConstraint(const CString& strSchema, CStringList* pWarnings = nullptr) const;
    // What follows the key's constraint where the dialect sets its checking (empty elsewhere).
    CString BuildCheck() const;
    // The key made on its existing table, with its check; empty, with a warning, where
    // BuildConstraint is.
    CString BuildAddStatement(const CString& strSchema, CStringList* pWarnings = nullptr) const;
    CString GetTableName() const;
    const CZxDumpDialect& GetDialect() const { return m_rDialect; }

private:
    // The referenced table, or null.
    CZxTableInfo* FindRefTable() const;
    // Fills the quoted column lists; false when a pair cannot be written.
    bool BuildColumnLists(CZxTableInfo& refTable, CString& strColumns, CString& strRefColumns) const;
    // The code of the first pair whose columns are left out (5) or differ in type (52), else 0.
    ZxTypeErrors CheckPairs() const;
    // The name of the key of refTable made of exactly the referenced columns when the script
    // leaves out every such key, as the constraint could not be made then; empty when one is
    // written or none is known.
    CString FindLeftOutKey(const CZxTableInfo& refTable) const;

    const CZxDumpDialect& m_rDialect;
    int m_bEnforceIntegrity = 1;
    ForeignActions m_nActionUpdate = FA_NO_ACTION;
    ForeignActions m_nActionDelete = FA_NO_ACTION;
};
