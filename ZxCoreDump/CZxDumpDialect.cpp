/*
 * Holds the statement and literal building that the script dialects share, while quoting, type
 * rules and product literals come from virtual methods. A default is first sorted by the kind of
 * its value, then handed to the matching formatter. Statement builders return text without line
 * feeds and insert the clauses they are given unchanged, so callers must pass names inside those
 * already quoted.
 */
#include "CZxDumpDialect.h"

#include "COleDateTime.h"
#include "CZxDumpDefaultParser.h"
#include "CZxDumpFieldInfo.h"
#include "CZxDumpMessages.h"
#include "CZxDumpText.h"
#include "CZxLiteralRules.h"
#include "CZxSqlText.h"
#include "values/CZxVariant.h"

CZxDumpDialect::~CZxDumpDialect() = default;

CString CZxDumpDialect::ObjectName(const CString& strTable, const CString& strName) const
{
    return CShortName::Fit(strTable + u"_" + strName, GetMaxNameLength(), GetNameMeasure(), u"_");
}

CString CZxDumpDialect::CheckName(const CString& /*strName*/) const
{
    return CString();
}

CString CZxDumpDialect::GetBatchEnd() const
{
    return CString();
}

void CZxDumpDialect::NoteName(const CString& strName, CStringList& warnings) const
{
    if (const CString strWarning = CheckName(strName); !strWarning.IsEmpty())
        warnings.AddTail(strWarning);
}

CString CZxDumpDialect::EndStatement(const CString& strStatement) const
{
    // The trimmed copy puts the ';' right after the text: "DROP TABLE t  " becomes "DROP TABLE
    // t;". Blank text is returned as it came, so no lone ';' is written.
    CString strEnded(strStatement);
    strEnded.TrimRight();
    if (strEnded.IsEmpty() || strEnded.Right(1) == u";")
        return strStatement;
    return strEnded + u";";
}

CString CZxDumpDialect::FormatWarningLine(const CString& strWarning) const
{
    return GetMessages().Format(CZxDumpMessages::IDS_WARNING_LINE, CZxDumpText::ForComment(strWarning));
}

CString CZxDumpDialect::FormatRowValueLiteral(const CZxVariant& value, DataTypes nKind, const CString& strType,
                                              bool* pbWarning) const
{
    std::u16string strResult;
    std::u16string strScratch;
    // The column form is resolved anew on each call, which suits single values. Loops over rows
    // should resolve it once and append directly.
    AppendRowValueLiteral(strResult, value, ResolveRowColumn(nKind, strType), strScratch, pbWarning);
    return CString(std::move(strResult));
}

CString CZxDumpDialect::FormatDefaultLiteral(const CZxVariant& value, const CString& strType) const
{
    // Empty means no default can be written, the same answer an unreadable date gets below.
    if (value.IsNULL())
        return CString();
    const CString strText = CZxLiteralRules::TextOf(value);
    // The value's own kind decides here, not strType, which is only passed on to the formatters.
    switch (value.GetType())
    {
    case DT_BINARY:
        return FormatRowValueLiteral(value, DT_BINARY, strType);
    case DT_NUMBER:
    case DT_BOOLEAN:
        return CZxLiteralRules::NumberText(strText);
    case DT_DATETIME:
    {
        // Must come before the date parsing, because a stored "getdate()" is no readable date and
        // would be lost.
        const CString strNow = CZxDumpDefaultParser::FindCurrentMoment(strText);
        if (!strNow.IsEmpty())
            return FormatCurrentMoment(strNow, strType);
        COleDateTime date;
        // The parser keeps dates in their catalog spelling, so "2001-02-03-10.11.12" is turned
        // into "2001-02-03 10:11:12" here before it is read.
        if (!date.ParseDateTime(CZxDumpDefaultParser::ToReadableDateTime(strText)))
            return CString();
        return FormatDateTimeLiteral(date, strType);
    }
    default:
        return FormatTextLiteral(strText, strType);
    }
}

CString CZxDumpDialect::BuildDropColumn(const CString& strSchema, const CString& strTable,
                                       const CString& strColumn) const
{
    return u"ALTER TABLE " + QualifyName(strSchema, strTable) + u" DROP COLUMN " + QuoteName(strColumn) + u";";
}

CString CZxDumpDialect::BuildAddConstraint(const CString& strSchema, const CString& strTable,
                                          const CString& strClause) const
{
    // The clause goes in verbatim, without a ';' of its own.
    return u"ALTER TABLE " + QualifyName(strSchema, strTable) + u" ADD " + strClause + u";";
}

CString CZxDumpDialect::BuildAddForeignKey(const CString& strSchema, const CString& strTable,
                                          const CString& strClause, int /*bEnforce*/) const
{
    return BuildAddConstraint(strSchema, strTable, strClause);
}

CString CZxDumpDialect::FormatFieldDefault(const CZxDumpFieldInfo& field) const
{
    const CZxVariant& value = field.GetDefaultValue();
    // The default is formatted only when the field has one, and empty can also mean that it could
    // not be written.
    return field.HaveDefault() ? FormatDefaultLiteral(value, field.GetSQLType()) : CString();
}

CString CZxDumpDialect::UpperType(const CString& strType)
{
    CString strUpper(strType);
    strUpper.Trim();
    return strUpper.MakeUpper();
}

bool CZxDumpDialect::IsOneOf(const CString& strUpperType, std::initializer_list<const char16_t*> names)
{
    for (const char16_t* pszName : names)
    {
        // The comparison is exact, so the type must have passed through UpperType and carry no
        // size: "VARCHAR(20)" does not match "VARCHAR".
        if (strUpperType == pszName)
            return true;
    }
    return false;
}

CString CZxDumpDialect::BuildInsertHead(const CString& strQualifiedTable, const CString& strColumns) const
{
    // Table and columns arrive already quoted and joined. With the values "1,2" and GetInsertEnd
    // the statement becomes "INSERT INTO t (a,b) VALUES (1,2);".
    return u"INSERT INTO " + strQualifiedTable + u" (" + strColumns + u") VALUES (";
}

CString CZxDumpDialect::GetInsertEnd() const
{
    return u");";
}

CString CZxDumpDialect::GetBulkEnd() const
{
    // No ')' here, unlike GetInsertEnd, because each bulk row closes its own.
    return u";";
}
