#pragma once
#include "CStringList.h"
#include "CZxIndexInfo.h"

class CZxDumpDialect;
class CZxDumpFieldInfo;

// One index of a script table (primary key, unique constraint or plain index) and the texts
// the table statements place: the key clause inside CREATE TABLE, the CREATE INDEX statement
// after it, and the constraint clause an existing table gets. Constraints and indexes are named
// "<table>_<index>" in every statement, so that a later drop finds them.
class CZxDumpIndexInfo : public CZxIndexInfo
{
public:
    explicit CZxDumpIndexInfo(const CZxDumpDialect& dialect);
    CZxDumpIndexInfo(const CZxDumpDialect& dialect, const CString& strName, int bPrimaryKey, int bUnique,
                     int bFullText, const CString& strPacked);
    CZxDumpIndexInfo(const CZxDumpIndexInfo& other);
    ~CZxDumpIndexInfo() override;

    DBTypes GetDBType() const override;
    // The first that applies: 4 a selected index over a column left out; 3 a name with a
    // character not allowed; 2 a column that cannot be a key column; 4 a nullable column in a
    // primary key; else 0.
    ZxTypeErrors GetCorrect() override;
    // The column comparison, the kind, and the primary-key, unique and full-text flags and Packed.
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;
    int GetPrimaryKey() const override;
    int GetUnique() const override;
    void SetPrimaryKey(int bPrimaryKey) override;
    void SetUnique(int bUnique) override;

    int GetClustered() const { return m_bClustered; }
    void SetClustered(int bClustered) { m_bClustered = bClustered; }
    int GetFullText() const { return m_bFullText; }
    void SetFullText(int bFullText) { m_bFullText = bFullText; }
    CString GetPacked() const { return m_strPacked; }
    void SetPacked(const CString& strPacked) { m_strPacked = strPacked; }
    // Whether this is a primary key or unique constraint rather than a plain index.
    int IsConstraint() const { return m_bPrimaryKey || m_bUnique; }
    // The quoted column names joined by ","; empty when a column cannot be found.
    CString CreateListFields() const;
    // The primary key or unique constraint inside CREATE TABLE, without a separator before it;
    // empty, with a warning, when a column cannot be a key column.
    CString BuildIndexInfo(CStringList* pWarnings = nullptr) const;
    // The constraint clause that ALTER TABLE ... ADD takes.
    CString BuildQuery(CStringList* pWarnings = nullptr) const;
    // The CREATE INDEX statement of a plain index, following CREATE TABLE; empty, with a
    // warning, when a column cannot be indexed.
    CString CreateCommandIndex(const CString& strSchema = CString(), CStringList* pWarnings = nullptr) const;
    CString GetTableName() const;
    const CZxDumpDialect& GetDialect() const { return m_rDialect; }
    // Whether the script writes the index: it is selected and every column can be a key column.
    bool IsWritten() const;

private:
    // The column's field in the table, or null.
    CZxDumpFieldInfo* FindField(const CZxIndexFieldInfo* pColumn) const;
    // Whether every column exists and may be a key column; warns of the first that is not.
    bool CheckKeyColumns(CStringList* pWarnings) const;
    CString GetKeyWord() const;

    const CZxDumpDialect& m_rDialect;
    int m_bPrimaryKey = 0;
    int m_bUnique = 0;
    int m_bFullText = 0;
    CString m_strPacked;
    int m_bClustered = 0;
};
