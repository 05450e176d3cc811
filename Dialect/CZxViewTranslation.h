#pragma once
#include <vector>

#include "CString.h"

// What a view's functions, special registers, operators and types become when a view read in
// one product's SQL is written in another's: one table per direction, as data
// (CZxViewTranslationTables.cpp). A row is an exact equivalent: written so, the destination
// gives the rows the source gave. What has no row has none, and a view holding it is left out by
// name rather than written to answer otherwise. A view written in its own product's SQL needs
// none of this: its names are written as read.
class CZxViewTranslation
{
public:
    // A function, register (nMinArgs -1) or operator of the source and its destination form:
    // "%1".."%9" stand for the rendered arguments, "%*" for all of them joined by ", ".
    struct CFunctionRule
    {
        int nFrom;                  // SelectItem::Origin of the source
        int nTo;                    // SelectItem::Origin of the destination
        const char16_t* pszName;    // as the source writes it, any case
        int nMinArgs;
        int nMaxArgs;
        // The first argument's keyword (DATEADD's unit) or CONVERT's style, when the form
        // depends on it; empty: any.
        const char16_t* pszKey;
        const char16_t* pszForm;
        // CONVERT only: the length of the text the form gives, which the type converted to must
        // hold whole without padding it.
        int nTextLength = 0;
    };
    // A type of the source with its size pattern and its destination form: "" no size, "n" one
    // number, "n,n" two, "MAX"; "%1" and "%2" stand for the sizes.
    struct CTypeRule
    {
        int nFrom;
        int nTo;
        const char16_t* pszName;
        const char16_t* pszSizes;
        const char16_t* pszForm;
    };

    // The rule for a call of strName with nArgs arguments (-1: a register) whose key argument
    // reads strKey; null when the destination has no exact equivalent.
    static const CFunctionRule* FindFunction(int nFrom, int nTo, const CString& strName, int nArgs,
                                             const CString& strKey);
    // Whether the rules of the function ask for a key argument.
    static bool TakesKey(int nFrom, int nTo, const CString& strName);
    // The form filled with the rendered arguments.
    static CString Fill(const char16_t* pszForm, const std::vector<CString>& arguments);
    // The destination's spelling of a type as the reader keeps it ("NVARCHAR(20)", "MONEY");
    // empty when the destination has no exact equivalent.
    static CString TranslateType(int nFrom, int nTo, const CString& strType);
    // Whether a type converted to by CONVERT holds a text of nLength characters whole and
    // unpadded: a varying text of that length or more (30 when given none), or a fixed one of
    // exactly that length.
    static bool HoldsText(const CString& strType, int nLength);
    // Whether the product of nOrigin puts NULL first in an ascending order (SQL Server,
    // SQLite) or last (DB2).
    static bool SortsNullsLow(int nOrigin);
    // Whether the product of nOrigin knows the type name (its base name, without a size).
    static bool IsKnownType(int nOrigin, const CString& strBaseName);
    // Whether the type, as the reader keeps it, is a date or time type of the product of
    // nOrigin, by that product's type table.
    static bool IsMomentType(int nOrigin, const CString& strType);
    // A type's name without its size: "NVARCHAR" of "NVARCHAR(20)", blanks around it trimmed.
    static CString BaseName(const CString& strType);

    // The rows of every direction, read by the lookups above and by the tests.
    static const std::vector<CFunctionRule>& FunctionRules();
    static const std::vector<CTypeRule>& TypeRules();
};
