/*
 * Turns tables, columns, rows, keys and views into the T-SQL text of a script. One shared const
 * object does this: type rules and literals are forwarded to CZxMSSQLTypes and the fitting of
 * dates to CZxMSSQLMoment, while the statements are put together here. Names written here go
 * through QuoteName or NationalLiteral, which both run CheckName first, so a refused name throws
 * before its statement exists. Methods that return a list give the statements in the order they
 * must run, with GO as an entry of its own where a batch has to end.
 */
#include "CZxMSSQLDumpDialect.h"

#include <algorithm>
#include <string_view>

#include "COleDateTime.h"
#include "CZxDumpMessages.h"
#include "CZxDumpText.h"
#include "CZxMSSQLDumpDatabaseConnectionInfo.h"
#include "CZxMSSQLDumpDatabaseInfo.h"
#include "CZxMSSQLDumpException.h"
#include "CZxMSSQLDumpField.h"
#include "CZxMSSQLDumpFieldInfo.h"
#include "CZxMSSQLDumpForeignKey.h"
#include "CZxMSSQLDumpForeignKeyInfo.h"
#include "CZxMSSQLDumpIndex.h"
#include "CZxMSSQLDumpIndexInfo.h"
#include "CZxMSSQLDumpTableInfo.h"
#include "CZxLiteralRules.h"
#include "CZxMSSQLMoment.h"
#include "CZxMSSQLTypes.h"
#include "CZxSqlText.h"
#include "values/CZxVariant.h"

namespace
{
// The line that ends a batch: sqlcmd and SSMS send what stands before it to the server at once.
constexpr const char16_t* BATCH_END = u"GO";

// Line breaks are not among the blanks because CheckName has already split the name at them.
bool IsBlank(char16_t ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\f' || ch == u'\v';
}

// The underscore counts as part of a word, so a line GO_1 is not taken for GO.
bool IsWordCharacter(char16_t ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') || ch == u'_';
}

char16_t ToUpperAscii(char16_t ch)
{
    return ch >= u'a' && ch <= u'z' ? static_cast<char16_t>(ch - u'a' + u'A') : ch;
}

// Whether sqlcmd or SSMS would take the line as one of their own commands: a command word
// (GO, EXIT, QUIT, RESET, ED, in any case, ending the word) or ":" or "!!" after leading blanks.
bool IsToolCommandLine(std::u16string_view line)
{
    while (!line.empty() && IsBlank(line.front()))
        line.remove_prefix(1);
    if (line.starts_with(u':') || line.starts_with(u"!!"))
        return true;
    for (const std::u16string_view word : {u"GO", u"EXIT", u"QUIT", u"RESET", u"ED"})
    {
        // The character after the word decides: "go 5" is a command, "GOAL" is not. The length is
        // tested first, so neither the index here nor the comparison below reads past the end of
        // the line.
        if (line.size() < word.size() || (line.size() > word.size() && IsWordCharacter(line[word.size()])))
            continue;
        if (std::equal(word.begin(), word.end(), line.begin(), [](char16_t chWord, char16_t chLine) {
                return chWord == ToUpperAscii(chLine);
            }))
            return true;
    }
    return false;
}
} // namespace

// The family part of the dialect, compiled here once with the family's classes complete.
template class CZxDumpFamilyDialect<CZxMSSQLDumpFamily>;

// The object is built on the first call and lives until the program ends, so the script classes
// can keep a reference to it.
const CZxMSSQLDumpDialect& CZxMSSQLDumpDialect::Get()
{
    static const CZxMSSQLDumpDialect dialect;
    return dialect;
}

CString CZxMSSQLDumpDialect::QuoteName(const CString& strName) const
{
    // Called for its exception only. The warning text it may return is dropped here, so a caller
    // that wants to report it has to call CheckName itself.
    CheckName(strName);
    return CZxMSSQLTypes::QuoteName(strName);
}

// Gives an empty text for a name without line breaks, a warning text for one whose breaks can be
// written, and throws for one with a command line inside.
CString CZxMSSQLDumpDialect::CheckName(const CString& strName) const
{
    const std::u16string_view name = strName.View();
    std::size_t nBreak = name.find_first_of(u"\r\n");
    if (nBreak == std::u16string_view::npos)
        return CString();
    // Only the lines between two line breaks stand alone: the first follows the opening quote
    // and the last runs into the closing one.
    for (;;)
    {
        // For "a", GO and "b" on three lines, the piece between the breaks is GO and the name is
        // refused. With only "a" and GO there is no second break: the last line is written as
        // "GO]", so the loop ends and a warning is enough. A CR LF pair just yields an empty
        // piece, which is no command.
        const std::size_t nStart = nBreak + 1;
        nBreak = name.find_first_of(u"\r\n", nStart);
        if (nBreak == std::u16string_view::npos)
            break;
        if (IsToolCommandLine(name.substr(nStart, nBreak - nStart)))
            ThrowError(CZxDumpException::CODE_NAME_REFUSED, CZxDumpText::ForComment(strName));
    }
    return GetMessages().Format(CZxDumpMessages::IDS_WARN_NAME_LINE_BREAK, CZxDumpText::ForComment(strName));
}

CString CZxMSSQLDumpDialect::QualifyName(const CString& /*strSchema*/, const CString& strName) const
{
    // Without a schema the server looks the table up in the user's default schema, so strSchema
    // has no effect on the script.
    return QuoteName(strName);
}

std::vector<CString> CZxMSSQLDumpDialect::BuildPrologue() const
{
    return {u"SET DATEFORMAT ymd;"};
}

std::vector<CString> CZxMSSQLDumpDialect::BuildSelectDatabase(const CString& strName) const
{
    // The GO line sends USE off first, so that the statements after it are compiled against the
    // chosen database.
    return {u"USE " + QuoteName(strName) + u";", BATCH_END};
}

std::vector<CString> CZxMSSQLDumpDialect::BuildCreateDatabase(const CString& strName) const
{
    // USE cannot name a database its own batch creates.
    return {u"CREATE DATABASE " + QuoteName(strName) + u";", BATCH_END};
}

std::vector<CString> CZxMSSQLDumpDialect::BuildDropDatabase(const CString& strName) const
{
    return {u"DROP DATABASE " + QuoteName(strName) + u";", BATCH_END};
}

CZxLiteralRules::CColumnForm CZxMSSQLDumpDialect::ResolveRowColumn(DataTypes nKind, const CString& strType) const
{
    return CZxMSSQLTypes::ResolveColumn(nKind, strType);
}

void CZxMSSQLDumpDialect::AppendRowValueLiteral(std::u16string& strOut, const CZxVariant& value,
                                              const CZxLiteralRules::CColumnForm& form, std::u16string& strScratch,
                                              bool* pbWarning) const
{
    CZxMSSQLTypes::AppendValue(strOut, value, form, strScratch, pbWarning);
}

bool CZxMSSQLDumpDialect::FitsRowValues(const CString& strType) const
{
    // The other date types take every date and as many fraction digits as the readers give.
    return CZxMSSQLMoment::IsFittedType(strType);
}

CZxDumpDialect::ValueFit CZxMSSQLDumpDialect::FitRowValue(const CString& strType, std::u16string_view text,
                                                          std::u16string& strFitted) const
{
    // Translates the fitter's result into the dialect's own values; a result without a case of its
    // own is reported as Changed.
    switch (CZxMSSQLMoment::FitToType(text, strType, strFitted))
    {
    case CZxMSSQLMoment::Fit::Unreadable:
        return ValueFit::Unreadable;
    case CZxMSSQLMoment::Fit::Clamped:
        return ValueFit::Clamped;
    case CZxMSSQLMoment::Fit::Rounded:
        return ValueFit::Rounded;
    default:
        return ValueFit::Changed;
    }
}

std::vector<CString> CZxMSSQLDumpDialect::BuildRowsStart(const CString& /*strSchema*/, const CString& strTable,
                                                         bool bIdentity) const
{
    // The rows open a batch of their own: the server compiles a batch whole, so a column a
    // statement before them added in the same batch would be unknown to them.
    if (!bIdentity)
        return {BATCH_END};
    // SQL Server refuses explicit values for an identity column unless this is on. The setting
    // belongs to the session and not to the batch, so it lasts when more GO lines split the rows.
    return {BATCH_END, u"SET IDENTITY_INSERT " + QuoteName(strTable) + u" ON;"};
}

std::vector<CString> CZxMSSQLDumpDialect::BuildRowsEnd(const CString& /*strSchema*/, const CString& strTable,
                                                       bool bIdentity, const CString& /*strIdentityColumn*/,
                                                       const CString& /*strNextValue*/) const
{
    // SQL Server goes on from the largest value in the column by itself.
    if (!bIdentity)
        return {BATCH_END};
    // A session can have this setting on for one table at a time, so it must be off again before
    // the next table with an identity column turns it on.
    return {u"SET IDENTITY_INSERT " + QuoteName(strTable) + u" OFF;", BATCH_END};
}

CString CZxMSSQLDumpDialect::BuildBulkHead(const CString& strQualifiedTable, const CString& strColumns) const
{
    return u"INSERT INTO " + strQualifiedTable + u" (" + strColumns + u")";
}

CString CZxMSSQLDumpDialect::GetBulkRowStart(bool bFirst) const
{
    // The first row follows the head directly, and later ones are joined to it by "union all", so
    // each new INSERT has to start again with bFirst true. The parenthesis opened here is left for
    // the caller to close after the row's values.
    return bFirst ? u"( select " : u" union all ( select ";
}

CString CZxMSSQLDumpDialect::GetBatchEnd() const
{
    return BATCH_END;
}

CString CZxMSSQLDumpDialect::BuildCreateView(const CString& /*strSchema*/, const CString& strName,
                                             const CString& strSelect) const
{
    // Both GO lines are part of the one text here, and the first ends whatever batch is still
    // open. strSelect goes inside parentheses as given, so it must not bring a semicolon of its
    // own.
    return CString(BATCH_END) + u"\nCREATE VIEW " + QuoteName(strName) + u" AS (" + strSelect + u");\n" + BATCH_END;
}

DataTypes CZxMSSQLDumpDialect::GetDataType(const CString& strType) const
{
    return CZxMSSQLTypes::GetDataType(strType);
}

int CZxMSSQLDumpDialect::HaveLength(const CString& strType) const
{
    return CZxMSSQLTypes::HaveLength(strType);
}

long CZxMSSQLDumpDialect::GetDefaultLength(const CString& strType) const
{
    return CZxMSSQLTypes::GetDefaultLength(strType);
}

CString CZxMSSQLDumpDialect::BuildTypeString(const CZxDumpFieldInfo& field) const
{
    // The stored length is passed instead of GetSQLLength, which gives the precision for number
    // types and may fill in a length that was not set.
    return CZxMSSQLTypes::BuildTypeString(field.GetSQLType(), field.GetStoredLength(), field.GetSQLPrec(),
                                          field.GetSQLScale(), CZxMSSQLTypes::IsLegacyServer(field.GetServerVersion()));
}

CString CZxMSSQLDumpDialect::BuildIdentity(long nSeed, long nStep) const
{
    return CZxMSSQLTypes::BuildIdentity(nSeed, nStep);
}

ZxTypeErrors CZxMSSQLDumpDialect::CheckType(const CZxDumpFieldInfo& field) const
{
    // The script writes any type name as given, so an unknown one is left to the server.
    const ZxTypeErrors nCode =
        CZxMSSQLTypes::CheckType(field.GetSQLType(), field.GetStoredLength(), field.GetSQLPrec());
    // Only the code for a guessed size is passed on, as a narrowed type; other results of the
    // check count as correct here.
    return nCode == CZxMSSQLTypes::CODE_SIZE_GUESSED ? CODE_TYPE_NARROWED : ZX_CORRECT;
}

BOOL CZxMSSQLDumpDialect::CanBeKeyColumn(const CZxDumpFieldInfo& field) const
{
    // The finished type text goes along with the name because SQL Server takes no (max) type as an
    // index key, which the bare type name does not show.
    return CZxMSSQLTypes::CanBeKeyColumn(field.GetSQLType(), BuildTypeString(field));
}

CString CZxMSSQLDumpDialect::GetPrimaryKeySeparator() const
{
    return u",";
}

CString CZxMSSQLDumpDialect::GetClusteredWord(int bClustered) const
{
    // NONCLUSTERED is written out because SQL Server makes a primary key clustered by default when
    // the word is missing and the table has no clustered index yet.
    return bClustered ? u" CLUSTERED " : u" NONCLUSTERED ";
}

CString CZxMSSQLDumpDialect::GetCreateIndexHead() const
{
    return u"\n CREATE ";
}

CString CZxMSSQLDumpDialect::FormatUpdateAction(ForeignActions nAction, const CString& /*strKey*/,
                                                const CString& /*strTable*/, CStringList* /*pWarnings*/) const
{
    // Updates and deletes share one mapping, since SQL Server offers the same actions for both.
    // Nothing is replaced here, so pWarnings stays untouched.
    return CZxMSSQLTypes::FormatAction(nAction);
}

CString CZxMSSQLDumpDialect::FormatDeleteAction(ForeignActions nAction, const CString& /*strKey*/,
                                                const CString& /*strTable*/, CStringList* /*pWarnings*/) const
{
    return CZxMSSQLTypes::FormatAction(nAction);
}

CString CZxMSSQLDumpDialect::BuildForeignKeyCheck(const CString& strTable, const CString& strConstraint,
                                                  int bEnforce) const
{
    // CHECK CONSTRAINT alone enforces the key for later changes; it does not test the rows already
    // in the table.
    return u"\nALTER TABLE " + QuoteName(strTable) + (bEnforce ? u" CHECK CONSTRAINT " : u" NOCHECK CONSTRAINT ") +
           QuoteName(strConstraint) + u";";
}

CString CZxMSSQLDumpDialect::BuildAddForeignKey(const CString& strSchema, const CString& strTable,
                                               const CString& strClause, int bEnforce) const
{
    if (bEnforce)
        return CZxDumpDialect::BuildAddForeignKey(strSchema, strTable, strClause, bEnforce);
    // WITH NOCHECK skips the test of existing rows only. The new key still applies to later
    // changes until BuildForeignKeyCheck with bEnforce 0 switches it off.
    return u"ALTER TABLE " + QualifyName(strSchema, strTable) + u" WITH NOCHECK ADD " + strClause + u";";
}

CString CZxMSSQLDumpDialect::BuildDropTable(const CString& /*strSchema*/, const CString& strTable) const
{
    // The name is escaped twice, first as an identifier that OBJECT_ID parses, then as a literal:
    // a table o'x is written as N'[o''x]'. The type N'U' limits the lookup to user tables, so a
    // view of the same name is not passed to DROP TABLE.
    return u"IF OBJECT_ID(" + NationalLiteral(QuoteName(strTable)) + u", N'U') IS NOT NULL DROP TABLE " +
           QuoteName(strTable) + u";";
}

CString CZxMSSQLDumpDialect::BuildRenameTable(const CString& /*strSchema*/, const CString& strOld,
                                              const CString& strNew) const
{
    // sp_rename parses the old name as an identifier, so it is bracketed, but takes the new one
    // literally: brackets there would become part of the name.
    return u"EXEC sp_rename " + NationalLiteral(QuoteName(strOld)) + u", " + NationalLiteral(strNew) + u";";
}

CString CZxMSSQLDumpDialect::BuildTruncateTable(const CString& /*strSchema*/, const CString& strTable) const
{
    return u"TRUNCATE TABLE " + QuoteName(strTable) + u";";
}

CString CZxMSSQLDumpDialect::BuildAddColumn(const CString& /*strSchema*/, const CString& strTable,
                                            const CString& strDefinition) const
{
    // T-SQL has no COLUMN keyword after ADD, unlike in ALTER COLUMN and DROP COLUMN.
    return u"ALTER TABLE " + QuoteName(strTable) + u" ADD " + strDefinition + u";";
}

CString CZxMSSQLDumpDialect::BuildDropIndex(const CString& /*strSchema*/, const CString& strTable,
                                            const CString& strIndex, int bConstraint) const
{
    // An index that belongs to a primary key or unique constraint cannot be removed with DROP
    // INDEX; it goes when its constraint is dropped.
    if (bConstraint)
        return u"ALTER TABLE " + QuoteName(strTable) + u" DROP CONSTRAINT " + QuoteName(strIndex) + u";";
    return u"DROP INDEX " + QuoteName(strIndex) + u" ON " + QuoteName(strTable) + u";";
}

CString CZxMSSQLDumpDialect::BuildDropForeignKey(const CString& /*strSchema*/, const CString& strTable,
                                                 const CString& strKey) const
{
    return u"ALTER TABLE " + QuoteName(strTable) + u" DROP CONSTRAINT " + QuoteName(strKey) + u";";
}

// Compares the two definitions and returns only the statements their differences need, so equal
// columns give an empty list. The order matters: rename, drop the old default, alter the type, add
// the new default. INT DEFAULT 1 changed to BIGINT DEFAULT 1 gives the drop, ALTER COLUMN to
// BIGINT and ADD DEFAULT 1, though the default itself is the same.
std::vector<CString> CZxMSSQLDumpDialect::BuildChangeColumn(const CString& /*strSchema*/, const CString& strTable,
                                                            const CZxDumpFieldInfo& old,
                                                            const CZxDumpFieldInfo& changed,
                                                            CStringList* pWarnings) const
{
    std::vector<CString> statements;
    const CString strColumn = changed.GetName();
    // The rename comes first because the statements after it address the column by its new name.
    if (old.GetName() != strColumn)
        statements.push_back(u"EXEC sp_rename " + NationalLiteral(QuoteName(strTable) + u"." + QuoteName(old.GetName())) +
                             u", " + NationalLiteral(strColumn) + u", N'COLUMN';");
    // ALTER COLUMN can neither add nor remove IDENTITY, so this difference yields a warning and no
    // statement; the other changes are still written.
    if (old.GetAutoIncrement() != changed.GetAutoIncrement() && pWarnings != nullptr)
        pWarnings->AddTail(GetMessages().Format(CZxDumpMessages::IDS_WARN_IDENTITY_CHANGE, strColumn, strTable));
    // Nullability is written out each time, because ALTER COLUMN without it does not keep a NOT
    // NULL column as it was.
    const CString strType = UpperType(changed.BuildTypeString()) + (changed.GetNULLable() ? u" NULL" : u" NOT NULL");
    const bool bTypeChanged = UpperType(old.BuildTypeString()) != UpperType(changed.BuildTypeString()) ||
                              old.GetNULLable() != changed.GetNULLable();
    const CString strOldDefault = FormatFieldDefault(old);
    const CString strNewDefault = FormatFieldDefault(changed);
    // SQL Server refuses to change the type of a column while a default constraint depends on it,
    // so a changed type or nullability also takes the default off and puts it back.
    const bool bRedoDefault = bTypeChanged || strOldDefault != strNewDefault;
    if (bRedoDefault && !strOldDefault.IsEmpty())
        statements.push_back(BuildDropDefault(strTable, strColumn));
    if (bTypeChanged)
        statements.push_back(u"ALTER TABLE " + QuoteName(strTable) + u" ALTER COLUMN " + QuoteName(strColumn) + u" " +
                             strType + u";");
    // The constraint is added without a name, so the server makes one up; that is why
    // BuildDropDefault has to search for it.
    if (bRedoDefault && !strNewDefault.IsEmpty())
        statements.push_back(u"ALTER TABLE " + QuoteName(strTable) + u" ADD DEFAULT " + strNewDefault + u" FOR " +
                             QuoteName(strColumn) + u";");
    return statements;
}

CString CZxMSSQLDumpDialect::FormatTextLiteral(const CString& strText, const CString& strType) const
{
    // The column's type decides whether the literal is a national one; without the N prefix the
    // server would convert the text to a code page and lose characters that it lacks.
    return CZxMSSQLTypes::FormatString(strText, CZxMSSQLTypes::IsNational(strType));
}

CString CZxMSSQLDumpDialect::FormatCurrentMoment(const CString& strNow, const CString& /*strType*/) const
{
    return CZxMSSQLTypes::FormatCurrentMoment(strNow);
}

CString CZxMSSQLDumpDialect::FormatDateTimeLiteral(const COleDateTime& date, const CString& strType) const
{
    return CZxMSSQLTypes::FormatDateTimeLiteral(date, strType);
}

CString CZxMSSQLDumpDialect::NationalLiteral(const CString& strText) const
{
    // A literal keeps its line breaks raw (the procedures take no NCHAR expressions).
    CheckName(strText);
    return u"N" + CZxSqlText::QuoteLiteral(strText);
}

// Runs through sp_executesql, which keeps @n local to the call, so several of these can stand in
// one batch. @t carries the bracketed table name because it is also pasted into ALTER TABLE, while
// @c is the bare column name that COLUMNPROPERTY expects. The column must already bear the name
// given here, which BuildChangeColumn ensures by renaming first. If no default is found, @n stays
// NULL and nothing is executed.
CString CZxMSSQLDumpDialect::BuildDropDefault(const CString& strTable, const CString& strColumn) const
{
    // The constraint's name is the server's choice, so it is looked up when the script runs.
    return u"EXEC sp_executesql N'DECLARE @n sysname; SELECT @n = name FROM sys.default_constraints "
           u"WHERE parent_object_id = OBJECT_ID(@t) AND parent_column_id = COLUMNPROPERTY(OBJECT_ID(@t), @c, "
           u"''ColumnId''); IF @n IS NOT NULL EXEC (N''ALTER TABLE '' + @t + N'' DROP CONSTRAINT '' + "
           u"QUOTENAME(@n));', N'@t nvarchar(max), @c sysname', @t = " +
           NationalLiteral(QuoteName(strTable)) + u", @c = " + NationalLiteral(strColumn) +
           u";";
}
