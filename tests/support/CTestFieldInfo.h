/*
 * Gives tests a field with state in two places: the members declared here, and the mapped type,
 * length and scale in the base class. The overrides answer from that state, and two extra setters
 * fill the texts for which no override here has a setter.
 */
#pragma once
#include "CTestClassFactory.h"
#include "CZxFieldInfo.h"
#include "values/CZxVariant.h"

// A field of DB_TEST_KIND whose type operations only store what they are given; the target
// type text and the collation are set directly.
class CTestFieldInfo : public CZxFieldInfo
{
public:
    CTestFieldInfo();
    CTestFieldInfo(const CTestFieldInfo& other);

    DBTypes GetDBType() const override;
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    bool operator==(const CZxObjectInfo& other) const override;
    bool operator!=(const CZxObjectInfo& other) const override;

    int HaveLength() const override;
    // The one answer among these four that no stored value changes.
    int NeedLength() const override;
    int HaveScale() const override;
    int HaveDefault() const override;
    CString GetSQLTypeString() const override;
    CString GetSrcTypeString() const override;
    void SetSrcTypeString(const CString& strType) override;
    DataTypes GetDataType() const override;
    CString GetSQLType() const override;
    int GetSQLLength() const override;
    int GetSQLScale() const override;
    // Not const, since the caller gets the stored variant and can change it.
    CZxVariant* GetDefault() override;
    int GetNULLable() const override;
    int GetUnsigned() const override;
    int GetAutoIncrement() const override;
    CString GetSQLTypeValues() const override;
    void SetSQLType(const CString& strType) override;
    void SetSQLLength(int nLength) override;
    void SetSQLScale(int nScale) override;
    // Neither overload uses strKind.
    void SetDefault(const CString& strValue, const CString& strKind) override;
    void SetDefault(CZxVariant* pValue, const CString& strKind) override;
    void SetNULLable(int bNullable) override;
    void SetUnsigned(int bUnsigned) override;
    void SetAutoIncrement(int bAutoIncrement) override;

    // Read back through GetSQLTypeString; SetSQLType does not touch it.
    void SetSQLTypeString(const CString& strTypeString) { m_strSQLTypeString = strTypeString; }
    // Read back through GetSQLTypeValues, as there is no getter named for the collation.
    void SetCollation(const CString& strCollation) { m_strCollation = strCollation; }

private:
    CString m_strSQLTypeString;
    CString m_strCollation;
    CString m_strSrcTypeString;
    CZxVariant m_Default;
    // Until told otherwise, a field accepts NULL, is signed and does not auto-increment.
    int m_bNullable = 1;
    int m_bUnsigned = 0;
    int m_bAutoIncrement = 0;
};
