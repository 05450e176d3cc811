#pragma once
#include "query/CZxSourceFildInfo.h"

class CZxTableInfo;
class CZxVariant;

// One column of a table with its source and target type. Each backend derives its own field
// class and implements the type operations in its SQL dialect. The owning table is not owned;
// a copy belongs to no table until one adopts it.
class CZxFieldInfo : public CZxSourceFildInfo
{
public:
    CZxFieldInfo();
    CZxFieldInfo(const CZxFieldInfo& other);
    ~CZxFieldInfo() override;

    // Also makes the owning table refresh its own selection from its parts.
    void SetSelected(int bSelected) override;
    // TypeMappedString := the target type text, with ", COLLATE <name>" when there is a collation.
    void UpdateTypeMappedString() override;
    // "Options" and "Common", then an empty "FieldOptions" (the place of field options).
    void Serialize(CZxSerializer* pSerializer) override;
    void UnSerialize(CZxSerializer* pSerializer, CZxClassFactory* pFactory) override;

    virtual CZxTableInfo* GetTable() const;
    virtual void SetTable(CZxTableInfo* pTable);
    virtual int HaveLength() const = 0;
    virtual int NeedLength() const = 0;
    virtual int HaveScale() const = 0;
    virtual int HaveDefault() const = 0;
    // The complete target type text of the backend's dialect.
    virtual CString GetSQLTypeString() const = 0;
    virtual CString GetSrcTypeString() const = 0;
    virtual void SetSrcTypeString(const CString& strType) = 0;
    virtual DataTypes GetDataType() const = 0;
    virtual CString GetSQLType() const = 0;
    virtual int GetSQLLength() const = 0;
    virtual int GetSQLScale() const = 0;
    // The default value, owned by the field.
    virtual CZxVariant* GetDefault() = 0;
    virtual int GetNULLable() const = 0;
    virtual int GetUnsigned() const = 0;
    virtual int GetAutoIncrement() const = 0;
    // The collation name; empty when there is none.
    virtual CString GetSQLTypeValues() const;
    virtual void SetSQLType(const CString& strType) = 0;
    virtual void SetSQLLength(int nLength) = 0;
    virtual void SetSQLScale(int nScale) = 0;
    virtual void SetDefault(const CString& strValue, const CString& strKind) = 0;
    virtual void SetDefault(CZxVariant* pValue, const CString& strKind) = 0;
    virtual void SetNULLable(int bNullable) = 0;
    virtual void SetUnsigned(int bUnsigned) = 0;
    virtual void SetAutoIncrement(int bAutoIncrement) = 0;
    // Splits a type text into name, length and scale; nothing to split here.
    virtual void ParseTypeString(const CString& strType);
    virtual void CopyFromInfo(CZxObjectInfo& other);
    // Whether the user's mapping still holds for a source of the kind: one made for another
    // source kind no longer does.
    bool MappingHoldsFor(int nSrcDBType) const;
    // The SQL type, length, scale, identity and unsigned flag the user mapped the field to
    // become its own; a field without a mapping stays as it is.
    void ApplyMapping();

private:
    CZxTableInfo* m_pTable = nullptr;
};
