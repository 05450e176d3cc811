#pragma once
#include "CZxIndexInfo.h"

class CZxFieldInfo;

// One DB2 index: a primary key, a unique constraint or a plain index, with its columns in key
// order, its check for the configuration editor and its column list for the DDL.
class CZxDB2IndexInfo : public CZxIndexInfo
{
public:
    CZxDB2IndexInfo();
    // Copies every member and clones every column; the copy belongs to no table.
    CZxDB2IndexInfo(const CZxDB2IndexInfo& other);
    ~CZxDB2IndexInfo() override;

    DBTypes GetDBType() const override;
    // The first that applies: 7 a name over 64 characters; per column, 63 a nullable column of
    // a primary key or unique constraint, 4 a column left out; 3 a name with a character the
    // database does not allow; else 0. A column that cannot be found does not count.
    ZxTypeErrors GetCorrect() override;
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    // The columns (as the base compares them), the kind and the three flags.
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;
    int GetPrimaryKey() const override;
    int GetUnique() const override;
    void SetPrimaryKey(int bPrimaryKey) override;
    void SetUnique(int bUnique) override;

    // Whether the index stands for a constraint that DROP CONSTRAINT removes.
    int GetIsConstraint() const;
    void SetIsConstraint(int bIsConstraint);

    // The columns' names in double quotes, in key order, joined by ","; throws CZxDB2Exception
    // without a table, for a column whose field is missing, and for an index without columns.
    CString BuildDB2FieldsEnum() const;

private:
    // The column's field in the owning table, or null.
    CZxFieldInfo* FindField(const CZxIndexFieldInfo& column) const;
    // The code of the first column that breaks a rule, else 0.
    ZxTypeErrors CheckColumns() const;

    int m_bPrimaryKey = 0;
    int m_bUnique = 0;
    int m_bIsConstraint = 0;
};
