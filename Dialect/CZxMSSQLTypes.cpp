#include "CZxMSSQLTypes.h"

#include <algorithm>
#include <iterator>

#include "CNumberText.h"
#include "CZxSqlText.h"

namespace
{
// The release names by major version, for the version text.
struct CRelease
{
    int nMajor;
    const char16_t* pszName;
};
constexpr CRelease RELEASES[] = {{7, u"7.0"},  {8, u"2000"},  {9, u"2005"},  {10, u"2008"}, {11, u"2012"},
                                 {12, u"2014"}, {13, u"2016"}, {14, u"2017"}, {15, u"2019"}, {16, u"2022"}};
} // namespace

CString CZxMSSQLTypes::NormalizeType(const CString& strType)
{
    CString strUpper(strType);
    strUpper.Trim();
    return strUpper.MakeUpper();
}

BOOL CZxMSSQLTypes::IsKnownType(const CString& strType)
{
    return IsOneOf(NormalizeType(strType),
                   {u"BIGINT", u"INT", u"INTEGER", u"SMALLINT", u"TINYINT", u"BIT", u"DECIMAL", u"DEC", u"NUMERIC",
                    u"MONEY", u"SMALLMONEY", u"FLOAT", u"REAL", u"DOUBLE PRECISION", u"DATE", u"TIME", u"DATETIME",
                    u"DATETIME2", u"DATETIMEOFFSET", u"SMALLDATETIME", u"CHAR", u"CHARACTER", u"VARCHAR", u"TEXT",
                    u"NCHAR", u"NVARCHAR", u"NTEXT", u"BINARY", u"VARBINARY", u"IMAGE", u"TIMESTAMP", u"ROWVERSION",
                    u"UNIQUEIDENTIFIER", u"SQL_VARIANT", u"XML", u"GEOMETRY", u"GEOGRAPHY", u"HIERARCHYID",
                    u"SYSNAME"});
}

DataTypes CZxMSSQLTypes::GetDataType(const CString& strType)
{
    const CString strUpper = NormalizeType(strType);
    if (IsOneOf(strUpper, {u"DEC", u"INTEGER"}))
        return DT_NUMBER;
    if (strUpper == u"ROWVERSION")
        return DT_BINARY;
    return GetScriptDataType(strUpper);
}

DataTypes CZxMSSQLTypes::GetScriptDataType(const CString& strType)
{
    const CString strUpper = NormalizeType(strType);
    if (IsOneOf(strUpper, {u"BOOL", u"BIT"}))
        return DT_BOOLEAN;
    if (IsOneOf(strUpper, {u"COUNTER", u"DECIMAL", u"BIGINT", u"TINYINT", u"SMALLINT", u"INT", u"MEDIUMINT", u"FLOAT",
                           u"DOUBLE", u"NUMERIC", u"REAL", u"MONEY", u"SMALLMONEY"}))
        return DT_NUMBER;
    // TIMESTAMP counts as a date, the meaning converted trees give it.
    if (IsOneOf(strUpper, {u"DATE", u"TIME", u"DATETIME", u"TIMESTAMP", u"SMALLDATETIME", u"DATETIME2",
                           u"DATETIMEOFFSET"}))
        return DT_DATETIME;
    if (IsOneOf(strUpper, {u"BINARY", u"IMAGE", u"VARBINARY", u"SQL_VARIANT"}))
        return DT_BINARY;
    return DT_TEXT;
}

BOOL CZxMSSQLTypes::HaveLength(const CString& strType)
{
    return IsOneOf(NormalizeType(strType),
                   {u"CHAR", u"VARCHAR", u"NCHAR", u"NVARCHAR", u"BINARY", u"VARBINARY", u"NUMERIC", u"DECIMAL"});
}

BOOL CZxMSSQLTypes::IsDecimal(const CString& strType)
{
    return IsOneOf(NormalizeType(strType), {u"DECIMAL", u"NUMERIC"});
}

long CZxMSSQLTypes::GetDefaultLength(const CString& strType)
{
    const CString strUpper = NormalizeType(strType);
    if (IsOneOf(strUpper, {u"CHAR", u"VARCHAR", u"NCHAR", u"NVARCHAR"}))
        return MAX_NCHAR_CHARS;
    if (IsOneOf(strUpper, {u"BINARY", u"VARBINARY"}))
        return MAX_CHAR_BYTES;
    return 0;
}

CString CZxMSSQLTypes::BuildTypeString(const CString& strType, long nLength, long nPrecision, long nScale,
                                       BOOL bLegacyServer)
{
    const CString strUpper = NormalizeType(strType);
    CString strSize;
    if (IsDecimal(strUpper))
    {
        long nWritten = nPrecision > 0 ? nPrecision : nLength;
        if (nWritten <= 0)
            nWritten = std::max(DEFAULT_DECIMAL_PRECISION, nScale);
        nWritten = std::min(nWritten, MAX_DECIMAL_PRECISION);
        strSize.Format(u"(%ld,%ld)", nWritten, std::min(nScale, nWritten));
        return strType + strSize;
    }
    if (!HaveLength(strUpper))
        return strType;
    const bool bUnlimited = nLength <= 0;
    if (!bLegacyServer && ((strUpper == u"VARCHAR" && (bUnlimited || nLength >= MAX_CHAR_BYTES)) ||
                           (strUpper == u"NVARCHAR" && (bUnlimited || nLength > MAX_NCHAR_CHARS)) ||
                           (strUpper == u"VARBINARY" && (bUnlimited || nLength > MAX_CHAR_BYTES))))
        return strType + u"(MAX)";
    long nWritten = bUnlimited ? GetDefaultLength(strUpper) : nLength;
    if (IsOneOf(strUpper, {u"BINARY", u"VARBINARY"}))
        nWritten = std::min(nWritten, MAX_CHAR_BYTES);
    strSize.Format(u"(%ld)", nWritten);
    return strType + strSize;
}

CString CZxMSSQLTypes::BuildIdentity(long nSeed, long nStep)
{
    if (nSeed == 0 && nStep == 0)
        return u" IDENTITY(1,1) ";
    CString strIdentity;
    strIdentity.Format(u" IDENTITY(%ld,%ld)", nSeed, nStep != 0 ? nStep : 1L);
    return strIdentity;
}

ZxTypeErrors CZxMSSQLTypes::CheckType(const CString& strType, long nLength, long nPrecision)
{
    if (!IsKnownType(strType))
        return CODE_UNSUPPORTED_TYPE;
    return IsDecimal(strType) && nPrecision <= 0 && nLength <= 0 ? CODE_SIZE_GUESSED : ZX_CORRECT;
}

BOOL CZxMSSQLTypes::CanBeKeyColumn(const CString& strType, const CString& strTypeString)
{
    if (IsOneOf(NormalizeType(strType), {u"TEXT", u"NTEXT", u"IMAGE", u"XML"}))
        return FALSE;
    return NormalizeType(strTypeString).Right(5) != u"(MAX)";
}

BOOL CZxMSSQLTypes::IsLegacyServer(const CString& strVersion)
{
    return strVersion.Find(u"2000") >= 0;
}

CString CZxMSSQLTypes::BuildVersionText(const CString& strProductVersion)
{
    // The number parser stops at the first dot, so each part reads on its own.
    const int nMajor = CNumberText::ToInt(strProductVersion.View());
    const int nFirstDot = strProductVersion.Find(u'.');
    const int nMinor = nFirstDot >= 0 ? CNumberText::ToInt(strProductVersion.Mid(nFirstDot + 1).View()) : 0;
    const auto* pRelease = std::ranges::find(RELEASES, nMajor, &CRelease::nMajor);
    CString strText = u"Microsoft SQL Server";
    if (pRelease != std::end(RELEASES))
        strText += CString(u" ") + pRelease->pszName;
    strText.AppendFormat(u" (%d.%d)", nMajor, nMinor);
    return strText;
}

CString CZxMSSQLTypes::FormatAction(ForeignActions nAction)
{
    // SQL Server has no RESTRICT; its NO ACTION checks the same at once.
    return nAction == FA_RESTRICT ? CString(u"NO ACTION") : CZxSqlText::ForeignActionKeyword(nAction);
}

CString CZxMSSQLTypes::QuoteName(const CString& strName)
{
    return CZxSqlText::QuoteName(strName, u'[', u']');
}

BOOL CZxMSSQLTypes::IsOneOf(const CString& strUpperType, std::initializer_list<const char16_t*> names)
{
    return std::ranges::any_of(names, [&](const char16_t* pszName) { return strUpperType == pszName; });
}
