#include "CZxMSSQLColumnType.h"

#include "AdoTypes.h"
#include "CNumberText.h"
#include "CZxMSSQLTypes.h"

namespace
{
// The SQL Server type that holds the values of an ODBC SQL type; bLong for the long forms,
// whose size is at most what the driver fetches at once, and for the types shown as text.
const char16_t* TypeOfOdbc(int nOdbcType, BOOL& bLong)
{
    bLong = nOdbcType == ADO_SQL_LONGVARCHAR || nOdbcType == ADO_SQL_WLONGVARCHAR ||
            nOdbcType == ADO_SQL_LONGVARBINARY;
    switch (nOdbcType)
    {
    case ADO_SQL_CHAR:
        return u"char";
    case ADO_SQL_VARCHAR:
    case ADO_SQL_LONGVARCHAR:
        return u"varchar";
    case ADO_SQL_WCHAR:
        return u"nchar";
    case ADO_SQL_WVARCHAR:
    case ADO_SQL_WLONGVARCHAR:
        return u"nvarchar";
    case ADO_SQL_NUMERIC:
    case ADO_SQL_DECIMAL:
        return u"decimal";
    case ADO_SQL_INTEGER:
        return u"int";
    case ADO_SQL_SMALLINT:
        return u"smallint";
    case ADO_SQL_TINYINT:
        return u"tinyint";
    case ADO_SQL_BIGINT:
        return u"bigint";
    case ADO_SQL_REAL:
        return u"real";
    case ADO_SQL_FLOAT:
    case ADO_SQL_DOUBLE:
        return u"float";
    case ADO_SQL_BIT:
    case ADO_SQL_BOOLEAN:
        return u"bit";
    case ADO_SQL_DATE:
    case ADO_SQL_TYPE_DATE:
        return u"date";
    case ADO_SQL_TIME:
    case ADO_SQL_TYPE_TIME:
        return u"time";
    case ADO_SQL_TIMESTAMP:
    case ADO_SQL_TYPE_TIMESTAMP:
        return u"datetime2";
    case ADO_SQL_BINARY:
        return u"binary";
    case ADO_SQL_VARBINARY:
    case ADO_SQL_LONGVARBINARY:
        return u"varbinary";
    case ADO_SQL_GUID:
        return u"uniqueidentifier";
    default:
        // Text holds any value a driver can show.
        bLong = TRUE;
        return u"nvarchar";
    }
}

BOOL IsFixedOdbc(int nOdbcType)
{
    return nOdbcType == ADO_SQL_CHAR || nOdbcType == ADO_SQL_WCHAR || nOdbcType == ADO_SQL_BINARY;
}

// Spellings of one SQL Server type: one is written, so that a key and the columns that refer
// to it (SQLite's INTEGER key, an INT column) get one type.
struct CSynonym
{
    const char16_t* pszSpelling;
    const char16_t* pszType;
};
constexpr CSynonym SYNONYMS[] = {
    {u"integer", u"int"}, {u"dec", u"decimal"}, {u"character", u"char"}, {u"double precision", u"float"}};

// A fixed-length type, its variable form and the longest length it takes.
struct CFixedForm
{
    const char16_t* pszFixed;
    const char16_t* pszVariable;
    long nLongest;
};
constexpr CFixedForm FIXED_FORMS[] = {{u"char", u"varchar", CZxMSSQLTypes::MAX_CHAR_BYTES},
                                      {u"nchar", u"nvarchar", CZxMSSQLTypes::MAX_NCHAR_CHARS},
                                      {u"binary", u"varbinary", CZxMSSQLTypes::MAX_CHAR_BYTES}};

CString Canonical(const CString& strType)
{
    for (const CSynonym& synonym : SYNONYMS)
    {
        if (strType == synonym.pszSpelling)
            return synonym.pszType;
    }
    return strType;
}

// The national form of a plain text type.
CString National(const CString& strType)
{
    return strType == u"char" || strType == u"varchar" ? u"n" + strType : strType;
}

// "timestamp" is a row version on SQL Server and a date elsewhere: that name never passes.
BOOL IsRowVersion(const CString& strType)
{
    const CString strUpper = CZxMSSQLTypes::NormalizeType(strType);
    return strUpper == u"TIMESTAMP" || strUpper == u"ROWVERSION";
}

// Types whose catalog length is no length SQL Server takes (precision of a time, bytes of a
// number): their length is left to the type.
BOOL IsUnlimitedForm(const CString& strType)
{
    const CString strUpper = CZxMSSQLTypes::NormalizeType(strType);
    return strUpper == u"VARCHAR" || strUpper == u"NVARCHAR" || strUpper == u"VARBINARY";
}

// Time types whose catalog scale is the digits of their fraction of a second.
BOOL IsFractionType(const CString& strType)
{
    const CString strUpper = CZxMSSQLTypes::NormalizeType(strType);
    return strUpper == u"DATETIME2" || strUpper == u"TIME" || strUpper == u"DATETIMEOFFSET";
}
} // namespace

CZxMSSQLColumnType CZxMSSQLColumnType::Read(const CCatalogColumn& column, BOOL bSqlServer)
{
    CZxMSSQLColumnType type;
    CString strName = column.strTypeName;
    strName.Trim();
    strName.MakeLower();
    const int nIdentity = strName.Find(u" identity");
    if (nIdentity >= 0)
    {
        type.m_bIdentity = TRUE;
        strName = strName.Left(nIdentity);
    }
    const int nParenthesis = strName.Find(u'(');
    if (nParenthesis >= 0)
        strName = strName.Left(nParenthesis);
    strName.Trim();
    type.m_strType = bSqlServer && CZxMSSQLTypes::IsKnownType(strName)
                         ? strName
                         : GenericType(strName, nParenthesis >= 0, column.nOdbcType);
    type.SetSize(column, IsFixedOdbc(column.nOdbcType));
    // Another server's text without a size holds any character (SQLite's and PostgreSQL's texts
    // are Unicode), where SQL Server's varchar keeps only its code page's.
    if (!bSqlServer && type.m_strType == u"varchar" && type.m_nLength < 0)
        type.m_strType = u"nvarchar";
    return type;
}

CString CZxMSSQLColumnType::GenericType(const CString& strDeclared, BOOL bDeclaredSize, int nOdbcType)
{
    const CString strUpper = CZxMSSQLTypes::NormalizeType(strDeclared);
    // PostgreSQL's driver reports its booleans as texts by default; they are bits.
    if (strUpper == u"BOOL" || strUpper == u"BOOLEAN")
        return u"bit";
    const BOOL bKnown = CZxMSSQLTypes::IsKnownType(strDeclared) && !IsRowVersion(strDeclared);
    // A declared size is the declaration (SQLite's driver reports DECIMAL(5) as a text and
    // NUMERIC(12,2) as a double).
    if (bKnown && bDeclaredSize && CZxMSSQLTypes::HaveLength(strDeclared))
        return Canonical(strDeclared);
    BOOL bLong = FALSE;
    const CString strMapped = TypeOfOdbc(nOdbcType, bLong);
    const DataTypes nKind = CZxMSSQLTypes::GetDataType(strMapped);
    // SQLite's driver shows a name it does not know as a text: a declared binary ("image") stays one.
    if (bKnown && nKind == DT_TEXT && CZxMSSQLTypes::GetDataType(strDeclared) == DT_BINARY)
        return u"varbinary";
    if (!bKnown || CZxMSSQLTypes::GetDataType(strDeclared) != nKind)
        return strMapped;
    // SQL Server's DATETIME and SMALLDATETIME round a fraction of a second (to 1/300 s and to the
    // minute) that another server keeps whole: the driver's type holds it.
    if (strUpper == u"DATETIME" || strUpper == u"SMALLDATETIME")
        return strMapped;
    // SQL Server's other date names ("date") and NUMERIC for a decimal say more than the
    // driver's type; other numbers follow the driver (SQLite's REAL is 8 bytes).
    if (nKind == DT_DATETIME || (CZxMSSQLTypes::IsDecimal(strDeclared) && CZxMSSQLTypes::IsDecimal(strMapped)))
        return Canonical(strDeclared);
    if (nKind == DT_TEXT && CZxMSSQLTypes::IsNational(strDeclared))
        return National(strMapped);
    return strMapped;
}

void CZxMSSQLColumnType::SetSize(const CCatalogColumn& column, BOOL bReportedFixed)
{
    long nLength = column.nSize;
    long nScale = column.nDigits;
    const BOOL bDeclaredSize = ParseDeclaredSize(column.strTypeName, nLength, nScale);
    BOOL bLong = FALSE;
    TypeOfOdbc(column.nOdbcType, bLong);
    for (const CFixedForm& form : FIXED_FORMS)
    {
        if (m_strType == form.pszFixed && (!bReportedFixed || nLength <= 0 || nLength > form.nLongest))
            m_strType = form.pszVariable;
    }
    if (IsUnlimitedForm(m_strType) &&
        (nLength <= 0 || nLength > CZxMSSQLTypes::MAX_CHAR_BYTES || (!bDeclaredSize && bLong)))
        nLength = -1;
    m_nLength = CZxMSSQLTypes::HaveLength(m_strType) ? nLength : 0;
    m_nScale = CZxMSSQLTypes::IsDecimal(m_strType) || IsFractionType(m_strType) ? nScale : 0;
}

BOOL CZxMSSQLColumnType::ParseDeclaredSize(const CString& strTypeName, long& nLength, long& nScale)
{
    const int nOpen = strTypeName.Find(u'(');
    const int nClose = strTypeName.Find(u')');
    if (nOpen < 0 || nClose < nOpen)
        return FALSE;
    const CString strInner = strTypeName.Mid(nOpen + 1, nClose - nOpen - 1);
    const int nComma = strInner.Find(u',');
    CString strLength = nComma < 0 ? strInner : strInner.Left(nComma);
    strLength.Trim();
    if (strLength.CompareNoCase(u"max") == 0)
    {
        nLength = -1;
        nScale = 0;
        return TRUE;
    }
    nLength = static_cast<long>(CNumberText::ToInt64(strLength.View()));
    nScale = nComma < 0 ? 0 : static_cast<long>(CNumberText::ToInt64(strInner.Mid(nComma + 1).Trim().View()));
    return TRUE;
}
