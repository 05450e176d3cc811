#pragma once
#include <initializer_list>

#include "CZxSQLFieldInfo.h"

// One DB2 column: its type name (synonyms normalised), length or precision, scale, nullability,
// identity and default, the FOR BIT DATA mark of character columns that hold bytes, and the
// texts that spell it in CREATE TABLE and ALTER TABLE. The catalog reader fills it from
// SYSCAT.COLUMNS; the converters fill it when another kind of database is converted to DB2.
class CZxDB2FieldInfo : public CZxSQLFieldInfo
{
public:
    CZxDB2FieldInfo();
    // Copies every attribute; the copy belongs to no table until one adopts it.
    CZxDB2FieldInfo(const CZxDB2FieldInfo& other);
    ~CZxDB2FieldInfo() override;

    DBTypes GetDBType() const override;
    // The first that applies: 7 a name over 64 characters; 111 a text default longer than the
    // column; 3 a name with a character the database does not allow; 103 an identity column in
    // no selected index; 115 a NOT NULL column left out without a default; then the stored code.
    ZxTypeErrors GetCorrect() override;
    CZxObjectInfo* Clone(int bOnlySelected) const override;
    // Another DB2 column with the same stored attributes (IsSameColumn) and FOR BIT DATA mark.
    bool operator==(const CZxObjectInfo& other) const override;

    int HaveLength() const override;
    // HaveLength and a length above 0.
    int NeedLength() const override;
    // A decimal type with a scale above 0.
    int HaveScale() const override;
    // Neither an identity column nor a BLOB.
    int HaveDefault() const override;
    // The type text, then ", NULL" or ", NOT NULL", then ", IDENTITY" for an identity column.
    CString GetSQLTypeString() const override;
    // The kind of the stored type; binary for a FOR BIT DATA character column.
    DataTypes GetDataType() const override;
    // Synonyms are stored in their canonical spelling; any other name as given.
    void SetSQLType(const CString& strType) override;
    // Reads a default as a catalog or a converter gives it, by the column's kind: numbers keep
    // their decimal text ("," read as "."), a text that is no number gives no default; date and
    // time values are kept as ISO texts; the current date or time (getdate(), CURRENT_TIMESTAMP,
    // CURRENT DATE, ...) is kept as the special register. The second argument is not used.
    void SetDefault(const CString& strValue, const CString& strKind) override;
    // A null value gives a NULL default of the column's kind.
    void SetDefault(CZxVariant* pValue, const CString& strKind) override;
    // The flag as given; a DB2 column has no extra text.
    void SetAutoIncrement(int bAutoIncrement) override;

    // Whether a character column holds bytes (CODEPAGE 0 in the catalog); only CHARACTER,
    // VARCHAR and LONG VARCHAR columns take the mark.
    int GetForBitData() const;
    void SetForBitData(int bForBitData);

    // The type with its length and scale where it needs them ("VARCHAR(50)", "DECIMAL(10,2)",
    // "INTEGER"), a large object of unknown length with the largest logged size ("CLOB(1073741824)"),
    // then " FOR BIT DATA" for a character column that holds bytes.
    CString GetDB2TypeString() const;
    // The default as an SQL constant for this column: TRUE with the text in strOut, FALSE (strOut
    // unchanged) when the column takes no default or has none.
    BOOL GetDB2Default(CString& strOut) const;
    // The column definition after its name: type, " NULL" or " NOT NULL" (always NOT NULL for an
    // identity column), the identity clause with its start and increment, and " DEFAULT ..." when
    // there is a default.
    CString GetDB2FieldFullDefenition() const;
    // The same, always NOT NULL.
    CString GetDB2FieldFullDefenitionSecond() const;

    // The field of pTable that an index column or key pair refers to: by its field ID, or by
    // its column name when it has no ID yet. Null when there is none.
    static CZxFieldInfo* FindTableField(CZxTableInfo* pTable, const CString& strFieldID, const CString& strName);

private:
    // The definition after the type, with the given nullability.
    CString BuildDefinition(int bNullable) const;
    BOOL IsTypeOneOf(std::initializer_list<const char16_t*> types) const;
    BOOL HasForBitData() const;
    // The special register DB2 writes for "now" in a column of this type.
    CString CurrentRegister() const;
    // The literal of a date or time default for this column's type; empty when it is no date.
    CString FormatDateTimeDefault(const CString& strValue) const;
    // Whether this identity column stands in a selected index of its table.
    BOOL IsInSelectedIndex() const;
    // Whether the field name holds a character the table's database does not allow.
    BOOL HasGarbageSymbol() const;

    int m_bForBitData = 0;
};
