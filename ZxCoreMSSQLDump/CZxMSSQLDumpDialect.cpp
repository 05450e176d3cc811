#include "CZxMSSQLDumpDialect.h"

#include <algorithm>

#include "COleDateTime.h"
#include "CZxDumpDefaultParser.h"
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
#include "CZxSqlText.h"
#include "CZxVariant.h"

namespace
{
constexpr long MAX_DECIMAL_PRECISION = 38;
// SQL Server's own precision of a DECIMAL written without one.
constexpr long DEFAULT_DECIMAL_PRECISION = 18;
constexpr long MAX_CHAR_BYTES = 8000;
constexpr long MAX_NCHAR_CHARS = 4000;
constexpr const char16_t* GO_SEPARATOR = u" \nGO\n ";
} // namespace

// The family part of the dialect, compiled here once with the family's classes complete.
template class CZxDumpFamilyDialect<CZxMSSQLDumpFamily>;

const CZxMSSQLDumpDialect& CZxMSSQLDumpDialect::Get()
{
    static const CZxMSSQLDumpDialect dialect;
    return dialect;
}

CString CZxMSSQLDumpDialect::QuoteName(const CString& strName) const
{
    return CZxSqlText::QuoteName(strName, u'[', u']');
}

CString CZxMSSQLDumpDialect::QualifyName(const CString& /*strSchema*/, const CString& strName) const
{
    return QuoteName(strName);
}

std::vector<CString> CZxMSSQLDumpDialect::BuildPrologue() const
{
    return {u"SET DATEFORMAT ymd"};
}

std::vector<CString> CZxMSSQLDumpDialect::BuildSelectDatabase(const CString& strName) const
{
    return {u"USE " + QuoteName(strName) + u" " + GO_SEPARATOR, CString()};
}

std::vector<CString> CZxMSSQLDumpDialect::BuildCreateDatabase(const CString& strName) const
{
    return {u"CREATE DATABASE " + QuoteName(strName) + GO_SEPARATOR};
}

std::vector<CString> CZxMSSQLDumpDialect::BuildDropDatabase(const CString& strName) const
{
    return {u"DROP DATABASE " + QuoteName(strName) + GO_SEPARATOR};
}

CString CZxMSSQLDumpDialect::FormatHexLiteral(const CZxVariant& value) const
{
    int nLength = 0;
    const BYTE* pBytes = value.GetBuffer(nLength);
    return u"0x" + CZxDumpText::HexDigits(pBytes, pBytes != nullptr ? nLength : 0);
}

CString CZxMSSQLDumpDialect::FormatRowValueLiteral(const CZxVariant& value, const CString& /*strType*/) const
{
    if (value.IsNULL())
        return u"NULL";
    switch (value.GetType())
    {
    case DT_BINARY:
        return FormatHexLiteral(value);
    case DT_NUMBER:
    case DT_BOOLEAN:
        if (const CString strNumber = FormatNumberText(value); !strNumber.IsEmpty())
            return strNumber;
        break;
    }
    return NationalLiteral(value.GetWString());
}

DataTypes CZxMSSQLDumpDialect::GetDataType(const CString& strType) const
{
    const CString strUpper = UpperType(strType);
    if (IsOneOf(strUpper, {u"BOOL", u"BIT"}))
        return DT_BOOLEAN;
    if (IsOneOf(strUpper, {u"COUNTER", u"DECIMAL", u"BIGINT", u"TINYINT", u"SMALLINT", u"INT", u"MEDIUMINT", u"FLOAT",
                           u"DOUBLE", u"NUMERIC", u"REAL", u"MONEY", u"SMALLMONEY"}))
        return DT_NUMBER;
    if (IsOneOf(strUpper, {u"DATE", u"TIME", u"DATETIME", u"TIMESTAMP", u"SMALLDATETIME", u"DATETIME2",
                           u"DATETIMEOFFSET"}))
        return DT_DATETIME;
    if (IsOneOf(strUpper, {u"BINARY", u"IMAGE", u"VARBINARY", u"SQL_VARIANT"}))
        return DT_BINARY;
    return DT_TEXT;
}

int CZxMSSQLDumpDialect::HaveLength(const CString& strType) const
{
    return IsOneOf(UpperType(strType),
                   {u"CHAR", u"VARCHAR", u"NCHAR", u"NVARCHAR", u"BINARY", u"VARBINARY", u"NUMERIC", u"DECIMAL"});
}

long CZxMSSQLDumpDialect::GetDefaultLength(const CString& strType) const
{
    const CString strUpper = UpperType(strType);
    if (IsOneOf(strUpper, {u"CHAR", u"VARCHAR", u"NCHAR", u"NVARCHAR"}))
        return MAX_NCHAR_CHARS;
    if (IsOneOf(strUpper, {u"BINARY", u"VARBINARY"}))
        return MAX_CHAR_BYTES;
    return 0;
}

CString CZxMSSQLDumpDialect::BuildTypeString(const CZxDumpFieldInfo& field) const
{
    const CString strType = field.GetSQLType();
    const CString strUpper = UpperType(strType);
    const long nLength = field.GetStoredLength();
    CString strSize;
    if (IsOneOf(strUpper, {u"DECIMAL", u"NUMERIC"}))
    {
        const long nScale = field.GetSQLScale();
        long nPrecision = field.GetSQLPrec() > 0 ? field.GetSQLPrec() : nLength;
        if (nPrecision <= 0)
            nPrecision = std::max(DEFAULT_DECIMAL_PRECISION, nScale);
        nPrecision = std::min(nPrecision, MAX_DECIMAL_PRECISION);
        strSize.Format(u"(%ld,%ld)", nPrecision, std::min(nScale, nPrecision));
        return strType + strSize;
    }
    if (!HaveLength(strType))
        return strType;
    const bool bModern = !IsLegacyServer(field);
    const bool bUnlimited = nLength <= 0;
    if (bModern && ((strUpper == u"VARCHAR" && (bUnlimited || nLength >= MAX_CHAR_BYTES)) ||
                    (strUpper == u"NVARCHAR" && (bUnlimited || nLength > MAX_NCHAR_CHARS)) ||
                    (strUpper == u"VARBINARY" && (bUnlimited || nLength > MAX_CHAR_BYTES))))
        return strType + u"(MAX)";
    long nWritten = bUnlimited ? GetDefaultLength(strType) : nLength;
    if (IsOneOf(strUpper, {u"BINARY", u"VARBINARY"}))
        nWritten = std::min(nWritten, MAX_CHAR_BYTES);
    strSize.Format(u"(%ld)", nWritten);
    return strType + strSize;
}

CString CZxMSSQLDumpDialect::BuildIdentity(long nSeed, long nStep) const
{
    if (nSeed == 0 && nStep == 0)
        return u" IDENTITY(1,1) ";
    CString strIdentity;
    strIdentity.Format(u" IDENTITY(%ld,%ld)", nSeed, nStep != 0 ? nStep : 1L);
    return strIdentity;
}

ZxTypeErrors CZxMSSQLDumpDialect::CheckType(const CZxDumpFieldInfo& field) const
{
    const bool bDecimal = IsOneOf(UpperType(field.GetSQLType()), {u"DECIMAL", u"NUMERIC"});
    return bDecimal && field.GetSQLPrec() <= 0 && field.GetStoredLength() <= 0 ? CODE_TYPE_NARROWED : ZX_CORRECT;
}

BOOL CZxMSSQLDumpDialect::CanBeKeyColumn(const CZxDumpFieldInfo& field) const
{
    if (IsOneOf(UpperType(field.GetSQLType()), {u"TEXT", u"NTEXT", u"IMAGE", u"XML"}))
        return FALSE;
    const CString strType = UpperType(BuildTypeString(field));
    return strType.Right(5) != u"(MAX)";
}

CString CZxMSSQLDumpDialect::GetPrimaryKeySeparator() const
{
    return u",";
}

CString CZxMSSQLDumpDialect::GetClusteredWord(int bClustered) const
{
    return bClustered ? u" CLUSTERED " : u" NONCLUSTERED ";
}

CString CZxMSSQLDumpDialect::GetCreateIndexHead() const
{
    return u"\n CREATE ";
}

CString CZxMSSQLDumpDialect::FormatUpdateAction(ForeignActions nAction, const CString& /*strKey*/,
                                                const CString& /*strTable*/, CStringList* /*pWarnings*/) const
{
    return FormatAction(nAction);
}

CString CZxMSSQLDumpDialect::FormatDeleteAction(ForeignActions nAction, const CString& /*strKey*/,
                                                const CString& /*strTable*/, CStringList* /*pWarnings*/) const
{
    return FormatAction(nAction);
}

CString CZxMSSQLDumpDialect::BuildForeignKeyCheck(const CString& strTable, const CString& strConstraint,
                                                  int bEnforce) const
{
    return u"\nALTER TABLE " + QuoteName(strTable) + (bEnforce ? u" CHECK CONSTRAINT " : u" NOCHECK CONSTRAINT ") +
           QuoteName(strConstraint) + u";";
}

CString CZxMSSQLDumpDialect::BuildDropTable(const CString& /*strSchema*/, const CString& strTable) const
{
    return u"IF OBJECT_ID(" + NationalLiteral(QuoteName(strTable)) + u", N'U') IS NOT NULL DROP TABLE " +
           QuoteName(strTable) + u";";
}

CString CZxMSSQLDumpDialect::BuildRenameTable(const CString& /*strSchema*/, const CString& strOld,
                                              const CString& strNew) const
{
    return u"EXEC sp_rename " + NationalLiteral(QuoteName(strOld)) + u", " + NationalLiteral(strNew) + u";";
}

CString CZxMSSQLDumpDialect::BuildTruncateTable(const CString& /*strSchema*/, const CString& strTable) const
{
    return u"TRUNCATE TABLE " + QuoteName(strTable) + u";";
}

CString CZxMSSQLDumpDialect::BuildAddColumn(const CString& /*strSchema*/, const CString& strTable,
                                            const CString& strDefinition) const
{
    return u"ALTER TABLE " + QuoteName(strTable) + u" ADD " + strDefinition + u";";
}

CString CZxMSSQLDumpDialect::BuildDropIndex(const CString& /*strSchema*/, const CString& strTable,
                                            const CString& strIndex, int bConstraint) const
{
    if (bConstraint)
        return u"ALTER TABLE " + QuoteName(strTable) + u" DROP CONSTRAINT " + QuoteName(strIndex) + u";";
    return u"DROP INDEX " + QuoteName(strIndex) + u" ON " + QuoteName(strTable) + u";";
}

CString CZxMSSQLDumpDialect::BuildDropForeignKey(const CString& /*strSchema*/, const CString& strTable,
                                                 const CString& strKey) const
{
    return u"ALTER TABLE " + QuoteName(strTable) + u" DROP CONSTRAINT " + QuoteName(strKey) + u";";
}

std::vector<CString> CZxMSSQLDumpDialect::BuildChangeColumn(const CString& /*strSchema*/, const CString& strTable,
                                                            const CZxDumpFieldInfo& old,
                                                            const CZxDumpFieldInfo& changed,
                                                            CStringList* pWarnings) const
{
    std::vector<CString> statements;
    const CString strColumn = changed.GetName();
    if (old.GetName() != strColumn)
        statements.push_back(u"EXEC sp_rename " + NationalLiteral(QuoteName(strTable) + u"." + QuoteName(old.GetName())) +
                             u", " + NationalLiteral(strColumn) + u", N'COLUMN';");
    if (old.GetAutoIncrement() != changed.GetAutoIncrement() && pWarnings != nullptr)
        pWarnings->AddTail(GetMessages().Format(CZxDumpMessages::IDS_WARN_IDENTITY_CHANGE, strColumn, strTable));
    const CString strType = UpperType(changed.BuildTypeString()) + (changed.GetNULLable() ? u" NULL" : u" NOT NULL");
    const bool bTypeChanged = UpperType(old.BuildTypeString()) != UpperType(changed.BuildTypeString()) ||
                              old.GetNULLable() != changed.GetNULLable();
    const CString strOldDefault = FormatFieldDefault(old);
    const CString strNewDefault = FormatFieldDefault(changed);
    const bool bRedoDefault = bTypeChanged || strOldDefault != strNewDefault;
    if (bRedoDefault && !strOldDefault.IsEmpty())
        statements.push_back(BuildDropDefault(strTable, strColumn));
    if (bTypeChanged)
        statements.push_back(u"ALTER TABLE " + QuoteName(strTable) + u" ALTER COLUMN " + QuoteName(strColumn) + u" " +
                             strType + u";");
    if (bRedoDefault && !strNewDefault.IsEmpty())
        statements.push_back(u"ALTER TABLE " + QuoteName(strTable) + u" ADD DEFAULT " + strNewDefault + u" FOR " +
                             QuoteName(strColumn) + u";");
    return statements;
}

CString CZxMSSQLDumpDialect::FormatTextLiteral(const CString& strText, const CString& strType) const
{
    const bool bNational = IsOneOf(UpperType(strType), {u"NVARCHAR", u"NCHAR", u"NTEXT"});
    return bNational ? NationalLiteral(strText) : FormatStringLiteral(strText);
}

CString CZxMSSQLDumpDialect::FormatCurrentMoment(const CString& strNow, const CString& /*strType*/) const
{
    return strNow == CZxDumpDefaultParser::NOW_TIMESTAMP ? CString(CZxDumpDefaultParser::NOW_TIMESTAMP)
                                                         : CString(CZxDumpDefaultParser::NOW_GETDATE);
}

CString CZxMSSQLDumpDialect::FormatDateTimeLiteral(const COleDateTime& date, const CString& strType) const
{
    const CString strUpper = UpperType(strType);
    if (strUpper == u"DATE")
        return FormatStringLiteral(date.Format(u"%Y-%m-%d"));
    if (strUpper == u"TIME")
        return FormatStringLiteral(date.Format(u"%H:%M:%S"));
    return FormatStringLiteral(date.Format(u"%Y-%m-%dT%H:%M:%S"));
}

CString CZxMSSQLDumpDialect::NationalLiteral(const CString& strText)
{
    return u"N" + FormatStringLiteral(strText);
}

bool CZxMSSQLDumpDialect::IsLegacyServer(const CZxDumpFieldInfo& field)
{
    return field.GetServerVersion().Find(u"2000") >= 0;
}

CString CZxMSSQLDumpDialect::FormatAction(ForeignActions nAction)
{
    return CZxSqlText::ForeignActionKeyword(nAction == FA_RESTRICT ? FA_NO_ACTION : nAction);
}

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
