#pragma once
#include "CZxSQLFieldInfo.h"

// One SQL Server column: its type name, length (the precision of a decimal; negative for the
// unlimited (MAX) form), scale, nullability, identity with its seed and step, default, and the
// three texts the family carries with the type: the extra text ("IDENTITY(1,1)" for an identity
// column), the modifiers, and the values (the column's collation, which UpdateTypeMappedString
// appends). The type texts follow CZxMSSQLTypes. The SQL Azure column derives from it and
// answers every accessor the same way.
class CZxMSSQLFieldInfo : public CZxSQLFieldInfo
{
public:
    CZxMSSQLFieldInfo();
    // Copies every attribute; the copy belongs to no table until one adopts it.
    CZxMSSQLFieldInfo(const CZxMSSQLFieldInfo& other);
    ~CZxMSSQLFieldInfo() override;

    DBTypes GetDBType() const override;                     // DB_MSSQL
    // The first that applies: 7 a name over 128 characters; 3 a name with a character the
    // database does not allow; 62 a type SQL Server does not know; 60 a second identity column
    // in the table; 115 a NOT NULL column left out of a kept, selected table without a default;
    // 107 a decimal without a precision; then the stored code (never negative).
    ZxTypeErrors GetCorrect() override;
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    // Another SQL Server column of the same kind and the same stored attributes (IsSameColumn).
    bool operator==(const CZxObjectInfo& other) const override;
    int GetMaxNameLength() const override;                  // 128

    int HaveLength() const override;
    // HaveLength and a length other than 0.
    int NeedLength() const override;
    // DECIMAL and NUMERIC.
    int HaveScale() const override;
    // Neither an identity column, a computed column nor a TIMESTAMP / ROWVERSION column.
    int HaveDefault() const override;
    // The type with its size, " IDENTITY(seed,step)" for an identity column, then " NULL" or
    // " NOT NULL".
    CString GetSQLTypeString() const override;
    DataTypes GetDataType() const override;
    // The collation; empty when the column has none.
    CString GetSQLTypeValues() const override;
    // An empty text gives a NULL default of the column's kind; any other the text as a value of
    // that kind. The second argument is not used.
    void SetDefault(const CString& strValue, const CString& strKind) override;
    // A copy of the value; null gives a NULL default of the column's kind.
    void SetDefault(CZxVariant* pValue, const CString& strKind) override;

    // The type with its size as a column definition writes it, for the table's server version.
    CString BuildTypeString() const;

    // The expression of a computed column, as a live SQL Server's catalog gives it; empty for a
    // stored column. The server alone writes a computed column's values.
    const CString& GetComputedDefinition() const { return m_strComputed; }
    void SetComputedDefinition(const CString& strDefinition) { m_strComputed = strDefinition; }
    BOOL IsComputed() const { return !m_strComputed.IsEmpty(); }

private:
    // Whether another selected identity column comes before this one in the table.
    BOOL HasEarlierIdentity() const;
    // Whether the table is kept with its rows while this NOT NULL column without a default is
    // left out, so that no row could be inserted.
    BOOL IsRequiredButLeftOut() const;

    CString m_strComputed;
};
