#pragma once
#include <vector>

#include "CString.h"
#include "DBTypes.h"
#include "PlatformTypes.h"

// Turns a column default as a source catalog reports it ("((1))", "(N'abc')", "(getdate())",
// "CURRENT TIMESTAMP", "'2001-02-03'") into the plain value a script writes back in its own
// dialect. A default that is no constant of its kind (an expression, a function call) cannot
// be carried over and is reported as dropped; nothing is ever invented in its place.
class CZxDumpDefaultParser
{
public:
    // The current date and time in its neutral forms, as stored in a default.
    static constexpr const char16_t* NOW_GETDATE = u"getdate()";
    static constexpr const char16_t* NOW_TIMESTAMP = u"CURRENT_TIMESTAMP";
    static constexpr const char16_t* NOW_DATE = u"CURRENT_DATE";
    static constexpr const char16_t* NOW_TIME = u"CURRENT_TIME";

    // TRUE with the value in strValue; FALSE when the default is to be dropped.
    static BOOL Parse(DataTypes nKind, const CString& strCatalog, CString& strValue);
    // One of the NOW_ forms for a text naming the current date or time in either dialect; empty
    // when the text names none.
    static CString FindCurrentMoment(const CString& strText);
    // A date and time text in a form COleDateTime reads: DB2's "yyyy-mm-dd-hh.mm.ss[.f]" and
    // "hh.mm.ss" become "yyyy-mm-dd hh:mm:ss" and "hh:mm:ss"; fractions of seconds are cut.
    static CString ToReadableDateTime(const CString& strText);

private:
    static BOOL ParseText(const CString& strCatalog, CString& strValue);
    static BOOL ParseNumber(DataTypes nKind, const CString& strCatalog, CString& strValue);
    static BOOL ParseDateTime(const CString& strCatalog, CString& strValue);
    // The value of the "<...GPS...> AS '<value>'" form of some catalogs; FALSE for any other text.
    static BOOL ParseGpsForm(const CString& strCatalog, CString& strValue);
    // "2001-02-03-10.11.12" as the groups 2001, 02, 03, 10, 11, 12 and the separators "--..";
    // FALSE for a text that is not digit groups with one character between them.
    static BOOL SplitDigitGroups(const CString& strText, std::vector<CString>& groups, CString& strSeparators);
    // The literal's value, or the text itself when it is no literal.
    static CString Unquote(const CString& strText);
};
