#pragma once
#include "CZxFieldInfo.h"
#include "CZxVariant.h"

class CZxDumpDialect;

// One column of a script table: its type name as the target writes it, length, precision,
// scale, nullability, default and identity, and the rules that turn them into the column
// definition of CREATE TABLE. The dialect decides the type texts and literals; the family's
// classes (CZxMSSQLDumpFieldInfo, CZxDB2DumpFieldInfo) bind it.
class CZxDumpFieldInfo : public CZxFieldInfo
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
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;

    int HaveLength() const override;
    int NeedLength() const override;
    int HaveScale() const override;
    // Identity columns have no default.
    int HaveDefault() const override;
    // Type, then NULL / NOT NULL (not for identity columns), DEFAULT, and the identity clause.
    CString GetSQLTypeString() const override;
    CString GetSrcTypeString() const override;
    void SetSrcTypeString(const CString& strType) override;
    DataTypes GetDataType() const override;
    CString GetSQLType() const override;
    // The precision for numbers; the length (or the one a type without length stands for) for
    // types with a length; otherwise 0.
    int GetSQLLength() const override;
    int GetSQLScale() const override;
    CZxVariant* GetDefault() override;
    int GetNULLable() const override;
    int GetUnsigned() const override;
    int GetAutoIncrement() const override;
    void SetSQLType(const CString& strType) override;
    // Also the precision of a number type.
    void SetSQLLength(int nLength) override;
    void SetSQLScale(int nScale) override;
    // A default as a source catalog gives it; one that is no constant of the column's kind is
    // left out and remembered for the warning (see CZxDumpDefaultParser).
    void SetDefault(const CString& strValue, const CString& strKind) override;
    void SetDefault(CZxVariant* pValue, const CString& strKind) override;
    void SetNULLable(int bNullable) override;
    void SetUnsigned(int bUnsigned) override;
    // On: identity with SQLTypeExtra "IDENTITY(1,1)"; off: neither.
    void SetAutoIncrement(int bAutoIncrement) override;

    // Takes over the other column's name, options and definition; the table stays.
    void CopyColumnFrom(CZxDumpFieldInfo& other);
    // The type with its size as the dialect writes it.
    CString BuildTypeString() const;
    CString GetSQLTypeModifiers() const { return m_strSQLTypeModifiers; }
    void SetSQLTypeModifiers(const CString& strModifiers) { m_strSQLTypeModifiers = strModifiers; }
    void SetSQLTypeValues(const CString& strValues) { m_strSQLTypeValues = strValues; }
    CString GetSQLTypeExtra() const { return m_strSQLTypeExtra; }
    // Stored upper-cased.
    void SetSQLTypeExtra(const CString& strExtra);
    long GetSQLPrec() const { return m_nSQLPrec; }
    void SetSQlPrec(long nPrec) { m_nSQLPrec = nPrec; }
    long GetAutoIncrementStartValue() const { return m_nAutoIncrementStart; }
    void SetAutoIncrementStartValue(long nStart) { m_nAutoIncrementStart = nStart; }
    long GetAutoIncrementStepValue() const { return m_nAutoIncrementStep; }
    void SetAutoIncrementStepValue(long nStep) { m_nAutoIncrementStep = nStep; }
    long GetStoredLength() const { return m_nSQLLength; }
    const CZxVariant& GetDefaultValue() const { return m_default; }
    // The source default that SetDefault had to leave out; empty when none was.
    CString GetDroppedDefault() const { return m_strDroppedDefault; }
    // The version text of the database the column's table belongs to; empty without one.
    CString GetServerVersion() const;

private:
    // 3 when the name holds a character the table's database does not allow, else 0.
    ZxTypeErrors CheckName() const;
    // Whether a selected index of the table holds this column.
    bool IsInSelectedIndex() const;

    const CZxDumpDialect& m_rDialect;
    CString m_strSQLType;
    CString m_strSQLTypeModifiers;
    CString m_strSQLTypeValues;
    CString m_strSQLTypeExtra;
    CString m_strSrcTypeString;
    long m_nSQLLength = 0;
    long m_nSQLScale = 0;
    long m_nSQLPrec = 0;
    int m_bNullable = 1;
    int m_bAutoIncrement = 0;
    long m_nAutoIncrementStart = 0;
    long m_nAutoIncrementStep = 0;
    CZxVariant m_default;
    CString m_strDroppedDefault;
};
