#pragma once
#include "CString.h"
#include "PlatformTypes.h"

// One status report between the program and the console runner, "<TAG>text</TAG>", built and
// read here by both sides. The text inside is escaped as XML escapes it ("&" as "&amp;", "<" as
// "&lt;", ">" as "&gt;"; NUL, which would end the message, as "&#0;"), so no text can end its
// element early or pass for another report: an error text holding "</ERROR>" or an operation
// text holding "<PROGRESS>99</PROGRESS>" reads back exactly as it was sent.
class CStatusMessage
{
public:
    static constexpr char16_t kOperation[] = u"OPERATION";
    static constexpr char16_t kProgress[] = u"PROGRESS";
    static constexpr char16_t kError[] = u"ERROR";

    static CString Format(const CString& strTag, const CString& strText);
    // Splits a message into its tag and text; FALSE when it is not one element "<TAG>...</TAG>".
    static BOOL Parse(const CString& strMessage, CString& rstrTag, CString& rstrText);

    static CString Escape(const CString& strText);
    // Undoes Escape; an "&" that starts none of its escapes stays as it is.
    static CString Unescape(const CString& strText);
};
