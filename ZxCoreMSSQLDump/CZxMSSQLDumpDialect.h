#pragma once
#include "CZxDumpFamilyDialect.h"
#include "CZxMSSQLDumpFamily.h"

extern template class CZxDumpFamilyDialect<CZxMSSQLDumpFamily>;

// The SQL Server dialect of the script writer: bracketed names, statements ended by ";" in
// batches ended by GO lines (the database statements, each table's rows, at most ROWS_PER_BATCH
// row statements each, and every view alone in its batch), and the family of CZxMSSQLDump
// classes. The type rules and literals are CZxMSSQLTypes'.
class CZxMSSQLDumpDialect : public CZxDumpFamilyDialect<CZxMSSQLDumpFamily>
{
public:
    // The one dialect object of the library.
    static const CZxMSSQLDumpDialect& Get();

    // [name] with "]" doubled; a name CheckName refuses throws.
    CString QuoteName(const CString& strName) const override;
    // sqlcmd and SSMS read a script line by line before the server sees it: a line of a name
    // that stands alone in the script and reads GO (or starts another of their commands: EXIT,
    // QUIT, RESET, ED, ":" or "!!") would end the batch or run the command there, so such a name
    // is refused; any other line break is written with a warning.
    CString CheckName(const CString& strName) const override;
    // SQL Server scripts name tables without a schema.
    CString QualifyName(const CString& strSchema, const CString& strName) const override;

    // "SET DATEFORMAT ymd", so that date texts read the same under every login's language.
    std::vector<CString> BuildPrologue() const override;
    std::vector<CString> BuildSelectDatabase(const CString& strName) const override;
    std::vector<CString> BuildCreateDatabase(const CString& strName) const override;
    std::vector<CString> BuildDropDatabase(const CString& strName) const override;

    // CZxMSSQLTypes::ResolveColumn and AppendValue.
    CZxLiteralRules::CColumnForm ResolveRowColumn(DataTypes nKind, const CString& strType) const override;
    void AppendRowValueLiteral(std::u16string& strOut, const CZxVariant& value, const CZxLiteralRules::CColumnForm& form,
                               std::u16string& strScratch, bool* pbWarning) const override;

    // DATETIME, SMALLDATETIME and DATETIME2.
    bool FitsRowValues(const CString& strType) const override;
    // A value of those types rounded and fitted into the type's range (CZxMSSQLMoment).
    ValueFit FitRowValue(const CString& strType, std::u16string_view text, std::u16string& strFitted) const override;
    // A batch of their own for a table's rows, with SET IDENTITY_INSERT ... ON / OFF around them
    // for a table with an identity column.
    std::vector<CString> BuildRowsStart(const CString& strSchema, const CString& strTable,
                                        bool bIdentity) const override;
    std::vector<CString> BuildRowsEnd(const CString& strSchema, const CString& strTable, bool bIdentity,
                                      const CString& strIdentityColumn, const CString& strNextValue) const override;
    // INSERT INTO t (c)( select ...) union all ( select ...).
    CString BuildBulkHead(const CString& strQualifiedTable, const CString& strColumns) const override;
    CString GetBulkRowStart(bool bFirst) const override;
    // "GO".
    CString GetBatchEnd() const override;

    // Between GO lines: CREATE VIEW must be alone in its batch.
    CString BuildCreateView(const CString& strSchema, const CString& strName, const CString& strSelect) const override;

    DataTypes GetDataType(const CString& strType) const override;
    int HaveLength(const CString& strType) const override;
    long GetDefaultLength(const CString& strType) const override;
    CString BuildTypeString(const CZxDumpFieldInfo& field) const override;
    CString BuildIdentity(long nSeed, long nStep) const override;
    ZxTypeErrors CheckType(const CZxDumpFieldInfo& field) const override;
    BOOL CanBeKeyColumn(const CZxDumpFieldInfo& field) const override;

    CString GetPrimaryKeySeparator() const override;
    CString GetClusteredWord(int bClustered) const override;
    CString GetCreateIndexHead() const override;
    CString FormatUpdateAction(ForeignActions nAction, const CString& strKey, const CString& strTable,
                               CStringList* pWarnings) const override;
    CString FormatDeleteAction(ForeignActions nAction, const CString& strKey, const CString& strTable,
                               CStringList* pWarnings) const override;
    CString BuildForeignKeyCheck(const CString& strTable, const CString& strConstraint, int bEnforce) const override;
    // A key that is not enforced is added WITH NOCHECK: the rows already in are not checked
    // either, as they were not on the source.
    CString BuildAddForeignKey(const CString& strSchema, const CString& strTable, const CString& strClause,
                               int bEnforce) const override;

    // Guarded by OBJECT_ID, so that dropping a table the database lacks does not stop the script.
    CString BuildDropTable(const CString& strSchema, const CString& strTable) const override;
    CString BuildRenameTable(const CString& strSchema, const CString& strOld, const CString& strNew) const override;
    CString BuildTruncateTable(const CString& strSchema, const CString& strTable) const override;
    CString BuildAddColumn(const CString& strSchema, const CString& strTable,
                           const CString& strDefinition) const override;
    CString BuildDropIndex(const CString& strSchema, const CString& strTable, const CString& strIndex,
                           int bConstraint) const override;
    CString BuildDropForeignKey(const CString& strSchema, const CString& strTable,
                                const CString& strKey) const override;
    // sp_rename for a new name, ALTER COLUMN for type and nullability, and the default
    // constraint dropped and added again around them.
    std::vector<CString> BuildChangeColumn(const CString& strSchema, const CString& strTable,
                                           const CZxDumpFieldInfo& old, const CZxDumpFieldInfo& changed,
                                           CStringList* pWarnings) const override;

protected:
    // A name is a sysname: 128 UTF-16 units.
    std::size_t GetMaxNameLength() const override { return 128; }
    CShortName::Measure GetNameMeasure() const override { return CShortName::Measure::Utf16Units; }
    CString FormatTextLiteral(const CString& strText, const CString& strType) const override;
    CString FormatCurrentMoment(const CString& strNow, const CString& strType) const override;
    // ISO forms that SQL Server reads the same under every DATEFORMAT.
    CString FormatDateTimeLiteral(const COleDateTime& date, const CString& strType) const override;

private:
    CZxMSSQLDumpDialect() = default;

    // An N'' literal of a name, for the procedures that take names as arguments (which take
    // no expressions, so a name cannot be written in pieces).
    CString NationalLiteral(const CString& strText) const;
    // The statement that drops the default constraint of a column, whatever its name.
    CString BuildDropDefault(const CString& strTable, const CString& strColumn) const;
};
