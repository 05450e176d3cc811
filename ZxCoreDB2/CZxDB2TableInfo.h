#pragma once
#include <vector>

#include "CString.h"
#include "CZxTableInfo.h"

class CZxDB2DatabaseConnection;
class CZxDB2FieldInfo;
class CZxDB2ForeignKeyInfo;
class CZxDB2IndexInfo;
class CZxDB2TableSet;
class IAdoRecordset;

// A DB2 table description. Read from the catalog of the connection's schema (columns from
// SYSCAT.COLUMNS with the start and increment of identity columns from SYSCAT.COLIDENTATTRIBUTES,
// indexes from SYSIBM.SYSINDEXES with the names of the primary key and unique constraints they
// enforce from SYSCAT.CONSTDEP and SYSCAT.TABCONST, foreign keys from SYSCAT.REFERENCES with
// their column pairs from SYSCAT.KEYCOLUSE), or made empty by the class factory for converted
// trees. The connection is kept only for the reading; copies and clones carry none.
class CZxDB2TableInfo : public CZxTableInfo
{
public:
    CZxDB2TableInfo() = default;
    CZxDB2TableInfo(const CZxDB2TableInfo& other, int bOnlySelected);
    ~CZxDB2TableInfo() override;

    // Names the table (name and source name); unless bOnlyName, reads its columns, indexes and
    // foreign keys. "No table %s with such name." when the catalog has no column of it.
    void Create(CZxDB2TableSet& set, const CString& strName, int bOnlyName);

    DBTypes GetDBType() const override;                     // DB_DB2
    CString GetName() const override;                       // the name as stored
    // 3 when the name holds one of the database's garbage symbols, else 0.
    ZxTypeErrors GetCorrect() override;
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;
    // The base's sections, then an empty section "DB2".
    void Serialize(CZxSerializer* pSerializer) override;
    void UnSerialize(CZxSerializer* pSerializer, CZxClassFactory* pFactory) override;
    CString GetCharSet() const override;                    // empty
    CString GetExtra() const override;                      // empty

protected:
    void CreateFields();
    void CreateIndexes();
    void CreateForeignKeys();

private:
    CZxDB2DatabaseConnection& RequireConnection() const;
    // A catalog statement with this table's name and the schema as its two literals.
    CString CatalogStatement(const char16_t* pszFormat);
    // Runs a catalog statement and hands each row to fnRow; the rows are closed on any failure.
    template <class F>
    void ForEachRow(const CString& strSql, F&& fnRow);
    CZxDB2FieldInfo& AddFieldFromRow(IAdoRecordset& rows);
    // Gives these identity columns the start and increment the catalog holds for them.
    void ReadIdentities(const std::vector<CZxDB2FieldInfo*>& identities);
    CZxDB2IndexInfo& AddIndexFromRow(IAdoRecordset& rows);
    // Gives each of these primary-key and unique indexes the name of the constraint it enforces
    // and marks a unique one as a constraint: DB2 names such an index itself (SQL...), and only
    // the constraint's name can drop it. An index that enforces no constraint stays as it is.
    void NameConstraintIndexes(std::vector<CZxDB2IndexInfo*> keys);
    // Appends the key a row starts (without its pairs) and returns it.
    CZxDB2ForeignKeyInfo* AddForeignKeyFromRow(IAdoRecordset& rows);
    // The index columns of a COLNAMES text like "+B-A", each name matched against this table's
    // columns (the longest that ends at a sign or the end), so that signs inside names stay.
    void AddIndexColumns(CZxIndexInfo& index, const CString& strColNames) const;
    // The length of the longest column name standing at nStart and followed by a sign or the
    // end; up to the next sign when none does.
    int MatchColumnName(const CString& strColNames, int nStart) const;

    CZxDB2DatabaseConnection* m_pConnection = nullptr;
};
