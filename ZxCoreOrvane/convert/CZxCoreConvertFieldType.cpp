#include "CZxCoreConvertFieldType.h"

#include <algorithm>
#include <span>

#include "CZxDB2Types.h"
#include "CZxMSSQLTypes.h"

namespace
{
// DB2 takes decimal numbers of at most this precision.
constexpr int DB2_MAX_PRECISION = 31;

enum LengthRule : int
{
    LR_KEEP,
    LR_FIXED,          // the row's fixed length
    LR_DB2_PRECISION   // capped at DB2's precision, the scale at the precision
};

// One type of a translation table. The short target replaces the target when the length is at
// most nShortLength (the unlimited form of a type has a negative length).
struct CTypeRule
{
    const char16_t* pszSource;
    const char16_t* pszTarget;
    LengthRule nRule = LR_KEEP;
    int nFixedLength = 0;
    const char16_t* pszShortTarget = nullptr;
    int nShortLength = 0;
};

constexpr CTypeRule Same(const char16_t* pszSource, const char16_t* pszTarget)
{
    return {pszSource, pszTarget};
}

constexpr CTypeRule Fixed(const char16_t* pszSource, const char16_t* pszTarget, int nLength)
{
    return {pszSource, pszTarget, LR_FIXED, nLength};
}

constexpr CTypeRule Capped(const char16_t* pszSource, const char16_t* pszTarget)
{
    return {pszSource, pszTarget, LR_DB2_PRECISION};
}

// pszUnlimited for the unlimited (MAX) form of the source type.
constexpr CTypeRule Sized(const char16_t* pszSource, const char16_t* pszTarget, const char16_t* pszUnlimited)
{
    return {pszSource, pszTarget, LR_KEEP, 0, pszUnlimited, -1};
}

// SQL Server to live DB2. Binary stays binary and every target is a DB2 type, so the DB2
// script shares this table but for its own rows below.
constexpr CTypeRule s_ToDB2[] = {
    Same(u"TINYINT", u"SMALLINT"),
    Fixed(u"BIT", u"SMALLINT", 1),
    Same(u"SMALLINT", u"SMALLINT"),
    Same(u"MEDIUMINT", u"INT"),
    Same(u"INT", u"BIGINT"),
    Same(u"BIGINT", u"BIGINT"),
    Same(u"FLOAT", u"DOUBLE"),
    Same(u"REAL", u"REAL"),
    Capped(u"DECIMAL", u"DECIMAL"),
    Capped(u"SMALLMONEY", u"DECIMAL"),
    Capped(u"MONEY", u"DECIMAL"),
    Capped(u"NUMERIC", u"NUMERIC"),
    Same(u"DATE", u"DATE"),
    Same(u"DATETIME", u"TIMESTAMP"),
    Same(u"DATETIMEOFFSET", u"TIMESTAMP"),
    Same(u"DATETIME2", u"TIMESTAMP"),
    Same(u"SMALLDATETIME", u"TIMESTAMP"),
    Same(u"TIMESTAMP", u"CLOB"),
    Same(u"TIME", u"TIME"),
    Same(u"NCHAR", u"VARGRAPHIC"),
    Same(u"CHAR", u"VARCHAR"),
    Sized(u"NVARCHAR", u"VARGRAPHIC", u"CLOB"),
    Sized(u"VARCHAR", u"VARCHAR", u"CLOB"),
    Same(u"TEXT", u"CLOB"),
    Same(u"XML", u"CLOB"),
    Same(u"GEOMETRY", u"CLOB"),
    Same(u"GEOGRAPHY", u"CLOB"),
    Same(u"IMAGE", u"BLOB"),
    Fixed(u"UNIQUEIDENTIFIER", u"VARCHAR", 38),
    Fixed(u"HIERARCHYID", u"VARCHAR", 100),
    Same(u"BINARY", u"BINARY"),
    Sized(u"VARBINARY", u"VARBINARY", u"BLOB"),
    Same(u"SQL_VARIANT", u"BLOB"),
    Fixed(u"NTEXT", u"CLOB", 2000000000),
};

// Where the DB2 script differs from live DB2; looked up before s_ToDB2. An unbounded text
// (NVARCHAR(MAX), VARCHAR(MAX)) becomes a CLOB there as in live DB2, so that no value is refused
// for its length.
constexpr CTypeRule s_ToDB2Dump[] = {
    Same(u"DECIMAL", u"DECIMAL"),
    Same(u"SMALLMONEY", u"DECIMAL"),
    Same(u"MONEY", u"DECIMAL"),
    Same(u"NUMERIC", u"NUMERIC"),
    Same(u"TIMESTAMP", u"TIMESTAMP"),
    Same(u"TIME", u"TIMESTAMP"),
    Fixed(u"NTEXT", u"CLOB", 200000000),
};

// DB2 to live SQL Server. Double-byte text goes to the national types, so that it keeps its
// characters; a large text object stays a text, NVARCHAR (beyond 4000 characters NVARCHAR(MAX)),
// which holds any character of it.
constexpr CTypeRule s_ToMSSQL[] = {
    Same(u"CHARACTER", u"CHAR"),
    Same(u"VARCHAR", u"VARCHAR"),
    Same(u"CLOB", u"NVARCHAR"),
    Same(u"GRAPHIC", u"NCHAR"),
    Same(u"LONG VARGRAPHIC", u"NVARCHAR"),
    Same(u"LONG VARCHAR", u"VARCHAR"),
    Same(u"VARGRAPHIC", u"NVARCHAR"),
    Same(u"DBCLOB", u"NVARCHAR"),
    Same(u"BINARY", u"BINARY"),
    Same(u"VARBINARY", u"VARBINARY"),
    Same(u"BLOB", u"IMAGE"),
    Same(u"SMALLINT", u"INT"),
    Same(u"INTEGER", u"BIGINT"),
    Same(u"BIGINT", u"BIGINT"),
    Same(u"DECIMAL", u"DECIMAL"),
    Same(u"NUMERIC", u"DECIMAL"),
    Same(u"DECFLOAT", u"FLOAT"),
    Same(u"DOUBLE", u"FLOAT"),
    Same(u"REAL", u"REAL"),
    Same(u"DATE", u"DATETIME"),
    Same(u"TIME", u"TIME"),
    Same(u"TIMESTAMP", u"DATETIME"),
    Same(u"XML", u"XML"),
};

// Where the SQL Server script differs from live SQL Server; looked up before s_ToMSSQL. A
// SMALLINT of length 1 at most holds a flag.
constexpr CTypeRule s_ToMSSQLDump[] = {
    Same(u"CLOB", u"TEXT"),
    Same(u"DBCLOB", u"TEXT"),
    Same(u"TIME", u"DATETIME"),
    {u"SMALLINT", u"INT", LR_KEEP, 0, u"BIT", 1},
};

// A table's own rows, then the rows it shares with another table.
struct CTypeTable
{
    std::span<const CTypeRule> own;
    std::span<const CTypeRule> shared;
};

constexpr CTypeTable s_Tables[] = {
    {s_ToDB2, {}},
    {s_ToDB2Dump, s_ToDB2},
    {s_ToMSSQL, {}},
    {s_ToMSSQLDump, s_ToMSSQL},
};

const CTypeRule* FindRule(std::span<const CTypeRule> rules, const CString& strType)
{
    for (const CTypeRule& rule : rules)
    {
        if (strType == rule.pszSource)
            return &rule;
    }
    return nullptr;
}

const CTypeRule* FindRule(const CTypeTable& table, const CString& strType)
{
    const CTypeRule* pRule = FindRule(table.own, strType);
    return pRule != nullptr ? pRule : FindRule(table.shared, strType);
}

CZxCoreConvertFieldType::CType Apply(const CTypeRule& rule, int nLength, int nScale)
{
    const bool bShort = rule.pszShortTarget != nullptr && nLength <= rule.nShortLength;
    CZxCoreConvertFieldType::CType type{bShort ? rule.pszShortTarget : rule.pszTarget, nLength, nScale};
    if (rule.nRule == LR_FIXED)
        type.nLength = rule.nFixedLength;
    else if (rule.nRule == LR_DB2_PRECISION)
    {
        type.nLength = std::min(nLength, DB2_MAX_PRECISION);
        if (type.nLength > 0)
            type.nScale = std::min(nScale, type.nLength);
    }
    return type;
}
} // namespace

CString CZxCoreConvertFieldType::CanonicalSourceType(Table nTable, const CString& strType)
{
    return IsToDB2(nTable) ? CZxMSSQLTypes::CorrectSynonym(strType) : CZxDB2Types::CorrectSynonym(strType);
}

CZxCoreConvertFieldType::CType CZxCoreConvertFieldType::Translate(Table nTable, const CString& strType, int nLength,
                                                                  int nScale)
{
    CString strUpper = CanonicalSourceType(nTable, strType);
    strUpper.MakeUpper();
    const CTypeRule* pRule = FindRule(s_Tables[nTable], strUpper);
    if (pRule == nullptr)
        return {strUpper, nLength, nScale};
    return Apply(*pRule, nLength, nScale);
}
