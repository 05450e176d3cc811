#pragma once
#include <string>

#include "CString.h"
#include "CZxLiteralRules.h"
#include "DBTypes.h"
#include "PlatformTypes.h"

// The rules of SQL Server column types that the live SQL Server backends and the SQL Server
// script writer share: the value kind of a type name, which types take a length or a scale,
// how a type is written with its size, the identity clause, which columns may be key columns,
// which server versions lack the (MAX) types, and the referential actions' keywords. Type names
// are compared without regard to case and surrounding blanks.
class COleDateTime;
class CZxVariant;

class CZxMSSQLTypes
{
public:
    // How a type takes its size.
    enum class SizeRule
    {
        None,
        Length,    // (n); VARCHAR, NVARCHAR and VARBINARY past their longest become (MAX)
        Decimal    // (p,s)
    };
    struct CTypeRule
    {
        const char16_t* pszName;
        DataTypes nKind;
        bool bKnown;              // one of SQL Server's own names (a converted column may hold others)
        SizeRule nRule;
        long nLongestSized;       // the longest length written as a number; 0: never (MAX)
        long nLargestLength;      // what a longer length is cut to; 0: not cut
        long nDefaultLength;      // the length a type written without one stands for; 0: none
        bool bNational;           // its texts are N'' literals
        bool bKeyable;            // may stand in a key or index
        // The bounded type a key column of this type becomes when it is unbounded; null: none
        const char16_t* pszKeyText = nullptr;
        // The canonical spelling of a synonym; null: the name itself
        const char16_t* pszStoredAs = nullptr;
    };
    // The bounded text a key column of an unbounded text type becomes: type and length. An empty
    // type where none does.
    struct CKeyText
    {
        CString strType;
        long nLength = 0;
    };
    static constexpr long MAX_DECIMAL_PRECISION = 38;
    // SQL Server's own precision of a DECIMAL written without one.
    static constexpr long DEFAULT_DECIMAL_PRECISION = 18;
    static constexpr long MAX_CHAR_BYTES = 8000;
    static constexpr long MAX_NCHAR_CHARS = 4000;
    // The longest key of a clustered index, which a primary key is unless told otherwise (other
    // indexes take 1700 bytes from SQL Server 2016 on).
    static constexpr long MAX_INDEX_KEY_BYTES = 900;
    // Correctness codes of a column's type.
    static constexpr ZxTypeErrors CODE_UNSUPPORTED_TYPE = 62;   // a type SQL Server does not know
    static constexpr ZxTypeErrors CODE_SIZE_GUESSED = 107;      // a decimal without a precision

    // The type name trimmed and in upper case.
    static CString NormalizeType(const CString& strType);
    // The rule of a type name; text without a size for a name the table lacks.
    static const CTypeRule& FindRule(const CString& strType);
    // Whether the type is one of SQL Server's own type names (synonyms included).
    static BOOL IsKnownType(const CString& strType);
    // The value kind of a type name; the synonyms DEC and INTEGER are numbers, ROWVERSION binary.
    static DataTypes GetDataType(const CString& strType);
    // NCHAR, NVARCHAR, NTEXT, SYSNAME and XML, whose texts are N'' literals.
    static BOOL IsNational(const CString& strType);
    // CHAR, VARCHAR, NCHAR, NVARCHAR, BINARY, VARBINARY, NUMERIC and DECIMAL (and DEC).
    static BOOL HaveLength(const CString& strType);
    // DECIMAL, DEC and NUMERIC.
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
    // What a column of an unbounded text type (TEXT, NTEXT, VARCHAR(MAX), NVARCHAR(MAX)) that
    // stands in a key of nKeyColumns columns becomes, so that the key fits within the longest
    // index key: VARCHAR or NVARCHAR of its share of MAX_INDEX_KEY_BYTES. An empty type for
    // every other type and for a bounded one.
    static CKeyText GetKeyText(const CString& strType, long nLength, int nKeyColumns);
    // The canonical spelling of a synonym (INTEGER is INT, DEC is DECIMAL, ...), or the name as given.
    static CString CorrectSynonym(const CString& strType);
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

    // --- literals and defaults
    // N'text' (bNational) or 'text' with apostrophes doubled and no backslash escape; line feed,
    // carriage return, Ctrl-Z, NUL and the other control characters as NCHAR(n) / CHAR(n) joined
    // by +, so that no line is broken and T-SQL's backslash line continuation never applies. A
    // join longer than an ordinary string holds starts with its first operand as
    // CONVERT(NVARCHAR(MAX), …) (VARCHAR(MAX)), or the server would cut it; a long chain is
    // joined in parenthesized groups, each of them so, since the server refuses deep nesting.
    static CString FormatString(const CString& strText, BOOL bNational);
    // 0x and two lowercase hexadecimal digits per byte.
    static CString FormatBinary(const BYTE* pBytes, int nLength);
    // A column default's "now": CURRENT_TIMESTAMP for that spelling, getdate() otherwise.
    static CString FormatCurrentMoment(const CString& strNow);
    // 'YYYY-MM-DD', 'HH:MM:SS' or 'YYYY-MM-DDTHH:MM:SS' by the column's type, forms SQL Server
    // reads the same under every DATEFORMAT.
    static CString FormatDateTimeLiteral(const COleDateTime& date, const CString& strType);
    // One value of a row for a column of kind nKind and type strType: NULL; 0x bytes; a number
    // or boolean unquoted when it is one (a number in exponent form bound for an exact type in
    // plain decimal form); every other value a string, N'' for national types. A
    // value that had to be written otherwise than its kind asks (a number that is none) is
    // quoted and *pbWarning is set.
    static CString FormatValue(const CZxVariant& value, DataTypes nKind, const CString& strType, bool* pbWarning);
    // What FormatValue makes of a column of kind nKind and type strType, resolved once per table.
    static CZxLiteralRules::CColumnForm ResolveColumn(DataTypes nKind, const CString& strType);
    // FormatValue appended to strOut for the resolved column; strScratch is the caller's, kept
    // from value to value.
    static void AppendValue(std::u16string& strOut, const CZxVariant& value, const CZxLiteralRules::CColumnForm& form,
                            std::u16string& strScratch, bool* pbWarning);
};
