#pragma once
#include "CZxIndexInfo.h"

class CZxFieldInfo;
class CZxMSSQLFieldInfo;

// One SQL Server index: a primary key, a unique constraint or a plain index, clustered or not,
// with its columns in key order. The SQL Azure index derives from it.
class CZxMSSQLIndexInfo : public CZxIndexInfo
{
public:
    CZxMSSQLIndexInfo() = default;
    // Copies the flags and clones every column; the copy belongs to no table.
    CZxMSSQLIndexInfo(const CZxMSSQLIndexInfo& other);
    ~CZxMSSQLIndexInfo() override;

    DBTypes GetDBType() const override;                     // DB_MSSQL
    // The first that applies: 7 a name over 128 characters; 4 a selected index over a column
    // left out; 3 a name with a character the database does not allow; per column, 53 a large
    // object column (TEXT, NTEXT, IMAGE, XML, a (MAX) type), 63 a nullable column of a primary
    // key; else 0. A column whose field cannot be found does not count.
    ZxTypeErrors GetCorrect() override;
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    // The columns (as the base compares them), the kind and the three flags.
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;
    int GetMaxNameLength() const override;                  // 128
    int GetPrimaryKey() const override;
    int GetUnique() const override;
    void SetPrimaryKey(int bPrimaryKey) override;
    void SetUnique(int bUnique) override;

    int GetClustered() const { return m_bClustered; }
    void SetClustered(int bClustered) { m_bClustered = bClustered; }

private:
    // The column's field in the owning table: by its field ID, or by its name while it has none.
    CZxFieldInfo* FindField(const CZxIndexFieldInfo* pColumn) const;
    BOOL HasColumnLeftOut() const;
    // The code of the first column that cannot be part of this index, else 0.
    ZxTypeErrors CheckColumnTypes() const;

    int m_bPrimaryKey = 0;
    int m_bUnique = 0;
    int m_bClustered = 0;
};
