#pragma once
#include "CZxDB2DumpFamily.h"
#include "CZxDumpFamilyDialect.h"

extern template class CZxDumpFamilyDialect<CZxDB2DumpFamily>;

// The DB2 dialect of the script writer: double-quoted names qualified by the schema (the
// script's database name), schema statements in place of database statements, DB2's own type
// sizes, and the family of CZxDB2Dump classes. The type rules and literals are CZxDB2Types'.
class CZxDB2DumpDialect : public CZxDumpFamilyDialect<CZxDB2DumpFamily>
{
public:
    // The one dialect object of the library.
    static const CZxDB2DumpDialect& Get();

    // "name" with '"' doubled.
    CString QuoteName(const CString& strName) const override;
    // "schema"."name", or "name" alone without a schema.
    CString QualifyName(const CString& strSchema, const CString& strName) const override;

    // Nothing: DB2 reads dates in ISO form whatever the client's settings.
    std::vector<CString> BuildPrologue() const override;
    // The database of a DB2 script is its schema: SET SCHEMA.
    std::vector<CString> BuildSelectDatabase(const CString& strName) const override;
    // CREATE SCHEMA: a script cannot create a database.
    std::vector<CString> BuildCreateDatabase(const CString& strName) const override;
    // A comment line only: a script cannot drop a database.
    std::vector<CString> BuildDropDatabase(const CString& strName) const override;

    // CZxDB2Types::FormatValue.
    CString FormatRowValueLiteral(const CZxVariant& value, DataTypes nKind, const CString& strType,
                                  bool* pbWarning = nullptr) const override;

    DataTypes GetDataType(const CString& strType) const override;
    int HaveLength(const CString& strType) const override;
    long GetDefaultLength(const CString& strType) const override;
    // DB2's own sizes: lengths as given (large objects in K, M or G, and of unknown length the
    // largest logged size: 1G, or 512M for DBCLOB), DECIMAL precision at most 31, DECFLOAT(16)
    // or DECFLOAT(34).
    CString BuildTypeString(const CZxDumpFieldInfo& field) const override;
    CString BuildIdentity(long nSeed, long nStep) const override;
    ZxTypeErrors CheckType(const CZxDumpFieldInfo& field) const override;
    BOOL CanBeKeyColumn(const CZxDumpFieldInfo& field) const override;

    CString GetPrimaryKeySeparator() const override;
    CString GetClusteredWord(int bClustered) const override;
    CString GetCreateIndexHead() const override;
    // NO ACTION or RESTRICT; any other action is written as NO ACTION with a warning.
    CString FormatUpdateAction(ForeignActions nAction, const CString& strKey, const CString& strTable,
                               CStringList* pWarnings) const override;
    // SET DEFAULT, which DB2 lacks, is written as NO ACTION with a warning.
    CString FormatDeleteAction(ForeignActions nAction, const CString& strKey, const CString& strTable,
                               CStringList* pWarnings) const override;
    CString BuildForeignKeyCheck(const CString& strTable, const CString& strConstraint, int bEnforce) const override;

    CString BuildDropTable(const CString& strSchema, const CString& strTable) const override;
    CString BuildRenameTable(const CString& strSchema, const CString& strOld, const CString& strNew) const override;
    CString BuildTruncateTable(const CString& strSchema, const CString& strTable) const override;
    CString BuildAddColumn(const CString& strSchema, const CString& strTable,
                           const CString& strDefinition) const override;
    CString BuildDropIndex(const CString& strSchema, const CString& strTable, const CString& strIndex,
                           int bConstraint) const override;
    CString BuildDropForeignKey(const CString& strSchema, const CString& strTable,
                                const CString& strKey) const override;
    // RENAME COLUMN, SET DATA TYPE, SET / DROP NOT NULL (never for an identity column) and
    // SET / DROP DEFAULT.
    std::vector<CString> BuildChangeColumn(const CString& strSchema, const CString& strTable,
                                           const CZxDumpFieldInfo& old, const CZxDumpFieldInfo& changed,
                                           CStringList* pWarnings) const override;

protected:
    CString FormatTextLiteral(const CString& strText, const CString& strType) const override;
    // CURRENT DATE, CURRENT TIME or CURRENT TIMESTAMP by the column's type.
    CString FormatCurrentMoment(const CString& strNow, const CString& strType) const override;
    CString FormatDateTimeLiteral(const COleDateTime& date, const CString& strType) const override;

private:
    CZxDB2DumpDialect() = default;

    static CString FormatLargeObjectSize(long nLength);
    // The precision a DECIMAL is written with, before it is limited to 31.
    static long GetDecimalPrecision(const CZxDumpFieldInfo& field);
    // The action's keyword where bAvailable; otherwise NO ACTION and the warning nWarningId that
    // names the action asked for.
    CString FormatAvailableAction(ForeignActions nAction, bool bAvailable, int nWarningId, const CString& strKey,
                                  const CString& strTable, CStringList* pWarnings) const;
    CString AlterColumn(const CString& strSchema, const CString& strTable, const CString& strColumn,
                        const CString& strChange) const;
};
