#pragma once
#include <initializer_list>

#include "CString.h"
#include "DBTypes.h"
#include "PlatformTypes.h"

// The rules of SQL Server column types that the live SQL Server backends and the SQL Server
// script writer share: the value kind of a type name, which types take a length or a scale,
// how a type is written with its size, the identity clause, which columns may be key columns,
// which server versions lack the (MAX) types, and the referential actions' keywords. Type names
// are compared without regard to case and surrounding blanks.
class CZxMSSQLTypes
{
public:
    static constexpr long MAX_DECIMAL_PRECISION = 38;
    // SQL Server's own precision of a DECIMAL written without one.
    static constexpr long DEFAULT_DECIMAL_PRECISION = 18;
    static constexpr long MAX_CHAR_BYTES = 8000;
    static constexpr long MAX_NCHAR_CHARS = 4000;
    // Correctness codes of a column's type.
    static constexpr ZxTypeErrors CODE_UNSUPPORTED_TYPE = 62;   // a type SQL Server does not know
    static constexpr ZxTypeErrors CODE_SIZE_GUESSED = 107;      // a decimal without a precision

    // The type name trimmed and in upper case.
    static CString NormalizeType(const CString& strType);
    // Whether the type is one of SQL Server's own type names (synonyms included).
    static BOOL IsKnownType(const CString& strType);
    // The value kind of a type name; the synonyms DEC and INTEGER are numbers, ROWVERSION binary.
    static DataTypes GetDataType(const CString& strType);
    // The kind the script writer gives a type name: the same, except that DEC, INTEGER and
    // ROWVERSION, which its type table lacks, read as text.
    static DataTypes GetScriptDataType(const CString& strType);
    // CHAR, VARCHAR, NCHAR, NVARCHAR, BINARY, VARBINARY, NUMERIC and DECIMAL.
    static BOOL HaveLength(const CString& strType);
    // DECIMAL and NUMERIC.
    static BOOL IsDecimal(const CString& strType);
    // The length a type written without one stands for (0: none).
    static long GetDefaultLength(const CString& strType);
    // The type with its size as a column definition writes it, the name as given: decimals get
    // (precision,scale), where nPrecision above 0 wins over nLength and neither gives the default
    // precision; VARCHAR, NVARCHAR and VARBINARY that are unlimited (a length of 0 or less) or
    // too long become (MAX) unless bLegacyServer; other sized types get their length, or the
    // one a missing length stands for, binary ones at most 8000.
    static CString BuildTypeString(const CString& strType, long nLength, long nPrecision, long nScale,
                                   BOOL bLegacyServer);
    // " IDENTITY(seed,step)"; seed and step of 0 mean 1 (then " IDENTITY(1,1) ").
    static CString BuildIdentity(long nSeed, long nStep);
    // 0, CODE_UNSUPPORTED_TYPE for an unknown type name, or CODE_SIZE_GUESSED for a decimal
    // without a precision.
    static ZxTypeErrors CheckType(const CString& strType, long nLength, long nPrecision);
    // Whether a column may stand in a primary key, unique constraint or index: no TEXT, NTEXT,
    // IMAGE or XML, and no (MAX) type. strTypeString is the type as BuildTypeString writes it.
    static BOOL CanBeKeyColumn(const CString& strType, const CString& strTypeString);
    // Whether a server version text stands for SQL Server 2000, which has no (MAX) types.
    static BOOL IsLegacyServer(const CString& strVersion);
    // The version text of a server from its product version ("8.00.2039", "15.0.2000.5"):
    // "Microsoft SQL Server <release> (<major>.<minor>)", the release by the major version,
    // without the build number, so that "2000" stands in it only for SQL Server 2000.
    static CString BuildVersionText(const CString& strProductVersion);
    // NO ACTION (also for RESTRICT, which SQL Server spells so), CASCADE, SET NULL, SET DEFAULT.
    static CString FormatAction(ForeignActions nAction);
    // [name] with "]" doubled.
    static CString QuoteName(const CString& strName);

private:
    static BOOL IsOneOf(const CString& strUpperType, std::initializer_list<const char16_t*> names);
};
