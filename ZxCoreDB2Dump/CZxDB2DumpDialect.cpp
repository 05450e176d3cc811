/*
 * Writes the SQL text of a DB2 script: schema selection, row inserts, column types, table and
 * column changes, and the actions of foreign keys. The methods build their text from their
 * arguments and leave type rules, limits and literals to CZxDB2Types. Names go through QuoteName,
 * or through QualifyName when a schema may stand before them. Where DB2 lacks what is asked for, a
 * warning is given and an accepted form, or no statement, takes its place. BuildTypeString and
 * CheckType share GetDecimalPrecision, so the precision written and the one judged come from the
 * same source.
 */
#include "CZxDB2DumpDialect.h"

#include <algorithm>

#include "COleDateTime.h"
#include "CZxDB2DumpDatabaseConnectionInfo.h"
#include "CZxDB2DumpDatabaseInfo.h"
#include "CZxDB2DumpException.h"
#include "CZxDB2DumpField.h"
#include "CZxDB2DumpFieldInfo.h"
#include "CZxDB2DumpForeignKey.h"
#include "CZxDB2DumpForeignKeyInfo.h"
#include "CZxDB2DumpIndex.h"
#include "CZxDB2DumpIndexInfo.h"
#include "CZxDB2DumpTableInfo.h"
#include "CZxDB2Types.h"
#include "CZxDumpDefaultParser.h"
#include "CZxDumpMessages.h"
#include "CZxDumpText.h"
#include "CZxSqlText.h"
#include "values/CZxVariant.h"

namespace
{
using SizeRule = CZxDB2Types::SizeRule;
using CTypeRule = CZxDB2Types::CTypeRule;

// Typed long so that the products below are long as well; its cube, 1073741824, still fits a long
// of 32 bits.
constexpr long KILO = 1024;
constexpr long MAX_DECIMAL_PRECISION = CZxDB2Types::MAX_DECIMAL_PRECISION;
} // namespace

// The family part of the dialect, compiled here once with the family's classes complete.
template class CZxDumpFamilyDialect<CZxDB2DumpFamily>;

// The object is built on the first call, once even with several threads, and lives until the
// program ends. The script classes hand this reference to their bases, so it has to outlive them.
const CZxDB2DumpDialect& CZxDB2DumpDialect::Get()
{
    static const CZxDB2DumpDialect dialect;
    return dialect;
}

CString CZxDB2DumpDialect::QuoteName(const CString& strName) const
{
    return CZxSqlText::QuoteName(strName);
}

// Without a schema the bare name is written, which DB2 looks up in the current schema, the one
// BuildSelectDatabase sets.
CString CZxDB2DumpDialect::QualifyName(const CString& strSchema, const CString& strName) const
{
    return strSchema.IsEmpty() ? QuoteName(strName) : QuoteName(strSchema) + u"." + QuoteName(strName);
}

std::vector<CString> CZxDB2DumpDialect::BuildPrologue() const
{
    return {};
}

// A script's database stands for a DB2 schema, so selecting it means making that schema the
// current one.
std::vector<CString> CZxDB2DumpDialect::BuildSelectDatabase(const CString& strName) const
{
    return {u"SET SCHEMA " + QuoteName(strName) + u";", CString()};
}

std::vector<CString> CZxDB2DumpDialect::BuildCreateDatabase(const CString& strName) const
{
    return {u"CREATE SCHEMA " + QuoteName(strName) + u";"};
}

// DB2 refuses to drop a schema that still holds objects, so the script gets a warning line naming
// it in place of a statement.
std::vector<CString> CZxDB2DumpDialect::BuildDropDatabase(const CString& strName) const
{
    return {FormatWarningLine(GetMessages().Format(CZxDumpMessages::IDS_WARN_NO_DROP_DATABASE, QuoteName(strName)))};
}

CZxLiteralRules::CColumnForm CZxDB2DumpDialect::ResolveRowColumn(DataTypes nKind, const CString& strType) const
{
    return CZxDB2Types::ResolveColumn(nKind, strType);
}

void CZxDB2DumpDialect::AppendRowValueLiteral(std::u16string& strOut, const CZxVariant& value,
                                              const CZxLiteralRules::CColumnForm& form, std::u16string& strScratch,
                                              bool* pbWarning) const
{
    CZxDB2Types::AppendValue(strOut, value, form, strScratch, pbWarning);
}

// Says for every type that row values need no fitting. FitRowValue matches this: it answers Kept
// and leaves strFitted untouched.
bool CZxDB2DumpDialect::FitsRowValues(const CString& /*strType*/) const
{
    return false;
}

CZxDumpDialect::ValueFit CZxDB2DumpDialect::FitRowValue(const CString& /*strType*/, std::u16string_view /*text*/,
                                                        std::u16string& /*strFitted*/) const
{
    return ValueFit::Kept;
}

// Nothing is written before the rows, even for a table with an identity column; its counter is
// dealt with afterwards in BuildRowsEnd.
std::vector<CString> CZxDB2DumpDialect::BuildRowsStart(const CString& /*strSchema*/, const CString& /*strTable*/,
                                                       bool /*bIdentity*/) const
{
    return {};
}

// Rows inserted with explicit identity values do not advance DB2's counter, so without the restart
// the next generated number could repeat one already stored. For column ID of S.T and next value
// 42 the result is ALTER TABLE "S"."T" ALTER COLUMN "ID" RESTART WITH 42; and an empty next value
// means there is nothing to restart.
std::vector<CString> CZxDB2DumpDialect::BuildRowsEnd(const CString& strSchema, const CString& strTable,
                                                     bool /*bIdentity*/, const CString& strIdentityColumn,
                                                     const CString& strNextValue) const
{
    if (strNextValue.IsEmpty())
        return {};
    return {AlterColumn(strSchema, strTable, strIdentityColumn, u"RESTART WITH " + strNextValue)};
}

// Both arguments go in as they are, so the table must arrive qualified and the columns quoted and
// separated by commas.
CString CZxDB2DumpDialect::BuildBulkHead(const CString& strQualifiedTable, const CString& strColumns) const
{
    return u"INSERT INTO " + strQualifiedTable + u" (" + strColumns + u") VALUES ";
}

// A later row brings its own leading comma, so the statement can end after any row with no comma
// left over. Once the rows are closed, two of them read VALUES (1),(2).
CString CZxDB2DumpDialect::GetBulkRowStart(bool bFirst) const
{
    return bFirst ? u"(" : u",(";
}

// The select is put inside parentheses, so it must come without a closing semicolon of its own.
CString CZxDB2DumpDialect::BuildCreateView(const CString& strSchema, const CString& strName,
                                           const CString& strSelect) const
{
    return u"CREATE VIEW " + QualifyName(strSchema, strName) + u" AS (" + strSelect + u");";
}

DataTypes CZxDB2DumpDialect::GetDataType(const CString& strType) const
{
    return CZxDB2Types::GetDataType(strType);
}

int CZxDB2DumpDialect::HaveLength(const CString& strType) const
{
    return CZxDB2Types::HaveLength(strType);
}

long CZxDB2DumpDialect::GetDefaultLength(const CString& strType) const
{
    return CZxDB2Types::GetDefaultLength(strType);
}

// Gives the type as a column definition needs it: the stored type name, followed by a size in the
// form that the type's rule asks for.
CString CZxDB2DumpDialect::BuildTypeString(const CZxDumpFieldInfo& field) const
{
    const CString strType = field.GetSQLType();
    const CTypeRule& rule = CZxDB2Types::FindRule(strType);
    // A stored length of zero or less counts as unknown and gives way to the type's default.
    const long nLength = field.GetStoredLength() > 0 ? field.GetStoredLength() : rule.nDefaultLength;
    CString strSize;
    switch (rule.nRule)
    {
    case SizeRule::None:
        return strType;
    case SizeRule::Length:
        // With no length from the field or the rule, the bare type name is written.
        if (nLength > 0)
            strSize.Format(u"(%ld)", nLength);
        break;
    // The byte count is settled first and then shortened: 1048576 is written as (1M).
    case SizeRule::LargeObject:
        strSize = u"(" + FormatLargeObjectSize(CZxDB2Types::GetLargeObjectLength(strType, nLength)) + u")";
        break;
    case SizeRule::Decimal:
    {
        // DB2 allows no scale above the precision, so after the precision is held to the maximum
        // the scale is held to the precision: precision 5 with scale 8 gives (5,5).
        const long nPrecision = std::min(GetDecimalPrecision(field), MAX_DECIMAL_PRECISION);
        strSize.Format(u"(%ld,%ld)", nPrecision, std::min<long>(field.GetSQLScale(), nPrecision));
        break;
    }
    case SizeRule::DecFloat:
    {
        // DB2 has two sizes of decimal float, 16 and 34 digits. A precision of 7 takes the smaller
        // and 20 the larger; when neither precision nor length is known, the larger is used so
        // that no digits are lost.
        const long nPrecision = field.GetSQLPrec() > 0 ? field.GetSQLPrec() : nLength;
        strSize = nPrecision > 0 && nPrecision <= 16 ? u"(16)" : u"(34)";
        break;
    }
    }
    return strType + strSize;
}

CString CZxDB2DumpDialect::BuildIdentity(long nSeed, long nStep) const
{
    return CZxDB2Types::BuildIdentity(nSeed, nStep);
}

// Judges the size the field itself carries, before any default or cut that BuildTypeString
// applies.
ZxTypeErrors CZxDB2DumpDialect::CheckType(const CZxDumpFieldInfo& field) const
{
    const CTypeRule& rule = CZxDB2Types::FindRule(field.GetSQLType());
    const bool bSized = rule.nRule == SizeRule::Length || rule.nRule == SizeRule::LargeObject;
    // An unknown length of zero passes, because BuildTypeString writes the type's default for it.
    if (bSized && field.GetStoredLength() > rule.nMaxLength)
        return CODE_UNSUPPORTED_TYPE;
    // A decimal is reported as narrowed rather than unsupported, since BuildTypeString can still
    // write it with the precision cut to the maximum. One with neither precision nor length is
    // reported too: the precision written is then a substitute and not the source's own.
    if (rule.nRule == SizeRule::Decimal &&
        ((field.GetSQLPrec() <= 0 && field.GetStoredLength() <= 0) || GetDecimalPrecision(field) > MAX_DECIMAL_PRECISION))
        return CODE_TYPE_NARROWED;
    return ZX_CORRECT;
}

BOOL CZxDB2DumpDialect::CanBeKeyColumn(const CZxDumpFieldInfo& field) const
{
    return CZxDB2Types::CanBeKeyColumn(field.GetSQLType());
}

CString CZxDB2DumpDialect::GetPrimaryKeySeparator() const
{
    return u", ";
}

CString CZxDB2DumpDialect::GetClusteredWord(int /*bClustered*/) const
{
    return CString();
}

CString CZxDB2DumpDialect::GetCreateIndexHead() const
{
    return u"\n CREATE";
}

// On update DB2 knows NO ACTION and RESTRICT; another action, such as CASCADE, is written as NO
// ACTION with a warning.
CString CZxDB2DumpDialect::FormatUpdateAction(ForeignActions nAction, const CString& strKey, const CString& strTable,
                                              CStringList* pWarnings) const
{
    return FormatAvailableAction(nAction, nAction == FA_NO_ACTION || nAction == FA_RESTRICT,
                                 CZxDumpMessages::IDS_WARN_UPDATE_ACTION, strKey, strTable, pWarnings);
}

// On delete DB2 lacks SET DEFAULT alone, so CASCADE and SET NULL pass through unchanged.
CString CZxDB2DumpDialect::FormatDeleteAction(ForeignActions nAction, const CString& strKey, const CString& strTable,
                                              CStringList* pWarnings) const
{
    return FormatAvailableAction(nAction, nAction != FA_SET_DEFAULT, CZxDumpMessages::IDS_WARN_DELETE_ACTION, strKey,
                                 strTable, pWarnings);
}

CString CZxDB2DumpDialect::BuildForeignKeyCheck(const CString& /*strTable*/, const CString& /*strConstraint*/,
                                                int /*bEnforce*/) const
{
    return CString();
}

CString CZxDB2DumpDialect::BuildDropTable(const CString& strSchema, const CString& strTable) const
{
    return u"DROP TABLE " + QualifyName(strSchema, strTable) + u";";
}

CString CZxDB2DumpDialect::BuildRenameTable(const CString& strSchema, const CString& strOld,
                                            const CString& strNew) const
{
    return u"RENAME TABLE " + QualifyName(strSchema, strOld) + u" TO " + QuoteName(strNew) + u";";
}

// IMMEDIATE is a required word in DB2. The truncation cannot be rolled back, and DB2 for Linux,
// UNIX and Windows wants it as the first statement of its transaction.
CString CZxDB2DumpDialect::BuildTruncateTable(const CString& strSchema, const CString& strTable) const
{
    return u"TRUNCATE TABLE " + QualifyName(strSchema, strTable) + u" IMMEDIATE;";
}

CString CZxDB2DumpDialect::BuildAddColumn(const CString& strSchema, const CString& strTable,
                                          const CString& strDefinition) const
{
    return u"ALTER TABLE " + QualifyName(strSchema, strTable) + u" ADD COLUMN " + strDefinition + u";";
}

// An index that enforces a primary key or unique constraint cannot be dropped by DROP INDEX; it
// goes with its constraint, so strIndex must then be the constraint's name. A plain index is
// qualified by the schema instead of the table, because DB2 index names belong to a schema.
CString CZxDB2DumpDialect::BuildDropIndex(const CString& strSchema, const CString& strTable, const CString& strIndex,
                                          int bConstraint) const
{
    if (bConstraint)
        return u"ALTER TABLE " + QualifyName(strSchema, strTable) + u" DROP CONSTRAINT " + QuoteName(strIndex) + u";";
    return u"DROP INDEX " + QualifyName(strSchema, strIndex) + u";";
}

CString CZxDB2DumpDialect::BuildDropForeignKey(const CString& strSchema, const CString& strTable,
                                               const CString& strKey) const
{
    return u"ALTER TABLE " + QualifyName(strSchema, strTable) + u" DROP FOREIGN KEY " + QuoteName(strKey) + u";";
}

// Compares the two descriptions aspect by aspect and returns one statement for each difference in
// name, type, nullability and default; the result is empty when these agree.
std::vector<CString> CZxDB2DumpDialect::BuildChangeColumn(const CString& strSchema, const CString& strTable,
                                                          const CZxDumpFieldInfo& old, const CZxDumpFieldInfo& changed,
                                                          CStringList* pWarnings) const
{
    std::vector<CString> statements;
    const CString strColumn = changed.GetName();
    // The rename has to come first, because the statements after it address the column by its new
    // name.
    if (old.GetName() != strColumn)
        statements.push_back(u"ALTER TABLE " + QualifyName(strSchema, strTable) + u" RENAME COLUMN " +
                             QuoteName(old.GetName()) + u" TO " + QuoteName(strColumn) + u";");
    // A change of the identity property yields a warning and no statement; with a null pWarnings
    // it passes without notice.
    if (old.GetAutoIncrement() != changed.GetAutoIncrement() && pWarnings != nullptr)
        pWarnings->AddTail(GetMessages().Format(CZxDumpMessages::IDS_WARN_IDENTITY_CHANGE, strColumn, strTable));
    // Comparing in upper case keeps varchar(10) and VARCHAR(10) from counting as a change. The
    // size is part of the text, so going from VARCHAR(10) to VARCHAR(20) does produce a statement.
    const CString strType = UpperType(changed.BuildTypeString());
    if (UpperType(old.BuildTypeString()) != strType)
        statements.push_back(AlterColumn(strSchema, strTable, strColumn, u"SET DATA TYPE " + strType));
    if (CZxDB2Types::ChangesNullability(&old, changed))
        statements.push_back(
            AlterColumn(strSchema, strTable, strColumn, changed.GetNULLable() ? u"DROP NOT NULL" : u"SET NOT NULL"));
    // The formatted texts are compared, and an empty one stands for no default. Going from 0 to 5
    // gives SET DEFAULT 5, and going from 0 to none gives DROP DEFAULT.
    const CString strNewDefault = FormatFieldDefault(changed);
    if (FormatFieldDefault(old) != strNewDefault)
        statements.push_back(AlterColumn(strSchema, strTable, strColumn,
                                         strNewDefault.IsEmpty() ? CString(u"DROP DEFAULT")
                                                                 : u"SET DEFAULT " + strNewDefault));
    return statements;
}

CString CZxDB2DumpDialect::FormatTextLiteral(const CString& strText, const CString& /*strType*/) const
{
    return CZxDB2Types::FormatString(strText);
}

// The column's type alone decides the text; strNow does not enter it.
CString CZxDB2DumpDialect::FormatCurrentMoment(const CString& /*strNow*/, const CString& strType) const
{
    return CZxDB2Types::FormatCurrentMoment(strType);
}

CString CZxDB2DumpDialect::FormatDateTimeLiteral(const COleDateTime& date, const CString& strType) const
{
    return CZxDB2Types::FormatDateTimeLiteral(date, CString(), strType);
}

// Uses the largest unit that divides the length without remainder, so nothing is rounded:
// 1073741824 gives 1G, 1572864 gives 1536K and 1500 stays 1500. The units must be tried from large
// to small, since a whole number of G is also a whole number of K.
CString CZxDB2DumpDialect::FormatLargeObjectSize(long nLength)
{
    CString strSize;
    if (nLength % (KILO * KILO * KILO) == 0)
        strSize.Format(u"%ldG", nLength / (KILO * KILO * KILO));
    else if (nLength % (KILO * KILO) == 0)
        strSize.Format(u"%ldM", nLength / (KILO * KILO));
    else if (nLength % KILO == 0)
        strSize.Format(u"%ldK", nLength / KILO);
    else
        strSize.Format(u"%ld", nLength);
    return strSize;
}

// Takes the field's precision, then its stored length, then the default. The default is raised to
// the scale when that is larger, so that the digits after the point have room. The result may lie
// above the maximum: BuildTypeString cuts it and CheckType reports it.
long CZxDB2DumpDialect::GetDecimalPrecision(const CZxDumpFieldInfo& field)
{
    const long nPrecision = field.GetSQLPrec() > 0 ? field.GetSQLPrec() : field.GetStoredLength();
    return nPrecision > 0 ? nPrecision : std::max<long>(CZxDB2Types::DEFAULT_DECIMAL_PRECISION, field.GetSQLScale());
}

CString CZxDB2DumpDialect::FormatAvailableAction(ForeignActions nAction, bool bAvailable, int nWarningId,
                                                 const CString& strKey, const CString& strTable,
                                                 CStringList* pWarnings) const
{
    // Looked up before the test because the warning has to name the action asked for, not the NO
    // ACTION written in its place.
    const CString strAction = CZxSqlText::ForeignActionKeyword(nAction);
    if (bAvailable)
        return strAction;
    if (pWarnings != nullptr)
        pWarnings->AddTail(GetMessages().Format(nWarningId, strKey, strTable, strAction));
    return CZxSqlText::ForeignActionKeyword(FA_NO_ACTION);
}

// Quotes the names but inserts strChange as it is, so the caller must pass finished SQL such as
// SET NOT NULL, without a semicolon.
CString CZxDB2DumpDialect::AlterColumn(const CString& strSchema, const CString& strTable, const CString& strColumn,
                                       const CString& strChange) const
{
    return u"ALTER TABLE " + QualifyName(strSchema, strTable) + u" ALTER COLUMN " + QuoteName(strColumn) + u" " +
           strChange + u";";
}
