#pragma once
#include "CZxFieldInfo.h"
#include "values/CZxVariant.h"

// What a backend column stores of its SQL type: the type name, the source type text, length,
// scale, nullability, the identity flag with its seed and step, the default, and the three
// texts the SQL Server family carries with the type (the extra text, "IDENTITY(1,1)" for an
// identity column; the modifiers; the values, a collation). Here are the plain accessors, the
// copy and the comparison of these attributes; each backend adds its dialect's rules.
class CZxSQLFieldInfo : public CZxFieldInfo
{
public:
    CZxSQLFieldInfo();
    // Copies every attribute; the copy belongs to no table until one adopts it.
    CZxSQLFieldInfo(const CZxSQLFieldInfo& other);
    ~CZxSQLFieldInfo() override;

    bool operator!=(const CZxObjectInfo& other) const override;

    CString GetSrcTypeString() const override;
    void SetSrcTypeString(const CString& strType) override;
    CString GetSQLType() const override;
    // The stored length and scale.
    int GetSQLLength() const override;
    int GetSQLScale() const override;
    // The default, owned by the field.
    CZxVariant* GetDefault() override;
    int GetNULLable() const override;
    // 0: none of the backends has unsigned types.
    int GetUnsigned() const override;
    int GetAutoIncrement() const override;
    // Stored as given.
    void SetSQLType(const CString& strType) override;
    void SetSQLLength(int nLength) override;
    void SetSQLScale(int nScale) override;
    void SetNULLable(int bNullable) override;
    // Ignored.
    void SetUnsigned(int bUnsigned) override;
    // On: identity (1) with the extra text "IDENTITY(1,1)"; off: neither.
    void SetAutoIncrement(int bAutoIncrement) override;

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
    // The length as stored, whatever GetSQLLength answers.
    long GetStoredLength() const { return m_nSQLLength; }
    const CZxVariant& GetDefaultValue() const { return m_default; }
    // The version text of the database the column's table belongs to; empty without one.
    CString GetServerVersion() const;

protected:
    // Same kind, name (case counts), type (case ignored), nullability, unsigned flag, identity
    // and modifiers (case ignored); length, scale and default only where the other has them.
    bool IsSameColumn(const CZxSQLFieldInfo& other) const;
    // Takes over every attribute of the other column; the base parts stay.
    void CopyAttributes(const CZxSQLFieldInfo& other);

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
