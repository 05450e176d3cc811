#pragma once
#include "CZxFieldInfo.h"
#include "CZxVariant.h"

// One SQL Server column: its type name, length (the precision of a decimal; negative for the
// unlimited (MAX) form), scale, nullability, identity with its seed and step, default, and the
// three texts the family carries with the type: the extra text ("IDENTITY(1,1)" for an identity
// column), the modifiers, and the values (the column's collation, which UpdateTypeMappedString
// appends). The type texts follow CZxMSSQLTypes. The SQL Azure column derives from it and
// answers every accessor the same way.
class CZxMSSQLFieldInfo : public CZxFieldInfo
{
public:
    CZxMSSQLFieldInfo();
    // Copies every member; the copy belongs to no table until one adopts it.
    CZxMSSQLFieldInfo(const CZxMSSQLFieldInfo& other);
    ~CZxMSSQLFieldInfo() override;

    DBTypes GetDBType() const override;                     // DB_MSSQL
    // The first that applies: 7 a name over 128 characters; 3 a name with a character the
    // database does not allow; 62 a type SQL Server does not know; 60 a second identity column
    // in the table; 115 a NOT NULL column left out of a kept, selected table without a default;
    // 107 a decimal without a precision; then the stored code (never negative).
    ZxTypeErrors GetCorrect() override;
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    // Same kind, name (case counts), type (case ignored), nullability, identity and modifiers;
    // length, scale and default only where the other has them.
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;
    int GetMaxNameLength() const override;                  // 128

    int HaveLength() const override;
    // HaveLength and a length other than 0.
    int NeedLength() const override;
    // DECIMAL and NUMERIC.
    int HaveScale() const override;
    // Neither an identity column nor a TIMESTAMP / ROWVERSION column.
    int HaveDefault() const override;
    // The type with its size, " IDENTITY(seed,step)" for an identity column, then " NULL" or
    // " NOT NULL".
    CString GetSQLTypeString() const override;
    CString GetSrcTypeString() const override;
    void SetSrcTypeString(const CString& strType) override;
    DataTypes GetDataType() const override;
    CString GetSQLType() const override;
    // The stored length: the precision of a decimal, negative for (MAX), 0 when none was given.
    int GetSQLLength() const override;
    int GetSQLScale() const override;
    CZxVariant* GetDefault() override;
    int GetNULLable() const override;
    int GetUnsigned() const override;                       // 0: SQL Server has no unsigned types
    int GetAutoIncrement() const override;
    // The collation; empty when the column has none.
    CString GetSQLTypeValues() const override;
    void SetSQLType(const CString& strType) override;
    void SetSQLLength(int nLength) override;
    void SetSQLScale(int nScale) override;
    // An empty text gives a NULL default of the column's kind; any other the text as a value of
    // that kind. The second argument is not used.
    void SetDefault(const CString& strValue, const CString& strKind) override;
    // A copy of the value; null gives a NULL default of the column's kind.
    void SetDefault(CZxVariant* pValue, const CString& strKind) override;
    void SetNULLable(int bNullable) override;
    void SetUnsigned(int bUnsigned) override;               // ignored
    // On: identity with the extra text "IDENTITY(1,1)"; off: neither.
    void SetAutoIncrement(int bAutoIncrement) override;

    // The type with its size as a column definition writes it, for the table's server version.
    CString BuildTypeString() const;
    CString GetSQLTypeExtra() const { return m_strSQLTypeExtra; }
    // Stored upper-cased.
    void SetSQLTypeExtra(const CString& strExtra);
    CString GetSQLTypeModifiers() const { return m_strSQLTypeModifiers; }
    void SetSQLTypeModifiers(const CString& strModifiers) { m_strSQLTypeModifiers = strModifiers; }
    void SetSQLTypeValues(const CString& strValues) { m_strSQLTypeValues = strValues; }
    long GetAutoIncrementStartValue() const { return m_nAutoIncrementStart; }
    void SetAutoIncrementStartValue(long nStart) { m_nAutoIncrementStart = nStart; }
    long GetAutoIncrementStepValue() const { return m_nAutoIncrementStep; }
    void SetAutoIncrementStepValue(long nStep) { m_nAutoIncrementStep = nStep; }
    // The version text of the database the column's table belongs to; empty without one.
    CString GetServerVersion() const;

private:
    // Whether the name holds a character the table's database does not allow.
    BOOL HasGarbageSymbol() const;
    // Whether another selected identity column comes before this one in the table.
    BOOL HasEarlierIdentity() const;
    // Whether the table is kept with its rows while this NOT NULL column without a default is
    // left out, so that no row could be inserted.
    BOOL IsRequiredButLeftOut() const;

    CString m_strSQLType;
    CString m_strSQLTypeModifiers;
    CString m_strSQLTypeValues;
    CString m_strSQLTypeExtra;
    CString m_strSrcTypeString;
    long m_nSQLLength = 0;
    long m_nSQLScale = 0;
    int m_bNullable = 1;
    int m_bAutoIncrement = 0;
    long m_nAutoIncrementStart = 0;
    long m_nAutoIncrementStep = 0;
    CZxVariant m_default;
};
