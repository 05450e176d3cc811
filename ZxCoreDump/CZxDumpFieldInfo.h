#pragma once
#include "CZxSQLFieldInfo.h"

class CZxDumpDialect;

// One column of a script table: its type name as the target writes it, length, precision,
// scale, nullability, default and identity, and the rules that turn them into the column
// definition of CREATE TABLE. The dialect decides the type texts and literals; the family's
// classes (CZxMSSQLDumpFieldInfo, CZxDB2DumpFieldInfo) bind it.
class CZxDumpFieldInfo : public CZxSQLFieldInfo
{
public:
    explicit CZxDumpFieldInfo(const CZxDumpDialect& dialect);
    // Copies every member; the copy belongs to no table until one adopts it.
    CZxDumpFieldInfo(const CZxDumpFieldInfo& other);
    ~CZxDumpFieldInfo() override;

    const CZxDumpDialect& GetDialect() const { return m_rDialect; }

    DBTypes GetDBType() const override;
    // The first that applies: 3 a name with a character not allowed; 62 a type the server
    // rejects; 103 an identity column in no selected index; 115 a NOT NULL column left out
    // without a default; 107 a size guessed or narrowed; 118 a source default left out; then
    // the stored code (never negative).
    ZxTypeErrors GetCorrect() override;
    // Another script column of the same kind and the same stored attributes (IsSameColumn).
    bool operator==(const CZxObjectInfo& other) const override;

    int HaveLength() const override;
    int NeedLength() const override;
    int HaveScale() const override;
    // Identity columns have no default.
    int HaveDefault() const override;
    // Type, then NULL / NOT NULL (not for identity columns), DEFAULT, and the identity clause.
    CString GetSQLTypeString() const override;
    DataTypes GetDataType() const override;
    // The precision for numbers; the length (or the one a type without length stands for) for
    // types with a length; otherwise 0.
    int GetSQLLength() const override;
    // The scale where HaveScale, else 0.
    int GetSQLScale() const override;
    // Also the precision of a number type.
    void SetSQLLength(int nLength) override;
    // A default as a source catalog gives it; one that is no constant of the column's kind is
    // left out and remembered for the warning (see CZxDumpDefaultParser).
    void SetDefault(const CString& strValue, const CString& strKind) override;
    void SetDefault(CZxVariant* pValue, const CString& strKind) override;

    // Takes over the other column's name, options and definition; the table stays.
    void CopyColumnFrom(CZxDumpFieldInfo& other);
    // The type with its size as the dialect writes it.
    CString BuildTypeString() const;
    long GetSQLPrec() const { return m_nSQLPrec; }
    void SetSQlPrec(long nPrec) { m_nSQLPrec = nPrec; }
    // The source default that SetDefault had to leave out; empty when none was.
    CString GetDroppedDefault() const { return m_strDroppedDefault; }

private:
    // 3 when the name holds a character the table's database does not allow, else 0.
    ZxTypeErrors CheckName() const;
    // Whether a selected index of the table holds this column.
    bool IsInSelectedIndex() const;

    const CZxDumpDialect& m_rDialect;
    long m_nSQLPrec = 0;
    CString m_strDroppedDefault;
};
