#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "CShortName.h"
#include "CString.h"
#include "CStringList.h"
#include "CZxLiteralRules.h"
#include "CZxViewDialect.h"
#include "DBTypes.h"

class COleDateTime;
class CZxDumpDatabaseConnectionInfo;
class CZxDumpDatabaseInfo;
class CZxDumpField;
class CZxDumpFieldInfo;
class CZxDumpForeignKey;
class CZxDumpForeignKeyInfo;
class CZxDumpIndex;
class CZxDumpIndexInfo;
class CZxDumpMessages;
class CZxDumpTableInfo;
class CZxVariant;

// Everything in which the SQL Server script and the DB2 script differ: the family of classes
// and its message module, name quoting, literals, type texts, identity, key actions and the
// database and table statements. The shared classes ask their dialect and never test the kind
// themselves. Each library has one dialect object for its whole life.
//
// Statements are built without their line-feed characters; the connection appends those.
// Warnings, where a builder must leave something out or write it weaker than asked, are added to
// an optional list for the caller to report.
class CZxDumpDialect : public CZxViewDialect
{
public:
    // Correctness codes of the script writers beyond the shared ones.
    static constexpr ZxTypeErrors CODE_UNSUPPORTED_TYPE = 62;     // the server rejects the type
    static constexpr ZxTypeErrors CODE_TYPE_NARROWED = 107;       // written narrower or with a guessed size
    static constexpr ZxTypeErrors CODE_DEFAULT_DROPPED = 118;     // the source default is no constant
    static constexpr ZxTypeErrors CODE_BAD_NAME = 3;              // a name the script cannot hold
    // The error a script writer throws for what a script cannot do (ThrowError).
    static constexpr int CODE_UNSUPPORTED = 1;
    // ... and for a part of another database kind handed to it.
    static constexpr int CODE_WRONG_TYPE = 2;

    CZxDumpDialect() = default;
    CZxDumpDialect(const CZxDumpDialect&) = delete;
    CZxDumpDialect& operator=(const CZxDumpDialect&) = delete;
    ~CZxDumpDialect() override;

    // --- the family
    virtual DBTypes GetDBType() const = 0;
    virtual const CZxDumpMessages& GetMessages() const = 0;
    // The session section of the connection description and the table ("MSSQLDump"), and the
    // live backend's section that older sessions hold table settings in ("MSSQL").
    virtual CString GetSectionName() const = 0;
    virtual CString GetLiveSectionName() const = 0;
    // The server version text of the script's own database description.
    virtual CString GetServerVersion() const = 0;
    [[noreturn]] virtual void ThrowError(int nCode) const = 0;
    [[noreturn]] virtual void ThrowError(int nCode, const CString& strDetail) const = 0;
    [[noreturn]] virtual void ThrowFileError(int nErrno, const CString& strFileName) const = 0;
    virtual CZxDumpDatabaseInfo* NewDatabaseInfo() const = 0;
    virtual CZxDumpDatabaseConnectionInfo* NewConnectionInfo() const = 0;
    virtual CZxDumpTableInfo* NewTableInfo() const = 0;
    virtual CZxDumpFieldInfo* NewFieldInfo() const = 0;
    virtual CZxDumpIndexInfo* NewIndexInfo() const = 0;
    virtual CZxDumpForeignKeyInfo* NewForeignKeyInfo() const = 0;
    virtual CZxDumpField* NewField() const = 0;
    virtual CZxDumpIndex* NewIndex() const = 0;
    virtual CZxDumpForeignKey* NewForeignKey() const = 0;

    // --- names
    // The name as one quoted identifier, its quote character doubled inside.
    virtual CString QuoteName(const CString& strName) const = 0;
    // A table or index name, qualified by the schema where the dialect has schemas.
    virtual CString QualifyName(const CString& strSchema, const CString& strName) const = 0;
    // The name a constraint or index of a table gets in the script: "<table>_<name>", cut to the
    // product's limit with a hash of the whole name (CShortName), so that two long names stay
    // apart and every statement that names the object cuts it alike.
    CString ObjectName(const CString& strTable, const CString& strName) const;
    // Whether the script can hold the name: empty when it is plain, a warning text when tools
    // reading the script line by line may stumble on it; throws CODE_NAME_REFUSED when a tool
    // would cut the script inside it. The base takes every name.
    virtual CString CheckName(const CString& strName) const;
    // CheckName, its warning added to the list.
    void NoteName(const CString& strName, CStringList& warnings) const;
    // A statement given by the caller with its ';' (both scripts end every statement with one,
    // and loaders read a statement up to it); one that has it already is left as it is.
    CString EndStatement(const CString& strStatement) const;
    // "-- Warning: <text>", kept on its line.
    CString FormatWarningLine(const CString& strWarning) const;

    // --- the database
    // Statements that open a fresh script, before its header.
    virtual std::vector<CString> BuildPrologue() const = 0;
    virtual std::vector<CString> BuildSelectDatabase(const CString& strName) const = 0;
    virtual std::vector<CString> BuildCreateDatabase(const CString& strName) const = 0;
    virtual std::vector<CString> BuildDropDatabase(const CString& strName) const = 0;

    // --- literals (the product's rules in Dialect/)
    // A column default of the type; empty when the value is no constant of its kind.
    CString FormatDefaultLiteral(const CZxVariant& value, const CString& strType) const;
    // One value of a data row for a column of kind nKind and type strType; *pbWarning is set
    // when the value had to be written otherwise than its kind asks (a number that is none).
    CString FormatRowValueLiteral(const CZxVariant& value, DataTypes nKind, const CString& strType,
                                  bool* pbWarning = nullptr) const;
    // The same in two steps, so that a table's rows need no type looked up and no text made for
    // each value: the column's form, resolved once per table, and each value appended to the
    // statement being built (strScratch is the caller's, kept from value to value).
    virtual CZxLiteralRules::CColumnForm ResolveRowColumn(DataTypes nKind, const CString& strType) const = 0;
    virtual void AppendRowValueLiteral(std::u16string& strOut, const CZxVariant& value,
                                       const CZxLiteralRules::CColumnForm& form, std::u16string& strScratch,
                                       bool* pbWarning) const = 0;

    // --- rows
    // How a value had to be changed to fit its column.
    enum class ValueFit
    {
        Kept,
        Changed,      // rewritten in a form the server reads alike (strFitted holds it)
        Rounded,      // the type keeps fewer fraction digits: rounded, with a warning (strFitted holds it)
        Clamped,      // moved into the server's range, with a warning (strFitted holds it)
        Unreadable    // no value of the column's type: the row cannot be written
    };
    // Whether FitRowValue may change values of the type (asked once per column).
    virtual bool FitsRowValues(const CString& strType) const = 0;
    // Fits a row value's text into a column of type strType before it is kept: the text it
    // becomes goes into strFitted, which the caller keeps from value to value.
    virtual ValueFit FitRowValue(const CString& strType, std::u16string_view text,
                                 std::u16string& strFitted) const = 0;
    // What stands before a table's rows: statements that allow explicit identity values.
    virtual std::vector<CString> BuildRowsStart(const CString& strSchema, const CString& strTable,
                                                bool bIdentity) const = 0;
    // What stands after them: the statements that end what BuildRowsStart began and, where
    // explicit identity values were written, restart the identity after them (strNextValue is
    // empty when no explicit value was written, or when none can follow the furthest one).
    virtual std::vector<CString> BuildRowsEnd(const CString& strSchema, const CString& strTable, bool bIdentity,
                                              const CString& strIdentityColumn, const CString& strNextValue) const = 0;
    // One row: "INSERT INTO <table> (<columns>) VALUES (" before its values, joined by ",", and
    // what ends the statement after them. Asked once per table, so rows are appended to one
    // buffer with no statement text made for each. Both scripts write them alike.
    CString BuildInsertHead(const CString& strQualifiedTable, const CString& strColumns) const;
    CString GetInsertEnd() const;
    // Many rows in one statement: the head; then each row's values between what opens the first
    // row or a further one and ")"; then the end, ";" in both scripts.
    virtual CString BuildBulkHead(const CString& strQualifiedTable, const CString& strColumns) const = 0;
    virtual CString GetBulkRowStart(bool bFirst) const = 0;
    CString GetBulkEnd() const;

    // --- batches
    // The most row statements in one batch (a bulk statement counts as one): a SQL Server batch
    // must stay within what sqlcmd and the server take at once.
    static constexpr int ROWS_PER_BATCH = 1000;
    // The line that ends a batch ("GO"); empty where the script is no series of batches, as the
    // base has it. Rows are cut into batches of at most ROWS_PER_BATCH statements with it.
    virtual CString GetBatchEnd() const;

    // --- views (the SELECT text is written by the product's view dialect, CZxViewDialect)
    // The statement that creates the view from its SELECT text.
    virtual CString BuildCreateView(const CString& strSchema, const CString& strName, const CString& strSelect) const = 0;

    // --- types
    virtual DataTypes GetDataType(const CString& strType) const = 0;
    virtual int HaveLength(const CString& strType) const = 0;
    // The length a type without one stands for (0: none).
    virtual long GetDefaultLength(const CString& strType) const = 0;
    // The type with its size, as the column definition writes it (before upper-casing).
    virtual CString BuildTypeString(const CZxDumpFieldInfo& field) const = 0;
    // The identity clause that follows the type; seed and increment of 0 mean 1.
    virtual CString BuildIdentity(long nSeed, long nStep) const = 0;
    // 0, CODE_UNSUPPORTED_TYPE or CODE_TYPE_NARROWED for the column's type and size.
    virtual ZxTypeErrors CheckType(const CZxDumpFieldInfo& field) const = 0;
    // Whether the column may be part of a primary key, unique constraint or index.
    virtual BOOL CanBeKeyColumn(const CZxDumpFieldInfo& field) const = 0;

    // --- keys and indexes
    // What joins the primary-key clause to the columns inside CREATE TABLE.
    virtual CString GetPrimaryKeySeparator() const = 0;
    // " CLUSTERED " / " NONCLUSTERED ", or nothing where indexes have no such word.
    virtual CString GetClusteredWord(int bClustered) const = 0;
    // The start of a CREATE INDEX statement that follows CREATE TABLE.
    virtual CString GetCreateIndexHead() const = 0;
    virtual CString FormatUpdateAction(ForeignActions nAction, const CString& strKey, const CString& strTable,
                                       CStringList* pWarnings) const = 0;
    virtual CString FormatDeleteAction(ForeignActions nAction, const CString& strKey, const CString& strTable,
                                       CStringList* pWarnings) const = 0;
    // What follows CREATE TABLE for one of its foreign keys (empty where nothing does).
    virtual CString BuildForeignKeyCheck(const CString& strTable, const CString& strConstraint,
                                         int bEnforce) const = 0;

    // --- table statements (table names unqualified; the dialect qualifies them)
    virtual CString BuildDropTable(const CString& strSchema, const CString& strTable) const = 0;
    virtual CString BuildRenameTable(const CString& strSchema, const CString& strOld, const CString& strNew) const = 0;
    virtual CString BuildTruncateTable(const CString& strSchema, const CString& strTable) const = 0;
    virtual CString BuildAddColumn(const CString& strSchema, const CString& strTable,
                                   const CString& strDefinition) const = 0;
    CString BuildDropColumn(const CString& strSchema, const CString& strTable, const CString& strColumn) const;
    CString BuildAddConstraint(const CString& strSchema, const CString& strTable, const CString& strClause) const;
    // A foreign key's constraint added to a table that may hold rows: by default as any
    // constraint, which checks them.
    virtual CString BuildAddForeignKey(const CString& strSchema, const CString& strTable, const CString& strClause,
                                       int bEnforce) const;
    // bConstraint: the index is a primary key or unique constraint, not a plain index.
    virtual CString BuildDropIndex(const CString& strSchema, const CString& strTable, const CString& strIndex,
                                   int bConstraint) const = 0;
    virtual CString BuildDropForeignKey(const CString& strSchema, const CString& strTable,
                                        const CString& strKey) const = 0;
    // The statements that turn column old into column changed (name, type, nullability, default).
    virtual std::vector<CString> BuildChangeColumn(const CString& strSchema, const CString& strTable,
                                                   const CZxDumpFieldInfo& old, const CZxDumpFieldInfo& changed,
                                                   CStringList* pWarnings) const = 0;

protected:
    // The longest name the product takes, in what its limit counts.
    virtual std::size_t GetMaxNameLength() const = 0;
    virtual CShortName::Measure GetNameMeasure() const = 0;
    // A text default: national types of SQL Server take the N prefix.
    virtual CString FormatTextLiteral(const CString& strText, const CString& strType) const = 0;
    // The current moment (a CZxDumpDefaultParser NOW_ form) as the type's default.
    virtual CString FormatCurrentMoment(const CString& strNow, const CString& strType) const = 0;
    virtual CString FormatDateTimeLiteral(const COleDateTime& date, const CString& strType) const = 0;
    // The default literal of a changed column, or empty (for statements that compare defaults).
    CString FormatFieldDefault(const CZxDumpFieldInfo& field) const;
    // The type name in upper case, as the type tables hold it.
    static CString UpperType(const CString& strType);
    static bool IsOneOf(const CString& strUpperType, std::initializer_list<const char16_t*> names);
};
